// Beyond the rules: the record of every hand of the game in progress, its review, and
// the statistics across regular games with their window and the end-of-game summary.
#pragma once

#include "core/hand_events.h"

namespace corvella {

class Program;

// The record follows the hand through its moments (core/hand_events.h).
void RecordHandMoment(Program& p, HandMoment m);
// Drops the records that are not of the game on the score pad now (a new or opened game).
void ForgetOtherGames(Program& p);

// Whether the regular game has just been decided: a side at the game total, and the
// totals unequal.
bool GameDecided(const GameState& g);

// The windows' handlers, the menus that open them and the record's listener.
void WireHistory(Program& p);

}  // namespace corvella

// Undo, ours: Player 1 takes back his last action of the hand in play, a card, a bid, a
// call or his trump, and everything after it; a regular game only. What he can take back
// is read from the hand's log; going back plays the hand again from its start up to that
// action (game/undo.h), so the computers answer as they did.
#pragma once

#include <cstddef>
#include <optional>

namespace corvella {

class Program;

// How many of Player 1's actions can be taken back now, and the log index of the latest:
// his bids, calls, trump and cards since the hand (or its Replay) began, in a regular game
// with somebody at the table, until the hand is scored.
size_t UndoPointsLeft(const Program& p);
std::optional<size_t> LatestUndoPoint(const Program& p);
// True while the game waits for Player 1 (his bid or call, his trump, Meld Screen, Play
// Screen, his card) and he has an action to take back.
bool UndoPossible(const Program& p);
// The bid, meld and play screens' "&Undo", enabled exactly while it is possible.
void UpdateUndoMenu(Program& p);

}  // namespace corvella

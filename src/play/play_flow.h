// The play of a hand: the play screen opened, the tricks by seat, the human's
// card, the collection of each trick, and Next Hand and Replay between hands.
#pragma once

#include <optional>
#include <vector>

#include "core/game_state.h"

namespace corvella {

class Program;

// "&Play Screen" on the meld screen.
void LeaveMeldScreenForPlay(Program& p);
void StartPlay(Program& p);
// A click on the human's card slot n (1..20).
void HumanCardClick(Program& p, int n);
void PlayHumanCard(Program& p, int slot);
void EndTrick(Program& p);
// The computer players who sit ahead of the human in the trick `TrickLeader` opens.
void PlayOpeningCards(Program& p);
void NextHandClick(Program& p);
void ReplayClick(Program& p);
// "&Last Trick", and a click on one of its cards.
void LastTrickClick(Program& p);
void HideLastTrick(Program& p);
// The bidding side's play points to save its meld: bid less team meld, at least the
// set-bid minimum.
i16 RequiredPlayPoints(const GameState& g);
// x of the human's first card with `cards` cards in hand.
int HandRowX(int fullScreenWidth, int cards);

// The human's card slots that may be played now, in hand order; none while it is not
// his turn. The click still makes its own test.
std::vector<int> PlayableSlots(const Program& p);
// The player whose card the trick waits for, none while none does (a trick being
// collected, the hand over, the play screen not shown).
std::optional<Player> PlayerToPlay(const Program& p);
// Ours: "H&int" enabled exactly while the play waits for Player 1's card, outside tournaments.
void UpdateHintMenu(Program& p);

void WirePlayScreen(Program& p);

}  // namespace corvella

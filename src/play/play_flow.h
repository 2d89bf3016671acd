// The play of a hand: the play screen opened, the tricks by seat, the human's
// card, the collection of each trick, and Next Hand and Replay between hands.
#pragma once

#include "computer/driver.h"
#include "core/game_state.h"

namespace corvella {

class Program;

// "&Play Screen" on the meld screen.
void LeaveMeldScreenForPlay(Program& p);
void StartPlay(Program& p);
// A click on the human's card slot n (1..20).
void HumanCardClick(Program& p, int n);
// A card put on the table, either kind of seat: the trick opened by its leader, the
// card recorded (CurrentPlayer and PlayedCard say what he plays), drawn at his place,
// his hand or pile one card less, and its sound.
void PlaceCard(Program& p, Player player, int slot);
// Player 1's card from slot `slot`; a computer player's card, chosen as his seat's kind
// of computer player chooses it (Program::kindOf) and recorded in the computer's memory.
void PlayHumanCard(Program& p, int slot);
CardDecision ComputerCard(Program& p, Player player);
void PlayComputerCard(Program& p, Player player);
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

// Ours: "H&int" enabled exactly while the play waits for Player 1's card, outside tournaments.
void UpdateHintMenu(Program& p);

void WirePlayScreen(Program& p);

}  // namespace corvella

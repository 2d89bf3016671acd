// The start of every hand: reset, dealer, deck, deal animation, hand-over to bidding.
#pragma once

#include "core/screens.h"

namespace corvella {

class Program;

void StartNewGame(Program& p);
// The bid screen loaded (laid out at its first load) and held still for a deal.
void LoadBidScreen(Program& p);
// The deal, then the bidding's state, the hand's log begun, the deal shown and the opening
// turns up to Player 1's first.
void StartNewHand(Program& p);
// The bidding's state for the cards just dealt: the computers' appraisal, no bids yet, the
// next dealer.
void PrepareBidding(Program& p);
// The bid screen for the cards just dealt: the tables cleared, the deal shown with its
// sounds and waits, the screen enabled.
void ShowDeal(Program& p);
// A thrown-in hand: the same dealer deals again.
void Redeal(Program& p);
// true when a click or a key cut it short.
bool AnimateDeal(Program& p);

}  // namespace corvella

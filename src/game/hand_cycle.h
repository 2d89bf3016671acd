// The start of every hand: reset, dealer, deck, deal animation, hand-over to bidding.
#pragma once

#include "core/screens.h"

namespace corvella {

class Program;

void StartNewGame(Program& p);
void StartNewHand(Program& p);
// A thrown-in hand: the same dealer deals again.
void Redeal(Program& p);
void AnimateDeal(Program& p);

}  // namespace corvella

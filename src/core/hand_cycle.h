// The start of every hand: reset, dealer, deck, deal animation, hand-over to bidding.
#pragma once

namespace corvella {

class Program;

void StartNewGame(Program& p);
void StartNewHand(Program& p);
void Redeal(Program& p);
void UpdateStatusBars(Program& p);
void AnimateDeal(Program& p);
// x of the first of the human's 20 cards: (width - 641) / 2, a half going to the even neighbour.
int HandOriginX(int fullScreenWidth);

}  // namespace corvella

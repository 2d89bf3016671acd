// The hints on screen. On the play screen "H&int" raises the card the Expert would
// play in Player 1's seat and says why in the status bar; on the bid screen it weighs his
// bids over deals of the cards he cannot see and shows the highest worth making, with a bar
// and Cancel when that takes a while. Neither is offered in a tournament.
#pragma once

#include <chrono>

#include "knowledge/hints.h"

namespace corvella {

class Program;

// The card hint at Player 1's turn: the card under the keyboard, raised, and the words in
// the status bar. `engine` is the screen's own, so a hint never moves the computers' draws;
// it starts from the same seed each time, so the same turn gets the same hint.
void ShowCardHint(Program& p, ExpertComputer& engine);

struct BidHintPace {
    int deals = kBidHintDeals;
    // The bar and Cancel show once the estimate has run this long.
    std::chrono::milliseconds barAfter{500};
    // The views are drawn and the event loop turns this often (drawing them costs more than
    // many deals): a hint quicker than that shows no waiting controls at all.
    std::chrono::milliseconds turnEvery{40};
};

// The bid hint at Player 1's bid turn. The game goes on answering while it runs; the bid
// controls wait, and Cancel (or Escape) stops it.
void ShowBidHint(Program& p, const BidHintPace& pace = {});

void WireHints(Program& p);

}  // namespace corvella

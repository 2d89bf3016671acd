// The review of a played hand: the four hands as dealt, the bidding, the meld, and the
// twenty tricks one step at a time, each shown as the play screen showed it.
#pragma once

#include "ui/controls.h"
#include "ui/grid_columns.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmHandReview : Form {
    FrmHandReview();

    Label lblTitle{*this, nullptr, "lblTitle"};
    ControlArray<Label> lblSeat{*this, nullptr, "lblSeat", 1, 4};
    // Player p's card n (1..20) is imgCard[20 * (p - 1) + n].
    ControlArray<Image> imgCard{*this, nullptr, "imgCard", 1, 80};
    Frame fraBidding{*this, nullptr, "fraBidding"};
    Grid grdBidding{*this, &fraBidding, "grdBidding"};
    Frame fraPlayers{*this, nullptr, "fraPlayers"};
    Grid grdPlayers{*this, &fraPlayers, "grdPlayers"};
    Label lblContract{*this, nullptr, "lblContract"};

    Label lblStep{*this, nullptr, "lblStep"};
    Panel shpTrick{*this, nullptr, "shpTrick"};
    ControlArray<Image> imgTrick{*this, nullptr, "imgTrick", 1, 4};  // players 1..4
    Label lblTrickResult{*this, nullptr, "lblTrickResult"};
    Label lblTotals13{*this, nullptr, "lblTotals13"};
    Label lblTotals24{*this, nullptr, "lblTotals24"};
    Label lblHandResult{*this, nullptr, "lblHandResult"};
    Button cmdFirst{*this, nullptr, "cmdFirst"};
    Button cmdPrevious{*this, nullptr, "cmdPrevious"};
    Button cmdNext{*this, nullptr, "cmdNext"};
    Button cmdLast{*this, nullptr, "cmdLast"};
    Button cmdPreviousHand{*this, nullptr, "cmdPreviousHand"};
    Button cmdNextHand{*this, nullptr, "cmdNextHand"};
    Button cmdClose{*this, nullptr, "cmdClose"};

    Image& card(int player, int n) { return imgCard[20 * (player - 1) + n]; }
    std::array<Image*, 4> trickCards() { return {&imgTrick[1], &imgTrick[2], &imgTrick[3], &imgTrick[4]}; }

    // What is on view: the hand's number and the step, 0 the deal and bidding, 1..20 the tricks.
    int hand = 0;
    int step = 0;
};

// Places every control for "1024x768" or "800x600".
void LayoutHandReview(FrmHandReview& f, DisplayMode screenMode);

}  // namespace corvella::ui

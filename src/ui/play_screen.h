// The table on which the tricks are played.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"
#include "ui/grid_columns.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmPlayScreen : Form {
    FrmPlayScreen();

    // 1..20 the human's card slots, 21..24 the trick's cards of players 1..4.
    ControlArray<Image> imgObject{*this, nullptr, "imgObject", 1, 24};
    // Face-down piles: 0..3 player 2, 4..7 player 3, 8..11 player 4.
    ControlArray<Image> imgbkg{*this, nullptr, "imgbkg", 0, 11};
    Panel SSPanel6{*this, nullptr, "SSPanel6"};  // "Winning Bid Summary"
    Panel SSPanel12{*this, &SSPanel6, "SSPanel12"};  // "Winning Bid"
    Panel SSPanel10{*this, &SSPanel6, "SSPanel10"};  // "Team"
    Panel SSPanel11{*this, &SSPanel6, "SSPanel11"};  // "Trump Suit"
    Panel SSPanel13{*this, &SSPanel6, "SSPanel13"};  // "Team Meld"
    Panel SSPanel14{*this, &SSPanel6, "SSPanel14"};  // "Points to Save Meld"
    Panel SSPanel15{*this, &SSPanel6, "SSPanel15"};  // the bid
    Panel SSPanel16{*this, &SSPanel6, "SSPanel16"};  // the team
    Panel SSPanel17{*this, &SSPanel6, "SSPanel17"};  // the trump suit
    Panel SSPanel18{*this, &SSPanel6, "SSPanel18"};  // the team meld
    Panel SSPanel19{*this, &SSPanel6, "SSPanel19"};  // points to save meld
    Panel SSPanel1{*this, nullptr, "SSPanel1"};  // "Game Statistics"
    Grid Grid1{*this, &SSPanel1, "Grid1"};
    Label lblPlayer1{*this, nullptr, "lblPlayer1"};
    Label lblPlayer2{*this, nullptr, "lblPlayer2"};
    Label lblPlayer3{*this, nullptr, "lblPlayer3"};
    Label lblPlayer4{*this, nullptr, "lblPlayer4"};
    Panel ShapeLastTrick{*this, nullptr, "ShapeLastTrick"};
    Label lblLastTrick{*this, nullptr, "lblLastTrick"};
    ControlArray<Image> imgLastTrick{*this, nullptr, "imgLastTrick", 0, 3};
    Timer Timer2{"Timer2", 500};  // play timer

    // ---- Beyond the rules, each hidden while its switch is off
    // Beside the table: who takes the finished trick and what it is worth.
    Label lblTrickResult{*this, nullptr, "lblTrickResult"};
    // Under the hand ("Show Point Totals"): each side's play points and what the bidders
    // still need, and at the end of the hand what became of the contract.
    Label lblPoints13{*this, nullptr, "lblPoints13"};
    Label lblPoints24{*this, nullptr, "lblPoints24"};
    Label lblHandResult{*this, nullptr, "lblHandResult"};
    // The finished trick's own pause; a click or a key ends it.
    Timer TimerTrickResult{"TimerTrickResult", 0};
    // The short pause before Player 1's one legal card is played for him ("autoplay").
    Timer TimerAutoPlay{"TimerAutoPlay", 400};

    Label& playerLabel(int p) {
        return *std::array<Label*, 4>{&lblPlayer1, &lblPlayer2, &lblPlayer3, &lblPlayer4}[size_t(p - 1)];
    }
    // The table image of player p's card in the current trick.
    Image& trickCard(int p) { return imgObject[20 + p]; }
    std::array<Image*, 4> trickCards() { return {&imgObject[21], &imgObject[22], &imgObject[23], &imgObject[24]}; }
    std::array<Image*, 4> lastTrickCards() {
        return {&imgLastTrick[0], &imgLastTrick[1], &imgLastTrick[2], &imgLastTrick[3]};
    }
    MenuItem& mnuGameSelection() { return menu(mnuGameSelection_, "mnuGameSelection"); }
    MenuItem& mnuLastTrick() { return menu(mnuLastTrick_, "mnuLastTrick"); }
    MenuItem& mnuNextHand() { return menu(mnuNextHand_, "mnuNextHand"); }
    MenuItem& mnuReplay() { return menu(mnuReplay_, "mnuReplay"); }
    MenuItem& mnuUndo() { return menu(mnuUndo_, "mnuUndo"); }
    MenuItem& mnuHint() { return menu(mnuHint_, "mnuHint"); }
    MenuItem& mnuHandReview() { return menu(mnuHandReview_, "mnuHandReview"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuGameSelection_ = nullptr;
    MenuItem* mnuLastTrick_ = nullptr;
    MenuItem* mnuNextHand_ = nullptr;
    MenuItem* mnuReplay_ = nullptr;
    MenuItem* mnuUndo_ = nullptr;
    MenuItem* mnuHint_ = nullptr;
    MenuItem* mnuHandReview_ = nullptr;

    // Ours, not a control: the card the last hint raised and why, for the turn it was for.
    struct ShownHint {
        int slot = 0, kind = 0, tricksLeft = 0;
        std::string words;
    } hint;
    // Ours, not a control: while the table still waits before Player 1's turn his hand
    // takes a click already; the card is kept here and played once the wait is over.
    bool keepsClick = false;
    int keptSlot = 0;
};

// Where things lie on the table in one screen mode.
struct PlayTable {
    Point trick[5];      // players 1..4
    Point firstBack[5];  // players 2..4
    Point lastTrick[5];  // players 1..4
    int handY = 0;
    // Ours: the finished trick's caption by the card of each winner, players 1..4; clear
    // of the piles, the seat labels, the panels and the last-trick view.
    Rect trickCaption[5];
};
// The caption by the winner's card, aligned towards it.
void PlaceTrickCaption(FrmPlayScreen& f, DisplayMode screenMode, int winner);
const PlayTable& PlayTableFor(DisplayMode screenMode);

// Places every control for "1024x768" or "800x600".
void LayoutPlayScreen(FrmPlayScreen& f, DisplayMode screenMode, int fullWidth, int fullHeight);

}  // namespace corvella::ui

// The table on which the tricks are played.
#pragma once

#include "core/types.h"
#include "ui/common_menus.h"
#include "ui/controls.h"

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

    Label& playerLabel(int p) {
        return *std::array<Label*, 4>{&lblPlayer1, &lblPlayer2, &lblPlayer3, &lblPlayer4}[size_t(p - 1)];
    }
    // The table image of player p's card in the current trick.
    Image& trickCard(int p) { return imgObject[20 + p]; }
    MenuItem& mnuGameSelection() { return menu(mnuGameSelection_, "mnuGameSelection"); }
    MenuItem& mnuLastTrick() { return menu(mnuLastTrick_, "mnuLastTrick"); }
    MenuItem& mnuNextHand() { return menu(mnuNextHand_, "mnuNextHand"); }
    MenuItem& mnuReplay() { return menu(mnuReplay_, "mnuReplay"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuGameSelection_ = nullptr;
    MenuItem* mnuLastTrick_ = nullptr;
    MenuItem* mnuNextHand_ = nullptr;
    MenuItem* mnuReplay_ = nullptr;
};

// Where things lie on the table in one screen mode.
struct PlayTable {
    Point trick[5];      // players 1..4
    Point firstBack[5];  // players 2..4
    Point lastTrick[5];  // players 1..4
    int handY = 0;
};
const PlayTable& PlayTableFor(DisplayMode screenMode);

// Places every control for "1024x768" or "800x600".
void LayoutPlayScreen(FrmPlayScreen& f, DisplayMode screenMode, int fullWidth, int fullHeight);

}  // namespace corvella::ui

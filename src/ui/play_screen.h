// The table on which the tricks are played.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"

namespace corvella::ui {

struct FrmPlayScreen : Form {
    FrmPlayScreen();

    ControlArray<Image> imgObject{*this, nullptr, "imgObject", 1, 24};
    ControlArray<Image> imgbkg{*this, nullptr, "imgbkg", 0, 11};
    Panel SSPanel6{*this, nullptr, "SSPanel6"};  // "Winning Bid Summary"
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
};

}  // namespace corvella::ui

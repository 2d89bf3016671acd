// The meld of the four players, and the meld chart.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"

namespace corvella::ui {

struct FrmMeldScreen : Form {
    FrmMeldScreen();

    ControlArray<Image> imgobject{*this, nullptr, "imgobject", 0, 80};
    Label lblPlayer1{*this, nullptr, "lblPlayer1"};
    Label lblPlayer2{*this, nullptr, "lblPlayer2"};
    Label lblPlayer3{*this, nullptr, "lblPlayer3"};
    Label lblPlayer4{*this, nullptr, "lblPlayer4"};
    Panel SSPanel33{*this, nullptr, "SSPanel33"};
    Panel SSPanel2{*this, &SSPanel33, "SSPanel2"};
    Panel SSPanel3{*this, nullptr, "SSPanel3"};
    Grid Grid1{*this, &SSPanel3, "Grid1"};  // Players 2 and 4
    Panel SSPanel1{*this, nullptr, "SSPanel1"};
    Grid Grid2{*this, &SSPanel1, "Grid2"};  // Players 1 and 3
};

void LayoutMeldScreen(FrmMeldScreen& f, const std::string& screenMode, int fullWidth, int fullHeight);

struct FrmMeldChart : Form {
    FrmMeldChart();
    Grid grdChart{*this, nullptr, "grdChart"};
};

}  // namespace corvella::ui

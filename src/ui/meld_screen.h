// The meld of the four players, and the meld chart.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmMeldScreen : Form {
    FrmMeldScreen();

    // Player p lays his meld cards out with imgobject(20 (p - 1) + 1 .. 20 p).
    ControlArray<Image> imgobject{*this, nullptr, "imgobject", 0, 80};
    Label lblPlayer1{*this, nullptr, "lblPlayer1"};
    Label lblPlayer2{*this, nullptr, "lblPlayer2"};
    Label lblPlayer3{*this, nullptr, "lblPlayer3"};
    Label lblPlayer4{*this, nullptr, "lblPlayer4"};
    Panel SSPanel33{*this, nullptr, "SSPanel33"};  // frame of the team sentence
    Panel SSPanel2{*this, &SSPanel33, "SSPanel2"};  // the team sentence
    Panel SSPanel3{*this, nullptr, "SSPanel3"};
    Grid Grid1{*this, &SSPanel3, "Grid1"};  // Players 2 and 4
    Panel SSPanel1{*this, nullptr, "SSPanel1"};
    Grid Grid2{*this, &SSPanel1, "Grid2"};  // Players 1 and 3

    // The grids have no heading row, so each panel names its team and columns above the grid.
    Label lblGrid1Team{*this, &SSPanel3, "lblGrid1Team"};
    Label lblGrid1Col1{*this, &SSPanel3, "lblGrid1Col1"};
    Label lblGrid1Col2{*this, &SSPanel3, "lblGrid1Col2"};
    Label lblGrid2Team{*this, &SSPanel1, "lblGrid2Team"};
    Label lblGrid2Col1{*this, &SSPanel1, "lblGrid2Col1"};
    Label lblGrid2Col2{*this, &SSPanel1, "lblGrid2Col2"};

    Label& playerLabel(int p) {
        return *std::array<Label*, 4>{&lblPlayer1, &lblPlayer2, &lblPlayer3, &lblPlayer4}[size_t(p - 1)];
    }
    // Players 1 and 3 are in Grid2, Players 2 and 4 in Grid1; the lower number is column 1.
    Grid& gridOf(int player) { return player % 2 == 1 ? Grid2 : Grid1; }
    static int columnOf(int player) { return player <= 2 ? 1 : 2; }
    // Rows 0..7 hold the parts of a player's meld, this one its total.
    static constexpr int kTotalRow = 9;
    MenuItem& mnuPlayScreen() { return menu(mnuPlayScreen_, "mnuPlayScreen"); }
    MenuItem& mnuUndo() { return menu(mnuUndo_, "mnuUndo"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuPlayScreen_ = nullptr;
    MenuItem* mnuUndo_ = nullptr;
};

// Places every control for "1024x768" or "800x600" and writes the grids' row labels.
void LayoutMeldScreen(FrmMeldScreen& f, DisplayMode screenMode, int fullWidth, int fullHeight,
                      int twipsPerPixel = 15);

// The meld values as a fixed table: sets around and runs by how many are held, then marriages.
struct FrmMeldChart : Form {
    FrmMeldChart();
    Grid grdChart{*this, nullptr, "grdChart"};          // heading row, then six rows of sets
    Grid grdMarriages{*this, nullptr, "grdMarriages"};  // royal and common marriages
};

}  // namespace corvella::ui

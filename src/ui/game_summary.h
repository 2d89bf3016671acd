// A few words at the end of a regular game, before its game-over box: who won and by
// how much, the game as a chart, and each side's best hand.
#pragma once

#include "ui/controls.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmGameSummary : Form {
    FrmGameSummary();
    Label lblWinner{*this, nullptr, "lblWinner"};
    Label lblMargin{*this, nullptr, "lblMargin"};
    Chart chtGame{*this, nullptr, "chtGame"};
    Label lblBest13{*this, nullptr, "lblBest13"};
    Label lblBest24{*this, nullptr, "lblBest24"};
    Button cmdOK{*this, nullptr, "cmdOK"};
};

void LayoutGameSummary(FrmGameSummary& f, DisplayMode screenMode);

}  // namespace corvella::ui

// The figures across regular games: a table for both sides and two charts, the contracts
// by bid and the last games hand by hand.
#pragma once

#include "ui/controls.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmStatistics : Form {
    FrmStatistics();
    Grid grdFigures{*this, nullptr, "grdFigures"};
    Label lblNote{*this, nullptr, "lblNote"};
    Chart chtBids{*this, nullptr, "chtBids"};
    Chart chtGames{*this, nullptr, "chtGames"};
    Button cmdReset{*this, nullptr, "cmdReset"};
    Button cmdClose{*this, nullptr, "cmdClose"};
};

// The table's rows under its heading row, in order.
inline constexpr int kStatisticsRows = 16;

// Places every control for "1024x768" or "800x600".
void LayoutStatistics(FrmStatistics& f, DisplayMode screenMode);

}  // namespace corvella::ui

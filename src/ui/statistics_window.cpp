#include "ui/statistics_window.h"

namespace corvella::ui {

FrmStatistics::FrmStatistics() : Form("frmStatistics", "Corvella - Statistics") {
    escapeCloses = true;
    placement = Placement::Centre;
    grdFigures.resize(kStatisticsRows + 1, 3);
    grdFigures.cell(0, 1) = "Players 1 & 3";
    grdFigures.cell(0, 2) = "Players 2 & 4";
    grdFigures.colAlign = {Align::Left, Align::Center, Align::Center};
    grdFigures.fixedAlign = {Align::Left, Align::Center, Align::Center};
    grdFigures.foreColor = RGB(0, 0, 128);
    lblNote.caption = "Regular games only; averages are per hand. A game counts once it is won.";
    lblNote.textAtTop = true;
    chtBids.style = Chart::Style::Bars;
    chtBids.title = "Contracts made and set, by bid";
    chtBids.yTitle = "Contracts";
    chtBids.emptyText = "No contracts yet";
    chtGames.style = Chart::Style::Lines;
    chtGames.title = "The last games, hand by hand";
    chtGames.xTitle = "Hands, game after game";
    chtGames.yTitle = "Game total";
    chtGames.emptyText = "No finished games yet";
    cmdReset.caption = "Reset Statistics";
    cmdClose.caption = "Close";
    LayoutStatistics(*this, kLargeScreen);
}

void LayoutStatistics(FrmStatistics& f, DisplayMode mode) {
    const bool big = mode != kSmallScreen;
    const int m = big ? 10 : 6;
    const int rowH = big ? 22 : 19;
    const std::vector<int> widths = big ? std::vector<int>{196, 92, 92} : std::vector<int>{152, 66, 66};
    Grid& g = f.grdFigures;
    g.colWidth = widths;
    g.rowHeight = rowH;
    g.rowHeights.assign(size_t(g.rows()), 0);
    g.font.points = big ? 9 : 7.5;
    const int gridW = widths[0] + widths[1] + widths[2] + 2;
    g.rect = {m, m, gridW, (kStatisticsRows + 1) * rowH + 2};
    f.lblNote.rect = {m, g.rect.bottom() + 6, gridW, big ? 40 : 34};
    const int bh = big ? 30 : 26;
    const int w = big ? 1000 : 780, h = big ? 600 : 470;
    f.rect = {0, 0, w, h};
    const int bw = (gridW - 8) / 2;
    f.cmdReset.rect = {m, h - m - bh, bw, bh};
    f.cmdClose.rect = {m + bw + 8, h - m - bh, bw, bh};
    const int left = g.rect.right() + m, chartW = w - left - m, chartH = (h - 3 * m) / 2;
    f.chtBids.rect = {left, m, chartW, chartH};
    f.chtGames.rect = {left, 2 * m + chartH, chartW, chartH};
    for (Control* c : {static_cast<Control*>(&f.lblNote), static_cast<Control*>(&f.cmdReset),
                       static_cast<Control*>(&f.cmdClose), static_cast<Control*>(&f.chtBids),
                       static_cast<Control*>(&f.chtGames)})
        c->font.points = big ? 9 : 8;
    ++f.generation;
}

}  // namespace corvella::ui

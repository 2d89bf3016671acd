#include "ui/game_summary.h"

namespace corvella::ui {

FrmGameSummary::FrmGameSummary() : Form("frmGameSummary", "Corvella - Game Summary") {
    escapeCloses = true;
    keepInFront = true;  // the end of the game waits for its OK
    placement = Placement::Centre;
    lblWinner.font = {"Arial", 16, true, false};
    lblWinner.align = lblMargin.align = Align::Center;
    lblMargin.font.points = 10;
    chtGame.style = Chart::Style::Lines;
    chtGame.xTitle = "Hand";
    chtGame.yTitle = "Game total";
    cmdOK.caption = "OK";
    LayoutGameSummary(*this, kLargeScreen);
}

void LayoutGameSummary(FrmGameSummary& f, DisplayMode mode) {
    const bool big = mode != kSmallScreen;
    const int w = big ? 580 : 500, m = big ? 12 : 8;
    const int chartH = big ? 250 : 200;
    f.lblWinner.rect = {m, m, w - 2 * m, big ? 30 : 26};
    f.lblMargin.rect = {m, f.lblWinner.rect.bottom() + 2, w - 2 * m, 22};
    f.chtGame.rect = {m, f.lblMargin.rect.bottom() + 6, w - 2 * m, chartH};
    f.lblBest13.rect = {m, f.chtGame.rect.bottom() + 8, w - 2 * m, 20};
    f.lblBest24.rect = {m, f.lblBest13.rect.bottom() + 2, w - 2 * m, 20};
    f.cmdOK.rect = {(w - 100) / 2, f.lblBest24.rect.bottom() + 10, 100, big ? 30 : 26};
    f.rect = {0, 0, w, f.cmdOK.rect.bottom() + m};
    f.lblWinner.font.points = big ? 16 : 13;
    for (Control* c : {static_cast<Control*>(&f.lblMargin), static_cast<Control*>(&f.lblBest13),
                       static_cast<Control*>(&f.lblBest24), static_cast<Control*>(&f.cmdOK),
                       static_cast<Control*>(&f.chtGame)})
        c->font.points = big ? 10 : 9;
    ++f.generation;
}

}  // namespace corvella::ui

#include "ui/play_screen.h"

#include "core/types.h"

namespace corvella::ui {

FrmPlayScreen::FrmPlayScreen() : Form("frmPlayScreen", "Corvella - Play Screen") {
    maximised = true;
    backColor = RGB(0, 102, 51);
    statusBar.visible = true;
    addMenu("mnuExit", "E&xit");
    addMenu("mnuGameSelection", "&Game Selection");
    addMenu("mnuLastTrick", "&Last Trick");
    addMenu("mnuNextHand", "&Next Hand").enabled = false;
    addMenu("mnuOptions", "&Options");
    addMenu("mnuReplay", "&Replay").enabled = false;
    addMenu("mnuScorePad", "&Score Pad");
    AddHelpMenu(*this);
    SSPanel6.caption = "Winning Bid Summary";
    SSPanel1.caption = "Game Statistics";
    Grid1.resize(5, 4);
    ShapeLastTrick.visible = false;
    lblLastTrick.caption = "Last Trick";
    lblLastTrick.visible = false;
}

FrmScorePad::FrmScorePad() : Form("frmScorePad", "Corvella - Score Pad") {
    rect = {7, 115, 506, 392};
    addMenu("mnuViewScorePad", "&View a Score Pad");
    findMenu("mnuViewScorePad")->add("mnuRegularGamePlayer", "&Regular Game Player");
    findMenu("mnuViewScorePad")->add("mnuTournamentGamePlayer", "&Tournament Game Player");
    addMenu("mnuPrint", "&Print");
    addMenu("mnuSaveGame", "&Save Game");
    MenuItem& help = addMenu("mnuHelp", "&Help");
    help.add("mmnRulesGamePlay", "&Rules && Game Play");
    help.add("mnuAbout", "&About");
    lblTeam13.caption = "Players 1 && 3";
    lblTeam24.caption = "Players 2 && 4";
    grdScorePad.resize(20, 17);
    grdScorePad.fill(1, 0, 19, 16, " ");
    static const char* heads[17] = {"Hand No", "", "Tricks Won", "Bid", "Meld", "Points", "Set Bid",
                                    "Sub Total", "Game Total", "", "Game Total ", "Sub Total", "Set Bid",
                                    "Points", "Meld", "Bid", "Tricks Won"};
    static const int widths[17] = {450, 100, 550, 400, 450, 550, 400, 500, 500, 100, 500, 500, 400, 550, 450, 400, 550};
    for (int c = 0; c < 17; ++c) {
        grdScorePad.cell(0, c) = heads[c];
        grdScorePad.colWidth[size_t(c)] = widths[c] / 15;
        grdScorePad.colAlign[size_t(c)] = Align::Center;
    }
    // Centred at one third and three quarters of the window's width.
    lblTeam13.rect = {rect.width / 3 - 100, 10, 200, 26};
    lblTeam24.rect = {rect.width * 3 / 4 - 100, 10, 200, 26};
    lblTeam13.font.points = lblTeam24.font.points = 16;
    lblTeam13.align = lblTeam24.align = Align::Center;
    grdScorePad.rowHeights[0] = 400 / 15;
    grdScorePad.rect = {8, 40, 490, 27 + 19 * 16};
    grdScorePad.fixedCols = 0;
}

}  // namespace corvella::ui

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

}  // namespace corvella::ui

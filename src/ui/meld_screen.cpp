#include "ui/meld_screen.h"

#include "core/types.h"

namespace corvella::ui {

FrmMeldScreen::FrmMeldScreen() : Form("frmMeldScreen", "Corvella - Meld Screen") {
    maximised = true;
    backColor = RGB(0, 95, 0);
    statusBar.visible = true;
    addMenu("mnuExit", "E&xit");
    addMenu("mnuGameSelection", "&Game Selection");
    addMenu("mnuMeldChart", "Meld &Chart");
    addMenu("mnuOptions", "&Options");
    addMenu("mnuPlayScreen", "&Play Screen");
    addMenu("mnuScorePad", "&Score Pad");
    AddHelpMenu(*this);
    Grid1.resize(10, 3);
    Grid2.resize(10, 3);
    SSPanel2.visible = false;
}

void LayoutMeldScreen(FrmMeldScreen& f, const std::string&, int fullWidth, int fullHeight) {
    f.rect = {10, 50, fullWidth, fullHeight + 19};
    ++f.generation;
}

FrmMeldChart::FrmMeldChart() : Form("frmMeldChart", "Corvella - Meld Chart") {
    placement = Placement::CentreUpperQuarter;
    rect = {0, 0, 480, 300};
}

}  // namespace corvella::ui

/*
 * Sets up a small fixed-size window with a title, a file list, a hint and a Load button.
 */
#include "ui/players_list.h"

namespace corvella::ui {

FrmPlayersList::FrmPlayersList() : Form("frmPlayersList", "Corvella") {
    escapeCloses = true;
    placement = Placement::Centre;
    rect = {0, 0, 232, 200};
    // Runs first, because it replaces each control's whole font and would undo the title's bold.
    for (Control* c : controls) c->font = {"Arial", 9, false, false};
    lblTitle.rect = {10, 8, 212, 20};
    lblTitle.align = Align::Center;
    lblTitle.font.bold = true;
    // 2400 x 1400 twips.
    filPlayersList.rect = {36, 32, 160, 93};
    lblHint.caption = "Click on a Players  Name and Load";
    lblHint.rect = {6, 130, 220, 18};
    lblHint.align = Align::Center;
    cmdLoad.caption = "Load";
    cmdLoad.rect = {66, 158, 100, 30};
}

}  // namespace corvella::ui

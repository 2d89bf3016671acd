// Menu rows shared by several screens.
#pragma once

#include "ui/controls.h"

namespace corvella::ui {

// Ours: "&Undo" (Ctrl+Z), Player 1's last action of the hand taken back, enabled by the game
// while he can.
inline void AddUndoMenu(Form& f) {
    MenuItem& undo = f.addMenu("mnuUndo", "&Undo");
    undo.enabled = false;
    undo.shortcut = "Ctrl+Z";
}

// Ours, before the spacer: "H&int" (the key H too), enabled by the game at Player 1's turn.
inline void AddHintMenu(Form& f) {
    MenuItem& hint = f.addMenu("mnuHint", "H&int");
    hint.enabled = false;
    hint.shortcut = "H";
}

// The spacer (an empty caption that only pushes Help to the right) and "&Help", with our
// page on the keyboard after the rules.
inline void AddHelpMenu(Form& f) {
    f.addMenu("mnuSpacer", "").enabled = false;
    MenuItem& help = f.addMenu("mnuHelp", "&Help");
    help.add("mnuRulesGamePlay", "&Rules && Game Play");
    help.add("mnuKeyboardHelp", "Playing with the &Keyboard");
    help.add("mnuSeparator", "-");
    help.add("mnuAbout", "&About");
}

}  // namespace corvella::ui

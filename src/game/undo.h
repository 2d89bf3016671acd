// "&Undo" on the bid, meld and play screens (ours): back to Player 1's last action of the
// hand in play (play/undo.h says which), by playing the hand again from its start up to it.
#pragma once

namespace corvella {

class Program;

// Takes back Player 1's last action and everything after it: the hand stands as it did
// when he was about to take it, on the screen he took it on.
void UndoClick(Program& p);
// The three menus' handlers, and their enabling after every handler.
void WireUndo(Program& p);

}  // namespace corvella

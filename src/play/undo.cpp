#include "play/undo.h"

#include <string>

#include "core/program.h"
#include "tricks/turn.h"
#include "ui/play_screen.h"

namespace corvella {

void TakeUndoPoint(Program& p) {
    if (p.headless || p.g.RegularGame != True || p.g.TournamentGame == True) return;
    UndoPoint& point = p.undoPoints.push();
    point.hand = p.g;
    point.trick = p.g;
    point.computer = p.computer;
    point.random = p.os.random.state();
    ui::CaptureControls(p.frmPlayScreen, point.playScreen);
    p.frmPlayScreen.mnuUndo().enabled = false;
}

void ForgetUndoPoints(Program& p) {
    p.undoPoints.clear();
    p.frmPlayScreen.mnuUndo().enabled = false;
}

bool UndoPossible(const Program& p) {
    const GameState& g = p.g;
    return !p.undoPoints.empty() && g.RegularGame == True && g.TournamentGame != True && p.frmPlayScreen.enabled &&
           PlayerToPlay(p) == 1;
}

void UpdateUndoMenu(Program& p) { p.frmPlayScreen.mnuUndo().enabled = UndoPossible(p); }

void UndoClick(Program& p) {
    if (!p.frmPlayScreen.mnuUndo().enabled || !UndoPossible(p)) return;
    UndoPoint& point = p.undoPoints.top();
    // The hand and the trick go back; the options, the environment and the game do not:
    // Undo takes back cards, not settings.
    static_cast<HandState&>(p.g) = point.hand;
    static_cast<TrickState&>(p.g) = point.trick;
    p.computer = point.computer;
    p.os.random.setState(point.random);
    ui::RestoreControls(p.frmPlayScreen, point.playScreen);
    p.undoPoints.pop();
    UpdateUndoMenu(p);
}

}  // namespace corvella

/*
 * Keeps a stack of snapshots of the play and puts the newest one back on request. Each holds the
 * game state, the computer players' state, the random generator's state and the play screen's
 * controls, which must go back together. TakeUndoPoint pushes, UndoClick restores and pops, and
 * UpdateUndoMenu sets the menu from UndoPossible.
 */
#include "play/undo.h"

#include <string>

#include "core/program.h"
#include "tricks/turn.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

// What the user may have changed since the snapshot, on the options screen, and what
// start-up found: Undo takes back cards, not settings.
void keepSettings(const GameState& now, GameState& g) {
    // An i16 option missing from this list would jump back to its old value on Undo.
    for (i16 GameState::*f :
         {&GameState::AllowMyLeadBacks, &GameState::AllowPartnerLeadBacks, &GameState::CardRankPriority,
          &GameState::AggressivePlay, &GameState::SetBidMinimum, &GameState::BidPassSound, &GameState::ShufflingSound,
          &GameState::CardSlapSound, &GameState::BiddingDealingSound, &GameState::ScreenAnnouncements,
          &GameState::TrickWinnerAndLeader, &GameState::ShowPointTotals, &GameState::LastTrickViewing,
          &GameState::FullScreenWidth, &GameState::FullScreenHeight, &GameState::SoundFilesFailed,
          &GameState::SoundDeviceFailed})
        g.*f = now.*f;
    g.GameOverPoints = now.GameOverPoints;
    g.KeptSoundSettings = now.KeptSoundSettings;
    g.AppPath = now.AppPath;
    g.SharePath = now.SharePath;
    g.DataPath = now.DataPath;
    g.SoundPath = now.SoundPath;
    g.ScreenMode = now.ScreenMode;
    g.SoundCapability = now.SoundCapability;
}

}  // namespace

void TakeUndoPoint(Program& p) {
    if (p.headless || p.g.RegularGame != True || p.g.TournamentGame == True) return;
    UndoPoint& point = p.undoPoints.push();
    point.g = p.g;
    point.computer = p.computer;
    point.random = p.os.random.state();
    ui::CaptureControls(p.frmPlayScreen, point.playScreen);
    // Stays off until UpdateUndoMenu finds it is Player 1's turn again.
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
    // Must come before the state is copied back, while p.g still holds the current settings.
    keepSettings(p.g, point.g);
    p.g = point.g;
    p.computer = point.computer;
    p.os.random.setState(point.random);
    ui::RestoreControls(p.frmPlayScreen, point.playScreen);
    // `point` refers to the top entry, so it is popped only after its last use; the menu then
    // depends on what remains.
    p.undoPoints.pop();
    UpdateUndoMenu(p);
}

}  // namespace corvella

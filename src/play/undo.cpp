#include "play/undo.h"

#include "core/program.h"
#include "play/play_flow.h"

namespace corvella {

namespace {

// What the user may have changed since the snapshot, on the options screen, and what
// start-up found: Undo takes back cards, not settings.
void keepSettings(const GameState& now, GameState& g) {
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
    g.SoundPath = now.SoundPath;
    g.ScreenMode = now.ScreenMode;
    g.SoundCapability = now.SoundCapability;
}

}  // namespace

void TakeUndoPoint(Program& p) {
    if (p.g.RegularGame != True || p.g.TournamentGame == True) return;
    p.undoPoints.push_back({p.g, p.computer, p.os.random.state(), ui::CaptureControls(p.frmPlayScreen)});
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
    UndoPoint point = std::move(p.undoPoints.back());
    p.undoPoints.pop_back();
    keepSettings(p.g, point.g);
    p.g = std::move(point.g);
    p.computer = std::move(point.computer);
    p.os.random.setState(point.random);
    ui::RestoreControls(p.frmPlayScreen, point.playScreen);
    UpdateUndoMenu(p);
}

}  // namespace corvella

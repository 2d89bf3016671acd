#include "play/undo.h"

#include <algorithm>
#include <map>
#include <string>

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
    g.SharePath = now.SharePath;
    g.DataPath = now.DataPath;
    g.SoundPath = now.SoundPath;
    g.ScreenMode = now.ScreenMode;
    g.SoundCapability = now.SoundCapability;
}

void keepMemory(const ComputerMemory& live, UndoPoint& point) {
    point.computer.DefaultAceCursor = live.DefaultAceCursor;
    point.computer.Algo2AceCursor = live.Algo2AceCursor;
    point.computer.Follow = live.Follow;
    point.computer.IllegalChoices = live.IllegalChoices;
    point.ruleHits.resize(live.RuleHits.size());
    auto at = point.ruleHits.begin();
    for (const auto& [name, hits] : live.RuleHits) *at++ = {&name, hits};
}

void restoreMemory(const UndoPoint& point, ComputerMemory& live) {
    live.DefaultAceCursor = point.computer.DefaultAceCursor;
    live.Algo2AceCursor = point.computer.Algo2AceCursor;
    live.Follow = point.computer.Follow;
    live.IllegalChoices = point.computer.IllegalChoices;
    auto& hits = live.RuleHits;
    // The same names, in the same order: only the counts went on.
    if (hits.size() == point.ruleHits.size() &&
        std::equal(hits.begin(), hits.end(), point.ruleHits.begin(),
                   [](const auto& h, const auto& kept) { return &h.first == kept.first; })) {
        auto kept = point.ruleHits.begin();
        for (auto& h : hits) h.second = (kept++)->second;
        return;
    }
    // Rules hit for the first time since: their names go again.
    std::map<const std::string*, long> counts(point.ruleHits.begin(), point.ruleHits.end());
    for (auto h = hits.begin(); h != hits.end();) {
        const auto kept = counts.find(&h->first);
        if (kept == counts.end()) {
            h = hits.erase(h);
        } else {
            h->second = kept->second;
            ++h;
        }
    }
}

}  // namespace

void TakeUndoPoint(Program& p) {
    if (p.g.RegularGame != True || p.g.TournamentGame == True) return;
    UndoPoint& point = p.undoPoints.push();
    point.g = p.g;
    keepMemory(p.computer, point);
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
    keepSettings(p.g, point.g);
    p.g = point.g;
    restoreMemory(point, p.computer);
    p.os.random.setState(point.random);
    ui::RestoreControls(p.frmPlayScreen, point.playScreen);
    p.undoPoints.pop();
    UpdateUndoMenu(p);
}

}  // namespace corvella

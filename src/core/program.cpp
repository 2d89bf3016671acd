#include "core/program.h"

#include <stdexcept>

#include "core/computer_memory.h"
#include "core/flow.h"
#include "core/game_log.h"
#include "core/settings.h"
#include "core/messages.h"
#include "ui/screen_set.h"

namespace corvella {

Program::Program(platform::Services services, std::string appPath)
    : screens_(std::make_unique<ui::ScreenSet>()),
      log_(std::make_unique<GameLog>()),
      computer_(std::make_unique<ComputerMemory>()),
      settings_(std::make_unique<Settings>()),
      settingsAsRead_(std::make_unique<Settings>()),
      os(services),
      log(*log_),
      computer(*computer_),
      settings(*settings_),
      settingsAsRead(*settingsAsRead_),
      frmCVLTitle(screens_->frmCVLTitle),
      frmGameScreen(screens_->frmGameScreen),
      frmBidScreen(screens_->frmBidScreen),
      frmMeldScreen(screens_->frmMeldScreen),
      frmPlayScreen(screens_->frmPlayScreen),
      frmScorePad(screens_->frmScorePad),
      frmOptions(screens_->frmOptions),
      frmMeldChart(screens_->frmMeldChart),
      frmAboutCorvella(screens_->frmAboutCorvella),
      frmTournamentResults(screens_->frmTournamentResults),
      frmPlayersList(screens_->frmPlayersList),
      frmHandReview(screens_->frmHandReview),
      frmStatistics(screens_->frmStatistics),
      frmGameSummary(screens_->frmGameSummary) {
    g.AppPath = std::move(appPath);
}

// Defined here because deleting the screens needs the complete ScreenSet, which the header only
// declares.
Program::~Program() = default;

ComputerKind Program::kindOf(Player player) const {
    return g.TournamentGame == True ? ComputerKind::Rules : computerKind[player];
}

bool Program::playsFair(Player player) const { return kindOf(player) != ComputerKind::Rules; }

std::vector<ui::Form*> Program::forms() { return screens_->forms(); }

void Program::defer(const std::string& key, std::function<void()> action) {
    for (const auto& d : deferred_)
        if (d.first == key) return;
    deferred_.emplace_back(key, std::move(action));
}

void Program::runWhenIdle(const std::string& key, std::function<void()> action) {
    // Depth 1 is the caller's own handler, so nothing is waiting beneath it; from 2 on, another
    // handler is unfinished.
    if (handlerDepth_ <= 1) {
        action();
        return;
    }
    defer(key, std::move(action));
}

void Program::afterHandler(const std::string& key, std::function<void()> action) {
    if (handlerDepth_ == 0 && !draining_) {
        RunHandler(*this, action);
        return;
    }
    defer(key, std::move(action));
}

void Program::leaveHandler() {
    if (--handlerDepth_ > 0 || draining_) return;
    // One loop at the outermost level runs what was deferred, so a chain of deals
    // (throw-in after throw-in) runs one after another at constant stack depth.
    draining_ = true;
    while (!deferred_.empty() && !ended) {
        auto next = std::move(deferred_.front().second);
        deferred_.erase(deferred_.begin());
        RunHandler(*this, next);
    }
    draining_ = false;
    if (onIdle && !ended) onIdle();
}

const char* FlowStepName(FlowStep step) {
    switch (step) {
        case FlowStep::Redeal: return "Redeal";
        case FlowStep::NextHand: return "NextHand";
        case FlowStep::GameSelection: return "GameSelection";
        case FlowStep::ResumeHand: return "ResumeHand";
    }
    return "";
}

void RequestFlow(Program& p, FlowStep step) {
    if (!p.flow) throw std::logic_error(std::string("no game flow for ") + FlowStepName(step));
    p.afterHandler(FlowStepName(step), [&p, step] { p.flow(step); });
}

bool MayLeaveGame(Program& p) { return !p.mayLeaveGame || p.mayLeaveGame(); }

void ReportFailure(Program& p, const char* what) {
    try {
        p.os.events.setBusyPointer(false);
        Warn(p, std::string("Corvella met an unexpected problem and stopped that action:\r\n") + what);
    } catch (...) {
    }
}

// Does not unwind by itself; running game code goes on until its next checkEnded.
void Program::end() {
    for (ui::Form* f : forms()) f->unload();
    ended = true;
}

}  // namespace corvella

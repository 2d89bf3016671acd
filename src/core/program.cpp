#include "core/program.h"

#include <stdexcept>


namespace corvella {

Program::Program(platform::Services services, std::string appPath) : os(services) {
    g.AppPath = std::move(appPath);
}

std::vector<ui::Form*> Program::forms() {
    return {&frmGameScreen, &frmBidScreen,     &frmMeldScreen,        &frmPlayScreen,
            &frmScorePad,   &frmOptions,       &frmMeldChart,         &frmTournamentResults,
            &frmPlayersList, &frmAboutCorvella, &frmHandReview,       &frmStatistics,
            &frmGameSummary, &frmCVLTitle};
}

void Program::runWhenIdle(const std::string& key, std::function<void()> action) {
    if (handlerDepth <= 1) {
        action();
        return;
    }
    for (const auto& d : deferred)
        if (d.first == key) return;
    deferred.emplace_back(key, std::move(action));
}

void Program::afterHandler(const std::string& key, std::function<void()> action) {
    if (handlerDepth == 0 && !draining) {
        RunHandler(*this, action);
        return;
    }
    for (const auto& d : deferred)
        if (d.first == key) return;
    deferred.emplace_back(key, std::move(action));
}

const char* FlowStepName(FlowStep step) {
    switch (step) {
        case FlowStep::Redeal: return "Redeal";
        case FlowStep::NextHand: return "NextHand";
        case FlowStep::GameSelection: return "GameSelection";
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
        p.os.dialogs.messageBox(std::string("Corvella met an unexpected problem and stopped that action:\r\n") + what,
                                "Corvella", platform::Icon::Exclamation, platform::Buttons::Ok);
    } catch (...) {
    }
}

void Program::end() {
    for (ui::Form* f : forms()) f->unload();
    ended = true;
}

}  // namespace corvella

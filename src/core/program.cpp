#include "core/program.h"

#include "core/navigation.h"

namespace corvella {

Program::Program(platform::Services services, std::string appPath) : os(services) {
    g.AppPath = std::move(appPath);
    WireScreens(*this);
}

std::vector<ui::Form*> Program::forms() {
    return {&frmGameScreen, &frmBidScreen, &frmMeldScreen, &frmPlayScreen, &frmScorePad,
            &frmOptions,    &frmMeldChart, &frmAboutCorvella, &frmCVLTitle};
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

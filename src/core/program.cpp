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

void Program::runWhenIdle(std::function<void()> action) {
    if (handlerDepth > 1) deferred.push_back(std::move(action));
    else action();
}

void Program::end() {
    for (ui::Form* f : forms()) f->unload();
    ended = true;
}

}  // namespace corvella

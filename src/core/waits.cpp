#include "core/settings.h"
#include "core/waits.h"

#include "core/program.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

namespace corvella {

void Pause(Program& p, int count) {
    p.checkEnded();
    if (p.replaying) return;
    p.os.events.processEvents(count);
    p.checkEnded();
}

void WaitTimer(Program& p, ui::Timer& timer) {
    p.checkEnded();
    // The waits pace the table for the eye: with nobody at it there is nothing to wait for.
    if (p.headless || p.replaying) return;
    timer.enabled = true;
    timer.paced = PacedMs(timer.interval, p.settings.speed);
    timer.cut = false;
    p.os.events.waitTimer(timer);
    timer.enabled = false;
    p.checkEnded();
}

void WaitTitleTimer(Program& p) { WaitTimer(p, p.frmCVLTitle.Timer1); }
void WaitDealTimer(Program& p) { WaitTimer(p, p.frmBidScreen.Timer1); }
void WaitBidTimer(Program& p) { WaitTimer(p, p.frmBidScreen.Timer2); }
void WaitPlayTimer(Program& p) { WaitTimer(p, p.frmPlayScreen.Timer2); }

void SetBusy(Program& p, bool busy) {
    if (!p.replaying) p.os.events.setBusyPointer(busy);
}

}  // namespace corvella

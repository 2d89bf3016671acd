// The two waiting primitives: a yield to the event loop, and the timer waits.
#pragma once

#include "core/types.h"

namespace corvella {

class Program;
namespace ui {
struct Timer;
}

void Pause(Program& p, int count);
// Enables `timer` and processes events until its tick has disabled it again.
void WaitTimer(Program& p, ui::Timer& timer);
void WaitTitleTimer(Program& p);
void WaitDealTimer(Program& p);
void WaitBidTimer(Program& p);
void WaitPlayTimer(Program& p);
// The hourglass pointer.
void SetBusy(Program& p, bool busy);

}  // namespace corvella

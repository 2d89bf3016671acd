#include "meld/meld_screen.h"

#include "core/program.h"

namespace corvella {

void ShowMeldOf(Program&, int, const MeldCount&) {}
void LeaveBidScreenForMeld(Program&) {}
void ShowMeld(Program&) {}
void TeamMeldSummary(Program&) {}
void WireMeldScreen(Program&) {}

}  // namespace corvella

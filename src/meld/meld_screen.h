// The meld screen: every player's meld cards, the two meld grids and the team sentence.
#pragma once

#include "meld/meld.h"

namespace corvella {

// Lays out `player`'s meld cards and fills his grid column (the show path of EvaluateMeld).
void ShowMeldOf(Program& p, Player player, const MeldCount& m);
// "&Meld Screen" on the bid screen.
void LeaveBidScreenForMeld(Program& p);
void ShowMeld(Program& p);
void TeamMeldSummary(Program& p);
// Blanks every value cell of both meld grids; components worth 0 are never written,
// so this must run before a hand's first player is shown (and when leaving for play).
void ClearMeldGrids(Program& p);
// The meld laid out taken off the table (not in a run with nobody at it, which lays none).
void ClearMeldCards(Program& p);
// Menu wiring of the meld screen and the meld chart that belongs to this subsystem.
void WireMeldScreen(Program& p);

}  // namespace corvella

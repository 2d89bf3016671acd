// The contract in view while "Show Point Totals" is on: under the hand, each side's play
// points so far and what the bidders still need; once the last trick is in, one line on
// what became of the contract. Off, the screen is as the rules draw it.
#pragma once

#include <string>

namespace corvella {

class Program;

// "Players 2 && 4: 23 taken, 16 to go" ("made" once they have it) for the bidders,
// "Players 1 && 3: 12 taken" for the others; `team13` picks the side.
std::string SideTotalText(const Program& p, bool team13);
// The same into `out`, written over what it held.
void WriteSideTotalText(const Program& p, bool team13, std::string& out);
// "Players 2 && 4 bid 65 and took 36 of the 20 they needed: +87".
std::string HandResultText(const Program& p);
// Brings the totals up to the statistics grid, or shows the hand's line once every trick
// is counted there; hides all of it while the option is off.
void ShowPointTotals(Program& p);

}  // namespace corvella

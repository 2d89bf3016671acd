// The contract in view while "Show Point Totals" is on: under the hand, each side's play
// points so far and what each still needs, counted as each trick's caption appears; once
// the last trick is in, one line on what became of the contract. Off, the screen is as
// the rules draw it.
#pragma once

#include <string>

namespace corvella {

class Program;

// A finished trick on the table that the statistics grid has not counted yet.
struct TrickOnTable {
    int winner = 0;  // 1..4; 0: none
    int points = 0;
};

// For the bidders "Players 2 && 4: 23 taken, 16 to go" ("made" once they have it, "cannot
// be made" once too few points are left); for the defenders "Players 1 && 3: 0 taken, 1 to
// save meld" ("meld saved" once they have a point; the count alone without meld).
// `team13` picks the side.
std::string SideTotalText(const Program& p, bool team13, TrickOnTable pending = {});
// The same into `out`, written over what it held.
void WriteSideTotalText(const Program& p, bool team13, std::string& out, TrickOnTable pending = {});
// "Players 2 && 4 bid 65, needed 20, took 36: +87" (", set: -65" when they fell short).
std::string HandResultText(const Program& p, TrickOnTable pending = {});
// Brings the totals up to the statistics grid and the finished trick on the table, or
// shows the hand's line once every trick is counted; hides all of it while the option is off.
void ShowPointTotals(Program& p, TrickOnTable pending = {});

}  // namespace corvella

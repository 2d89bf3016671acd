// A trick as a table shows it: who led it and, once its fourth card lies, who takes it and
// what it is worth. The play screen shows each trick so; a record of a hand can show one
// again the same way.
#pragma once

#include <array>
#include <string>

#include "ui/controls.h"

namespace corvella::ui {

struct TrickResult {
    int leader = 0;  // 1..4; 0: no trick
    int winner = 0;  // 1..4 once the trick is complete, else 0
    int points = 0;  // its counters, and the last trick's 2
    bool operator==(const TrickResult&) const = default;
};

// "Player 4 takes the trick: 3 points"; "" while nobody takes it yet.
std::string TrickResultText(const TrickResult& t);
// The same into `out`, written over what it held.
void WriteTrickResultText(const TrickResult& t, std::string& out);

// The trick's four card images, players 1..4, and its caption: the leader's card marked,
// the winner's ringed, the caption shown while there is a winner. An empty result clears them.
void ShowTrickResult(const TrickResult& t, const std::array<Image*, 4>& cards, Label& caption);

}  // namespace corvella::ui

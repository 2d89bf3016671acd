// What the computer players remember for the whole run of the program, beyond a
// single hand: where each one's Ace search starts, and how often each of their
// rules chose a card (printed by self-play runs, so a rule that never fires shows).
#pragma once

#include <map>
#include <string>

#include "core/types.h"

namespace corvella {

struct ComputerMemory {
    // A suit base per player (1..4): advanced on every default / ALGO2 lead and
    // never reset, not between hands and not between games.
    PerPlayer<i16> DefaultAceCursor{};
    PerPlayer<i16> Algo2AceCursor{};
    // Hits per rule name ("Default.1 cash Ace", ...).
    std::map<std::string, long> RuleHits;
};

}  // namespace corvella

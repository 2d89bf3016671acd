// What the computer players remember for the whole run of the program, beyond a
// single hand: where each one's Ace search starts, and how often each of their
// rules chose a card (printed by self-play runs, so a rule that never fires shows).
#pragma once

#include <array>

#include "core/types.h"

namespace corvella {

// How often each row, each cell branch and each mend fired: a self-play run
// prints it (computer/follow.h) to see a row that never fires. Owned by the caller.
struct FollowStats {
    std::array<int, 28> rows{};                                 // by code
    std::array<std::array<std::array<int, 5>, 5>, 28> cells{};  // [code][seat][branch]
    std::array<std::array<int, 5>, 28> mends{};                 // [code][seat]
    bool operator==(const FollowStats&) const = default;
};

struct ComputerMemory {
    // A suit base per player (1..4): advanced on every default / ALGO2 lead and
    // never reset, not between hands and not between games.
    PerPlayer<i16> DefaultAceCursor{};
    PerPlayer<i16> Algo2AceCursor{};
    // Hits per lead rule, by the rule's number in LeadRuleNames() (computer/leads.h,
    // which also gives them by name): counted without a name's look-up at every lead.
    std::array<long, 32> RuleHits{};
    FollowStats Follow;
    // Cards a strategy chose against the follow rule (replaced by a legal one).
    long IllegalChoices = 0;
    bool operator==(const ComputerMemory&) const = default;
};

}  // namespace corvella

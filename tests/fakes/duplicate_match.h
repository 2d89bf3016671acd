// What one kind of computer player is worth against another, as a duplicate match: every
// deal is played twice through the real handlers, once with Players 1 and 3 of one kind
// against Players 2 and 4 of the other, once with the sides swapped, so both sides hold the
// same cards and the difference in score is what the side's play is worth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"

namespace corvella::fake {

struct DuplicateReport {
    ComputerKind side = ComputerKind::Fair, against = ComputerKind::Rules;
    long deals = 0;
    uint64_t seed = 0;
    // Per deal, (what `side` scored in a seat pair) less (what `against` scored there),
    // averaged over both pairs: the points a hand `side` gains, with its 95 % interval.
    double meanGain = 0, gainLow = 0, gainHigh = 0;
    double sideScore = 0, againstScore = 0;  // mean hand score of each
    long decisions = 0;                      // card decisions of the honest players
    long faults = 0;
    std::vector<std::string> faultTexts;  // the first few
    std::string text() const;
};

// Plays `deals` deals from `seed` (each a new game's first hand, the dealer turning with
// the deal, every play on a fresh program), spread over `threads` threads: the same report
// whatever their number. Player 1 bids by the self-play policy in both plays of a deal and
// plays his cards as his side's computers do.
DuplicateReport RunDuplicateMatch(long deals, uint64_t seed, int threads, ComputerKind side = ComputerKind::Fair,
                                  ComputerKind against = ComputerKind::Rules);

}  // namespace corvella::fake

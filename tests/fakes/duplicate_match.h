// What fairness costs, measured as a duplicate match: every deal is played twice through
// the real handlers, once with Players 1 and 3 playing fair against the rules' all-seeing
// computers as Players 2 and 4, once with the sides swapped, so both sides hold the same
// cards and the difference in score is what seeing the cards is worth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvella::fake {

struct DuplicateReport {
    long deals = 0;
    // Per deal, (what the rules' computers scored in a seat pair) less (what the fair ones
    // scored there), averaged over both pairs: the points a hand the fair side loses.
    double meanLoss = 0, lossLow = 0, lossHigh = 0;  // with its 95 % confidence interval
    double fairScore = 0, rulesScore = 0;             // mean hand score of each side
    long decisions = 0, agreements = 0;  // fair card decisions, and those that were the all-seeing card
    long faults = 0;
    std::vector<std::string> faultTexts;  // the first few
    std::string text() const;
};

// Plays `deals` deals from `seed` (each a new game's first hand, the dealer turning with
// the deal), spread over `threads` threads. Player 1 bids by the self-play policy in both
// plays of a deal and plays his cards as his side's computers do.
DuplicateReport RunDuplicateMatch(long deals, uint64_t seed, int threads);

}  // namespace corvella::fake

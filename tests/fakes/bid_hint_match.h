// What the bid hint is worth to Player 1: every deal is bid twice through the real
// handlers with the rules' computers at the other seats, once with Player 1 bidding as the
// hint says at each of his turns, once bidding the amount offered up to the rules' appraisal
// of his hand; he plays his cards as a computer of his side in both. And how well the hint's
// expected score for the hand foretells the score it comes to, in bins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvella::fake {

struct CalibrationBin {
    double from = 0, to = 0;  // of the expected score
    long hands = 0;
    double expected = 0, scored = 0;  // the means
};

struct BidHintReport {
    long deals = 0;
    uint64_t seed = 0;
    int hintDeals = 0;
    // Per deal, Player 1's side's score by the hint less by the appraisal, with its 95 % interval;
    // and the same of the score less the other side's.
    double meanGain = 0, gainLow = 0, gainHigh = 0;
    double leadGain = 0, leadLow = 0, leadHigh = 0;
    double hintScore = 0, appraisalScore = 0;
    std::vector<CalibrationBin> bins;
    long faults = 0;
    std::vector<std::string> faultTexts;
    std::string text() const;
};

BidHintReport RunBidHintMatch(long deals, uint64_t seed, int threads, int hintDeals);

}  // namespace corvella::fake

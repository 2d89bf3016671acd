// Computer players that do not look at the other hands. Both draw deals of the hidden
// cards from what their seat can know (knowledge/knowledge.h) and play the hand so far again
// on each (knowledge/replay.h). The fair computer runs the rules' strategy unchanged on
// every deal and plays the card it chose most often; the Expert (knowledge/expert.h)
// plays every card it may out to the end of the hand on each deal and plays the one that
// scores best.
#pragma once

#include <cstdint>

#include "computer/driver.h"
#include "knowledge/deal_sampler.h"
#include "knowledge/knowledge.h"
#include "knowledge/random.h"

namespace corvella {

class Program;

// Deals a fair card decision is voted on: more would not change the card it plays.
constexpr int kFairSamples = 100;
constexpr uint64_t kFairSeed = 20261221;

struct FairChoice {
    CardDecision decision;  // the card, and the rule the first deal that chose it fired
    int votes = 0;          // deals on which the strategy chose the card
    int samples = 0;
    // False when no deal fits what the seat knows (a table not reached by play): the
    // honest fallback stood in.
    bool sampled = false;
};

class FairComputer {
public:
    explicit FairComputer(uint64_t seed = kFairSeed) : random_(seed) {}
    void reseed(uint64_t seed) { random_.reseed(seed); }
    // Its generator: a hand played again from its log starts it where the hand did.
    SampleRandom& sampler() { return random_; }

    // The card the seat of `k` plays by the rules' strategy on `samples` deals drawn from
    // `k`: the card chosen most often; of cards chosen as often, the one chosen first.
    FairChoice choose(const SeatKnowledge& k, int samples = kFairSamples);

    struct Tally {
        long decisions = 0, fallbacks = 0;
    } tally;

private:
    SampleRandom random_;
};

// The card of a seat no deal fits: the lowest card the rules allow it, read from its own
// hand and the trick on the table alone.
CardDecision HonestFallback(const SeatKnowledge& k);
// Whether a decision can draw deals from `sampler`: a trick is in play and some deal fits.
// Counts the decision, and when not, the fallback.
bool CanDraw(const SeatKnowledge& k, const DealSampler& sampler, int samples, long& decisions, long& fallbacks);

// A fair computer player's card, on the program's own `fair` (made with kFairSeed at the
// first card), for the driver to record and place.
CardDecision FairCard(Program& p, Player player);

}  // namespace corvella

// The Expert: a computer player that does not look at the other hands and chooses each
// card by what it comes to. On deals drawn from what its seat can know, every card it may
// play is played out to the end of the hand by the rules' strategy at every seat, and the
// card with the best mean score for its side (its score less the other side's) is played.
// The deals are shared out over a pool of threads; what it chooses never depends on how
// many, and it stops drawing once no more deals could change the card.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "computer/driver.h"
#include "knowledge/knowledge.h"
#include "knowledge/playout.h"
#include "knowledge/random.h"

namespace corvella {

class Program;
class ThreadPool;

// Deals each card is played out on at the table, and the Expert's own seed.
constexpr int kExpertSamples = 200;
constexpr uint64_t kExpertSeed = 20261222;

struct CandidateCard {
    CardKind kind = CardKind::OfNumber(1);
    double mean = 0;       // mean score for the seat's side over the deals played
    double takes = 0;      // the share of them on which the card took the trick
    double sideTakes = 0;  // ... on which the seat's side took it
};

struct ExpertChoice {
    CardDecision decision;
    std::vector<CandidateCard> candidates;  // every card the seat may play, in kind order
    int deals = 0;                          // deals each candidate was played out on
    bool stoppedEarly = false;              // no more deals could change the card
    // False when no deal fits what the seat knows: the honest fallback stood in.
    bool sampled = false;
};

class ExpertComputer {
public:
    // `threads` 0: one a core.
    explicit ExpertComputer(uint64_t seed = kExpertSeed, int threads = 0);
    ~ExpertComputer();
    ExpertComputer(const ExpertComputer&) = delete;
    ExpertComputer& operator=(const ExpertComputer&) = delete;
    void reseed(uint64_t seed) { random_.reseed(seed); }
    // Its generator: a hand played again from its log starts it where the hand did.
    SampleRandom& sampler() { return random_; }
    int threads() const;
    // A seed for a decision of its own, and its threads (its bidding draws on them too).
    uint64_t drawSeed() { return random_.next(); }
    ThreadPool& pool() { return *pool_; }

    ExpertChoice choose(const SeatKnowledge& k, int samples = kExpertSamples);

    struct Tally {
        long decisions = 0, fallbacks = 0, deals = 0, earlyStops = 0;
    } tally;

private:
    SampleRandom random_;
    std::unique_ptr<ThreadPool> pool_;
};

// What the hand is played for as the seat of `k` saw it bid and melded.
Contract ContractOf(const SeatKnowledge& k);

// An Expert player's card, on the program's own `expert` (made with kExpertSeed at the
// first card, on every core), for the driver to record and place.
CardDecision ExpertCard(Program& p, Player player);

// The fair computers' and the Expert's generators kept with the hand's start
// (core/hand_log.h) as the hand begins, and put back when the hand is played again from its
// log, so that their cards come out as they did.
void KeepComputerSamplers(Program& p);
void RestoreComputerSamplers(Program& p);

}  // namespace corvella

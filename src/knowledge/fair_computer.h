// A computer player that does not look at the other hands: the rules' own strategy, run
// unchanged on deals drawn from what its seat can know in place of the real one, plays
// the card it chose most often.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "computer/follow.h"
#include "core/computer_memory.h"
#include "knowledge/deal_sampler.h"
#include "knowledge/knowledge.h"
#include "knowledge/random.h"
#include "knowledge/scratch_table.h"

namespace corvella {

class Program;

// Deals a computer card decision is made on: at most 2 ms a decision on one core
// (bench/bench_fair.cpp prints it).
constexpr int kFairSamples = 1000;
constexpr uint64_t kFairSeed = 20261221;

struct FairChoice {
    i16 slot = 0;    // in the player's hand: the first copy of the kind
    i16 kindId = 0;  // the first id of the card's kind, as PlayedCard holds it
    int votes = 0;   // deals on which the strategy chose the kind
    int samples = 0;
    // False when no deal fits what the seat knows (a table not reached by play): the
    // all-seeing choice stood in.
    bool sampled = false;
};

// Which of the strategy's rules chose a card.
struct RuleUsed {
    std::optional<LeadRule> lead;  // none for a follow
    int code = 0;      // the follow situation 1..27
    int seat = 0;      // the follower's seat 2..4
    int branch = 0;    // the cell's branch: the predicted winner's seat for a Predict cell
    CardAction action = CardAction::NoAction;
    bool mended = false;
};

// The lead strategy a player would choose for his hand (ChoosePlayAlgorithms' rules).
struct SeatStrategy {
    std::string algorithm;  // "DEFAULT", "ALGO1", "ALGO2"
    std::string preferred;  // the preferred suit's name
};

class FairComputer {
public:
    explicit FairComputer(uint64_t seed = kFairSeed) : random_(seed) {}
    void reseed(uint64_t seed) { random_.reseed(seed); }

    // The card `player`, whose turn it is, plays by the rules' strategy on `samples` deals
    // drawn from what his seat knows: the kind chosen most often; of kinds chosen as often,
    // the one chosen first, so the tie rule needs no hidden card. `strategy`, when given,
    // stands for the player's own lead strategy (Player 1 has none of his own). `real` is
    // read only.
    FairChoice choose(const Program& real, Player player, int samples, const SeatStrategy* strategy = nullptr);

    // After choose: what the first deal that chose the card did, for the player's turn to
    // do the same: the rule, and the player's Ace cursors and lead-back signal after it.
    struct Outcome {
        RuleUsed rule;
        i16 defaultAceCursor = 0, algo2AceCursor = 0;
        i16 leadBack = 0;
        long illegalChoices = 0;  // strategy faults the driver replaced
    };
    const Outcome& outcome() const { return outcome_; }
    const SeatKnowledge& knowledge() const { return knowledge_; }

    // The kind the rules' strategy chooses seeing every hand, on this object's own table;
    // `real` is read only.
    CardKind allSeeingKind(const Program& real, Player player, const SeatStrategy* strategy = nullptr);

    // The lead strategy of `player` for the hand he was dealt (the cards he holds and those
    // he has played), as the rules choose it for a computer player.
    SeatStrategy strategyOf(const GameState& g, Player player);

    // Kept when compareAllSeeing is on: how often the fair card was the all-seeing one.
    bool compareAllSeeing = false;
    struct Tally {
        long decisions = 0, agreements = 0, fallbacks = 0;
    } tally;

private:
    void prepare(const Program& real, Player player, const SeatStrategy* strategy);
    CardKind playDeal(const Program& real, Player player, const PerPlayer<KindTable>& hands);
    // Plays the deal again (the real one when null) and keeps what the run did.
    void takeOutcome(const Program& real, Player player, const PerPlayer<KindTable>* hands,
                     const SeatStrategy* strategy);

    SampleRandom random_;
    ScratchTable table_;
    GameState base_;               // the real table, every card the seat cannot see taken away
    bool tableHoldsBase_ = false;  // the scratch table is base_ but for what a deal's run changes
    SeatKnowledge knowledge_;
    PerKind<std::array<i16, 8>> ids_{};  // the ids the seat has not seen (4 spare)
    Outcome outcome_;
};

// A fair computer player's card, as the driver plays it: FairComputer::choose on the
// program's own `fair` (made with kFairSeed at the first card), then what the player's turn
// does to the program when the strategy runs: CurrentPlayer, PlayedCard, the Ace cursors,
// the lead-back signal and the rule's hit. Returns the slot.
i16 ChooseFairCard(Program& p, Player player);

}  // namespace corvella

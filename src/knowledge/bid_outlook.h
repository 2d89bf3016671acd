// What each way of bidding comes to for a seat: deals of the hidden cards weighted by how
// well they explain the bidding so far (knowledge/auction.h), the auction played on to its
// contract for each plan of the seat's, and each contract played out by the rules' strategy
// at every seat. The plan with the best mean of the seat's side's score less the other's is
// the one to bid by.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "knowledge/auction.h"
#include "knowledge/random.h"

namespace corvella {

class ThreadPool;

struct PlanOutcome {
    BidPlan plan;
    double score = 0;     // the seat's side's mean score for the hand
    double lead = 0;      // ... less the other side's
    double declares = 0;  // the share of the deals' weight on which the seat's side takes the contract
    double made = 0;      // ... and makes it
};

struct BidOutlookRequest {
    int deals = 300;
    uint64_t seed = 1;
    // The play's Ace cursors (what every player has seen them do in the hands before).
    PerPlayer<AceCursors> cursors{};
    // Told after every `every` deals; false stops the deals there.
    std::function<bool(int done, int total)> progress;
    int every = 50;
};

class BidOutlook {
public:
    BidOutlook(const SeatKnowledge& k, const AuctionModel& model, const BidOutlookRequest& request, ThreadPool& pool);

    // The seat's suits to name (those it holds a marriage in), and its best among them: the
    // best mean for its side declaring at the amount offered. None when it holds no marriage.
    const std::vector<Suit>& suits() const { return suits_; }
    std::optional<Suit> trump() const { return trump_; }
    PerSuit<int> meld() const { return meld_; }  // the seat's meld in each suit
    int deals() const { return int(deals_.size()); }
    bool cancelled() const { return cancelled_; }
    // Every plan it weighed (passing first, then every limit upward), and the best.
    const std::vector<PlanOutcome>& plans() const { return plans_; }
    const PlanOutcome& best() const { return plans_[best_]; }

private:
    struct Deal {
        PerPlayer<KindTable> hands;
        AuctionTable now;
        // The play's points of each side, by declarer and trump, once played out.
        PerPlayer<PerSuit<std::optional<std::pair<i16, i16>>>> points;
    };
    std::pair<i16, i16> playedOut(Deal& d, Player declarer, Suit trump) const;
    // The seat's side's score and lead on `d` for an auction's end (none: thrown in), and
    // whether the side took the contract.
    struct Result {
        int own = 0, lead = 0;
        bool declared = false;
    };
    Result outcome(Deal& d, const std::optional<AuctionEnd>& end) const;

    SeatKnowledge k_;
    BidOutlookRequest request_;
    std::vector<Suit> suits_;
    std::optional<Suit> trump_;
    PerSuit<int> meld_{};
    std::vector<Deal> deals_;
    std::vector<PlanOutcome> plans_;
    size_t best_ = 0;
    bool cancelled_ = false;
};

// The limits a seat may bid by from an amount offered: passing (0), then every amount it can
// bid from the one offered up to `highest`.
std::vector<int> LimitsFrom(int offered, int highest);

}  // namespace corvella

// The bidding as a seat heard it, and played on in imagination. On a deal of the hidden
// cards, the rules' computers' bidding is the model of the other seats: how well a deal
// explains the bids and calls already made is its weight, and the rest of the auction is
// played on by the rules' turn order, with the seat itself bidding by a plan, to the
// contract it comes to.
#pragma once

#include <optional>
#include <vector>

#include "bidding/bidding.h"
#include "core/hand_log.h"
#include "knowledge/knowledge.h"

namespace corvella {

// How the seat bids from now on: up to `limit` (the amount offered each turn while it is
// no higher; the Expert by the conventions with `limit` as its limit), and Player 1 may
// open with the meld bid the conventions read (`signal`: that amount, 0 for none).
struct BidPlan {
    int limit = 0;
    int signal = 0;
};

// Who holds the contract, for how much, in what trump; none when the hand is thrown in.
struct AuctionEnd {
    Player declarer = Player1;
    int bid = 50;
    Suit trump = Suit::Clubs;
};

// The bidding table as the rules' turns read and write it, on one imagined deal.
struct AuctionTable {
    Player dealer = Player1, next = Player1;
    int round = 1;
    bool roundOneDone = false;  // the dealer has had his first turn: the end is looked for
    PerPlayer<BidCall> status{};
    int highBid = 0, highBidder = 0;
    PerPlayer<i16> playerBid{}, limit{}, meldSignal{};
    i16 humanMeldSignal = 0;
    PerPlayer<Appraisal> appraisal{};
    bool humanHasMarriage = false;
    std::optional<AuctionEnd> end;
    bool over = false;
    double weight = 1;  // how well the deal explains the bids and calls made so far
};

// A weight for a deal that does not explain a bid or call: small, never nothing, so that a
// seat that bid otherwise than the model thinks leaves the deals their say.
inline constexpr double kUnexplained = 0.05;

class AuctionModel {
public:
    // `k` what the seat knows while the cards are bid, `heard` the bids and calls made so far
    // (the hand log's Bid and Pass actions, in order), `g` the table's public state (the
    // dealer, the round, the calls, the bids, the meld Player 1's bid told).
    AuctionModel(const SeatKnowledge& k, std::vector<HandAction> heard, const GameState& g, bool seatIsExpert);

    // The table now on the deal whose hands are `hands`: every bid and call made as it was
    // made, each computer's limit as the rules raise it, and how well the deal explains what
    // the other computer seats bid: 1 for every bid and call the rules' bidding would have
    // made with those hands, times kUnexplained for each it would not.
    AuctionTable replay(const PerPlayer<KindTable>& hands) const;

    // The auction played on from `now` (the same deal's) to its end, the seat by `plan`,
    // naming `seatTrump` should it win; the other computers by the rules' bidding, Player 1
    // (when he is not the seat) bidding the amount offered up to his hand's appraised limit.
    std::optional<AuctionEnd> finish(AuctionTable now, const PerPlayer<KindTable>& hands, const BidPlan& plan,
                                     Suit seatTrump) const;

    // The amount the seat is offered now.
    int offered() const;
    // Whether a meld bid is the conventions' reading of the seat's opening now, and its amount.
    int signalBid() const;

private:
    SeatKnowledge k_;
    std::vector<HandAction> heard_;
    Player dealer_ = Player1;
    bool seatIsExpert_ = false;
    // The table now.
    int round_ = 1, highBid_ = 0;
    PerPlayer<BidCall> status_{};
};

}  // namespace corvella

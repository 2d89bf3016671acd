// Hints for Player 1: the card the Expert would play in his seat, said in plain words
// from that card and what the table shows, and how high he may bid, from deals of the cards
// he cannot see played out by four computer players. Both read the program and change
// nothing in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"

namespace corvella {

class Program;

// Deals a card hint plays each card out on: as many as the Expert at the table.
constexpr int kHintSamples = kExpertSamples;
// Deals a bid hint plays out (within 1 s on one core).
constexpr int kBidHintDeals = 1000;

// Hints help a player learn the game; a tournament compares players, so none there.
bool HintsAllowed(const Program& p);

// ---- The card hint
struct CardHint {
    bool given = false;  // false when it is not Player 1's turn to play
    i16 slot = 0;        // in his hand: the card to raise
    i16 kindId = 0;
    std::string sentence;  // for the status bar
    int deals = 0;         // deals each card was played out on
};

// Player 1's card on his turn in the trick in play, as the Expert chooses it in his seat,
// and why.
CardHint HintCard(const Program& p, ExpertComputer& engine, int samples = kHintSamples);

// Why `choice`'s card is the one to play, from the card itself and the trick as the seat of
// `k` sees it: what it does to the trick (certainly, or "probably" where the hidden cards
// decide), whether it counts, whether it is his only card or the only one he may play.
std::string CardSentence(const SeatKnowledge& k, const ExpertChoice& choice);

// ---- The bid hint
// One way to bid weighed: up to `bid` (0: passing).
struct BidChance {
    int bid = 0;
    double chance = 0;   // the share of the deals on which his side takes the contract and makes it
    double declares = 0;  // ... on which it takes the contract
    double average = 0;  // the side's mean score for the hand
    double lead = 0;     // ... less the other side's
};

struct BidHint {
    bool canBid = false;        // he holds a marriage
    std::optional<Suit> trump;  // the suit he would name: the best for his side
    int meld = 0;               // his meld in it
    std::vector<Suit> suits;    // the suits he may name (he holds a marriage in them)
    PerSuit<int> meldBySuit{};  // his meld in each
    int deals = 0;              // deals played out
    bool cancelled = false;
    std::vector<BidChance> bids;  // passing, then every limit from the amount offered upward
    int best = -1;                // the best of them (its index); -1 when passing is best
    int signal = 0;               // the meld bid to open with, when the best plan opens with it
    int bidNow = 0;               // what to bid on this turn: the meld bid or the amount offered; 0 pass
    double expected = 0;          // his side's mean score for the hand by the best plan
    std::string sentence;
    std::string meldLine;  // "Your meld: Hearts 24, Spades 16"
};

struct BidHintRequest {
    int deals = kBidHintDeals;
    uint64_t seed = kFairSeed;
    // Told after every `every` deals and at the end; returning false stops the estimate
    // (the hint then holds what was played out so far and says it was cancelled).
    std::function<bool(int done, int total)> progress;
    int every = 50;
    int threads = 0;  // 0: every core
};

// On Player 1's turn to bid: deals of the 60 cards he cannot see, weighted by how well they
// explain the bids and calls made so far (the rules' bidding the model of the computers),
// the auction played on for every way he may bid (passing, every limit from the amount
// offered, opening with the meld bid his partner reads), and each contract it comes to played
// out by four computer players. The way with the best mean for his side (its score less the
// other side's) is the hint.
BidHint EstimateBid(const Program& p, const BidHintRequest& request = {});

// Deals an Expert's bidding turn weighs its plans on.
constexpr int kExpertBidDeals = 500;
// Before an Expert's bidding turn: its limit (Program::g's BidLimit) and the suit it would
// name (BestSuit) from the auction played on as for the bid hint, the conventions then
// bidding as for every computer.
void ExpertBidAppraisal(Program& p, Player player);

}  // namespace corvella

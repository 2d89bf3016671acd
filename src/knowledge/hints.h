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
struct BidChance {
    int bid = 0;
    int made = 0;          // deals on which Player 1's side made it
    double chance = 0;     // made / deals
    double average = 0;    // the side's mean score for the hand at that contract
};

struct BidHint {
    bool canBid = false;    // he holds a marriage
    std::optional<Suit> trump;  // the trump he would name (the suit the rules' appraisal picks)
    int meld = 0;           // his meld in it
    int deals = 0;          // deals played out
    bool cancelled = false;
    std::vector<BidChance> bids;  // every legal bid from the amount offered to his meld + 50
    int best = -1;                // the highest of them made at least half the time; -1 if none
    std::string sentence;
};

struct BidHintRequest {
    int deals = kBidHintDeals;
    uint64_t seed = kFairSeed;
    // Told after every `every` deals and at the end; returning false stops the estimate
    // (the hint then holds what was played out so far and says it was cancelled).
    std::function<bool(int done, int total)> progress;
    int every = 50;
};

// On Player 1's turn to bid: deals of the 60 cards he cannot see, each played out by four
// computer players with Player 1's side holding the contract in his trump, counted against
// every bid from the one offered up to his meld plus 50.
BidHint EstimateBid(const Program& p, const BidHintRequest& request = {});

}  // namespace corvella

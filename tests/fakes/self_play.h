// Seeded hands played headless through the handlers a user's clicks reach, with
// Player 1 on a simple legal policy: for the benchmark and the signature test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hand_log.h"
#include "core/program.h"

namespace corvella::fake {

// FNV-1a over what is added, in order.
class Signature {
public:
    void add(int64_t v);
    void add(const std::string& s);
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

// Adds what a hand decided to `s`: the deal, every computer appraisal, every bid in
// the bid table, the statuses, the winner, trump, each player's meld, the play points
// and the game totals. With AddTrick (the winner and the points of every trick), the
// one place that says what a hand's signature covers.
void AddHand(Signature& s, Program& p);
void AddTrick(Signature& s, Program& p);
// Adds a hand's log to `s`: its heading, its deal, every action and its result.
void AddLog(Signature& s, const HandLog& log);

// Player 1 at the bid screen: he bids the amount offered while it stays within his meld
// (in his best marriage suit) plus 45, else passes; when he wins, he names that suit.
void PlayerOneBids(Program& p);
void PlayerOneNamesTrump(Program& p);

struct TestProgram;
// A fresh program ready to deal one hand headless: no sound, no statistics, a game no hand
// ends, `deckSeed` for the shuffle, the hand dealt by `dealer`. Inconsistencies go to `fault`.
void PrepareOneDeal(TestProgram& t, uint64_t deckSeed, int dealer, std::string& fault);
// From the meld screen to the last trick: Player 1's cards chosen by his seat's kind of
// computer player (with the lead strategy his hand calls for), the others' by theirs, each
// through the click the table answers. A fault of the hand, if any, in `fault`.
void PlayOutWithPlayerOneAsComputer(Program& p, std::string& fault);

struct SelfPlayResult {
    int hands = 0;
    int throwIns = 0;  // hands nobody could bid, dealt again
    std::vector<std::string> failures;  // failures reported at a handler, broken invariants
    uint64_t signature = 0;
    // The same hands' logs, signed apart from the signature: it moves when an action is
    // logged differently even where the play is the same.
    uint64_t logSignature = 0;
    // The transcripts of the first `transcripts` hands asked for.
    std::vector<std::string> transcripts;
};

// Plays `hands` hands of regular games from generator seed `seed`, each from the deal to
// its last trick (a new game follows one that is over), and signs them. With `headless`
// off, every screen is drawn as for a player at the table.
SelfPlayResult PlaySeededHands(int hands, uint64_t seed, bool headless = true, int transcripts = 0);

// The benchmark's fixed set, whose signature a test pins.
constexpr int kBenchHands = 1000;
constexpr uint64_t kBenchSeed = 20261220;

}  // namespace corvella::fake

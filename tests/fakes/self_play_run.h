// Whole hands played headless through the real handlers, under every combination of
// the options that change play or bidding, with the table checked after every trick
// and the score after every hand. The engine test runs a slice; tools/self_play the lot.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/computer_memory.h"
#include "core/game_state.h"

namespace corvella::fake {

struct SelfPlayReport {
    long hands = 0, humanContracts = 0, setBids = 0, gamesEnded = 0;
    long tournamentHands = 0, savedGames = 0;
    long illegalChoices = 0, mends = 0;
    // Every broken rule, with the combination and hand it came from (the first few kept).
    long faultCount = 0;
    std::vector<std::string> faults;
    FollowStats follow;
    std::map<std::string, long> leadHits;
    // The hit counts of the situations and lead rules, and what never fired.
    std::string text() const;
};

// What must hold after every trick; empty when it does.
std::string TableFault(const GameState& g);

// Plays `hands` hands from `seed`, spread evenly over the option combinations; in each,
// regular games with Save Game now and then, then a quarter of its hands as a tournament.
// withFiles false: regular hands only, no saves (the hands-per-second benchmark).
SelfPlayReport RunSelfPlay(long hands, uint64_t seed, bool withFiles = true);

}  // namespace corvella::fake

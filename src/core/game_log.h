// What the program keeps of the game's record (Program::log): the hand in play as its log
// (core/hand_log.h) with what it started from, and the results of the game's hands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/computer_memory.h"
#include "core/game_state.h"
#include "core/hand_log.h"

namespace corvella {

class Program;
struct StartScreens;

// What a replay starts from: the game state, the computers' memory and the random
// generator as they stood when the hand began, and where it began. `Bidding`: just dealt,
// the dealer and the appraisal set, before the first bid (the log's first action is the
// first one it holds). `Play`: a Replay of the hand's play, the bidding and meld of its
// first `logged` actions already in `g`.
struct HandStart {
    enum class Entry : uint8_t { Bidding, Play };
    Entry entry = Entry::Bidding;
    size_t logged = 0;
    GameState g;
    ComputerMemory computer;
    std::string random;
    // The fair computers' and the Expert's generators (Program::fair, Program::expert), none
    // for one not made yet.
    std::optional<std::array<uint64_t, 4>> fairSampler, expertSampler;
    // For a Replay, the same generators as the hand's bidding began: what bids its kept
    // bidding again as it was bid (a hand resumed at the next start).
    std::optional<std::array<uint64_t, 4>> biddingFairSampler, biddingExpertSampler;
    // The bid, meld and play screens as they stood (every control, the menus, shown or not),
    // with somebody at the table; kept from hand to hand so that taking them costs copies.
    std::shared_ptr<StartScreens> screens;
};

// What the game holds of its record: the hand in play and its start, and every scored
// hand of the game on the score pad as its result (an opened game's earlier hands too).
struct GameLog {
    HandLog hand;
    HandStart start;
    std::vector<HandResult> results;
};

// The bid, meld and play screens put back as the hand's start found them (nothing without
// them, in a run with nobody at the table).
void RestoreStartScreens(Program& p);

}  // namespace corvella

// The game state's own invariants: every card accounted for, the counts matching the hands.
#pragma once

#include <string>

#include "core/game_state.h"

namespace corvella {

class Program;

// How far the hand has gone, which decides where its cards may be.
enum class HandStage {
    // From the deal until play starts: hand p holds the 20 cards of block p of the Deck.
    Dealt,
    // During play: the cards gone from the hands are counted in PlayedKindCounts, and
    // each hand holds TricksLeft cards, or one fewer once it has played to the trick.
    InPlay,
};

// Describes the first fault found; empty when the state is sound. Always checked: the
// Deck is a permutation of 1..80; each hand holds distinct ids 1..80 ascending in its
// first slots and 100 in the rest; no id is in two hands; KindCounts match the hands.
std::string CheckConsistency(const GameState& g, HandStage stage = HandStage::Dealt);

// Runs the check whenever the program has a listener for faults (the tests set one),
// and in debug builds, where a fault without a listener stops the program at once.
// Release builds without a listener skip it.
void AssertConsistent(const Program& p, HandStage stage, const char* where);

}  // namespace corvella

// A hand in play as the computer's strategies and the rules of a trick read it
// (PlayPosition, core/game_state.h): the names of the lead strategies, the position of the
// game state, and what a computer remembers beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace corvella {

// "DEFAULT", "ALGO1", "ALGO2", as the rules name the lead strategies.
const char* LeadStrategyText(LeadStrategy s);
// Anything but "ALGO1" or "ALGO2" leads by the default strategy.
LeadStrategy LeadStrategyOf(const std::string& text);

// The position of the game state, as a copy a decision can play on.
inline PlayPosition PositionOf(const GameState& g) { return g; }

// Where each computer player's Ace search starts (the default strategy's, ALGO2's): what
// the computer remembers across hands, beside the position.
struct AceCursors {
    i16 defaultAce = 0;
    i16 algo2 = 0;
    bool operator==(const AceCursors&) const = default;
};

}  // namespace corvella

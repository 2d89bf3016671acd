// A hand in play as the computer's strategies and the rules of a trick read it: every
// hand as copies per kind, the trick in play, the memory of the hand and each player's
// lead strategy. Plain and small, so that a decision can play a hand out from it many
// times; the game's own state gives one through PositionOf.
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

// The trick as the game state keeps it, and the rest under the game state's names, so that
// the rules of a trick are written once for both.
struct PlayPosition : TrickState {
    PerPlayer<KindTable> KindCounts{};
    i16 TrumpBase = 0;
    i16 TricksLeft = 0;
    PerPlayer<i16> PlayPoints{};
    // The memory of the hand.
    PerSuit<PerPlayer<i16>> TrumpedSuit{};
    PerSuit<PerPlayer<i16>> AcesPlayed{};
    PerPlayer<i16> HasLed{};
    PerSuit<i16> AceOnAceSuit{};
    KindTable PlayedKindCounts{};
    PerPlayer<i16> LeadBackSuit{};
    PerPlayer<LeadStrategy> Strategy{};
    PerPlayer<std::optional<Suit>> Preferred{};
    // The options that act in play.
    i16 AllowMyLeadBacks = True;
    i16 CardRankPriority = True;
    i16 AggressivePlay = True;
    bool operator==(const PlayPosition&) const = default;
};

PlayPosition PositionOf(const GameState& g);

// Where each computer player's Ace search starts (the default strategy's, ALGO2's): what
// the computer remembers across hands, beside the position.
struct AceCursors {
    i16 defaultAce = 0;
    i16 algo2 = 0;
    bool operator==(const AceCursors&) const = default;
};

}  // namespace corvella

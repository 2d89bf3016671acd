// Shared scalar conventions: flags are 16-bit -1/0; the screens' own values (colours,
// screen modes, a grid cell's number) come with them from ui/.
#pragma once

#include <array>
#include <cstdint>

#include "ui/screen_values.h"

namespace corvella {

using i16 = int16_t;
using i32 = int32_t;

constexpr i16 True = -1;
constexpr i16 False = 0;

inline i16 Flag(bool b) { return b ? True : False; }

// What the bidding team must take in play to keep its meld: the bid less the team's
// meld, never under the set-bid minimum.
inline int PointsToSaveMeld(int bid, int teamMeld, int setBidMinimum) {
    return bid - teamMeld < setBidMinimum ? setBidMinimum : bid - teamMeld;
}
// The bidding team's score for the hand: its meld and play points when it took what it
// needed, else the bid lost.
inline int BiddingTeamScore(int bid, int teamMeld, int points, int setBidMinimum) {
    return points < PointsToSaveMeld(bid, teamMeld, setBidMinimum) ? -bid : teamMeld + points;
}

}  // namespace corvella

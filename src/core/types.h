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

// The meld a first-round bid of `bid` over `highBid` (0: nothing bid yet) tells the partner:
// 10 for 51 as the first bid, 20, 30 or 40 for two, three or four above (nothing bid reads as
// 50), 116 for 59; 0 for any other amount.
inline i16 MeldSignalOfBid(int bid, int highBid) {
    if (bid == 59) return 116;
    if (bid == 51 && highBid == 0) return 10;
    const int D = bid - (highBid == 0 ? 50 : highBid);
    return D >= 2 && D <= 4 ? i16(10 * D) : i16(0);
}

}  // namespace corvella

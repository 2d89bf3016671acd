// The moments of a hand that its record (src/history) is told of. The play, the meld
// screen and the scoring name the moment; the game flow wires who listens.
#pragma once

#include "core/program.h"

namespace corvella {

enum class HandMoment {
    BiddingEnded,   // the bid screen is left for the meld screen: its table still shows the bidding
    PlayStarted,    // the meld is counted and the first trick is about to open (a Replay too)
    HandScored,     // the hand's row is on the score pad, before the game's end is asked
};

inline void NoteHandMoment(Program& p, HandMoment m) {
    if (p.onHandMoment && !p.headless && !p.replaying) p.onHandMoment(m);
}

}  // namespace corvella

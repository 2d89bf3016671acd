// Whose card the trick on the table waits for, and which of Player 1's cards he may play:
// what the play flow, the hints and the front end's guides ask of the play screen.
#pragma once

#include <optional>
#include <vector>

#include "core/seats.h"

namespace corvella {

class Program;

// The player whose card the trick waits for, none while none does (a trick being
// collected, the hand over, the play screen not shown).
std::optional<Player> PlayerToPlay(const Program& p);
// The human's card slots that may be played now, in hand order; none while it is not
// his turn. The click still makes its own test.
std::vector<int> PlayableSlots(const Program& p);

}  // namespace corvella

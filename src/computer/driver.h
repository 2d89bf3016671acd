// The computer players' card: the rules' choice for the seat whose turn it is. The play
// (play/play_flow.h) puts it on the table.
#pragma once

#include "core/seats.h"
#include "core/types.h"

namespace corvella {

class Program;

// The slot of the card `player` (2..4) plays now: his lead strategy when he leads,
// the following table otherwise. Leaves the first id of its kind in PlayedCard.
i16 ChooseComputerCard(Program& p, Player player);

}  // namespace corvella

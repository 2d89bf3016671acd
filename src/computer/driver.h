// The computer players' turn at the table: choose a card, record it, show it.
#pragma once

#include "core/seats.h"
#include "core/types.h"

namespace corvella {

class Program;

// The slot of the card `player` (2..4) plays now: his lead strategy when he leads,
// the following table otherwise. Leaves the first id of its kind in PlayedCard.
i16 ChooseComputerCard(Program& p, Player player);
// Plays `player`'s card into the current trick and shows it on the table.
void PlayComputerCard(Program& p, Player player);

}  // namespace corvella

// The end of a regular game: a short summary before the game-over box.
#pragma once

#include <vector>

#include "core/hand_log.h"
#include "ui/game_summary.h"

namespace corvella {

class Program;

// Who won, by how much, the chart and each side's best hand, from the game's hands' results.
void FillGameSummary(ui::FrmGameSummary& f, const std::vector<HandResult>& game, int32_t gameOverPoints);
// Shows it and waits until the player puts it away.
void ShowGameSummary(Program& p);

}  // namespace corvella

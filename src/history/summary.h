// The end of a regular game: a short summary before the game-over box.
#pragma once

#include "ui/controls.h"
#include "ui/game_summary.h"

namespace corvella {

class Program;

// Who won, by how much, the chart and each side's best hand, from the score pad's rows.
void FillGameSummary(ui::FrmGameSummary& f, const ui::Grid& pad, int32_t gameOverPoints);
// Shows it and waits until the player puts it away.
void ShowGameSummary(Program& p);

}  // namespace corvella

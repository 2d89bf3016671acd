// A score pad row in and out of the pad's grid, and a file's rows put on the pad: the
// one bridge between the stored rows (score_pad_record.h) and the score pad window.
#pragma once

#include <vector>

#include "core/score_pad_record.h"

namespace corvella {

class Program;
namespace ui {
struct Grid;
}

// The grid's row `row` as typed cells, and back. Out-of-range rows read as an empty
// row; writing grows the grid, keeping every row, until `row` exists.
ScorePadRow ReadScorePadRow(const ui::Grid& grid, int row);
void WriteScorePadRow(ui::Grid& grid, int row, const ScorePadRow& cells);
// The same, the cells' texts moved into the grid.
void WriteScorePadRow(ui::Grid& grid, int row, ScorePadRow&& cells);

// The pad's hand rows 1..hands, as the file stores them.
std::vector<ScorePadRow> ScorePadRows(const ui::Grid& pad, int hands);
// Puts a file's hands on the score pad: every row cleared, one row per hand past the
// tenth, HandNumber the count of hands and the game totals those of the last hand. A
// tournament's pad is charted without a game total.
void PutScorePadRows(Program& p, const std::vector<ScorePadRow>& rows, bool tournament);
// The pad's chart after its rows changed: the game total drawn but in a tournament.
void UpdateScorePadChart(Program& p);

}  // namespace corvella

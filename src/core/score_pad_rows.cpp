#include "core/score_pad_rows.h"

#include <array>

#include "core/hand_log.h"
#include "core/program.h"
#include "ui/grid_columns.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

namespace col = ui::PadColumn;
// The grid column of each stored cell, in record order.
constexpr std::array<int, kScorePadRecordFields> kRecordColumns = {
    col::HandNo,      col::TricksWon13, col::Bid13,      col::Meld13,   col::Points13,
    col::SetBid13,    col::SubTotal13,  col::GameTotal13, col::GameTotal24, col::SubTotal24,
    col::SetBid24,    col::Points24,    col::Meld24,     col::Bid24,    col::TricksWon24};

}  // namespace

ScorePadRow ReadScorePadRow(const ui::Grid& grid, int row) {
    ScorePadRow cells;
    for (int f = 0; f < kScorePadRecordFields; ++f) {
        const int c = kRecordColumns[size_t(f)];
        ScorePadField(cells, f) = row >= 0 && row < grid.rows() && c < grid.cols() ? grid.cell(row, c) : " ";
    }
    return cells;
}

// Works on a copy, so the caller's row keeps its texts.
void WriteScorePadRow(ui::Grid& grid, int row, const ScorePadRow& cells) { WriteScorePadRow(grid, row, ScorePadRow(cells)); }

void WriteScorePadRow(ui::Grid& grid, int row, ScorePadRow&& cells) {
    if (row < 1) return;  // row 0 holds the headings
    while (grid.rows() <= row) grid.appendRow(" ");
    for (int f = 0; f < kScorePadRecordFields; ++f)
        grid.cell(row, kRecordColumns[size_t(f)]) = std::move(ScorePadField(cells, f));
}

std::vector<ScorePadRow> ScorePadRows(const ui::Grid& pad, int hands) {
    std::vector<ScorePadRow> rows;
    // Hands start at row 1, below the headings.
    for (int i = 1; i <= hands; ++i) rows.push_back(ReadScorePadRow(pad, i));
    return rows;
}

void PutScorePadRows(Program& p, const std::vector<ScorePadRow>& rows, bool tournament) {
    GameState& g = p.g;
    ui::FrmScorePad& pad = p.frmScorePad;
    ui::ResetScorePad(pad);
    // Twenty rows up to the tenth hand, one more for each hand after it.
    for (size_t h = 11; h <= rows.size(); ++h) pad.grdScorePad.appendRow(" ");
    g.HandNumber = 0;
    g.GameTotal13 = g.GameTotal24 = 0;
    for (const ScorePadRow& r : rows) {
        g.HandNumber = i16(g.HandNumber + 1);
        WriteScorePadRow(pad.grdScorePad, g.HandNumber, r);
        g.GameTotal13 = CellNumber(r.team13.GameTotal);
        g.GameTotal24 = CellNumber(r.team24.GameTotal);
    }
    SetGameResults(p, rows);
    ui::UpdateScorePadChart(pad, tournament ? 0 : g.GameOverPoints);
}

void UpdateScorePadChart(Program& p) {
    ui::UpdateScorePadChart(p.frmScorePad, p.g.TournamentGame == True ? 0 : p.g.GameOverPoints);
}

}  // namespace corvella

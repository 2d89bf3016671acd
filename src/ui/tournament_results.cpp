/*
 * Builds the tournament results window and blanks its two tables. The constructor puts the
 * selection controls at fixed places on the left, then works downwards on the right: the player
 * grid, the panel with the leaders' grid, and last the form's height, each taken from the one
 * before. It ends with BlankResultsTables, which also sets column widths and heading heights and
 * can be called again to clear earlier results.
 */
#include "ui/tournament_results.h"

#include <algorithm>

#include "ui/screen_values.h"

namespace corvella::ui {

namespace {

const char* const kPlayerHeadings[kResultsColumns] = {"Tournament Players", "Completed Hands", "Play Points",
                                                      "Total Points", "Tricks Won", "Bids Won"};
// Twips at the display's 15 a pixel.
const int kPlayerWidths[kResultsColumns] = {2300 / 15, 1000 / 15, 900 / 15, 900 / 15, 700 / 15, 700 / 15};
const char* const kLeaderHeadings[3] = {"Category", "Tournament Players", "Amount"};
// In the order of the player table's last four columns.
const char* const kCategories[4] = {"Play Points", "Total Points", "Tricks Won", "Bids Won"};
const int kLeaderWidths[3] = {110, 232, 78};
constexpr int kHeadingHeight = 400 / 15;

// The 2 is room beyond the columns. The twip widths lose their fractions in the division, so the
// player grid is 153 + 66 + 60 + 60 + 46 + 46 + 2 = 433 wide.
int widthOf(const int* widths, int n) {
    int w = 2;
    for (int i = 0; i < n; ++i) w += widths[i];
    return w;
}

}  // namespace

FrmTournamentResults::FrmTournamentResults() : Form("frmTournamentResults", "Corvella - Tournament Results") {
    escapeCloses = true;
    placement = Placement::Centre;
    addMenu("mnuPrint", "&Print");
    MenuItem& help = addMenu("mnuHelp", "&Help");
    help.add("mnuRulesGamePlay", "&Rules && Game Play");
    help.add("mnuAbout", "&About");
    // Has to come before the single fonts below, which it would otherwise overwrite.
    for (Control* c : controls) c->font = {"Arial", 9, false, false};

    const int gridLeft = 204;
    const int gridWidth = widthOf(kPlayerWidths, kResultsColumns);
    rect = {0, 0, gridLeft + gridWidth + 10, 408};
    panelTournamentTitle.rect = {10, 8, rect.width - 20, 30};
    panelTournamentTitle.font = {"Arial", 12, true, false};
    panelTournamentTitle.inset = true;
    txtTournamentName1.rect = {10, 48, 180, 22};
    filTournamentName1.rect = {10, 74, 180, 108};
    panelSelectPlayer.rect = {10, 190, 180, 22};
    panelSelectPlayer.font.bold = true;
    filPlayersNames.rect = {10, 216, 180, 108};
    // Matches the multi-player choice the form starts with.
    filPlayersNames.enabled = false;
    optMultiPlayer.caption = "Multi-Player";
    optMultiPlayer.rect = {12, 332, 94, 22};
    optSinglePlayer.caption = "Single-Player";
    optSinglePlayer.rect = {104, 332, 96, 22};
    optMultiPlayer.value = true;
    cmdShowResults.caption = "Show Results";
    cmdShowResults.rect = {10, 364, 180, 32};
    cmdShowResults.font.bold = true;

    Grid1.font.points = 8;  // two-line headings fit the heading row
    Grid1.fixedCols = 1;
    Grid1.rect = {gridLeft, 48, gridWidth, kHeadingHeight + (kResultsRows - 1) * Grid1.rowHeight + 2};
    SSPanel1.caption = "Category Leaders";
    SSPanel1.font = {"Arial", 10, true, false};
    const int leadersWidth = widthOf(kLeaderWidths, 3);
    // The height stays 0 until the grid inside has its place. That grid's rectangle counts from
    // the panel's corner, so its bottom edge gives the panel's height.
    SSPanel1.rect = {gridLeft, Grid1.rect.bottom() + 12, gridWidth, 0};
    Grid2.font.points = 8;
    Grid2.fixedCols = 1;
    Grid2.rect = {(gridWidth - leadersWidth) / 2, 26, leadersWidth, kHeadingHeight + 4 * Grid2.rowHeight + 2};
    SSPanel1.rect.height = Grid2.rect.bottom() + 10;
    rect.height = std::max(rect.height, SSPanel1.rect.bottom() + 10);
    BlankResultsTables(*this);
}

void BlankResultsTables(FrmTournamentResults& f, int rows) {
    Grid& g1 = f.Grid1;
    // A smaller count is raised to 11 rows and a larger one, say 15, is kept; the grid's rectangle
    // does not grow with it.
    g1.resize(std::max(rows, kResultsRows), kResultsColumns);
    g1.fill(1, 0, g1.rows() - 1, kResultsColumns - 1, " ");
    for (int c = 0; c < kResultsColumns; ++c) {
        g1.cell(0, c) = kPlayerHeadings[c];
        g1.colWidth[size_t(c)] = kPlayerWidths[c];
        g1.colAlign[size_t(c)] = c == 0 ? Align::Left : Align::Center;
        g1.fixedAlign[size_t(c)] = c == 0 ? Align::Left : Align::Center;
    }
    g1.rowHeights.assign(size_t(g1.rows()), 0);
    g1.rowHeights[0] = kHeadingHeight;

    Grid& g2 = f.Grid2;
    g2.resize(5, 3);
    // Column 0 is left out because the category names are written there below.
    g2.fill(1, 1, 4, 2, " ");
    for (int c = 0; c < 3; ++c) {
        g2.cell(0, c) = kLeaderHeadings[c];
        g2.colWidth[size_t(c)] = kLeaderWidths[c];
        g2.colAlign[size_t(c)] = c == 2 ? Align::Center : Align::Left;
        g2.fixedAlign[size_t(c)] = c == 2 ? Align::Center : Align::Left;
    }
    for (int r = 1; r <= 4; ++r) g2.cell(r, 0) = kCategories[r - 1];
    g2.rowHeights.assign(5, 0);
    g2.rowHeights[0] = kHeadingHeight;
}

}  // namespace corvella::ui

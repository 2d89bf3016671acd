// The score pad window: one row per scored hand, both partnerships side by side.
#pragma once

#include "ui/controls.h"
#include "ui/grid_columns.h"

namespace corvella::ui {

// A fresh pad holds the heading row and 19 hand rows; it grows past the tenth hand.
inline constexpr int kScorePadRows = 20;

struct FrmScorePad : Form {
    FrmScorePad();
    Label lblTeam13{*this, nullptr, "lblTeam13"};
    Label lblTeam24{*this, nullptr, "lblTeam24"};
    Grid grdScorePad{*this, nullptr, "grdScorePad"};
    // Ours: the last hand's line on its contract ("Show Point Totals"), under the grid,
    // where the pad cannot cover it as it covers the table's.
    Label lblHandResult{*this, nullptr, "lblHandResult"};
    // Ours: both sides' game totals after each hand, under the grid.
    Chart chtGame{*this, nullptr, "chtGame"};
    MenuItem& mnuViewScorePad() { return menu(mnuViewScorePad_, "mnuViewScorePad"); }
    MenuItem& mnuRegularGamePlayer() { return menu(mnuRegularGamePlayer_, "mnuRegularGamePlayer"); }
    MenuItem& mnuTournamentGamePlayer() { return menu(mnuTournamentGamePlayer_, "mnuTournamentGamePlayer"); }
    MenuItem& mnuPrint() { return menu(mnuPrint_, "mnuPrint"); }
    MenuItem& mnuSaveGame() { return menu(mnuSaveGame_, "mnuSaveGame"); }
    MenuItem& mnuHandReview() { return menu(mnuHandReview_, "mnuHandReview"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuViewScorePad_ = nullptr;
    MenuItem* mnuRegularGamePlayer_ = nullptr;
    MenuItem* mnuTournamentGamePlayer_ = nullptr;
    MenuItem* mnuPrint_ = nullptr;
    MenuItem* mnuSaveGame_ = nullptr;
    MenuItem* mnuHandReview_ = nullptr;
};

// Back to an empty pad: 20 rows, the headings, " " in every other cell.
void ResetScorePad(FrmScorePad& pad);
// Where the rules place the pad: 100 twips from the left, 15 % of the screen down.
Point ScorePadHome(int screenHeight, int twipsPerPixel);
// Place, sizes and captions for a screen of this height (both screen modes).
void LayoutScorePad(FrmScorePad& pad, int screenHeight, int twipsPerPixel, bool chart = true);

// The game as a chart: both sides' game totals from the start (0) and after each hand of
// the pad's filled rows (the hands before the first blank row), and the game total as a
// line; none with `gameOverPoints` 0 (a tournament's pad: no game total applies).
void ShowGameTotals(Chart& chart, const Grid& pad, int32_t gameOverPoints);
// The same from both sides' totals after each hand.
void ShowGameTotals(Chart& chart, const std::vector<int32_t>& totals13, const std::vector<int32_t>& totals24,
                    int32_t gameOverPoints);
// The pad's own chart, from its grid.
inline void UpdateScorePadChart(FrmScorePad& pad, int32_t gameOverPoints) {
    ShowGameTotals(pad.chtGame, pad.grdScorePad, gameOverPoints);
}
// The pad's filled rows: hands 1.. up to the first row without a hand number.
int ScorePadHands(const Grid& pad);

// Menu rules: a started or opened game disables "View a Score Pad" for good and
// enables "Save Game" for a regular game only; viewing a saved pad disables "Save Game".
void ScorePadMenusForGame(FrmScorePad& pad, bool regularGame);
void ScorePadMenusForViewing(FrmScorePad& pad);

}  // namespace corvella::ui

#include "ui/meld_screen.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ui/screen_values.h"

namespace corvella::ui {

namespace {

// Child positions are design values in twips at 12 twips a pixel.
int px(int twips) { return int(std::lround(twips / 12.0)); }
// Each number is rounded by itself, halves away from zero: design(150, 500, 2845, 2680) gives {13,
// 42, 237, 223}.
Rect design(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

constexpr uint32_t kPanelText = RGB(0, 0, 128);

// The index is the grid row, so the order here and the ten rows set by the constructor must stay
// in step.
const char* const kRowLabels[10] = {"Runs",   "Royal Marriage", "Common Marriage", "Aces", "Kings",
                                    "Queens", "Jacks",          "Pinochles",       "",     "Total Meld"};

void styleHeading(Label& l, Align a) {
    l.foreColor = kPanelText;
    l.font.bold = true;
    l.align = a;
}

}  // namespace

FrmMeldScreen::FrmMeldScreen() : Form("frmMeldScreen", "Corvella - Meld Screen") {
    maximised = true;
    backColor = RGB(0, 95, 0);
    statusBar.visible = true;
    addMenu("mnuExit", "E&xit");
    addMenu("mnuGameSelection", "&Game Selection");
    addMenu("mnuMeldChart", "Meld &Chart");
    addMenu("mnuOptions", "&Options");
    addMenu("mnuPlayScreen", "&Play Screen");
    addMenu("mnuScorePad", "&Score Pad");
    AddUndoMenu(*this);
    AddHelpMenu(*this);

    for (int i = 0; i <= 80; ++i) imgobject[i].rect = {0, 0, 71, 96};
    for (int p = 1; p <= 4; ++p) {
        Label& l = playerLabel(p);
        l.caption = "Player " + std::to_string(p);
        l.font = {"Arial", 16, true, true};
        l.foreColor = RGB(255, 255, 255);
        l.align = Align::Left;
    }

    SSPanel33.caption = "Team Meld";
    SSPanel33.font.bold = true;
    SSPanel33.foreColor = kPanelText;
    SSPanel2.inset = true;
    SSPanel2.backColor = RGB(255, 255, 255);
    SSPanel2.foreColor = kPanelText;
    SSPanel2.font.bold = true;
    SSPanel2.align = Align::Center;
    SSPanel2.visible = false;

    lblGrid1Team.caption = "Players 2 and 4";
    lblGrid1Col1.caption = "P2";
    lblGrid1Col2.caption = "P4";
    lblGrid2Team.caption = "Players 1 and 3";
    lblGrid2Col1.caption = "P1";
    lblGrid2Col2.caption = "P3";
    for (Label* l : {&lblGrid1Team, &lblGrid2Team}) styleHeading(*l, Align::Left);
    for (Label* l : {&lblGrid1Col1, &lblGrid1Col2, &lblGrid2Col1, &lblGrid2Col2}) styleHeading(*l, Align::Center);

    // Every row is a value row: the components, then the total.
    Grid1.spokenColumns = {"", "Player 2", "Player 4"};
    Grid2.spokenColumns = {"", "Player 1", "Player 3"};
    for (Grid* g : {&Grid1, &Grid2}) {
        g->resize(kTotalRow + 1, 3);
        g->fixedRows = 0;
        g->fixedCols = 1;
        g->colAlign = {Align::Left, Align::Center, Align::Center};
        g->foreColor = kPanelText;
        g->font.bold = true;
    }
}

void LayoutMeldScreen(FrmMeldScreen& f, DisplayMode mode, int fullWidth, int fullHeight, int twipsPerPixel) {
    f.rect = {10, 50, fullWidth, fullHeight + 19};
    const bool big = mode == kLargeScreen;
    if (!big && mode != kSmallScreen) return;

    if (big) {
        f.lblPlayer1.rect = {264, 329, 139, 36};
        f.lblPlayer2.rect = {31, 218, 139, 36};
        f.lblPlayer3.rect = {264, 13, 139, 36};
        f.lblPlayer4.rect = {497, 218, 139, 36};
        f.SSPanel33.rect = {32, 8, 205, 193};
        f.SSPanel3.rect = {732, 8, 260, 280};
        f.SSPanel1.rect = {732, 318, 260, 280};
    } else {
        const int tpp = twipsPerPixel > 0 ? twipsPerPixel : 15;
        const int w = int(std::lround(108 * 12.0 / tpp)), h = int(std::lround(28 * 12.0 / tpp));
        f.lblPlayer1.rect = {206, 242, w, h};
        f.lblPlayer2.rect = {24, 170, w, h};
        f.lblPlayer3.rect = {206, 5, w, h};
        f.lblPlayer4.rect = {388, 170, w, h};
        f.SSPanel33.rect = {25, 6, 160, 160};
        f.SSPanel3.rect = {572, 5, 203, 221};
        f.SSPanel1.rect = {572, 230, 203, 221};
    }
    for (int p = 1; p <= 4; ++p) f.playerLabel(p).font.points = big ? 16 : 14;

    const Rect grid = big ? design(150, 500, 2845, 2680) : design(117, 340, 2222, 2260);
    const std::vector<int> cols = big ? std::vector<int>{px(2000), px(400), px(400)}
                                      : std::vector<int>{px(1562), px(312), px(312)};
    for (Grid* g : {&f.Grid1, &f.Grid2}) {
        g->rect = grid;
        g->colWidth = cols;
        g->rowHeight = px(big ? 250 : 215);
        g->font.points = big ? 9 : 8;
        for (int r = 0; r <= 9; ++r) {
            const std::string label = kRowLabels[r];
            g->cell(r, 0) = big && !label.empty() ? " " + label : label;
        }
    }

    // Team name over the label column, player numbers over their columns.
    const int headTop = big ? 14 : 8, headHeight = big ? 24 : 18;
    const int col1 = grid.left + cols[0], col2 = col1 + cols[1];
    for (auto [team, c1, c2] : {std::tuple{&f.lblGrid1Team, &f.lblGrid1Col1, &f.lblGrid1Col2},
                                std::tuple{&f.lblGrid2Team, &f.lblGrid2Col1, &f.lblGrid2Col2}}) {
        team->rect = {grid.left, headTop, cols[0], headHeight};
        c1->rect = {col1, headTop, cols[1], headHeight};
        c2->rect = {col2, headTop, cols[2], headHeight};
        team->font.points = big ? 10 : 8;
        c1->font.points = c2->font.points = big ? 9 : 7;
    }

    f.SSPanel2.rect = big ? design(120, 456, 2148, 1764) : design(93, 356, 1678, 1428);
    f.SSPanel2.font.points = big ? 9 : 8;
    f.SSPanel33.font.points = big ? 10 : 8;
    ++f.generation;
}

FrmMeldChart::FrmMeldChart() : Form("frmMeldChart", "Corvella - Meld Chart") {
    escapeCloses = true;
    placement = Placement::CentreUpperQuarter;
    backColor = RGB(0, 95, 0);

    struct Row { const char* text; const char* single; const char* dbl; const char* triple; };
    // The values are text for display. Apart from runs, a double is worth more than two singles:
    // aces go 10, 100, 150. A new row here also needs a larger resize and loop limit below.
    static const Row rows[] = {
        {"Runs in Trump\nAce, Ten, King, Queen, Jack ", "15", "30", "45"},
        {"Ace in each Suit", "10", "100", "150"},
        {"King in each Suit", "8", "80", "120"},
        {"Queen in each Suit", "6", "60", "90"},
        {"Jack in each Suit", "4", "40", "60"},
        {"Pinochles\nJack of Diamonds and Queen of Spades", "4", "30", "45"},
    };
    const int margin = 12, labelWidth = 300, valueWidth = 64, oneLine = 24, twoLines = 40;

    grdChart.resize(7, 4);
    grdChart.fixedRows = 1;
    grdChart.fixedCols = 0;
    grdChart.cell(0, 1) = "Single";
    grdChart.cell(0, 2) = "Double";
    grdChart.cell(0, 3) = "Triple";
    for (int r = 1; r <= 6; ++r) {
        const Row& row = rows[r - 1];
        // Replaces the whole row, so it must supply one entry for each of the four columns. Grid
        // row 0 is the heading, hence rows[r - 1].
        grdChart.cells[size_t(r)] = {row.text, row.single, row.dbl, row.triple};
        grdChart.rowHeights[size_t(r)] = std::string(row.text).find('\n') == std::string::npos ? oneLine : twoLines;
    }
    grdChart.rowHeight = oneLine;
    grdChart.colWidth = {labelWidth, valueWidth, valueWidth, valueWidth};
    grdChart.colAlign = {Align::Left, Align::Center, Align::Center, Align::Center};

    grdMarriages.resize(2, 3);
    grdMarriages.fixedRows = 0;
    grdMarriages.fixedCols = 0;
    grdMarriages.cells[0] = {"Royal Marriages\nKing and Queen of Trump not included in a Run", "4", "points per marriage"};
    grdMarriages.cells[1] = {"Common Marriages\nKing and Queen of non-Trump Suits", "2", "points per marriage"};
    grdMarriages.rowHeight = twoLines;
    // The last column is two value columns wide, so both grids come to the same width: 300 + 64 +
    // 128 = 492.
    grdMarriages.colWidth = {labelWidth, valueWidth, 2 * valueWidth};
    grdMarriages.colAlign = {Align::Left, Align::Center, Align::Center};

    for (Grid* g : {&grdChart, &grdMarriages}) {
        g->font = {"Arial", 9, false, false};
        g->foreColor = RGB(0, 0, 0);
    }
    const int width = labelWidth + 3 * valueWidth;
    int chartHeight = 0;
    // A row without a height of its own counts as rowHeight, as the heading does: 24 + 40 + 4 * 24
    // + 40 = 200.
    for (int r = 0; r < grdChart.rows(); ++r)
        chartHeight += grdChart.rowHeights[size_t(r)] > 0 ? grdChart.rowHeights[size_t(r)] : grdChart.rowHeight;
    grdChart.rect = {margin, margin, width, chartHeight};
    grdMarriages.rect = {margin, grdChart.rect.bottom() + margin, width, 2 * twoLines};
    // Comes last because it rests on both grids: the second ends at 12 + 200 + 12 + 80 = 304,
    // which makes the form 516 by 316.
    rect = {0, 0, width + 2 * margin, grdMarriages.rect.bottom() + margin};
}

}  // namespace corvella::ui

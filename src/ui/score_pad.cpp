#include "ui/score_pad.h"

#include <algorithm>

#include "ui/screen_values.h"

namespace corvella::ui {

namespace {

const char* const kHeadings[kScorePadColumns] = {"Hand No",   "",       "Tricks Won", "Bid",       "Meld",
                                                 "Points",    "Set Bid", "Sub Total", "Game Total", "",
                                                 "Game Total ", "Sub Total", "Set Bid", "Points",   "Meld",
                                                 "Bid",       "Tricks Won"};
// Twips, at one twip-unit per twip (see LayoutScorePad for the scale k).
const int kWidths[kScorePadColumns] = {450, 100, 550, 400, 450, 550, 400, 500, 500,
                                       100, 500, 500, 400, 550, 450, 400, 550};

constexpr int kCaptionTop = 10, kCaptionHeight = 26, kMargin = 8, kLineHeight = 20;
// The sides' colours on the charts, dark enough to read on white.
constexpr uint32_t kColour13 = RGB(20, 60, 170), kColour24 = RGB(200, 110, 0);

}  // namespace

FrmScorePad::FrmScorePad() : Form("frmScorePad", "Corvella - Score Pad") {
    escapeCloses = true;
    keepsUserPlace = true;
    addMenu("mnuViewScorePad", "&View a Score Pad");
    mnuViewScorePad().add("mnuRegularGamePlayer", "&Regular Game Player");
    mnuViewScorePad().add("mnuTournamentGamePlayer", "&Tournament Game Player");
    addMenu("mnuPrint", "&Print");
    addMenu("mnuSaveGame", "&Save Game");
    // Ours: the recorded hands of the game in progress.
    addMenu("mnuHandReview", "Hand &Review").enabled = false;
    MenuItem& help = addMenu("mnuHelp", "&Help");
    help.add("mmnRulesGamePlay", "&Rules && Game Play");
    help.add("mnuAbout", "&About");
    lblTeam13.caption = "Players 1 && 3";
    lblTeam24.caption = "Players 2 && 4";
    lblTeam13.font.points = lblTeam24.font.points = 16;
    lblTeam13.align = lblTeam24.align = Align::Center;
    grdScorePad.fixedCols = 0;
    grdScorePad.spokenColumns.assign(17, "");
    for (int c = 2; c <= 8; ++c) grdScorePad.spokenColumns[size_t(c)] = "Players 1 and 3";
    for (int c = 10; c <= 16; ++c) grdScorePad.spokenColumns[size_t(c)] = "Players 2 and 4";
    grdScorePad.font.points = 8;  // "Game Total" fits its narrow column
    lblHandResult.font = {"Arial", 10, true, false};
    lblHandResult.align = Align::Center;
    lblHandResult.visible = false;
    chtGame.style = Chart::Style::Lines;
    chtGame.emptyText = "The game totals show here after each hand.";
    chtGame.font.points = 8;
    ResetScorePad(*this);
    LayoutScorePad(*this, 768, 15);
}

void ResetScorePad(FrmScorePad& pad) {
    Grid& g = pad.grdScorePad;
    if (g.rows() >= kScorePadRows && g.cols() == kScorePadColumns) {
        // The pad of the last game: its rows beyond the first screen go, the rest is
        // written over below, so a new game makes no grid anew.
        g.cells.resize(size_t(kScorePadRows));
        g.rowHeights.resize(size_t(kScorePadRows), 0);
    } else {
        const std::vector<int> widths = g.colWidth;
        g.resize(kScorePadRows, kScorePadColumns);
        if (widths.size() == size_t(kScorePadColumns)) g.colWidth = widths;  // laid out already
    }
    g.fill(1, 0, kScorePadRows - 1, kScorePadColumns - 1, " ");
    for (int c = 0; c < kScorePadColumns; ++c) {
        g.cell(0, c) = kHeadings[c];
        g.colAlign[size_t(c)] = Align::Center;
        g.fixedAlign[size_t(c)] = Align::Center;
    }
    pad.chtGame.series.clear();
    pad.chtGame.categories.clear();
    pad.lblHandResult.caption.clear();
    pad.lblHandResult.visible = false;
}

void LayoutScorePad(FrmScorePad& pad, int screenHeight, int twipsPerPixel, bool chart) {
    const int tpp = twipsPerPixel > 0 ? twipsPerPixel : 15;
    // The column widths were made for 12 twips per pixel; k keeps them whole on other screens.
    const int k = std::max(1, (tpp + 6) / 12);
    Grid& g = pad.grdScorePad;
    int gridWidth = 0;
    for (int c = 0; c < kScorePadColumns; ++c) {
        g.colWidth[size_t(c)] = kWidths[c] * k / tpp;
        gridWidth += g.colWidth[size_t(c)];
    }
    if (g.rowHeights.empty()) g.rowHeights.resize(size_t(g.rows()), 0);
    g.rowHeights[0] = 400 / tpp;
    const int gridTop = kCaptionTop + kCaptionHeight + 4;
    // Twenty rows in sight; with the chart under them, fourteen on the smaller screen,
    // where it needs the room. A longer pad scrolls.
    const bool small = screenHeight < 768;
    const int rowsInSight = chart && small ? 14 : kScorePadRows;
    g.rect = {kMargin, gridTop, gridWidth + 2, g.rowHeights[0] + (rowsInSight - 1) * g.rowHeight + 2};
    pad.lblHandResult.rect = {kMargin, g.rect.bottom() + 4, g.rect.width, kLineHeight};
    pad.chtGame.visible = chart;
    pad.chtGame.rect = {kMargin, pad.lblHandResult.rect.bottom() + 4, g.rect.width, small ? 124 : 150};
    const int bottom = chart ? pad.chtGame.rect.bottom() : pad.lblHandResult.rect.bottom();
    const Point home = ScorePadHome(screenHeight, tpp);
    pad.rect = {home.x, home.y, g.rect.right() + kMargin, bottom + kMargin};
    auto centreAt = [&](Label& l, int x) { l.rect = {x - 100, kCaptionTop, 200, kCaptionHeight}; };
    centreAt(pad.lblTeam13, pad.rect.width / 3);
    centreAt(pad.lblTeam24, pad.rect.width * 3 / 4);
    ++pad.generation;
}

Point ScorePadHome(int screenHeight, int twipsPerPixel) {
    return {100 / (twipsPerPixel > 0 ? twipsPerPixel : 15), screenHeight * 15 / 100};
}

int ScorePadHands(const Grid& pad) {
    int hands = 0;
    while (hands + 1 < pad.rows() && CellNumber(pad.cell(hands + 1, PadColumn::HandNo)) == hands + 1) ++hands;
    return hands;
}

void ShowGameTotals(Chart& chart, const Grid& pad, int32_t gameOverPoints) {
    std::vector<int32_t> totals13, totals24;
    for (int h = 1, hands = ScorePadHands(pad); h <= hands; ++h) {
        totals13.push_back(CellNumber(pad.cell(h, PadColumn::GameTotal13)));
        totals24.push_back(CellNumber(pad.cell(h, PadColumn::GameTotal24)));
    }
    ShowGameTotals(chart, totals13, totals24, gameOverPoints);
}

void ShowGameTotals(Chart& chart, const std::vector<int32_t>& totals13, const std::vector<int32_t>& totals24,
                    int32_t gameOverPoints) {
    chart.series.clear();
    chart.categories.clear();
    const int hands = int(std::min(totals13.size(), totals24.size()));
    if (hands == 0) return;
    // From the start of the game, so the first hand already draws a line of each.
    ChartSeries us{"Players 1 & 3", {0}, kColour13}, them{"Players 2 & 4", {0}, kColour24};
    chart.categories.push_back("0");
    for (int h = 1; h <= hands; ++h) {
        chart.categories.push_back(std::to_string(h));
        us.values.push_back(totals13[size_t(h - 1)]);
        them.values.push_back(totals24[size_t(h - 1)]);
    }
    chart.series = {std::move(us), std::move(them)};
    if (gameOverPoints > 0)
        chart.series.push_back({"Game total " + std::to_string(gameOverPoints),
                                std::vector<double>(size_t(hands) + 1, double(gameOverPoints)), RGB(110, 110, 110), true});
}

void ScorePadMenusForGame(FrmScorePad& pad, bool regularGame) {
    pad.mnuViewScorePad().enabled = false;
    pad.mnuSaveGame().enabled = regularGame;
}

void ScorePadMenusForViewing(FrmScorePad& pad) { pad.mnuSaveGame().enabled = false; }

}  // namespace corvella::ui

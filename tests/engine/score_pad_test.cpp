#include <gtest/gtest.h>

#include "core/score_pad_record.h"
#include "core/score_pad_rows.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "scoring/score_pad.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

ScorePadRow setHand() {
    ScorePadRow r;
    r.HandNo = "1";
    // A lost bid: meld 200 and points 10 make 210, short of 350, so the hand counts -350. The
    // other side has 100 and 40 for 140. Between them the cells cover a minus sign, an empty
    // string and a single space.
    r.team13 = {.TricksWon = "5", .Bid = "350", .Meld = "200", .Points = "10", .SetBid = "Yes", .SubTotal = "-350",
        .GameTotal = "-350"};
    r.team24 = {.TricksWon = "15", .Bid = " ", .Meld = "100", .Points = "40", .SetBid = "", .SubTotal = "140",
        .GameTotal = "140"};
    return r;
}

// The ASSERTs name the menu at fault and return before a null pointer or an empty handler is used.
void clickMenu(Program& p, ui::Form& f, const char* name) {
    ui::MenuItem* m = f.findMenu(name);
    ASSERT_NE(m, nullptr) << name;
    ASSERT_TRUE(m->onClick) << name;
    RunHandler(p, m->onClick);
}

}  // namespace

TEST(ScorePadRecord, WritesFifteenQuotedFieldsInRecordOrder) {
    EXPECT_EQ(ScorePadRecord(setHand()),
              "\"1\",\"5\",\"350\",\"200\",\"10\",\"Yes\",\"-350\",\"-350\","
              "\"140\",\"140\",\"\",\"40\",\"100\",\" \",\"15\"\r\n");
}

TEST(ScorePadRecord, ReadsBackEveryCellExactly) {
    ScorePadRow cleared;  // a cleared row but for the hand number: blanks must survive
    cleared.HandNo = "12";
    // Fields from 1 on alternate between a space and an empty string, so a reader that trimmed or
    // merged the two would fail. Field 0 is skipped because a record needs its hand number.
    for (int f = 1; f < kScorePadRecordFields; ++f) ScorePadField(cleared, f) = f % 2 ? " " : "";
    ScorePadRow big = setHand();
    big.team24.GameTotal = "50120";
    big.team13.GameTotal = "-9990";
    for (const ScorePadRow& row : {setHand(), cleared, big}) {
        const std::string line = ScorePadRecord(row);
        // The record is read with CR LF, with no line end, and with the CR alone, as a line split
        // at LF would leave it.
        for (const std::string& form : {line, line.substr(0, line.size() - 2), line.substr(0, line.size() - 1)}) {
            const ScorePadRecordRead back = ReadScorePadRecord(form);
            ASSERT_TRUE(back.row) << form << ": " << back.error;
            EXPECT_EQ(*back.row, row);
        }
    }
}

TEST(ScorePadRecord, RefusesADamagedLineWithAReason) {
    const std::string good = ScorePadRecord(setHand());
    // The offsets follow setHand's text: the first field with its quotes takes 3 characters, 4
    // with the comma, and 40 characters end after the minus sign of the eighth field, inside an
    // open quote. In the last case the search for -350 followed by 140 finds the second -350, so
    // 1e3 replaces the subtotal alone.
    const std::string cases[] = {
        "",
        "\r\n",
        "\"1\",\"5\"",                                        // short
        good.substr(0, good.size() - 2) + ",\"7\"",           // sixteen fields
        good.substr(0, 40),                                   // cut inside a field
        "1," + good.substr(4),                                // unquoted field
        "\"1\"x" + good.substr(3),                            // text after a closing quote
        "\"0\"" + good.substr(3),                             // hand number 0
        "\"1\",\"five\"" + good.substr(good.find(",\"350\"")),  // a word in a number field
        "\"1\",\"5\",\"350\",\"200\",\"10\",\"No\"" + good.substr(good.find(",\"-350\"")),
        "\"1\",\"5\",\"350\",\"200\",\"10\",\"Yes\",\"1e3\"" + good.substr(good.find(",\"-350\",\"140\"")),
    };
    for (const std::string& line : cases) {
        const ScorePadRecordRead r = ReadScorePadRecord(line);
        EXPECT_FALSE(r.row) << line;
        EXPECT_FALSE(r.error.empty()) << line;
    }
}

TEST(ScorePadGrid, RowsGoToTheirColumnsAndBack) {
    ui::FrmScorePad pad;
    ui::Grid& g = pad.grdScorePad;
    WriteScorePadRow(g, 1, setHand());
    EXPECT_EQ(g.cell(1, 0), "1");
    EXPECT_EQ(g.cell(1, 3), "350");
    EXPECT_EQ(g.cell(1, 6), "Yes");
    // From column 10 on, the second team's cells run in reverse, from game total to tricks won in
    // column 16, as they do in the record.
    EXPECT_EQ(g.cell(1, 10), "140");
    EXPECT_EQ(g.cell(1, 12), "");
    EXPECT_EQ(g.cell(1, 15), " ");
    EXPECT_EQ(g.cell(1, 16), "15");
    EXPECT_EQ(g.cell(1, 1), " ");  // spacers untouched
    EXPECT_EQ(g.cell(1, 9), " ");
    EXPECT_EQ(ReadScorePadRow(g, 1), setHand());
    EXPECT_EQ(ScorePadRecord(ReadScorePadRow(g, 1)), ScorePadRecord(setHand()));
    // A row past the end grows the grid and keeps what was there.
    WriteScorePadRow(g, 23, setHand());
    // Row 0 holds the headings, so writing row 23 needs 24 rows. The rows gained in between hold
    // spaces, and reading row 40, past the end, gives a space for the hand number and no error.
    EXPECT_EQ(g.rows(), 24);
    EXPECT_EQ(g.cell(1, 3), "350");
    EXPECT_EQ(g.cell(22, 5), " ");
    EXPECT_EQ(ReadScorePadRow(g, 40).HandNo, " ");
}

TEST(Grid, InsertedRowsKeepEveryOtherCell) {
    ui::FrmScorePad pad;
    ui::Grid& g = pad.grdScorePad;
    g.cell(5, 7) = "120";
    g.rowHeights[5] = 30;
    // The new row becomes row 3 and pushes row 5 to 6, so the row's height has to move with its
    // cells.
    g.insertRow(3, "x");
    EXPECT_EQ(g.rows(), 21);
    EXPECT_EQ(g.cell(0, 0), "Hand No");
    EXPECT_EQ(g.cell(3, 16), "x");
    EXPECT_EQ(g.cell(6, 7), "120");
    EXPECT_EQ(g.rowHeights[6], 30);
    g.appendRow();
    EXPECT_EQ(g.rows(), 22);
    EXPECT_EQ(g.cell(21, 0), "");
    EXPECT_EQ(g.rowHeights.size(), 22u);
    EXPECT_THROW(g.insertRow(30), std::out_of_range);
}

TEST(ScorePadWindow, LaidOutForBothScreenModes) {
    for (const auto& [mode, height, top] : {std::tuple{"1024x768", 768, 115}, std::tuple{"800x600", 600, 90}}) {
        SCOPED_TRACE(mode);
        fake::TestProgram t(mode);
        ShowScorePad(t.p());
        const ui::FrmScorePad& pad = t.p().frmScorePad;
        // At 15 twips to a pixel, 100 twips are 6.67, cut to 6; the heading row's 400 are 26.67,
        // cut to 26.
        EXPECT_EQ(pad.rect.left, 6);  // 100 twips
        EXPECT_EQ(pad.rect.top, top);
        const ui::Grid& g = pad.grdScorePad;
        const std::vector<int> widths = {30, 6, 36, 26, 30, 36, 26, 33, 33, 6, 33, 33, 26, 36, 30, 26, 36};
        EXPECT_EQ(g.colWidth, widths);
        EXPECT_EQ(g.rowHeights[0], 26);  // 400 twips
        EXPECT_EQ(g.rows(), 20);
        EXPECT_EQ(g.cell(0, 10), "Game Total ");
        for (const ui::Label* l : {&pad.lblTeam13, &pad.lblTeam24}) {
            EXPECT_EQ(l->rect.top, 10);
            EXPECT_EQ(l->font.points, 16);
            EXPECT_EQ(g.rect.top, l->rect.bottom() + 4);
        }
        EXPECT_EQ(pad.lblTeam13.caption, "Players 1 && 3");
        EXPECT_EQ(pad.lblTeam13.rect.left + pad.lblTeam13.rect.width / 2, pad.rect.width / 3);
        EXPECT_EQ(pad.lblTeam24.rect.left + pad.lblTeam24.rect.width / 2, pad.rect.width * 3 / 4);
        EXPECT_LE(g.rect.right(), pad.rect.width);
        EXPECT_LE(g.rect.bottom(), pad.rect.height);
        EXPECT_LE(pad.rect.top + pad.rect.height + 60, height);  // title and menu bar included
    }
}

// Without our chart the pad is the rules' own: twenty rows in sight in both modes, and
// under them the line on the last hand's contract.
TEST(ScorePadWindow, WithoutTheChartTwentyRowsAreInSight) {
    for (const char* mode : {"1024x768", "800x600"}) {
        SCOPED_TRACE(mode);
        fake::TestProgram t(mode);
        t.p().settings.padChart = false;
        ShowScorePad(t.p());
        const ui::FrmScorePad& pad = t.p().frmScorePad;
        const ui::Grid& g = pad.grdScorePad;
        EXPECT_FALSE(pad.chtGame.visible);
        EXPECT_EQ(g.rect.height, g.rowHeights[0] + 19 * g.rowHeight + 2);
        EXPECT_EQ(pad.lblHandResult.rect.top, g.rect.bottom() + 4);
        EXPECT_EQ(pad.rect.height, pad.lblHandResult.rect.bottom() + 8);
    }
}

// The chart draws from the start of the game, so after the first hand each side and the
// game total are already lines; a tournament's pad has no game total to draw.
TEST(ScorePadChart, DrawsFromTheStartAndNoGameTotalInATournament) {
    fake::TestProgram t;
    PutScorePadRows(t.p(), {setHand()}, false);
    const ui::Chart& chart = t.p().frmScorePad.chtGame;
    EXPECT_EQ(chart.categories, (std::vector<std::string>{"0", "1"}));
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[0].values, (std::vector<double>{0, -350}));
    EXPECT_EQ(chart.series[1].values, (std::vector<double>{0, 140}));
    EXPECT_EQ(chart.series[2].name, "Game total 500");
    EXPECT_EQ(chart.series[2].values, (std::vector<double>{500, 500}));
    PutScorePadRows(t.p(), {setHand()}, true);
    ASSERT_EQ(chart.series.size(), 2u);
    // And as a tournament hand is scored or replayed.
    t.g().TournamentGame = True;
    UpdateScorePadChart(t.p());
    EXPECT_EQ(chart.series.size(), 2u);
    t.g().TournamentGame = False;
    UpdateScorePadChart(t.p());
    EXPECT_EQ(chart.series.size(), 3u);
}

// Ours: the pad opens where the player last put it, closed by him or put away by the game,
// in this run and the next, and always wholly on the screen.
TEST(ScorePadWindow, OpensWhereItWasLastPut) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    ui::FrmScorePad& pad = t.p().frmScorePad;
    ShowScorePad(t.p());
    const ui::Rect home = pad.rect;
    RunHandler(t.p(), pad.onUserClose);
    EXPECT_EQ(t.p().settings.padLeft, -1) << "not moved: the rules' place, nothing kept";
    ShowScorePad(t.p());
    pad.rect.left = 300, pad.rect.top = 40;  // as the view writes the user's move
    RunHandler(t.p(), pad.onUserClose);
    EXPECT_EQ(ReadSettingsFile(SettingsPath(t.p())).padLeft, 300);
    ShowScorePad(t.p());
    EXPECT_EQ(pad.rect.left, 300);
    // Moved again while shown, then put away by the end of a game and made anew.
    pad.rect.left = 320, pad.rect.top = 60;
    UnloadScorePad(t.p());
    ShowScorePad(t.p());
    EXPECT_EQ(pad.rect.left, 320);
    EXPECT_EQ(pad.rect.top, 60);
    EXPECT_EQ(pad.rect.width, home.width);
    // The next run opens it there too; a place off this screen comes back onto it.
    fake::TestProgram next;
    next.p().g.DataPath = t.p().g.DataPath;
    LoadSettings(next.p());
    ASSERT_TRUE(next.startUp());
    ShowScorePad(next.p());
    EXPECT_EQ(next.p().frmScorePad.rect.left, 320);
    fake::TestProgram far("800x600");
    ASSERT_TRUE(far.startUp());
    far.p().settings.padLeft = far.p().settings.padTop = 5000;
    ShowScorePad(far.p());
    const ui::Rect r = far.p().frmScorePad.rect;
    EXPECT_LE(r.right(), far.g().FullScreenWidth);
    EXPECT_LE(r.bottom(), far.g().FullScreenHeight);
    EXPECT_GE(r.left, 0);
}

TEST(ScorePadWindow, ClosingHidesItAndKeepsTheRows) {
    fake::TestProgram t;
    clickMenu(t.p(), t.p().frmPlayScreen, "mnuScorePad");
    ui::FrmScorePad& pad = t.p().frmScorePad;
    ASSERT_TRUE(pad.visible);
    WriteScorePadRow(pad.grdScorePad, 1, setHand());
    // Puts the menus in their viewing state, so that the close has something to undo when Save
    // Game is checked.
    ui::ScorePadMenusForViewing(pad);
    RunHandler(t.p(), pad.onUserClose);
    EXPECT_FALSE(pad.visible);
    EXPECT_TRUE(pad.loaded);
    EXPECT_TRUE(pad.findMenu("mnuSaveGame")->enabled);
    clickMenu(t.p(), t.p().frmBidScreen, "mnuScorePad");
    EXPECT_TRUE(pad.visible);
    EXPECT_EQ(ReadScorePadRow(pad.grdScorePad, 1), setHand());
    // The program's own unload at the end of a game leaves a fresh pad.
    pad.grdScorePad.appendRow(" ");
    UnloadScorePad(t.p());
    EXPECT_FALSE(pad.visible);
    EXPECT_EQ(pad.grdScorePad.rows(), 20);
    EXPECT_EQ(pad.grdScorePad.cell(1, 3), " ");
    EXPECT_EQ(pad.grdScorePad.cell(0, 2), "Tricks Won");
}

TEST(ScorePadWindow, MenusFollowTheGame) {
    ui::FrmScorePad pad;
    EXPECT_TRUE(pad.findMenu("mnuViewScorePad")->enabled);
    ui::ScorePadMenusForGame(pad, false);
    EXPECT_FALSE(pad.findMenu("mnuViewScorePad")->enabled);
    EXPECT_FALSE(pad.findMenu("mnuSaveGame")->enabled);
    ui::ScorePadMenusForGame(pad, true);
    EXPECT_FALSE(pad.findMenu("mnuViewScorePad")->enabled);
    EXPECT_TRUE(pad.findMenu("mnuSaveGame")->enabled);
}

// Cells are set to the right in five characters, and an empty or blank one becomes five spaces.
// -9999 just fits; -10000 would need six, so it becomes Error, itself five characters, and the
// field keeps its width.
TEST(ScoreSheet, ConvertNumberMakesFiveCharacterFields) {
    const std::pair<const char*, const char*> cases[] = {
        {"Yes", "  Yes"}, {"", "     "},     {" ", "     "},     {"0", "    0"},      {"7", "    7"},
        {"42", "   42"},  {"350", "  350"},  {"1450", " 1450"},  {"9999", " 9999"},   {"10000", "10000"},
        {"52000", "52000"}, {"-5", "   -5"}, {"-42", "  -42"},   {"-350", " -350"},   {"-9999", "-9999"},
        {"-10000", "Error"}, {"-25000", "Error"}, {" 12", "   12"},
    };
    for (const auto& [cell, field] : cases) EXPECT_EQ(ConvertNumber(cell), field) << '"' << cell << '"';
}

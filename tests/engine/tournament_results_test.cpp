// Tournament results: both views, the sums with the set-side rule, the leaders and
// the tie, the messages, damaged player files, and the printed results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "tournament/tournament_results.h"
#include "ui/game_screens.h"
#include "ui/tournament_results.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// Each test gets a freshly started program with two tournament files of zero bytes. They need no
// decks, because these tests rely on the names alone: the 12 and the 3 after the dot give the
// number of hands and select the players. The constructor uses EXPECT, since gtest's ASSERT macros
// cannot be used in a constructor.
struct Results : fake::TestProgram {
    Results() {
        EXPECT_TRUE(startUp());
        fs::create_directories(folder + "/Tournaments");
        std::ofstream(folder + "/Tournaments/Tournament.12");
        std::ofstream(folder + "/Tournaments/Tournament.3");
    }
    ui::FrmTournamentResults& f() { return p().frmTournamentResults; }
    // The ASSERT returns from this helper but not from the test, so a control without a handler is
    // reported here and the test runs on. Without it, calling an empty std::function would throw.
    void click(const std::function<void()>& h) {
        ASSERT_TRUE(h);
        RunHandler(p(), h);
    }
    // Binary mode keeps the line ends as ScorePadFileText makes them. Writing the file does not
    // touch the screen, so a player added after a tournament was picked needs another
    // pickTournament to be listed.
    void player(const std::string& file, const std::vector<ScorePadRow>& rows) {
        std::ofstream(folder + "/TournamentPlayers/" + file, std::ios::binary) << ScorePadFileText(rows, std::nullopt);
    }
    void open() { click(p().frmGameScreen.findMenu("mnuTournamentResults")->onClick); }
    // The name must be in the list: for an unknown one std::find returns the end, and listIndex
    // would become the item count. Selecting and clicking are separate steps because the handler
    // reads the selection that is set first.
    void pickTournament(const std::string& name) {
        auto& items = f().filTournamentName1.items;
        f().filTournamentName1.listIndex = int(std::find(items.begin(), items.end(), name) - items.begin());
        click(f().filTournamentName1.onClick);
    }
    void pickPlayer(const std::string& name) {
        auto& items = f().filPlayersNames.items;
        f().filPlayersNames.listIndex = int(std::find(items.begin(), items.end(), name) - items.begin());
        click(f().filPlayersNames.onClick);
    }
    // The button is switched before its handler runs, so a handler that refuses the change has to
    // switch it back itself.
    void option(ui::OptionButton& o) {
        o.choose();
        click(o.onClick);
    }
    // Players start at row 1; row 0 is above them. The result is a copy, so it keeps its values
    // when a later click fills the grid again, and at() throws for a row the grid lacks.
    std::vector<std::string> row(int r) { return f().Grid1.cells.at(size_t(r)); }
    std::vector<std::string> leader(int r) { return f().Grid2.cells.at(size_t(r)); }
    // Boxes pile up over the whole test, so this may return the message of an earlier click when
    // the latest one showed none.
    std::string lastText() const { return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text; }
};

// One hand: tricks, bid (" " when the side defended), meld, points and sub total of each side.
ScorePadRow hand(int n, int t13, const char* bid13, int meld13, int pts13, int sub13, int t24, const char* bid24,
                 int meld24, int pts24, int sub24) {
    // A negative sub total makes the side count as set: -350 gives SetBid "Yes", 280 leaves it
    // empty. GameTotal is "0" in each row, so the totals the tests expect have to come from the
    // other columns.
    ScorePadRow r;
    r.HandNo = std::to_string(n);
    r.team13 = {.TricksWon = std::to_string(t13), .Bid = bid13, .Meld = std::to_string(meld13),
        .Points = std::to_string(pts13), .SetBid = sub13 < 0 ? "Yes" : "", .SubTotal = std::to_string(sub13),
        .GameTotal = "0"};
    r.team24 = {.TricksWon = std::to_string(t24), .Bid = bid24, .Meld = std::to_string(meld24),
        .Points = std::to_string(pts24), .SetBid = sub24 < 0 ? "Yes" : "", .SubTotal = std::to_string(sub24),
        .GameTotal = "0"};
    return r;
}

}  // namespace

// Only hands that were not set add up. Ann's second hand has 40 points and 11 tricks, but it was
// set, so her row stays at 30 points, 280 in total, 12 tricks and 1 bid won, while her hand count
// still rises to 2.
TEST(TournamentResults, MultiPlayerViewSumsEveryPlayerAndNamesTheLeaders) {
    Results t;
    // Ann: made 300 with 250 meld and 30 points, then was set on 350 (nothing counts).
    t.player("Ann.12", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80),
                        hand(2, 11, "350", 200, 40, -350, 9, " ", 90, 10, 100)});
    t.player("Bob.12", {});  // added, never played
    t.player("Cy.12", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80)});
    // Dee's 550 would lead, but the file ends in .3 and must stay out of the list and the sums of
    // Tournament.12.
    t.player("Dee.3", {hand(1, 20, "500", 500, 50, 550, 0, " ", 0, 0, 0)});
    t.open();
    EXPECT_TRUE(t.f().visible);
    EXPECT_TRUE(t.f().optMultiPlayer.value);
    EXPECT_FALSE(t.f().filPlayersNames.enabled);
    t.pickTournament("Tournament.12");
    EXPECT_EQ(t.f().txtTournamentName1.caption, "Tournament.12");
    EXPECT_EQ(t.f().panelTournamentTitle.caption, "12 Hand Tournament Scoring");
    EXPECT_EQ(t.f().filPlayersNames.items, (std::vector<std::string>{"Ann.12", "Bob.12", "Cy.12"}));
    EXPECT_EQ(t.row(2)[0], "Bob");
    t.click(t.f().cmdShowResults.onClick);
    using Row = std::vector<std::string>;
    EXPECT_EQ(t.row(1), (Row{"Ann", "2", "30", "280", "12", "1"}));
    // A player without hands shows a count of 0 and blanks for the rest, which keeps them apart
    // from a player who played and scored nothing.
    EXPECT_EQ(t.row(2), (Row{"Bob", "0", " ", " ", " ", " "}));
    EXPECT_EQ(t.row(3), (Row{"Cy", "1", "30", "280", "12", "1"}));
    EXPECT_EQ(t.row(4)[0], " ");
    // Ann and Cy have equal figures in each of the four categories, so no name may be shown in any
    // of them.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(t.leader(r)[1], "2 or more players tied") << r;

    // A third player with more play points than both leads that category alone.
    t.player("Eve.12", {hand(1, 5, " ", 100, 45, 145, 15, "250", 300, 5, -250)});
    t.pickTournament("Tournament.12");
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.leader(1), (Row{"Play Points", "Eve", "45"}));
    EXPECT_EQ(t.leader(2), (Row{"Total Points", "2 or more players tied", " "}));
    EXPECT_EQ(t.row(4), (Row{"Eve", "1", "45", "145", "5", "0"}));
}

// A file's figures reach nine digits; three hands of them pass 32 bits.
TEST(TournamentResults, SumsPastThirtyTwoBitsAndTheirLeader) {
    Results t;
    std::vector<ScorePadRow> big;
    // The sub total is 1 on purpose: the expected total is meld plus points, 3 x (999999999 +
    // 999999999) = 5999999994, and not a sum of sub totals. The play points alone, 2999999997,
    // already pass the signed limit of 2147483647.
    for (int n = 1; n <= 3; ++n) big.push_back(hand(n, 20, "300", 999999999, 999999999, 1, 0, " ", 0, 0, 0));
    t.player("Ann.3", big);
    t.player("Bob.3", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80)});
    t.open();
    t.pickTournament("Tournament.3");
    t.click(t.f().cmdShowResults.onClick);
    using Row = std::vector<std::string>;
    EXPECT_EQ(t.row(1), (Row{"Ann", "3", "2999999997", "5999999994", "60", "3"}));
    EXPECT_EQ(t.leader(1), (Row{"Play Points", "Ann", "2999999997"}));
    EXPECT_EQ(t.leader(2), (Row{"Total Points", "Ann", "5999999994"}));
}

// One file gives both rows. Ann's side adds 30 + 5 + 2 = 37 points and 280 + 105 + 92 = 477.
// Players 2 and 4 add 20 + 45 = 65 and 80 + 345 = 425; their third hand was set, so its 48 points
// and 17 tricks drop out. Each side made one bid, hence the tie in row 4.
TEST(TournamentResults, SinglePlayerViewSetsThePlayerAgainstPlayersTwoAndFour) {
    Results t;
    t.player("Ann.12", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80),
                        hand(2, 4, " ", 100, 5, 105, 16, "400", 300, 45, 345),
                        hand(3, 3, " ", 90, 2, 92, 17, "450", 300, 48, -450)});
    t.open();
    t.option(t.f().optSinglePlayer);
    EXPECT_EQ(t.lastText(), "First select a Tournament name.");
    // The refused switch must leave the buttons as they were, or the screen would show one view
    // and work in the other.
    EXPECT_TRUE(t.f().optMultiPlayer.value);
    EXPECT_FALSE(t.f().optSinglePlayer.value);
    t.pickTournament("Tournament.12");
    t.option(t.f().optSinglePlayer);
    EXPECT_EQ(t.f().SinglePlayerMode, -1);
    EXPECT_EQ(t.f().panelSelectPlayer.caption, "Select a Player");
    EXPECT_TRUE(t.f().filPlayersNames.enabled);
    // Changing the view empties the table. Clicking a player then fills in the name alone, and the
    // figures wait for Show Results.
    EXPECT_EQ(t.row(1)[0], " ");
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.lastText(), "No Players for this Tournament, \r\nor no Player Selected.");
    t.pickPlayer("Ann.12");
    EXPECT_EQ(t.row(1)[0], "Ann & Player 3");
    t.click(t.f().cmdShowResults.onClick);
    using Row = std::vector<std::string>;
    EXPECT_EQ(t.row(1), (Row{"Ann & Player 3", "3", "37", "477", "19", "1"}));
    EXPECT_EQ(t.row(2), (Row{"Players 2 & 4", "3", "65", "425", "24", "1"}));
    EXPECT_EQ(t.leader(1), (Row{"Play Points", "Players 2 & 4", "65"}));
    EXPECT_EQ(t.leader(2), (Row{"Total Points", "Ann & Player 3", "477"}));
    EXPECT_EQ(t.leader(4)[1], "2 or more players tied");
    t.option(t.f().optMultiPlayer);
    EXPECT_EQ(t.f().SinglePlayerMode, 0);
    EXPECT_EQ(t.f().panelSelectPlayer.caption, "");
    EXPECT_EQ(t.row(1), (Row{"Ann", " ", " ", " ", " ", " "}));
}

// Damaged files must not stop the others: each is named with its reason in one message, and the
// readable players are still summed and ranked.
TEST(TournamentResults, RefusesWithoutATournamentAndLeavesOutDamagedFiles) {
    Results t;
    t.open();
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.lastText(), "Click on a Tournament Name.");
    t.pickTournament("Tournament.3");
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.lastText(), "No Players for this Tournament, \r\nor no Player Selected.");
    t.player("Ann.3", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80)});
    std::vector<ScorePadRow> four;
    // Each of these hands is well formed; the file is refused because it has four of them and the
    // tournament's name allows three.
    for (int n = 1; n <= 4; ++n) four.push_back(hand(n, 1, " ", 0, 1, 1, 1, "250", 0, 1, -250));
    t.player("Bob.3", four);
    // A line has 15 fields: the hand number and seven for each side, 1 + 2 x 7. This one has two.
    std::ofstream(t.folder + "/TournamentPlayers/Cy.3") << "\"1\",\"oops\"\r\n";
    t.pickTournament("Tournament.3");
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.lastText(), "These player files cannot be read and are left out:\r\n"
                            "Bob.3: it holds more hands than the tournament has\r\n"
                            "Cy.3: line 1: 2 fields, 15 expected");
    EXPECT_EQ(t.row(1)[1], "1");
    // A file left out shows a blank count, unlike the "0" of a player who has not played yet.
    EXPECT_EQ(t.row(2)[1], " ");
    EXPECT_EQ(t.leader(1)[1], "Ann");
}

TEST(TournamentResults, ManyPlayersGrowThePlayerTable) {
    Results t;
    // The two-digit numbers make the order by name the same as the order of creation, so P22 is
    // last, in row 13.
    for (int i = 0; i < 13; ++i) t.player("P" + std::to_string(10 + i) + ".12", {});
    t.open();
    t.pickTournament("Tournament.12");
    EXPECT_EQ(t.f().Grid1.rows(), 14);
    EXPECT_EQ(t.row(13)[0], "P22");
    t.click(t.f().cmdShowResults.onClick);
    EXPECT_EQ(t.row(13)[1], "0");
}

// Each pair is a column and the text that starts there, and an empty line is a line feed. Names
// are cut to 22 characters, and figures are right-aligned in five, so Bob's blanks print as five
// spaces.
TEST(TournamentResults, PrintAtTheirCharacterColumns) {
    Results t;
    t.open();
    t.click(t.f().findMenu("mnuPrint")->onClick);
    EXPECT_EQ(t.lastText(), "There is no Data to Print!");
    EXPECT_EQ(t.dialogs.boxes.back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(t.printer.documents, 0);
    t.player("Abigail Montgomery Smith.12", {hand(1, 12, "300", 250, 30, 280, 8, " ", 60, 20, 80)});
    t.player("Bob.12", {});
    t.player("Cy.12", {hand(1, 3, " ", 40, 5, 45, 17, "350", 200, 45, -350)});
    t.pickTournament("Tournament.12");
    t.click(t.f().cmdShowResults.onClick);
    // The answers are used in turn: the first print dialog is cancelled and must produce no
    // document, the second is confirmed.
    t.dialogs.printerAnswers = {false, true};
    t.click(t.f().findMenu("mnuPrint")->onClick);
    EXPECT_EQ(t.printer.documents, 0);  // cancelled
    t.click(t.f().findMenu("mnuPrint")->onClick);
    using Line = std::vector<std::pair<int, std::string>>;
    const std::vector<Line> want = {
        {{32, "Tournament Results"}},
        {}, {}, {},
        {{13, "Tournament Player"}, {32, "Hands"}, {42, "Play"}, {50, "Total"}, {58, "Tricks"}, {66, "Bids"}},
        {{41, "Points"}, {50, "Points"}},
        {},
        {{13, "Abigail Montgomery Smi"}, {30, "    1"}, {40, "   30"}, {49, "  280"}, {57, "   12"}, {64, "    1"}},
        {{13, "Bob"}, {30, "    0"}, {40, "     "}, {49, "     "}, {57, "     "}, {64, "     "}},
        {{13, "Cy"}, {30, "    1"}, {40, "    5"}, {49, "   45"}, {57, "    3"}, {64, "    0"}},
        {}, {}, {}, {},
        {{33, "Category Leaders"}},
        {}, {},
        {{17, "Category"}, {34, "Tournament Player"}, {59, "Amount"}},
        {},
        {{17, "Play Points"}, {34, "Abigail Montgomery Smi"}, {58, "   30"}},
        {{17, "Total Points"}, {34, "Abigail Montgomery Smi"}, {58, "  280"}},
        {{17, "Tricks Won"}, {34, "Abigail Montgomery Smi"}, {58, "   12"}},
        {{17, "Bids Won"}, {34, "Abigail Montgomery Smi"}, {58, "    1"}},
    };
    EXPECT_EQ(t.printer.documents, 1);
    EXPECT_EQ(t.printer.lines, want);
}

TEST(TournamentResults, PrintFieldsAreFiveCharactersRightAligned) {
    // Short values are padded on the left to five. A longer positive value is printed whole, so
    // large sums stay readable, but a negative one that needs more than five characters, from
    // -10000 down, becomes "Error".
    const std::pair<const char*, const char*> cases[] = {
        {"Yes", "  Yes"}, {" ", "     "}, {"", "     "}, {"7", "    7"}, {"4321", " 4321"},
        {"12345", "12345"}, {"-5", "   -5"}, {"-350", " -350"}, {"-9999", "-9999"}, {"-10000", "Error"},
        {"2999999997", "2999999997"}, {"-2999999997", "Error"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatPrintField(in), out) << in;
}

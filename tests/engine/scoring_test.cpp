/*
 * Checks how a finished hand is scored, what the end of a hand leads to, and how the score pad
 * prints. No cards are played here: playHand puts a hand's result straight into the game state and
 * the play screen's grid, so it has to run before ScoreHand or FinishHand reads them. Scoring then
 * writes a row of the pad and adds to the two partnerships' running totals, and the printing tests
 * read those rows back as lines of text. Totals carry on from hand to hand within one program,
 * which is why the loops over cases build a new program each time.
 */
#include <gtest/gtest.h>

#include "core/score_pad_record.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "scoring/score_pad.h"
#include "scoring/scoring.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

// One hand's result as the play leaves it: per player 1..4.
struct Hand {
    int bidder = 1, bid = 300;
    // Five places let a player's number serve as the index; place 0 is not used.
    std::array<int, 5> meld{}, points{}, tricks{};
    // Points the bidding side must win in play, even when its meld alone covers the bid.
    int minimum = 20;
};

// Can be called again on the same program for the next hand: it replaces bids, meld, points and
// tricks but leaves the hand number and the game totals, so those add up over several hands.
void playHand(fake::TestProgram& t, const Hand& h) {
    GameState& g = t.g();
    g.HighBidder = i16(h.bidder);
    // Clears the last hand's bids first, so that only the bidder holds one.
    g.PlayerBid = {};
    g.PlayerBid[Player(h.bidder)] = i16(h.bid);
    g.SetBidMinimum = i16(h.minimum);
    ui::Grid& stats = t.p().frmPlayScreen.Grid1;
    // The trick counts are read from the grid as text. Blanking it first removes the last hand's
    // counts, and a player without a trick keeps the blank instead of a "0".
    stats.fill(1, 1, 4, 3, " ");
    for (Player pl : AllPlayers) {
        g.PlayerMeld[pl] = i16(h.meld[size_t(pl.number())]);
        g.PlayPoints[pl] = i16(h.points[size_t(pl.number())]);
        if (h.tricks[size_t(pl.number())]) stats.cell(pl.number(), 2) = std::to_string(h.tricks[size_t(pl.number())]);
    }
}

// Players 1 and 3 bid 300 with 280 meld and make it with 20 points; 2 and 4 keep 130.
Hand madeBid() {
    Hand h;
    h.meld = {0, 200, 0, 80, 100};
    h.points = {0, 12, 10, 8, 20};
    // Tricks add up to 20: 4 + 3 = 7 for players 1 and 3, 6 + 7 = 13 for players 2 and 4.
    h.tricks = {0, 4, 6, 3, 7};
    return h;
}

// Hand n stands in row n of the pad, counted from 1.
ScorePadRow row(fake::TestProgram& t, int n) { return ReadScorePadRow(t.p().frmScorePad.grdScorePad, n); }

}  // namespace

// Starts from totals that are not zero to show that the hand is added to them: 100 + 300 = 400 and
// -50 + 130 = 80.
TEST(ScoreHand, WritesTheRowAndTheTotals) {
    fake::TestProgram t;
    t.g().GameTotal13 = 100;
    t.g().GameTotal24 = -50;
    Hand h = madeBid();
    h.tricks[3] = 0;  // never written: " " reads as no trick
    playHand(t, h);
    ScoreHand(t.p());
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(t.g().GameTotal13, 400);
    EXPECT_EQ(t.g().GameTotal24, 80);
    ScorePadRow expected;
    expected.HandNo = "1";
    expected.team13 = {.TricksWon = "4", .Bid = "300", .Meld = "280", .Points = "20", .SetBid = "", .SubTotal = "300",
        .GameTotal = "400"};
    expected.team24 = {.TricksWon = "13", .Bid = " ", .Meld = "100", .Points = "30", .SetBid = "", .SubTotal = "130",
        .GameTotal = "80"};
    EXPECT_EQ(row(t, 1), expected);
    EXPECT_EQ(t.p().frmScorePad.grdScorePad.cell(1, 1), " ");
    // The second partnership's fields stand in reverse order, from game total back to tricks won,
    // so the record mirrors itself around the middle. Blank and empty fields stay distinct: the
    // side that did not bid has " " as its bid, a side that was not set has "".
    EXPECT_EQ(ScorePadRecord(row(t, 1)),
              "\"1\",\"4\",\"300\",\"280\",\"20\",\"\",\"300\",\"400\",\"80\",\"130\",\"\",\"30\",\"100\",\" \",\"13\"\r\n");
}

// The bidding side is set when meld and points fall short of the bid, or when its points alone
// fall short of the minimum; it then loses the bid. Defenders who win no points score nothing for
// their meld.
TEST(ScoreHand, SetRulesForBiddersAndDefenders) {
    struct Case {
        const char* name;
        Hand hand;
        const char *set13, *sub13, *set24, *sub24;
    };
    // Takes the hand by value, so each case changes a copy of its own.
    auto with = [](Hand h, auto change) {
        change(h);
        return h;
    };
    // One point short: 280 meld + 11 + 8 points = 299 against 300, so -300. Meld over the bid: 300
    // meld covers 250, but 9 + 10 = 19 points miss the minimum of 20, so -250; with 10 + 10 the
    // side keeps 320. Two points are enough for the defenders to keep 150 meld, giving 152. With a
    // minimum of 25, the 20 points that make the bid exactly still set it.
    const Case cases[] = {
        {"requirement met exactly", madeBid(), "", "300", "", "130"},
        {"one point short", with(madeBid(), [](Hand& h) { h.points = {0, 11, 11, 8, 20}; }), "Yes", "-300", "", "131"},
        {"meld over the bid still needs the minimum",
         with(madeBid(), [](Hand& h) { h.bidder = 2, h.bid = 250, h.meld = {0, 50, 200, 0, 100}, h.points = {0, 31, 9, 0, 10}; }),
         "", "81", "Yes", "-250"},
        {"meld over the bid with the minimum",
         with(madeBid(), [](Hand& h) { h.bidder = 4, h.bid = 250, h.meld = {0, 50, 200, 0, 100}, h.points = {0, 30, 10, 0, 10}; }),
         "", "80", "", "320"},
        {"defenders without a point lose their meld",
         with(madeBid(), [](Hand& h) { h.bid = 200, h.meld = {0, 180, 150, 0, 0}, h.points = {0, 30, 0, 20, 0}; }),
         "", "230", "Yes", "0"},
        {"defenders with only the last trick keep their meld",
         with(madeBid(), [](Hand& h) { h.bid = 200, h.meld = {0, 180, 150, 0, 0}, h.points = {0, 30, 2, 18, 0}; }),
         "", "228", "", "152"},
        {"a higher minimum", with(madeBid(), [](Hand& h) { h.minimum = 25; }), "Yes", "-300", "", "130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::TestProgram t;
        playHand(t, c.hand);
        ScoreHand(t.p());
        const ScorePadRow r = row(t, 1);
        EXPECT_EQ(r.team13.SetBid, c.set13);
        EXPECT_EQ(r.team13.SubTotal, c.sub13);
        EXPECT_EQ(r.team24.SetBid, c.set24);
        EXPECT_EQ(r.team24.SubTotal, c.sub24);
        // Both totals start at zero in a new program, so after one hand the game total equals the
        // subtotal.
        EXPECT_EQ(r.team13.GameTotal, c.sub13);
        EXPECT_EQ(t.g().GameTotal24, std::stoi(c.sub24));
        // Odd player numbers belong to the 1 and 3 partnership; only the bidder's side shows a
        // bid.
        const bool bid13 = c.hand.bidder % 2 == 1;
        EXPECT_EQ(r.team13.Bid, bid13 ? std::to_string(c.hand.bid) : " ");
        EXPECT_EQ(r.team24.Bid, bid13 ? " " : std::to_string(c.hand.bid));
    }
}

// The pad keeps 20 rows through the tenth hand, then gains one per hand: 21 after the eleventh, 22
// after the twelfth.
TEST(ScoreHand, FromTheEleventhHandTheGridGrowsByARow) {
    fake::TestProgram t;
    for (int n = 1; n <= 12; ++n) {
        playHand(t, madeBid());
        ScoreHand(t.p());
        EXPECT_EQ(t.p().frmScorePad.grdScorePad.rows(), n <= 10 ? 20 : 10 + n) << n;
    }
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(row(t, n).HandNo, std::to_string(n));
        EXPECT_EQ(row(t, n).team13.GameTotal, std::to_string(300 * n));
    }
    // Rows not yet scored, the added ones among them, must hold a blank in each column.
    for (int n = 13; n <= 21; ++n)
        for (int c = 0; c < ui::kScorePadColumns; ++c) EXPECT_EQ(t.p().frmScorePad.grdScorePad.cell(n, c), " ");
}

namespace {

struct Ending {
    const char* name;
    i32 before13, before24;  // the hand adds 300 and 130
    // Replies handed to the message boxes in turn; empty where no question is expected.
    std::deque<int16_t> answers;
    HandEnd result;
    std::vector<std::string> boxes;
};

// The two wins ask different questions, so the same answer means different things: Yes saves the
// pad after a win by 1 and 3, but starts another game after a win by 2 and 4.
const std::string kWon13 = "Players 1 and 3 Win! \r\nDo you want to save\r\nthe Score Pad?";
const std::string kWon24 = "Players 2 and 4 Win!\r\nPlay another game?";
const std::string kTie = "Game is a tie. Click on Next Hand\r\nto finish.";

}  // namespace

TEST(FinishHand, RegularGameGoesOnOrEnds) {
    // The game total is 500 and counts as reached when met exactly: 200 + 300 = 500 ends the game.
    // When both sides pass it the higher wins, 600 against 630; 330 + 300 and 500 + 130 are both
    // 630, a tie.
    const Ending cases[] = {
        {"below the game total", 100, 100, {}, HandEnd::GameGoesOn, {}},
        {"13 win and save", 250, 0, {platform::AnswerYes}, HandEnd::GameOverSave, {kWon13}},
        {"13 win without saving", 250, 0, {platform::AnswerNo}, HandEnd::GameOver, {kWon13}},
        {"24 win, another game", 0, 400, {platform::AnswerYes}, HandEnd::GameOver, {kWon24}},
        {"24 win, no other game", 0, 400, {platform::AnswerNo}, HandEnd::GameOverStay, {kWon24}},
        {"both over, the higher wins", 300, 500, {platform::AnswerNo}, HandEnd::GameOverStay, {kWon24}},
        {"both over, equal", 330, 500, {}, HandEnd::TieGoesOn, {kTie}},
        {"exactly the game total", 200, 0, {platform::AnswerYes}, HandEnd::GameOverSave, {kWon13}},
    };
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.name);
        fake::TestProgram t;
        GameState& g = t.g();
        g.RegularGame = True;
        g.GameOverPoints = 500;
        g.GameTotal13 = c.before13;
        g.GameTotal24 = c.before24;
        g.Dealer = 3;
        g.SavedDealer = 1;
        t.dialogs.answers = c.answers;
        // The open sound, the busy flag, the disabled play screen and the odd interval are set up
        // front so that the checks after FinishHand prove it put each of them right.
        t.wave.open("voice.wav");
        t.events.busy = true;
        t.p().frmPlayScreen.enabled = false;
        t.p().frmBidScreen.Timer2.interval = 1500;
        // Set from inside the wait, because the short interval and the disabled screen can be seen
        // only then; both are restored by the time FinishHand returns.
        bool pausedStill = false;
        t.events.duringWait = [&](const ui::Timer& timer) {
            pausedStill = &timer == &t.p().frmBidScreen.Timer2 && timer.interval == 500 &&
                          !t.p().frmPlayScreen.enabled;
        };
        playHand(t, madeBid());
        EXPECT_EQ(FinishHand(t.p()), c.result);
        EXPECT_EQ(t.dialogs.texts(), c.boxes);
        const bool goesOn = c.result == HandEnd::GameGoesOn;
        EXPECT_EQ(pausedStill, goesOn);
        EXPECT_EQ(t.events.waitIntervals.size(), goesOn ? 1u : 0u);
        const bool playsOn = goesOn || c.result == HandEnd::TieGoesOn;
        // The dealer is saved when another hand follows, a tie included; a finished game leaves
        // the earlier one. A tie goes on without the pause.
        EXPECT_EQ(g.SavedDealer, playsOn ? 3 : 1);
        EXPECT_EQ(t.p().frmBidScreen.Timer2.interval, 1500);
        EXPECT_TRUE(t.p().frmPlayScreen.enabled);
        EXPECT_FALSE(t.wave.isOpen());
        EXPECT_FALSE(t.events.busy);
        EXPECT_TRUE(t.p().frmScorePad.visible);
        EXPECT_EQ(g.HandNumber, 1);
        EXPECT_EQ(t.p().frmPlayScreen.statusBar.panels[3], "Players 1 & 3:  " + std::to_string(c.before13 + 300));
    }
}

// Totals of 900 against a game total of 100 would end a regular game; here FinishHand must show no
// box and leave the ending to FinishTournamentHand, which compares the hands played with the
// number set.
TEST(FinishHand, TournamentHandsDeclareNoWinner) {
    for (const auto& [hands, complete] : {std::pair{3, false}, std::pair{1, true}}) {
        SCOPED_TRACE(hands);
        fake::TestProgram t;
        GameState& g = t.g();
        g.TournamentGame = True;
        g.RegularGame = False;
        g.TournamentHands = hands;
        g.TournamentPlayerFile = "Ann.3";
        g.GameOverPoints = 100;
        g.GameTotal13 = 900;  // far past any game total
        g.GameTotal24 = 900;
        playHand(t, madeBid());
        EXPECT_EQ(FinishHand(t.p()), HandEnd::TournamentSave);
        EXPECT_TRUE(t.dialogs.boxes.empty());
        EXPECT_TRUE(t.p().frmScorePad.visible);
        EXPECT_EQ(t.p().frmPlayScreen.statusBar.panels[4], "Completed:  1");
        EXPECT_EQ(FinishTournamentHand(t.p()), complete);
        EXPECT_EQ(t.dialogs.texts(), complete ? std::vector<std::string>{"Your Tournament Game is Complete."}
                                              : std::vector<std::string>{});
        // Counts the waits of both calls: one pause of 500 before a next hand, none once the
        // tournament is complete.
        EXPECT_EQ(t.events.waitIntervals, complete ? std::vector<int>{} : std::vector<int>{500});
    }
}

namespace {

// A printed line as the page shows it: each text from its 1-based column.
std::string render(const std::vector<std::pair<int, std::string>>& items) {
    std::string s;
    for (const auto& [column, text] : items) {
        // Pads with blanks up to the column, since replace throws when its position lies past the
        // end. A text at column 11 of an empty line gets ten blanks before it.
        if (s.size() < size_t(column - 1)) s.resize(size_t(column - 1), ' ');
        // A text that reaches into an earlier one overwrites it, as overlapping columns would.
        s.replace(size_t(column - 1), text.size(), text);
    }
    return s;
}

std::vector<std::string> printed(const fake::TestProgram& t) {
    std::vector<std::string> out;
    for (const auto& l : t.printer.lines) out.push_back(render(l));
    return out;
}

}  // namespace

TEST(ScoreSheet, PrintsEveryHandForBothPartnerships) {
    fake::TestProgram t;
    for (int n = 1; n <= 12; ++n) {
        Hand h = madeBid();
        if (n == 1) h.bid = 350, h.points = {0, 5, 20, 5, 20};  // set: -350
        playHand(t, h);
        ScoreHand(t.p());
    }
    ASSERT_EQ(t.p().frmScorePad.grdScorePad.rows(), 22);
    PrintScoreSheet(t.p());
    EXPECT_EQ(t.printer.documents, 1);
    const std::vector<std::string> lines = printed(t);
    // 13 lines of title and first heading, 12 hands, 5 lines between the tables, 12 hands again.
    ASSERT_EQ(lines.size(), 42u);
    const std::string heading = "          Hand   Tricks   Bid     Meld   Points   Set     Sub    Total";
    const std::vector<std::string> top = {
        "                              Pinochle Score Sheet", "", "", "",
        "          Name _____________________", "", "          Date __________", "", "", "",
        "                                 Players 1 and 3", "", heading,
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), top);
    // 280 + 5 + 5 = 290 misses the bid of 350. The totals go on from there: -350 + 300 = -50, and
    // -350 + 11 × 300 = 2950 after hand 12.
    EXPECT_EQ(lines[13], "            1       7     350     280      10     Yes    -350    -350");
    EXPECT_EQ(lines[14], "            2       7     300     280      20             300     -50");
    EXPECT_EQ(lines[24], "           12       7     300     280      20             300    2950");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 25, lines.begin() + 30),
              (std::vector<std::string>{"", "", "                                 Players 2 and 4", "", heading}));
    EXPECT_EQ(lines[30], "            1      13             100      40             140     140");
    // 140 from the first hand and 11 × 130 from the others make 1570.
    EXPECT_EQ(lines[41], "           12      13             100      30             130    1570");
}

// An empty pad brings one message. A cancelled printer dialog and a print job that fails to begin
// print nothing and add no message, and the scored row stays on the pad.
TEST(ScoreSheet, NothingToPrintOrCancelled) {
    fake::TestProgram t;
    PrintScoreSheet(t.p());
    ASSERT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(t.dialogs.boxes[0].text, "There is no Data to Print!");
    EXPECT_EQ(t.dialogs.boxes[0].title, "Corvella");
    EXPECT_EQ(t.dialogs.boxes[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(t.printer.documents, 0);

    playHand(t, madeBid());
    ScoreHand(t.p());
    t.dialogs.printerAnswers = {false};
    PrintScoreSheet(t.p());
    t.printer.failBegin = true;
    PrintScoreSheet(t.p());
    EXPECT_EQ(t.printer.documents, 0);
    EXPECT_TRUE(t.printer.lines.empty());
    EXPECT_EQ(t.dialogs.boxes.size(), 1u);
    EXPECT_EQ(row(t, 1).HandNo, "1");
}

TEST(ScoreSheet, PrintMenuPrints) {
    fake::TestProgram t;
    playHand(t, madeBid());
    ScoreHand(t.p());
    // Goes through the menu's own handler, so a menu item wired to nothing would fail here.
    RunHandler(t.p(), t.p().frmScorePad.findMenu("mnuPrint")->onClick);
    EXPECT_EQ(t.printer.documents, 1);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "meld/meld.h"
#include "meld/meld_screen.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"

using namespace corvella;

namespace {

KindTable countsOf(const std::string& cards) { return KindCountsOf(cards); }

// A kind is named through one of its four card numbers, so kind 1 is looked up as card 4.
std::string kindName(int kind) { return CardName(4 * kind); }

// A placed meld card: its kind and its place in card steps from the player's origin.
struct Placed {
    std::string card;
    int col, row;
    // Needed to compare whole vectors of placed cards in one expectation.
    bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print a card as "KH@0,2", column before row.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << p.card << "@" << p.col << "," << p.row;
}

// Origin of a player's meld and the distance between neighbouring columns and rows, all in pixels.
struct Geometry {
    int x0, y0, dx, dy;
};

// Entry 0 of each table is filler, since players count from 1. Any mode other than 1024x768 gets
// the small layout.
Geometry geometry(const std::string& mode, int player) {
    static const int big[5][2] = {{}, {264, 365}, {33, 255}, {264, 48}, {497, 255}};
    static const int small[5][2] = {{}, {206, 273}, {26, 202}, {206, 35}, {388, 202}};
    const bool b = mode == "1024x768";
    const auto& o = b ? big[player] : small[player];
    return {o[0], o[1], b ? 25 : 20, b ? 33 : 26};
}

// The player's visible meld cards in image order, as card steps from his origin.
std::vector<Placed> placedCards(Program& p, int player) {
    const Geometry geo = geometry(p.g.ScreenMode.text(), player);
    std::vector<Placed> out;
    for (int i = 20 * (player - 1) + 1; i <= 20 * player; ++i) {
        const ui::Image& img = p.frmMeldScreen.imgobject[i];
        if (!img.visible) continue;
        EXPECT_EQ(img.picture.kind, ui::Picture::CardFace) << i;
        EXPECT_EQ((img.rect.left - geo.x0) % geo.dx, 0) << i;
        EXPECT_EQ((img.rect.top - geo.y0) % geo.dy, 0) << i;
        out.push_back({kindName(img.picture.cardKind), (img.rect.left - geo.x0) / geo.dx,
                       (img.rect.top - geo.y0) / geo.dy});
    }
    return out;
}

// Trump and current player must be set before the call, because EvaluateMeld takes them from the
// game state and not as arguments. Nothing is cleared here, so a caller that reuses a program has
// to clear the last meld itself.
i16 showMeldOf(Program& p, int player, int trumpBase, const std::string& hand) {
    p.g.TrumpBase = i16(trumpBase);
    p.g.CurrentPlayer = i16(player);
    i16 meld = 0;
    EvaluateMeld(p, meld, countsOf(hand), True);
    return meld;
}

struct LayoutCase {
    const char* name;
    int trumpBase;
    const char* hand;
    // Expected cards in image order, which is also the order in which the groups are laid: runs,
    // marriages, sets around, pinochles.
    std::vector<Placed> cards;
};

// A card already laid for one group is not laid again for a later one: a Queen of Spades in a
// marriage leaves just the Jack of Diamonds for the pinochle. Columns hold rows 0 to 5. Seven
// marriages therefore fill columns 0 and 1 with six pairs and put the seventh at columns 3 and 4,
// with a gap between, while the fourth pinochle moves one column right. Of two sets of Aces beside
// a run, the second column has three cards, as the run already shows one Ace of Clubs.
const LayoutCase kLayoutCases[] = {
    {"NoMeldNoCards", ClubsBase, "TC TH TS AD KH JS", {}},
    {"RunAceIsNotRepeatedInTheAcesColumn",
     ClubsBase,
     "AC TC KC QC JC AH AS AD",
     {{"AC", 0, 0}, {"TC", 0, 1}, {"KC", 0, 2}, {"QC", 0, 3}, {"JC", 0, 4}, {"AH", 1, 0}, {"AS", 1, 1}, {"AD", 1, 2}}},
    {"RoyalThenCommonThenSetsTwoStepsRight",
     HeartsBase,
     "KH QH KH QH KC QC AC AH AS AD",
     {{"KH", 0, 0}, {"QH", 1, 0}, {"KH", 0, 1}, {"QH", 1, 1}, {"KC", 0, 2}, {"QC", 1, 2},
      {"AC", 2, 0}, {"AH", 2, 1}, {"AS", 2, 2}, {"AD", 2, 3}}},
    {"CommonMarriagesWrapAfterTheSixthRow",
     ClubsBase,
     "KH QH KH QH KH QH KS QS KS QS KD QD KD QD JD",
     {{"KH", 0, 0}, {"QH", 1, 0}, {"KH", 0, 1}, {"QH", 1, 1}, {"KH", 0, 2}, {"QH", 1, 2},
      {"KS", 0, 3}, {"QS", 1, 3}, {"KS", 0, 4}, {"QS", 1, 4}, {"KD", 0, 5}, {"QD", 1, 5},
      {"KD", 3, 0}, {"QD", 4, 0}, {"JD", 5, 0}}},
    {"MarriageCardsAreNotShownAgainInSetsOrPinochle",
     DiamondsBase,
     "KC QC KH QH KS QS KD QD JD",
     {{"KD", 0, 0}, {"QD", 1, 0}, {"KC", 0, 1}, {"QC", 1, 1}, {"KH", 0, 2}, {"QH", 1, 2},
      {"KS", 0, 3}, {"QS", 1, 3}, {"JD", 2, 0}}},
    {"TwoSetsAroundMakeTwoColumns",
     ClubsBase,
     "AC TC KC QC JC AC AH AH AS AS AD AD",
     {{"AC", 0, 0}, {"TC", 0, 1}, {"KC", 0, 2}, {"QC", 0, 3}, {"JC", 0, 4},
      {"AC", 1, 0}, {"AH", 1, 1}, {"AS", 1, 2}, {"AD", 1, 3}, {"AH", 2, 0}, {"AS", 2, 1}, {"AD", 2, 2}}},
    {"KingsAndJacksAroundMakeTheirColumns",
     ClubsBase,
     "AC AH AS AD KC KH KS KD JC JH JS JD",
     {{"AC", 0, 0}, {"AH", 0, 1}, {"AS", 0, 2}, {"AD", 0, 3}, {"KC", 1, 0}, {"KH", 1, 1}, {"KS", 1, 2}, {"KD", 1, 3},
      {"JC", 2, 0}, {"JH", 2, 1}, {"JS", 2, 2}, {"JD", 2, 3}}},
    // Two Queens of Spades are shown around, so the last two pinochles are a Jack each: the
    // column wraps only where a pinochle ends in the sixth row, not one row before.
    {"PinochlesOfOneCardFillTheColumnToTheSixthRow",
     ClubsBase,
     "QC QC QH QH QS QS QS QS QD QD JD JD JD JD",
     {{"QC", 0, 0}, {"QH", 0, 1}, {"QS", 0, 2}, {"QD", 0, 3}, {"QC", 1, 0}, {"QH", 1, 1}, {"QS", 1, 2}, {"QD", 1, 3},
      {"JD", 2, 0}, {"QS", 2, 1}, {"JD", 2, 2}, {"QS", 2, 3}, {"JD", 2, 4}, {"JD", 2, 5}}},
    {"FourPinochlesWrapAfterTheThird",
     ClubsBase,
     "QS QS QS QS JD JD JD JD",
     {{"JD", 0, 0}, {"QS", 0, 1}, {"JD", 0, 2}, {"QS", 0, 3}, {"JD", 0, 4}, {"QS", 0, 5},
      {"JD", 1, 0}, {"QS", 1, 1}}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class MeldCardLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, std::string>> {};

TEST_P(MeldCardLayout, PlacesCardsInColumnsAndRows) {
    const auto& [c, mode] = GetParam();
    for (int player = 1; player <= 4; ++player) {
        // A new program for each player keeps the previous player's images out of the check on the
        // others below.
        fake::TestProgram t(mode);
        showMeldOf(t.p(), player, c.trumpBase, c.hand);
        EXPECT_EQ(placedCards(t.p(), player), c.cards) << "player " << player;
        // Catches cards written into another player's block of images.
        for (int other = 1; other <= 4; ++other)
            if (other != player) {
                EXPECT_TRUE(placedCards(t.p(), other).empty()) << player << " " << other;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Meld, MeldCardLayout,
                         ::testing::Combine(::testing::ValuesIn(kLayoutCases),
                                            ::testing::Values(std::string("1024x768"), std::string("800x600"))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == "800x600" ? "_800" : "_1024");
                         });

}  // namespace

// Absolute pixels of the first card, so the origins themselves are pinned down.
TEST(MeldScreen, EachPlayersCardsStartAtHisOrigin) {
    struct Case { const char* mode; int player, x, y; };
    const Case cases[] = {{"1024x768", 1, 264, 365}, {"1024x768", 2, 33, 255}, {"1024x768", 3, 264, 48},
                          {"1024x768", 4, 497, 255}, {"800x600", 1, 206, 273},  {"800x600", 2, 26, 202},
                          {"800x600", 3, 206, 35},   {"800x600", 4, 388, 202}};
    for (const Case& c : cases) {
        fake::TestProgram t(c.mode);
        showMeldOf(t.p(), c.player, ClubsBase, "AC TC KC QC JC");
        // The five cards of the run take the first five images of the block, 41 to 45 for Player
        // 3. The first is the Ace and the last the Jack, four row steps lower: 132 pixels on the
        // large screen and 104 on the small one.
        const ui::Image& first = t.p().frmMeldScreen.imgobject[20 * (c.player - 1) + 1];
        const ui::Image& last = t.p().frmMeldScreen.imgobject[20 * (c.player - 1) + 5];
        EXPECT_EQ(first.rect.left, c.x) << c.mode << " " << c.player;
        EXPECT_EQ(first.rect.top, c.y) << c.mode << " " << c.player;
        EXPECT_EQ(first.picture, ui::Picture::face(1));
        EXPECT_EQ(last.rect.top - first.rect.top, std::string(c.mode) == "800x600" ? 4 * 26 : 4 * 33);
        EXPECT_GT(last.z, first.z);  // each card lies on the one above it
        // The cards keep their size in both modes; only the steps shrink. At 96 pixels high they
        // overlap, leaving a strip of 33 or 26 pixels of each covered card in view.
        EXPECT_EQ(first.rect.width, 71);
        EXPECT_EQ(first.rect.height, 96);
    }
}

TEST(MeldScreen, NeverPlacesMoreThanTwentyCardsForAPlayer) {
    fake::TestProgram t;
    KindTable everything{};
    // Four copies of all kinds is the whole pack, far more meld than the 20 images of one player
    // can take.
    for (i16& copies : everything) copies = 4;  // more than any hand can hold
    t.g().TrumpBase = ClubsBase;
    t.g().CurrentPlayer = 2;
    i16 meld = 0;
    EvaluateMeld(t.p(), meld, everything, True);
    EXPECT_EQ(placedCards(t.p(), 2).size(), 20u);
    // Player 3's images follow directly on Player 2's, so a card too many would turn up there.
    for (int pl : {1, 3, 4}) EXPECT_TRUE(placedCards(t.p(), pl).empty()) << pl;
}

TEST(MeldScreen, FillsTheTeamGridColumnAndLeavesZerosBlank) {
    fake::TestProgram t;
    ui::FrmMeldScreen& f = t.p().frmMeldScreen;
    // Run, royal marriage, Hearts marriage, Aces around, one pinochle.
    const char* hand = "AC TC KC QC JC KC QC KH QH AH AS AD QS JD";
    struct Where { int player; ui::Grid* grid; int col; };
    // Grid2 belongs to Players 1 and 3 and Grid1 to Players 2 and 4, the lower number in column 1.
    for (const Where& w : {Where{1, &f.Grid2, 1}, Where{2, &f.Grid1, 1}, Where{3, &f.Grid2, 2}, Where{4, &f.Grid1, 2}}) {
        // All four players share one program here, so without this the last player's column would
        // still be filled when the other cells are checked for blanks.
        ClearMeldGrids(t.p());
        // 15 for the run, 4 and 2 for the marriages, 10 for the Aces and 4 for the pinochle.
        EXPECT_EQ(showMeldOf(t.p(), w.player, ClubsBase, hand), 35);
        // Rows 0 to 7 are the eight components, row 8 is an empty spacer and row 9 the total.
        const std::vector<std::string> expected = {"15", "4", "2", "10", "", "", "", "4", "", "35"};
        for (int r = 0; r <= 9; ++r) {
            EXPECT_EQ(w.grid->cell(r, w.col), expected[size_t(r)]) << w.player << " row " << r;
            // Columns are 1 and 2, so 3 - col is the partner's.
            EXPECT_EQ(w.grid->cell(r, 3 - w.col), "") << w.player << " row " << r;
        }
        ui::Grid& otherGrid = w.grid == &f.Grid1 ? f.Grid2 : f.Grid1;
        for (int r = 0; r <= 9; ++r)
            for (int c = 1; c <= 2; ++c) EXPECT_EQ(otherGrid.cell(r, c), "") << w.player;
    }
}

namespace {

// Bid 250 by Player 3 in Hearts: Players 1 and 3 meld 60 and 45, Player 2 none.
void dealTheExampleHand(fake::TestProgram& t) {
    GameState& g = t.g();
    g.TrumpBase = HeartsBase;
    g.HighBidder = 3;
    g.PlayerBid[Player3] = 250;
    g.SetBidMinimum = 20;
    g.KindCounts[Player1] = countsOf("QC QC QH QH QS QS QD QD TC");                    // Queens twice around: 60
    g.KindCounts[Player2] = countsOf("TC TS TD AH");                                   // nothing
    g.KindCounts[Player3] = countsOf("AH AH AH TH TH TH KH KH KH QH QH QH JH JH JH");   // three runs: 45
    g.KindCounts[Player4] = countsOf("AC AC AH AH AS AS AD AD");                       // Aces twice around: 100
}

}  // namespace

TEST(MeldScreen, ShowMeldCountsShowsAndStatesTheBiddingTeamsNeed) {
    fake::TestProgram t;
    dealTheExampleHand(t);
    ui::FrmMeldScreen& f = t.p().frmMeldScreen;
    // The sound capability is set before ShowMeld so that its spoken prompt reaches the fake wave
    // player and can be checked at the end.
    t.g().SoundCapability = WaveCapability::Bit8;
    // The bid screen starts visible, otherwise finding it hidden afterwards would prove nothing.
    t.p().frmBidScreen.show();
    ShowMeld(t.p());

    // Each player's total is kept in the game state as well as in the grids.
    EXPECT_EQ(t.g().PlayerMeld, (PerPlayer<i16>{{60, 0, 45, 100}}));
    EXPECT_EQ(f.Grid2.cell(5, 1), "60");
    EXPECT_EQ(f.Grid2.cell(9, 1), "60");
    EXPECT_EQ(f.Grid2.cell(0, 2), "45");
    EXPECT_EQ(f.Grid2.cell(9, 2), "45");
    EXPECT_EQ(f.Grid1.cell(3, 2), "100");
    for (int r = 0; r <= 9; ++r) EXPECT_EQ(f.Grid1.cell(r, 1), "") << r;  // Player 2: blank column
    EXPECT_TRUE(placedCards(t.p(), 2).empty());
    // Only scoring cards appear: Player 1's eight Queens without his Ten of Clubs.
    EXPECT_EQ(placedCards(t.p(), 1).size(), 8u);
    EXPECT_EQ(placedCards(t.p(), 3).size(), 15u);
    EXPECT_EQ(placedCards(t.p(), 4).size(), 8u);

    EXPECT_TRUE(f.SSPanel2.visible);
    // The spacing inside the sentence is part of the expected text: a number has a blank in the
    // place of its sign, next to the blank of the wording.
    EXPECT_EQ(f.SSPanel2.caption,
              "With a Bid of 250, Players 1 and 3 declare Hearts as Trump.  The Team Meld of  105 Points, requires  "
              "145 Play Points to Save Meld.");
    EXPECT_TRUE(f.visible);
    EXPECT_TRUE(f.enabled);
    EXPECT_FALSE(t.p().frmBidScreen.visible);
    EXPECT_FALSE(t.events.busy);
    // ShowMeld leaves the current player at 4, so a caller cannot count on the earlier value.
    EXPECT_EQ(t.g().CurrentPlayer, 4);
    ASSERT_EQ(t.wave.played().size(), 1u);  // "Click Play Screen"
    // Compares from the first colon on, which leaves out the file name and checks just the range
    // played.
    EXPECT_EQ(t.wave.played()[0].substr(t.wave.played()[0].find(':')), ":87078-108996");
}

// The test does no clearing between the two calls, so ShowMeld itself has to remove the cards,
// cells and totals of the hand before.
TEST(MeldScreen, NextHandClearsLastHandsCardsAndCells) {
    fake::TestProgram t;
    dealTheExampleHand(t);
    ui::FrmMeldScreen& f = t.p().frmMeldScreen;
    ShowMeld(t.p());
    ASSERT_EQ(f.Grid2.cell(0, 2), "45");

    // Player 3 now holds only a Hearts marriage; Player 4 nothing.
    t.g().KindCounts[Player3] = countsOf("KC QC");
    // Player 4 goes from 100 points and eight Aces to nothing, which tests a player whose whole
    // column and card block must empty.
    t.g().KindCounts[Player4] = countsOf("TD");
    ShowMeld(t.p());
    EXPECT_EQ(f.Grid2.cell(0, 2), "");   // no runs this time: blank, not last hand's 45
    EXPECT_EQ(f.Grid2.cell(2, 2), "2");
    EXPECT_EQ(f.Grid2.cell(9, 2), "2");
    for (int r = 0; r <= 9; ++r) EXPECT_EQ(f.Grid1.cell(r, 2), "") << r;
    EXPECT_EQ(placedCards(t.p(), 3), (std::vector<Placed>{{"KC", 0, 0}, {"QC", 1, 0}}));
    EXPECT_TRUE(placedCards(t.p(), 4).empty());
    // Hidden images must also have lost their picture, not merely their visibility.
    for (int i = 1; i <= 80; ++i)
        if (!f.imgobject[i].visible) {
            EXPECT_EQ(f.imgobject[i].picture, ui::Picture{}) << i;
        }
    EXPECT_EQ(t.g().PlayerMeld[Player4], 0);
}

// The need is the bid less the team's meld, but not less than the set minimum. With a bid of 50
// and a minimum of 20, a meld of 31 leaves 19 and is raised to 20, while 29 leaves 21, which
// stands. The minimum may itself be negative: 50 - 90 = -40 is raised to -10.
TEST(MeldScreen, TeamMeldSentence) {
    struct Case {
        int bidder, bid, trumpBase, setBidMinimum;
        // The team's meld is read back from these texts, and a blank cell counts as 0.
        const char *cell1, *cell2;  // row 9 of the bidding team's grid
        const char* expected;
    };
    const Case cases[] = {
        {3, 250, HeartsBase, 20, "60", "45",
         "With a Bid of 250, Players 1 and 3 declare Hearts as Trump.  The Team Meld of  105 Points, requires  145 "
         "Play Points to Save Meld."},
        // Meld beyond the bid: the side still needs the minimum.
        {4, 50, ClubsBase, 20, "", "100",
         "With a Bid of 50, Players 2 and 4 declare Clubs as Trump.  The Team Meld of  100 Points, requires  20 Play "
         "Points to Save Meld."},
        {1, 60, DiamondsBase, 30, "", "",
         "With a Bid of 60, Players 1 and 3 declare Diamonds as Trump.  The Team Meld of  0 Points, requires  60 Play "
         "Points to Save Meld."},
        // One short of the minimum needs the minimum; one over it stays.
        {2, 50, HeartsBase, 20, "31", "",
         "With a Bid of 50, Players 2 and 4 declare Hearts as Trump.  The Team Meld of  31 Points, requires  20 Play "
         "Points to Save Meld."},
        {4, 50, HeartsBase, 20, "", "29",
         "With a Bid of 50, Players 2 and 4 declare Hearts as Trump.  The Team Meld of  29 Points, requires  21 Play "
         "Points to Save Meld."},
        // A negative number carries its sign where the blank would be.
        {2, 50, SpadesBase, -10, "90", "",
         "With a Bid of 50, Players 2 and 4 declare Spades as Trump.  The Team Meld of  90 Points, requires -10 Play "
         "Points to Save Meld."},
    };
    for (const Case& c : cases) {
        fake::TestProgram t;
        ui::FrmMeldScreen& f = t.p().frmMeldScreen;
        // Odd-numbered bidders belong to the team of Grid2, even-numbered ones to that of Grid1.
        ui::Grid& grid = c.bidder % 2 == 1 ? f.Grid2 : f.Grid1;
        ui::Grid& other = c.bidder % 2 == 1 ? f.Grid1 : f.Grid2;
        grid.cell(9, 1) = c.cell1;
        grid.cell(9, 2) = c.cell2;
        other.cell(9, 1) = other.cell(9, 2) = "500";  // the other side's meld plays no part
        t.g().HighBidder = i16(c.bidder);
        t.g().PlayerBid[Player(c.bidder)] = i16(c.bid);
        t.g().TrumpBase = i16(c.trumpBase);
        t.g().SetBidMinimum = i16(c.setBidMinimum);
        // An old caption shows that the sentence is replaced and not added to.
        f.SSPanel2.caption = "old";
        TeamMeldSummary(t.p());
        EXPECT_EQ(f.SSPanel2.caption, c.expected);
        EXPECT_TRUE(f.SSPanel2.visible);
    }
}

TEST(MeldScreen, MeldScreenMenuLeavesTheBidScreenOnlyWhenEnabled) {
    fake::TestProgram t;
    dealTheExampleHand(t);
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    b.show();
    // Filling the table and captions with a visible mark lets the test tell cells that were
    // cleared from those left alone.
    b.grdTable.fill(0, 0, 4, 9, "x");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&b.txtText1, &b.panelSummaryPlayer, &b.panelSummaryBid,
                                                             &b.panelSummarySuit, &b.SSPanel3, &b.panelP2Bid,
                                                             &b.panelP3Bid, &b.panelP4Bid})
        c->caption = "x";
    // A wave file left open from the bidding must be closed on the way to the meld screen, so one
    // is opened first.
    ASSERT_TRUE(t.wave.open("numbers.wav"));

    b.mnuMeldScreen().enabled = false;
    // The handler is called directly, so it has to check the enabled flag itself; nothing may
    // change while the flag is off.
    b.mnuMeldScreen().onClick();
    EXPECT_FALSE(t.p().frmMeldScreen.visible);
    EXPECT_EQ(b.grdTable.cell(1, 1), "x");

    b.mnuMeldScreen().enabled = true;
    b.mnuMeldScreen().onClick();
    EXPECT_FALSE(t.wave.isOpen());
    // Row 0 and column 0 are headings and keep their text. The other cells become a single space,
    // not an empty string.
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 9; ++c) EXPECT_EQ(b.grdTable.cell(r, c), r == 0 || c == 0 ? "x" : " ") << r << "," << c;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&b.txtText1, &b.panelSummaryPlayer, &b.panelSummaryBid,
                                                             &b.panelSummarySuit, &b.SSPanel3, &b.panelP2Bid,
                                                             &b.panelP3Bid, &b.panelP4Bid})
        EXPECT_EQ(c->caption, " ") << c->name;
    EXPECT_TRUE(t.p().frmMeldScreen.visible);
    EXPECT_FALSE(b.visible);
    // The menu does more than switch screens: it runs the meld count too, giving Player 3 the 45
    // for his three runs.
    EXPECT_EQ(t.g().PlayerMeld[Player3], 45);
}

namespace {

// Touching the right or bottom edge still counts as inside. The rectangle must be relative to the
// area whose width and height are given.
bool inside(const ui::Rect& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

}  // namespace

TEST(MeldScreen, LayoutOfBothScreenModes) {
    struct Case {
        const char* mode;
        ui::Rect p1, p2, p3, p4, summaryFrame, grid24Panel, grid13Panel, grid, summary;
        std::vector<int> colWidth;
        int rowHeight;
        double labelPoints;
        const char* runsLabel;
    };
    const Case cases[] = {
        {.mode = "1024x768", .p1 = {264, 329, 139, 36}, .p2 = {31, 218, 139, 36}, .p3 = {264, 13, 139, 36},
         .p4 = {497, 218, 139, 36}, .summaryFrame = {32, 8, 205, 193}, .grid24Panel = {732, 8, 260, 280},
         .grid13Panel = {732, 318, 260, 280}, .grid = {13, 42, 237, 223}, .summary = {10, 38, 179, 147},
         .colWidth = {167, 33, 33}, .rowHeight = 21, .labelPoints = 16, .runsLabel = " Runs"},
        {.mode = "800x600", .p1 = {206, 242, 86, 22}, .p2 = {24, 170, 86, 22}, .p3 = {206, 5, 86, 22},
         .p4 = {388, 170, 86, 22}, .summaryFrame = {25, 6, 160, 160}, .grid24Panel = {572, 5, 203, 221},
         .grid13Panel = {572, 230, 203, 221}, .grid = {10, 28, 185, 188}, .summary = {8, 30, 140, 119},
         .colWidth = {130, 26, 26}, .rowHeight = 18, .labelPoints = 14, .runsLabel = "Runs"},
    };
    // Compares position and size field by field.
    auto same = [](const ui::Rect& a, const ui::Rect& b) {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    };
    for (const Case& c : cases) {
        fake::TestProgram t(c.mode);
        ui::FrmMeldScreen& f = t.p().frmMeldScreen;
        // Has to be checked before ShowMeld, which makes this panel visible.
        EXPECT_FALSE(f.SSPanel2.visible);  // hidden until the meld is shown
        // A real meld is shown first so that the placed cards take part in the bounds check at the
        // end.
        dealTheExampleHand(t);
        ShowMeld(t.p());

        EXPECT_TRUE(same(f.lblPlayer1.rect, c.p1)) << c.mode;
        EXPECT_TRUE(same(f.lblPlayer2.rect, c.p2)) << c.mode;
        EXPECT_TRUE(same(f.lblPlayer3.rect, c.p3)) << c.mode;
        EXPECT_TRUE(same(f.lblPlayer4.rect, c.p4)) << c.mode;
        EXPECT_TRUE(same(f.SSPanel33.rect, c.summaryFrame)) << c.mode;
        EXPECT_TRUE(same(f.SSPanel3.rect, c.grid24Panel)) << c.mode;
        EXPECT_TRUE(same(f.SSPanel1.rect, c.grid13Panel)) << c.mode;
        EXPECT_TRUE(same(f.SSPanel2.rect, c.summary)) << c.mode;
        for (int pl = 1; pl <= 4; ++pl) {
            EXPECT_EQ(f.playerLabel(pl).caption, "Player " + std::to_string(pl));
            EXPECT_EQ(f.playerLabel(pl).font.points, c.labelPoints) << c.mode;
        }

        // The large screen indents its row labels by one space and the small one does not. The
        // first label decides this for all of them; the spacer row stays empty in both modes.
        const std::string b = c.runsLabel[0] == ' ' ? " " : "";
        const std::vector<std::string> labels = {b + "Runs",   b + "Royal Marriage", b + "Common Marriage",
                                                 b + "Aces",   b + "Kings",          b + "Queens",
                                                 b + "Jacks",  b + "Pinochles",      "",
                                                 b + "Total Meld"};
        for (ui::Grid* g : {&f.Grid1, &f.Grid2}) {
            EXPECT_TRUE(same(g->rect, c.grid)) << c.mode;
            EXPECT_EQ(g->colWidth, c.colWidth) << c.mode;
            EXPECT_EQ(g->rowHeight, c.rowHeight) << c.mode;
            EXPECT_EQ(g->rows(), 10);
            EXPECT_EQ(g->cols(), 3);
            EXPECT_EQ(g->fixedRows, 0);
            EXPECT_EQ(g->fixedCols, 1);
            EXPECT_EQ(g->colAlign, (std::vector<ui::Align>{ui::Align::Left, ui::Align::Center, ui::Align::Center}));
            for (int r = 0; r <= 9; ++r) EXPECT_EQ(g->cell(r, 0), labels[size_t(r)]) << c.mode << " " << r;
        }

        // Everything lies on the screen, and every child inside its panel.
        for (ui::Control* ctl : f.controls) {
            // Card images that this hand does not use are hidden, and their rectangles are not
            // checked.
            if (ctl->kind == ui::Control::Kind::Image && !ctl->visible) continue;
            // A child's position counts from its parent's corner, so it is held against the
            // parent's size; a control without a parent is held against the full screen.
            if (ctl->parent)
                EXPECT_TRUE(inside(ctl->rect, ctl->parent->rect.width, ctl->parent->rect.height)) << ctl->name;
            else
                EXPECT_TRUE(inside(ctl->rect, t.g().FullScreenWidth, t.g().FullScreenHeight)) << ctl->name;
        }
    }
}

// The chart's numbers are compared with AroundPoints, the function behind the sets and pinochles,
// so the printed help cannot drift from the scoring.
TEST(MeldChart, ShowsSingleDoubleTripleValuesAndTheMarriages) {
    fake::TestProgram t;
    ui::FrmMeldChart& chart = t.p().frmMeldChart;
    EXPECT_EQ(chart.caption, "Corvella - Meld Chart");
    EXPECT_EQ(chart.placement, ui::Form::Placement::CentreUpperQuarter);

    const ui::Grid& g = chart.grdChart;
    ASSERT_EQ(g.rows(), 7);
    ASSERT_EQ(g.cols(), 4);  // no column for four of a kind
    EXPECT_EQ(g.cells[0], (std::vector<std::string>{"", "Single", "Double", "Triple"}));
    EXPECT_EQ(g.cell(1, 0), "Runs in Trump\nAce, Ten, King, Queen, Jack ");
    EXPECT_EQ(g.cell(2, 0), "Ace in each Suit");
    EXPECT_EQ(g.cell(3, 0), "King in each Suit");
    EXPECT_EQ(g.cell(4, 0), "Queen in each Suit");
    EXPECT_EQ(g.cell(5, 0), "Jack in each Suit");
    EXPECT_EQ(g.cell(6, 0), "Pinochles\nJack of Diamonds and Queen of Spades");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(g.cell(1, n), std::to_string(15 * n));
        // Aces stand in row 2, below the heading and the runs, and each later component one row
        // lower, which puts Pinochles in row 6.
        for (int c = Aces; c <= Pinochles; ++c)
            EXPECT_EQ(g.cell(c - Aces + 2, n), std::to_string(AroundPoints(MeldComponent(c), n))) << c << " " << n;
    }

    const ui::Grid& m = chart.grdMarriages;
    EXPECT_EQ(m.cells[0], (std::vector<std::string>{"Royal Marriages\nKing and Queen of Trump not included in a Run", "4",
                                                    "points per marriage"}));
    EXPECT_EQ(m.cells[1], (std::vector<std::string>{"Common Marriages\nKing and Queen of non-Trump Suits", "2",
                                                    "points per marriage"}));

    // Adds up the columns and rows to make sure that no cell is cut off by the grid's own
    // rectangle. A row height of 0 means that the row uses the grid's common height.
    for (const ui::Grid* grid : {&g, &m}) {
        int w = 0, h = 0;
        for (int c = 0; c < grid->cols(); ++c) w += grid->colWidth[size_t(c)];
        for (int r = 0; r < grid->rows(); ++r)
            h += grid->rowHeights[size_t(r)] > 0 ? grid->rowHeights[size_t(r)] : grid->rowHeight;
        EXPECT_LE(w, grid->rect.width) << grid->name;
        EXPECT_LE(h, grid->rect.height) << grid->name;
        EXPECT_TRUE(inside(grid->rect, chart.rect.width, chart.rect.height)) << grid->name;
    }
    EXPECT_LE(chart.rect.width, 800);  // fits the small screen too
    EXPECT_LE(chart.rect.height, 537);
}

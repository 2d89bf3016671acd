/*
 * Checks the points and the cards to show that CountMeld derives from a table of card counts, then
 * the totals of its two callers-by-hand, EvaluateMeld and EvaluateMeldNoTrump. Hands are written
 * as card names, turned into counts per kind, and counted against a trump base; the result is
 * compared component by component and in total. Single hands come from a table run as
 * parameterized tests, while the plain tests cover whole ranges of set sizes and all four trumps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "meld/meld.h"
#include "ui/meld_screen.h"

using namespace corvella;

namespace {

KindTable countsOf(const std::string& cards) { return KindCountsOf(cards); }

// Points of the eight components, in their order.
using Points = std::array<int, 8>;

// The component enum starts at 1 with Runs, and so does the points array, so each component moves
// down one place: Runs lands in p[0] and Pinochles in p[7].
Points pointsOf(const MeldCount& m) {
    Points p{};
    for (int c = Runs; c <= Pinochles; ++c) p[size_t(c - 1)] = m.points[size_t(c)];
    return p;
}

struct CountCase {
    const char* name;
    const char* hand;
    int trumpBase;
    Points points;  // runs, royal, common, aces, kings, queens, jacks, pinochles
    int total;
};

// Marriages in trump are counted from what the runs leave over. In RoyalOnlyBeyondTheRuns one run
// takes a King and a Queen of the three Kings and two Queens, so one pair remains and scores 4.
// Sets need a card of each suit, and a pinochle needs both its cards, so two Queens of Spades with
// one Jack of Diamonds make one.
const CountCase kCountCases[] = {
    {"OneRunAlone", "AC TC KC QC JC", ClubsBase, {15, 0, 0, 0, 0, 0, 0, 0}, 15},
    {"RunAndRoyalMarriage", "AC TC KC QC JC KC QC", ClubsBase, {15, 4, 0, 0, 0, 0, 0, 0}, 19},
    {"RoyalOnlyBeyondTheRuns", "AC TC KC QC JC KC KC QC", ClubsBase, {15, 4, 0, 0, 0, 0, 0, 0}, 19},
    {"TwoRunsNoRoyal", "AC AC TC TC KC KC QC QC JC JC", ClubsBase, {30, 0, 0, 0, 0, 0, 0, 0}, 30},
    {"ThreeRuns", "AS AS AS TS TS TS KS KS KS QS QS QS JS JS JS", SpadesBase, {45, 0, 0, 0, 0, 0, 0, 0}, 45},
    {"FourRunsAreSixty", "AD AD AD AD TD TD TD TD KD KD KD KD QD QD QD QD JD JD JD JD", DiamondsBase,
     {60, 0, 0, 0, 0, 0, 0, 0}, 60},
    {"KingQueenEverySuitInHearts", "KC QC KH QH KS QS KD QD", HeartsBase, {0, 4, 6, 0, 8, 6, 0, 0}, 24},
    {"KingQueenEverySuitAndJackOfDiamonds", "KC QC KH QH KS QS KD QD JD", HeartsBase, {0, 4, 6, 0, 8, 6, 0, 4},
     28},
    {"TwoQueensOfSpadesOneJackOfDiamonds", "QS QS JD", ClubsBase, {0, 0, 0, 0, 0, 0, 0, 4}, 4},
    {"ThreePinochles", "QS QS QS JD JD JD", ClubsBase, {0, 0, 0, 0, 0, 0, 0, 45}, 45},
    {"FourPinochlesAreThreeHundred", "QS QS QS QS JD JD JD JD", ClubsBase, {0, 0, 0, 0, 0, 0, 0, 300}, 300},
    {"TrumpMarriageIsNotCommon", "KS QS KS QS", SpadesBase, {0, 8, 0, 0, 0, 0, 0, 0}, 8},
    {"PartialSetsScoreNothing", "AC AH AS TC TC KH QS", ClubsBase, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"NoCards", "", HeartsBase, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class MeldCountCases : public ::testing::TestWithParam<CountCase> {};

TEST_P(MeldCountCases, ComponentPointsAndTotal) {
    const CountCase& c = GetParam();
    const MeldCount m = CountMeld(countsOf(c.hand), c.trumpBase);
    EXPECT_EQ(pointsOf(m), c.points);
    EXPECT_EQ(m.total, c.total);
}

// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Meld, MeldCountCases, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// n of every Ace, King, Queen and Jack: every set value of the table, for n = 1..4.
TEST(MeldCount, SetsAroundAndPinochlesUseTheTableNotAFormula) {
    // Row 0 is filler so that n can be the index. Aces go 10, 100, 150, 200 and pinochles 4, 30,
    // 45, 300, so neither is a multiple of its single value; the marriages are, at 4 and 2 apiece
    // over one trump and three other suits.
    const Points expected[5] = {{},
                                {0, 4, 6, 10, 8, 6, 4, 4},
                                {0, 8, 12, 100, 80, 60, 40, 30},
                                {0, 12, 18, 150, 120, 90, 60, 45},
                                {0, 16, 24, 200, 160, 120, 80, 300}};
    for (int n = 1; n <= 4; ++n) {
        // Rank 2, the Ten, stays at zero, so no run forms and every King and Queen of Clubs is
        // free for a royal marriage.
        KindTable c{};
        for (Suit s : AllSuits)
            for (int rank : {1, 3, 4, 5}) c[s.kind(rank)] = i16(n);
        const MeldCount m = CountMeld(c, ClubsBase);
        EXPECT_EQ(pointsOf(m), expected[n]) << n;
    }
}

TEST(MeldCount, TrumpChangesOnlyRunsAndMarriages) {
    const KindTable hand = countsOf("AC TC KC QC JC KC QC AH KH QH AS KS QS QS AD KD QD JD JD JH");
    const MeldCount clubs = CountMeld(hand, ClubsBase);
    EXPECT_EQ(pointsOf(clubs), (Points{15, 4, 6, 10, 8, 6, 0, 30}));
    // With Clubs trump the run uses one pair, leaving one royal and three common marriages. With
    // another trump there is no run: one royal marriage stays, and both Club pairs join the two
    // remaining suits for four common ones, 8 points.
    const Points expectedFirstThree[4] = {{15, 4, 6}, {0, 4, 8}, {0, 4, 8}, {0, 4, 8}};
    for (int s = 0; s < 4; ++s) {
        // Suits lie 20 apart, so s * 20 gives each trump base in turn.
        const MeldCount m = CountMeld(hand, s * 20);
        for (int c = Runs; c <= CommonMarriages; ++c)
            EXPECT_EQ(m.points[size_t(c)], expectedFirstThree[s][size_t(c - 1)]) << s << " " << c;
        for (int c = Aces; c <= Pinochles; ++c) EXPECT_EQ(m.points[size_t(c)], clubs.points[size_t(c)]) << s;
    }
}

TEST(MeldCount, CardsToShowTakeTheLargestNeed) {
    // Run and royal marriage in Clubs, Aces around, one pinochle of two Queens of Spades.
    const MeldCount m = CountMeld(countsOf("AC TC KC QC JC KC QC AH AS AD QS QS JD TH TH"), ClubsBase);
    // Comparing the whole table also proves that the unused cards stay at zero: the two Tens of
    // Hearts, and the second Queen of Spades, which has no Jack to pair with.
    KindTable expected{};
    for (const char* card : {"AC", "TC", "JC", "AH", "AS", "AD", "QS", "JD"})
        expected[KindOf(ParseCards(card)[0])] = 1;
    expected[Suit::Clubs.kind(3)] = expected[Suit::Clubs.kind(4)] = 2;  // King and Queen of Clubs: run + royal marriage
    EXPECT_EQ(m.show, expected);

    // A Queen of Spades in a marriage, in Queens around and in two pinochles: the most any one needs.
    const MeldCount q = CountMeld(countsOf("KS QS QS QS QC QH QD JD JD"), HeartsBase);
    // The marriage and the Queens around need one each and the pinochles two. The maximum is 2,
    // not the sum of 4, so the third Queen held is not shown.
    EXPECT_EQ(q.show[QueenOfSpades], 2);
    EXPECT_EQ(q.show[Suit::Spades.kind(3)], 1);  // King of Spades in its marriage
    EXPECT_EQ(q.show[JackOfDiamonds], 2);
}

TEST(MeldCount, EvaluateMeldReadsTrumpAndWithoutShowLeavesTheScreenAlone) {
    fake::TestProgram t;
    t.g().TrumpBase = HeartsBase;
    t.g().CurrentPlayer = 1;
    i16 meld = -1;
    // A run of 15 and a Clubs marriage of 2 make 17. The -1 before it shows that the result is
    // written even though nothing is drawn.
    EvaluateMeld(t.p(), meld, countsOf("AH TH KH QH JH KC QC"), False);
    EXPECT_EQ(meld, 17);
    for (int i = 1; i <= 80; ++i) EXPECT_FALSE(t.p().frmMeldScreen.imgobject[i].visible) << i;
    EXPECT_EQ(t.p().frmMeldScreen.Grid2.cell(9, 1), "");
}

TEST(MeldCount, NoTrumpCountsEveryMarriageAsCommon) {
    struct Case { const char* hand; int meld; };
    const Case cases[] = {
        {"KC QC KH QH KS QS KD QD", 22},       // 4 x 2 + Kings 8 + Queens 6
        {"AC TC KC QC JC", 2},                 // no runs without trump
        {"KC QC KH QH KS QS KD QD JD", 26},    // and a pinochle
        {"AC AH AS AD AC AH AS AD", 100},      // sets around as in trump
        {"", 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes the empty hand's 0 a real result and not a leftover.
        i16 meld = -1;
        EvaluateMeldNoTrump(meld, countsOf(c.hand));
        EXPECT_EQ(meld, c.meld) << c.hand;
    }
}

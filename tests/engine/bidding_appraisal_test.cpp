/*
 * Checks the computer's appraisal of a hand, using hands written as text. A table row becomes the
 * card counts of Player2 in a new program, EvaluateComputerHands runs once, and the test reads the
 * results back from the game state. The second table sets hands on either side of a class rule
 * next to each other. Two plain tests then call LongestSideSuit and ChooseBestSuit directly, the
 * first for its two outputs, the second for the trump base it leaves behind.
 */
#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"

using namespace corvella;

namespace {

// Turns a hand such as "AC AC AH" into the counts the bidding reads; a card held twice is written
// twice.
KindTable countsOf(const std::string& cards) { return KindCountsOf(cards); }

// Name, cards and suit are given in each row; the other fields default to a mark for not checked,
// so a row about the choice of suit can stop after its third value. A row needs no full hand:
// SingleAcesAround has just five cards.
struct AppraisalCase {
    const char* name;
    const char* cards;  // Player 2's hand (only what matters)
    const char* bestSuit;
    int handClass = 0;  // 0: not checked
    // 0 is a result that rows do expect, for example for a four-card Clubs marriage, so the mark
    // for not checked has to be -1.
    int strength = -1;  // -1: not checked
    // The rows that give a limit all fit strength + meld + 5: the ten trumps with an outside Ace
    // have 23 + 30 + 5 = 58, the Clubs marriage 0 + 4 + 5 = 9.
    int meld = -1, limit = -1;
    // Null leaves it unchecked, while "" is compared and means that the hand must end up without
    // aces around.
    const char* acesAround = nullptr;
    // Counted apart from meld: two Aces of each suit expect 100 here and 0 there, and the Clubs
    // marriage 2 here and 4 there.
    int showable = -1;
};

// GoogleTest finds this by the argument's type, so it has to stay in that type's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const AppraisalCase& c, std::ostream* os) { *os << c.name; }

struct Appraisal : ::testing::TestWithParam<AppraisalCase> {};

// Runs once for each row, with its own program, so no result carries over. Neighbouring class rows
// differ by little, so that a moved threshold breaks one of them: seven Clubs with five Hearts and
// the Ace of Spades are class 2, and the same hand one Jack of Hearts shorter is class 4, though
// both have strength 14. When a rule is meant to change, look at the rows on both sides of it.
TEST_P(Appraisal, OfPlayer2) {
    const AppraisalCase& c = GetParam();
    fake::TestProgram t;
    GameState& g = t.g();
    g.KindCounts[Player2] = countsOf(c.cards);
    // Has to be set before the call: rows that expect "" or "Single" pass only if the evaluation
    // overwrites it.
    g.AcesAround[Player2] = "Double";  // left over from an earlier hand
    EvaluateComputerHands(t.p());
    // Compared in every row, as "" is a claim too: no suit of the hand has a run or a marriage.
    EXPECT_EQ(g.BestSuit[Player2], c.bestSuit);
    // Class 4 is what remains when no other rule fits. Strength alone can decide: AC KC QC JC JC
    // JC with the three other Aces has 12 and stays in class 4, while a second King in place of
    // one Jack makes it 14 and class 3.
    if (c.handClass) {
        EXPECT_EQ(g.HandClass[Player2], c.handClass);
    }
    // With five or more trumps, an outside Ace adds 2 in these rows: ten Clubs give 21, and the
    // same ten with the Ace of Hearts 23. One more Jack of Hearts adds nothing, as the six trumps
    // beside six or seven Hearts show, both with 13.
    if (c.strength >= 0) {
        EXPECT_EQ(g.TrickStrength[Player2], c.strength);
    }
    if (c.meld >= 0) {
        EXPECT_EQ(g.PlayerMeld[Player2], c.meld);
    }
    if (c.limit >= 0) {
        EXPECT_EQ(g.BidLimit[Player2], c.limit);
    }
    if (c.acesAround) {
        EXPECT_EQ(g.AcesAround[Player2], c.acesAround);
    }
    if (c.showable >= 0) {
        EXPECT_EQ(g.ShowableMeld[Player2], c.showable);
    }
}

// The first rows fix how the suit is chosen. A run beats a marriage even when it is shorter: five
// Clubs win against eight Hearts with three Kings and three Queens. Among runs length comes first,
// so seven Clubs with one Ace beat six Hearts with two. Spades win over an equal Diamonds run
// because they come earlier in the suit order. The function at the end names each test after its
// row, so a row's name must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bidding, Appraisal,
    ::testing::Values(
        AppraisalCase{.name = "NeitherRunNorMarriage", .cards = "AC AC AH AS AD TC TH KC QH JS", .bestSuit = "",
                      .handClass = 4, .strength = 0, .meld = 0, .limit = 5},
        // Choice among run suits: longest, then Aces, Tens, Kings, then the first.
        AppraisalCase{"EqualRunsMoreAcesWin", "AC TC KC QC JC JC  AH AH TH KH QH JH", "Hearts"},
        AppraisalCase{"EqualRunsMoreTensWin", "AC TC TC KC QC JC  AH TH KH QH JH JH", "Clubs"},
        AppraisalCase{"EqualRunsMoreKingsWin", "AH TH KH QH QH JH  AS TS KS KS QS JS", "Spades"},
        AppraisalCase{"EqualRunsFirstWins", "AS TS KS QS JS  AD TD KD QD JD", "Spades"},
        AppraisalCase{"LongerRunBeatsMoreAces", "AC TC KC QC JC JC JC  AH AH TH KH QH JH", "Clubs"},
        AppraisalCase{"RunBeatsLongerMarriage", "AC TC KC QC JC  KH KH KH QH QH QH JH JH", "Clubs"},
        AppraisalCase{"MarriagesChosenTheSameWay", "KC QC JC JC  KH QH AH TH", "Hearts"},
        AppraisalCase{.name = "FourCardMarriageHasNoStrength", .cards = "KC QC JC JC  AH AH AS AS AD AD TH TS TD",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 0},
        // Ten trumps with an Ace and a Ten: class 1 once Top passes 4.
        AppraisalCase{.name = "TenTrumpsTopFiveIsClass1", .cards = "AC AC TC TC KC KC QC QC JC JC  AH",
                      .bestSuit = "Clubs", .handClass = 1, .strength = 23, .meld = 30, .limit = 58},
        AppraisalCase{.name = "TenTrumpsTopFourIsClass3", .cards = "AC AC TC TC KC KC QC QC JC JC", .bestSuit = "Clubs",
                      .handClass = 3, .strength = 21},
        AppraisalCase{.name = "SevenTrumpsWithSideAceIsClass2", .cards = "AC TC TC KC QC JC JC  AH TH KH JH JH  AS",
                      .bestSuit = "Clubs", .handClass = 2, .strength = 17},
        AppraisalCase{.name = "SingleAcesAround", .cards = "AC AH AH AS AD", .bestSuit = "", .handClass = 4,
                      .strength = 0, .meld = 0, .limit = 5, .acesAround = "Single", .showable = 10},
        AppraisalCase{.name = "DoubleAcesAround", .cards = "AC AC AH AH AS AS AD AD", .bestSuit = "", .handClass = 4,
                      .strength = 0, .meld = 0, .limit = 5, .acesAround = "Double", .showable = 100},
        AppraisalCase{.name = "NoAceOfSpadesNoAcesAround", .cards = "AC AH AD AD KC QC", .bestSuit = "Clubs",
                      .handClass = 4, .strength = 0, .meld = 4, .limit = 9, .acesAround = "", .showable = 2}),
    [](const ::testing::TestParamInfo<AppraisalCase>& info) { return std::string(info.param.name); });

// The class rules one row each, beside a neighbour just outside the rule; Clubs is trump.
// Class 2 and 1 first, then class 3, which needs a strength above 12.
INSTANTIATE_TEST_SUITE_P(
    HandClass, Appraisal,
    ::testing::Values(
        AppraisalCase{.name = "SixTrumpsSideOfSevenWithTwoAcesIsClass2",
                      .cards = "AC TC KC QC JC JC  AH AH TH KH JH JH JH", .bestSuit = "Clubs", .handClass = 2,
                      .strength = 13},
        AppraisalCase{.name = "SixTrumpsSideOfSixWithTwoAcesIsNot", .cards = "AC TC KC QC JC JC  AH AH TH KH JH JH",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 13},
        AppraisalCase{.name = "SixTrumpsTwoAcesSideOfSixIsClass2", .cards = "AC AC TC KC QC JC  AH TH KH JH JH JH",
                      .bestSuit = "Clubs", .handClass = 2, .strength = 14},
        AppraisalCase{.name = "SixTrumpsTwoAcesSideOfFiveIsNot", .cards = "AC AC TC KC QC JC  AH TH KH JH JH",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "SevenTrumpsTopFiveIsClass2", .cards = "AC TC KC QC JC JC JC  AH TH KH JH JH  AS",
                      .bestSuit = "Clubs", .handClass = 2, .strength = 14},
        AppraisalCase{.name = "SevenTrumpsTopFourIsNot", .cards = "AC TC KC QC JC JC JC  AH TH KH JH JH",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 12},
        AppraisalCase{.name = "SevenTrumpsSideOfFourIsNot", .cards = "AC TC KC QC JC JC JC  AH TH KH JH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "EightTrumpsOneAceIsClass2", .cards = "AC TC KC QC JC JC JC JC  AH TH KH JH JH  AS AD",
                      .bestSuit = "Clubs", .handClass = 2, .strength = 17},
        AppraisalCase{.name = "EightTrumpsTwoAcesAndASideAceIsClass1",
                      .cards = "AC AC TC KC QC JC JC JC  AH TH KH JH JH  AS", .bestSuit = "Clubs", .handClass = 1,
                      .strength = 18},
        AppraisalCase{.name = "EightTrumpsSideOfFourIsNot", .cards = "AC AC TC KC QC JC JC JC  AH TH KH JH  AS AD",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 20},
        AppraisalCase{.name = "NineTrumpsNoSideAceIsClass2",
                      .cards = "AC TC KC KC QC QC JC JC JC  TH KH JH JH  AS AD AD", .bestSuit = "Clubs", .handClass = 2,
                      .strength = 20},
        AppraisalCase{.name = "NineTrumpsASideAceIsClass1", .cards = "AC TC KC KC QC QC JC JC JC  AH KH JH JH  AS AD",
                      .bestSuit = "Clubs", .handClass = 1, .strength = 20},
        AppraisalCase{.name = "NineTrumpsSideOfThreeIsNot", .cards = "AC TC KC KC QC QC JC JC JC  AH KH JH  AS AD AD",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 22},
        AppraisalCase{.name = "TenTrumpsWithoutTenIsClass2", .cards = "AC KC KC KC QC QC JC JC JC JC  AH AS AD AD",
                      .bestSuit = "Clubs", .handClass = 2, .strength = 22},
        AppraisalCase{.name = "TenTrumpsTopFourIsNot", .cards = "AC KC KC KC QC QC JC JC JC JC  AH AS AD",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 20},
        AppraisalCase{.name = "FiveTrumpsAcesAroundSideOfSevenWithTwoAcesIsClass3",
                      .cards = "AC KC QC JC JC  AH AH TH KH JH JH JH  AS  AD", .bestSuit = "Clubs", .handClass = 3,
                      .strength = 13},
        AppraisalCase{.name = "FiveTrumpsAcesAroundSideOfSixIsNot",
                      .cards = "AC KC QC JC JC  AH AH TH KH JH JH  AS  AD", .bestSuit = "Clubs", .handClass = 4,
                      .strength = 13},
        AppraisalCase{.name = "FiveTrumpsThreeAcesThreeOtherAcesIsClass3", .cards = "AC AC AC KC QC  AH AH  AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 17},
        AppraisalCase{.name = "FiveTrumpsThreeAcesTwoOtherAcesIsNot", .cards = "AC AC AC KC QC  AH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 15},
        AppraisalCase{.name = "SixRunThreeOtherAcesIsClass3", .cards = "AC TC KC QC JC JC  AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 15},
        AppraisalCase{.name = "SixRunTwoOtherAcesIsNot", .cards = "AC TC KC QC JC JC  AS AS", .bestSuit = "Clubs",
                      .handClass = 4, .strength = 13},
        AppraisalCase{.name = "SixTrumpsTwoAcesTwoSideAcesIsClass3", .cards = "AC AC KC QC JC JC  AH AH TH  AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 15},
        AppraisalCase{.name = "SixTrumpsTwoAcesOneSideAceIsNot", .cards = "AC AC KC QC JC JC  AH TH TH  AS AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 15},
        AppraisalCase{.name = "SixTrumpsSideOfEightWithThreeAcesIsClass3",
                      .cards = "AC KC KC QC JC JC  AH AH AH TH KH JH JH JH", .bestSuit = "Clubs", .handClass = 3,
                      .strength = 14},
        AppraisalCase{.name = "SixTrumpsSideOfEightWithTwoAcesIsNot",
                      .cards = "AC KC KC QC JC JC  AH AH TH KH JH JH JH JH  AS", .bestSuit = "Clubs", .handClass = 4,
                      .strength = 14},
        AppraisalCase{.name = "SixTrumpsSideOfSevenWithThreeAcesIsNot",
                      .cards = "AC KC KC QC JC JC  AH AH AH TH KH JH JH", .bestSuit = "Clubs", .handClass = 4,
                      .strength = 14},
        AppraisalCase{.name = "SixTrumpsFiveOtherAcesIsClass3", .cards = "KC KC QC JC JC JC  AH AH  AS AS  AD",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 15},
        AppraisalCase{.name = "SixTrumpsFourOtherAcesIsNot", .cards = "KC KC QC JC JC JC  AH AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 13},
        AppraisalCase{.name = "SixTrumpsAcesAroundIsClass3", .cards = "AC KC KC QC JC JC  AH  AS  AD",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 14},
        AppraisalCase{.name = "SixTrumpsNoDiamondAceIsNot", .cards = "AC KC KC QC JC JC  AH AH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "StrengthTwelveIsNeverClass3", .cards = "AC KC QC JC JC JC  AH  AS  AD",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 12},
        AppraisalCase{.name = "SevenTrumpsTwoAcesTwoOtherAcesIsClass3", .cards = "AC AC KC KC QC JC JC  AH  AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 16},
        AppraisalCase{.name = "SevenTrumpsTwoAcesOneOtherAceIsNot", .cards = "AC AC KC KC QC JC JC  AH",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "SevenTrumpsFourOtherAcesIsClass3", .cards = "KC KC KC KC QC JC JC  AH AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 18},
        AppraisalCase{.name = "SevenTrumpsThreeOtherAcesIsNot", .cards = "KC KC KC KC QC JC JC  AH AH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 16},
        AppraisalCase{.name = "SevenRunThreeOtherAcesIsClass3", .cards = "AC TC KC QC JC JC JC  AH AH  AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 16},
        AppraisalCase{.name = "SevenRunTwoOtherAcesIsNot", .cards = "AC TC KC QC JC JC JC  AH AH", .bestSuit = "Clubs",
                      .handClass = 4, .strength = 14},
        AppraisalCase{.name = "EightTrumpsAnAceThreeOtherAcesIsClass3", .cards = "AC KC KC QC QC JC JC JC  AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 16},
        AppraisalCase{.name = "EightTrumpsNoAceThreeOtherAcesIsNot", .cards = "KC KC KC QC QC JC JC JC  AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 15},
        AppraisalCase{.name = "EightTrumpsFourOtherAcesIsClass3", .cards = "KC KC KC QC JC JC JC JC  AH AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 17},
        AppraisalCase{.name = "EightTrumpsNoAceThreeOtherAcesStrongerIsNot",
                      .cards = "KC KC KC QC JC JC JC JC  AH AH  AS", .bestSuit = "Clubs", .handClass = 4,
                      .strength = 15},
        AppraisalCase{.name = "EightRunIsClass3", .cards = "AC TC KC QC JC JC JC JC  AH  AS", .bestSuit = "Clubs",
                      .handClass = 3, .strength = 15},
        AppraisalCase{.name = "EightTrumpsWithoutRunIsNot", .cards = "AC KC KC QC JC JC JC JC  AH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "FiveRunFourOtherAcesIsClass3", .cards = "AC TC KC QC JC  AH AH  AS AS",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 16},
        AppraisalCase{.name = "FiveRunThreeOtherAcesNotAroundIsNot", .cards = "AC TC KC QC JC  AH AH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14},
        AppraisalCase{.name = "FiveRunAcesAroundIsClass3", .cards = "AC TC KC QC JC  AH  AS  AD", .bestSuit = "Clubs",
                      .handClass = 3, .strength = 14},
        AppraisalCase{.name = "FiveTrumpsTwoAcesAcesAroundIsClass3", .cards = "AC AC KC QC JC  AH  AS  AD",
                      .bestSuit = "Clubs", .handClass = 3, .strength = 14},
        AppraisalCase{.name = "FiveTrumpsOneAceAcesAroundIsNot", .cards = "AC KC KC QC JC  AH  AS  AD",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 13},
        AppraisalCase{.name = "FiveRunSideOfSevenTwoOtherAcesIsClass3",
                      .cards = "AC TC KC QC JC  AH AH TH KH JH JH JH  AS", .bestSuit = "Clubs", .handClass = 3,
                      .strength = 14},
        AppraisalCase{.name = "FiveRunSideOfSixIsNot", .cards = "AC TC KC QC JC  AH AH TH KH JH JH  AS",
                      .bestSuit = "Clubs", .handClass = 4, .strength = 14}),
    [](const ::testing::TestParamInfo<AppraisalCase>& info) { return std::string(info.param.name); });

// Trumps are left out of the search, however strong: with Hearts as trumps, three Aces of Hearts
// lose to a single King of Clubs, and the length is 1. In the first row Hearts and Spades have
// five cards each, and Spades win by two Aces to one. In the second both have one Ace, and Spades
// win by two Tens to one. Six Diamonds with one Ace beat four Hearts with three.
TEST(Bidding, LongestSideSuit) {
    struct Case {
        int trumpBase;
        const char* cards;
        const char* suit;
        int length;
    } cases[] = {
        {ClubsBase, "AH KH KH JH JH  AS AS KS JS JS", "Spades", 5},        // more Aces
        {ClubsBase, "AH TH JH JH JH  AS TS TS JS JS", "Spades", 5},        // then more Tens
        {ClubsBase, "AH KH  AS KS", "Hearts", 2},                          // then the first
        {ClubsBase, "AD TD KD QD JD JD  AH AH AH KH", "Diamonds", 6},      // longest first of all
        {ClubsBase, "AC TC KC", "", 0},                                    // only trumps
        {HeartsBase, "AH AH AH KC", "Clubs", 1},
    };
    for (const Case& c : cases) {
        // A bare game state is enough here, as the trump base is the one thing set in it and the
        // counts go in as an argument.
        GameState g;
        g.TrumpBase = i16(c.trumpBase);
        // Start values that no row expects, so an output left unwritten would fail, also in the
        // row with only trumps, where the answer is "" and 0.
        std::string suit = "?";
        i16 length = -1;
        LongestSideSuit(g, countsOf(c.cards), suit, length);
        EXPECT_EQ(suit, c.suit) << c.cards;
        EXPECT_EQ(length, c.length) << c.cards;
    }
}

// Pins a side effect on the game state: choosing a suit for a player also moves the trump base to
// it, so a caller must not count on the base staying as it was.
TEST(Bidding, ChooseBestSuitLeavesItsSuitAsTrumpBase) {
    fake::TestProgram t;
    t.g().KindCounts[Player3] = countsOf("AS TS KS QS JS");
    // Another suit is set first so that the check proves a write: the hand holds Spades only, and
    // a base left alone would still be Clubs.
    t.g().TrumpBase = ClubsBase;
    ChooseBestSuit(t.p(), Player3);
    EXPECT_EQ(t.g().TrumpBase, SpadesBase);
}

}  // namespace

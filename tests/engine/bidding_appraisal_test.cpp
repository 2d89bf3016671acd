#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"

using namespace corvella;

namespace {

KindTable countsOf(const std::string& cards) { return KindCountsOf(cards); }

struct AppraisalCase {
    const char* name;
    const char* cards;  // Player 2's hand (only what matters)
    const char* bestSuit;
    int handClass = 0;  // 0: not checked
    int strength = -1;  // -1: not checked
    int meld = -1, limit = -1;
    const char* acesAround = nullptr;
    int showable = -1;
};

void PrintTo(const AppraisalCase& c, std::ostream* os) { *os << c.name; }

struct Appraisal : ::testing::TestWithParam<AppraisalCase> {};

TEST_P(Appraisal, OfPlayer2) {
    const AppraisalCase& c = GetParam();
    fake::TestProgram t;
    GameState& g = t.g();
    g.KindCounts[Player2] = countsOf(c.cards);
    g.AcesAround[Player2] = "Double";  // left over from an earlier hand
    EvaluateComputerHands(t.p());
    EXPECT_EQ(g.BestSuit[Player2], c.bestSuit);
    if (c.handClass) {
        EXPECT_EQ(g.HandClass[Player2], c.handClass);
    }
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

INSTANTIATE_TEST_SUITE_P(
    Bidding, Appraisal,
    ::testing::Values(
        AppraisalCase{"NeitherRunNorMarriage", "AC AC AH AS AD TC TH KC QH JS", "", 4, 0, 0, 5},
        // Choice among run suits: longest, then Aces, Tens, Kings, then the first.
        AppraisalCase{"EqualRunsMoreAcesWin", "AC TC KC QC JC JC  AH AH TH KH QH JH", "Hearts"},
        AppraisalCase{"EqualRunsMoreTensWin", "AC TC TC KC QC JC  AH TH KH QH JH JH", "Clubs"},
        AppraisalCase{"EqualRunsMoreKingsWin", "AH TH KH QH QH JH  AS TS KS KS QS JS", "Spades"},
        AppraisalCase{"EqualRunsFirstWins", "AS TS KS QS JS  AD TD KD QD JD", "Spades"},
        AppraisalCase{"LongerRunBeatsMoreAces", "AC TC KC QC JC JC JC  AH AH TH KH QH JH", "Clubs"},
        AppraisalCase{"RunBeatsLongerMarriage", "AC TC KC QC JC  KH KH KH QH QH QH JH JH", "Clubs"},
        AppraisalCase{"MarriagesChosenTheSameWay", "KC QC JC JC  KH QH AH TH", "Hearts"},
        AppraisalCase{"FourCardMarriageHasNoStrength", "KC QC JC JC  AH AH AS AS AD AD TH TS TD", "Clubs", 4,
                      0},
        // Ten trumps with an Ace and a Ten: class 1 once Top passes 4.
        AppraisalCase{"TenTrumpsTopFiveIsClass1", "AC AC TC TC KC KC QC QC JC JC  AH", "Clubs", 1, 23, 30, 58},
        AppraisalCase{"TenTrumpsTopFourIsClass3", "AC AC TC TC KC KC QC QC JC JC", "Clubs", 3, 21},
        AppraisalCase{"SevenTrumpsWithSideAceIsClass2", "AC TC TC KC QC JC JC  AH TH KH JH JH  AS", "Clubs", 2,
                      17},
        AppraisalCase{"SingleAcesAround", "AC AH AH AS AD", "", 4, 0, 0, 5, "Single", 10},
        AppraisalCase{"DoubleAcesAround", "AC AC AH AH AS AS AD AD", "", 4, 0, 0, 5, "Double", 100},
        AppraisalCase{"NoAceOfSpadesNoAcesAround", "AC AH AD AD KC QC", "Clubs", 4, 0, 4, 9, "", 2}),
    [](const ::testing::TestParamInfo<AppraisalCase>& info) { return std::string(info.param.name); });

// The class rules one row each, beside a neighbour just outside the rule; Clubs is trump.
// Class 2 and 1 first, then class 3, which needs a strength above 12.
INSTANTIATE_TEST_SUITE_P(
    HandClass, Appraisal,
    ::testing::Values(
        AppraisalCase{"SixTrumpsSideOfSevenWithTwoAcesIsClass2", "AC TC KC QC JC JC  AH AH TH KH JH JH JH", "Clubs", 2, 13},
        AppraisalCase{"SixTrumpsSideOfSixWithTwoAcesIsNot", "AC TC KC QC JC JC  AH AH TH KH JH JH", "Clubs", 4, 13},
        AppraisalCase{"SixTrumpsTwoAcesSideOfSixIsClass2", "AC AC TC KC QC JC  AH TH KH JH JH JH", "Clubs", 2, 14},
        AppraisalCase{"SixTrumpsTwoAcesSideOfFiveIsNot", "AC AC TC KC QC JC  AH TH KH JH JH", "Clubs", 4, 14},
        AppraisalCase{"SevenTrumpsTopFiveIsClass2", "AC TC KC QC JC JC JC  AH TH KH JH JH  AS", "Clubs", 2, 14},
        AppraisalCase{"SevenTrumpsTopFourIsNot", "AC TC KC QC JC JC JC  AH TH KH JH JH", "Clubs", 4, 12},
        AppraisalCase{"SevenTrumpsSideOfFourIsNot", "AC TC KC QC JC JC JC  AH TH KH JH  AS", "Clubs", 4, 14},
        AppraisalCase{"EightTrumpsOneAceIsClass2", "AC TC KC QC JC JC JC JC  AH TH KH JH JH  AS AD", "Clubs", 2, 17},
        AppraisalCase{"EightTrumpsTwoAcesAndASideAceIsClass1", "AC AC TC KC QC JC JC JC  AH TH KH JH JH  AS", "Clubs", 1,
                      18},
        AppraisalCase{"EightTrumpsSideOfFourIsNot", "AC AC TC KC QC JC JC JC  AH TH KH JH  AS AD", "Clubs", 3, 20},
        AppraisalCase{"NineTrumpsNoSideAceIsClass2", "AC TC KC KC QC QC JC JC JC  TH KH JH JH  AS AD AD", "Clubs", 2,
                      20},
        AppraisalCase{"NineTrumpsASideAceIsClass1", "AC TC KC KC QC QC JC JC JC  AH KH JH JH  AS AD", "Clubs", 1, 20},
        AppraisalCase{"NineTrumpsSideOfThreeIsNot", "AC TC KC KC QC QC JC JC JC  AH KH JH  AS AD AD", "Clubs", 3, 22},
        AppraisalCase{"TenTrumpsWithoutTenIsClass2", "AC KC KC KC QC QC JC JC JC JC  AH AS AD AD", "Clubs", 2, 22},
        AppraisalCase{"TenTrumpsTopFourIsNot", "AC KC KC KC QC QC JC JC JC JC  AH AS AD", "Clubs", 4, 20},
        AppraisalCase{"FiveTrumpsAcesAroundSideOfSevenWithTwoAcesIsClass3",
                      "AC KC QC JC JC  AH AH TH KH JH JH JH  AS  AD", "Clubs", 3, 13},
        AppraisalCase{"FiveTrumpsAcesAroundSideOfSixIsNot", "AC KC QC JC JC  AH AH TH KH JH JH  AS  AD", "Clubs", 4,
                      13},
        AppraisalCase{"FiveTrumpsThreeAcesThreeOtherAcesIsClass3", "AC AC AC KC QC  AH AH  AS", "Clubs", 3, 17},
        AppraisalCase{"FiveTrumpsThreeAcesTwoOtherAcesIsNot", "AC AC AC KC QC  AH  AS", "Clubs", 4, 15},
        AppraisalCase{"SixRunThreeOtherAcesIsClass3", "AC TC KC QC JC JC  AH  AS AS", "Clubs", 3, 15},
        AppraisalCase{"SixRunTwoOtherAcesIsNot", "AC TC KC QC JC JC  AS AS", "Clubs", 4, 13},
        AppraisalCase{"SixTrumpsTwoAcesTwoSideAcesIsClass3", "AC AC KC QC JC JC  AH AH TH  AS", "Clubs", 3, 15},
        AppraisalCase{"SixTrumpsTwoAcesOneSideAceIsNot", "AC AC KC QC JC JC  AH TH TH  AS AS", "Clubs", 4, 15},
        AppraisalCase{"SixTrumpsSideOfEightWithThreeAcesIsClass3", "AC KC KC QC JC JC  AH AH AH TH KH JH JH JH", "Clubs",
                      3, 14},
        AppraisalCase{"SixTrumpsSideOfEightWithTwoAcesIsNot", "AC KC KC QC JC JC  AH AH TH KH JH JH JH JH  AS", "Clubs",
                      4, 14},
        AppraisalCase{"SixTrumpsSideOfSevenWithThreeAcesIsNot", "AC KC KC QC JC JC  AH AH AH TH KH JH JH", "Clubs", 4,
                      14},
        AppraisalCase{"SixTrumpsFiveOtherAcesIsClass3", "KC KC QC JC JC JC  AH AH  AS AS  AD", "Clubs", 3, 15},
        AppraisalCase{"SixTrumpsFourOtherAcesIsNot", "KC KC QC JC JC JC  AH AH  AS AS", "Clubs", 4, 13},
        AppraisalCase{"SixTrumpsAcesAroundIsClass3", "AC KC KC QC JC JC  AH  AS  AD", "Clubs", 3, 14},
        AppraisalCase{"SixTrumpsNoDiamondAceIsNot", "AC KC KC QC JC JC  AH AH  AS", "Clubs", 4, 14},
        AppraisalCase{"StrengthTwelveIsNeverClass3", "AC KC QC JC JC JC  AH  AS  AD", "Clubs", 4, 12},
        AppraisalCase{"SevenTrumpsTwoAcesTwoOtherAcesIsClass3", "AC AC KC KC QC JC JC  AH  AS", "Clubs", 3, 16},
        AppraisalCase{"SevenTrumpsTwoAcesOneOtherAceIsNot", "AC AC KC KC QC JC JC  AH", "Clubs", 4, 14},
        AppraisalCase{"SevenTrumpsFourOtherAcesIsClass3", "KC KC KC KC QC JC JC  AH AH  AS AS", "Clubs", 3, 18},
        AppraisalCase{"SevenTrumpsThreeOtherAcesIsNot", "KC KC KC KC QC JC JC  AH AH  AS", "Clubs", 4, 16},
        AppraisalCase{"SevenRunThreeOtherAcesIsClass3", "AC TC KC QC JC JC JC  AH AH  AS", "Clubs", 3, 16},
        AppraisalCase{"SevenRunTwoOtherAcesIsNot", "AC TC KC QC JC JC JC  AH AH", "Clubs", 4, 14},
        AppraisalCase{"EightTrumpsAnAceThreeOtherAcesIsClass3", "AC KC KC QC QC JC JC JC  AH  AS AS", "Clubs", 3, 16},
        AppraisalCase{"EightTrumpsNoAceThreeOtherAcesIsNot", "KC KC KC QC QC JC JC JC  AH  AS AS", "Clubs", 4, 15},
        AppraisalCase{"EightTrumpsFourOtherAcesIsClass3", "KC KC KC QC JC JC JC JC  AH AH  AS AS", "Clubs", 3, 17},
        AppraisalCase{"EightTrumpsNoAceThreeOtherAcesStrongerIsNot", "KC KC KC QC JC JC JC JC  AH AH  AS", "Clubs", 4,
                      15},
        AppraisalCase{"EightRunIsClass3", "AC TC KC QC JC JC JC JC  AH  AS", "Clubs", 3, 15},
        AppraisalCase{"EightTrumpsWithoutRunIsNot", "AC KC KC QC JC JC JC JC  AH  AS", "Clubs", 4, 14},
        AppraisalCase{"FiveRunFourOtherAcesIsClass3", "AC TC KC QC JC  AH AH  AS AS", "Clubs", 3, 16},
        AppraisalCase{"FiveRunThreeOtherAcesNotAroundIsNot", "AC TC KC QC JC  AH AH  AS", "Clubs", 4, 14},
        AppraisalCase{"FiveRunAcesAroundIsClass3", "AC TC KC QC JC  AH  AS  AD", "Clubs", 3, 14},
        AppraisalCase{"FiveTrumpsTwoAcesAcesAroundIsClass3", "AC AC KC QC JC  AH  AS  AD", "Clubs", 3, 14},
        AppraisalCase{"FiveTrumpsOneAceAcesAroundIsNot", "AC KC KC QC JC  AH  AS  AD", "Clubs", 4, 13},
        AppraisalCase{"FiveRunSideOfSevenTwoOtherAcesIsClass3", "AC TC KC QC JC  AH AH TH KH JH JH JH  AS", "Clubs", 3,
                      14},
        AppraisalCase{"FiveRunSideOfSixIsNot", "AC TC KC QC JC  AH AH TH KH JH JH  AS", "Clubs", 4, 14}),
    [](const ::testing::TestParamInfo<AppraisalCase>& info) { return std::string(info.param.name); });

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
        GameState g;
        g.TrumpBase = i16(c.trumpBase);
        std::string suit = "?";
        i16 length = -1;
        LongestSideSuit(g, countsOf(c.cards), suit, length);
        EXPECT_EQ(suit, c.suit) << c.cards;
        EXPECT_EQ(length, c.length) << c.cards;
    }
}

TEST(Bidding, ChooseBestSuitLeavesItsSuitAsTrumpBase) {
    fake::TestProgram t;
    t.g().KindCounts[Player3] = countsOf("AS TS KS QS JS");
    t.g().TrumpBase = ClubsBase;
    ChooseBestSuit(t.p(), Player3);
    EXPECT_EQ(t.g().TrumpBase, SpadesBase);
}

}  // namespace

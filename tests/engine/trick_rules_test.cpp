#include <gtest/gtest.h>

#include "core/messages.h"
#include "fakes/fake_platform.h"
#include "table_fixture.h"
#include "tricks/trick_rules.h"

using namespace corvella;
using table::Play;
using table::SetHands;
using table::SlotOf;
using table::Trick;

namespace {

constexpr i16 Clubs = 1, Hearts = 2, Spades = 3, Diamonds = 4;

// Spades are trump throughout, play just started.
struct TableTest : ::testing::Test {
    fake::TestProgram t;
    GameState& g = t.g();
    void SetUp() override {
        t.fillTables();
        g.TrumpBase = SpadesBase;
        ResetHandMemory(g);
    }
};

// ---- What the human may play when following

struct FollowCase {
    const char* name;
    const char* h1;
    const char* h2;
    const char* h3;
    const char* h4;
    std::vector<std::string> before;  // cards of players 2, 3, 4 (player 2 leads)
    const char* card;                 // the human's choice
    i16 rankPriority;
    int message;                      // 0 legal, else 1..4
};

const FollowCase kFollowCases[] = {
    {"OffSuitWhileHoldingLeadSuit", "KH AC", "QH", "JH", "JH", {"QH", "JH", "JH"}, "AC", True, 2},
    {"LowerCardWithoutRankPriority", "AH JH", "TH", "QH", "QH", {"TH", "QH", "QH"}, "JH", False, 0},
    {"LowerCardWithRankPriority", "AH JH", "TH", "QH", "QH", {"TH", "QH", "QH"}, "JH", True, 1},
    {"HigherCardWithRankPriority", "AH JH", "TH", "QH", "QH", {"TH", "QH", "QH"}, "AH", True, 0},
    {"EqualCardCannotBeatSoAnyGoes", "TH JH", "TH", "QH", "QH", {"TH", "QH", "QH"}, "JH", True, 0},
    {"TrumpLeadMustBeatWithoutPriority", "AS JS", "QS", "JS", "JS", {"QS", "JS", "JS"}, "JS", False, 1},
    {"TrumpLeadHigherTrump", "AS JS", "QS", "JS", "JS", {"QS", "JS", "JS"}, "AS", False, 0},
    {"VoidMustTrump", "JS AC", "QH", "JH", "JH", {"QH", "JH", "JH"}, "AC", True, 3},
    {"VoidAnyTrumpBeforeTrumped", "AS JS AC", "QH", "JH", "JH", {"QH", "JH", "JH"}, "JS", True, 0},
    {"VoidOfLeadAndTrumpAnyCard", "AC JD", "QH", "JH", "JH", {"QH", "JH", "JH"}, "JD", True, 0},
    {"TrumpedHoldingLeadAnyLeadCard", "AH JH AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "JH", True, 0},
    {"TrumpedHoldingLeadOffSuit", "AH JH AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "AC", True, 2},
    {"TrumpedMustOvertrump", "AS JS AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "JS", True, 4},
    {"TrumpedMustOvertrumpWithoutPriority", "AS JS AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "JS", False, 4},
    {"TrumpedHigherTrump", "AS JS AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "AS", True, 0},
    {"TrumpedOnlyLowerTrumpsAnyTrump", "QS JS AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "JS", True, 0},
    {"TrumpedEqualTrumpCannotBeat", "KS JS", "QH", "KS", "JH", {"QH", "KS", "JH"}, "JS", True, 0},
    {"TrumpedOffSuitWhileHoldingTrump", "QS AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "AC", True, 3},
    {"TrumpedNoTrumpAnyCard", "AC", "QH", "KS", "JH", {"QH", "KS", "JH"}, "AC", True, 0},
};

struct FollowRule : TableTest, ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowRule, MessageAndIllegalCard) {
    const FollowCase& c = GetParam();
    g.CardRankPriority = c.rankPriority;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    g.TrickLeader = 2;
    int p = 2;
    for (const std::string& card : c.before) {
        Play(g, p, card);
        p = NextPlayer(p);
    }
    const int id = g.HandCards[1][size_t(SlotOf(g, 1, c.card))];
    EXPECT_EQ(FollowRuleBroken(g, 1, id), c.message);

    const CardTable handBefore = g.HandCards[1];
    CheckHumanCard(t.p(), id);
    EXPECT_EQ(g.IllegalCard, c.message ? True : False);
    if (c.message) {
        ASSERT_EQ(t.dialogs.boxes.size(), 1u);
        EXPECT_EQ(t.dialogs.boxes[0].text, MessageText(t.p(), c.message));
    } else {
        EXPECT_TRUE(t.dialogs.boxes.empty());
    }
    EXPECT_EQ(g.HandCards[1], handBefore);  // a refused card stays in the hand
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowRule, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, TheFourMessagesReadAsTheHumanSeesThem) {
    EXPECT_EQ(MessageText(t.p(), 1), "Play a higher ranked card.");
    EXPECT_EQ(MessageText(t.p(), 2), "Play a card in the lead suit.");
    EXPECT_EQ(MessageText(t.p(), 3), "Play a trump card.");
    EXPECT_EQ(MessageText(t.p(), 4), "Play higher rank of trump.");
}

// ---- Who wins the trick

struct ResolveCase {
    const char* name;
    const char* h1;
    const char* h2;
    const char* h3;
    const char* h4;
    std::vector<std::string> cards;  // players 1, 2, 3, 4 (player 1 leads)
    i16 winner, winningRank, trumped, counters;
};

const ResolveCase kResolveCases[] = {
    {"HigherCardOfLeadSuitWins", "KH", "AH", "QH", "TH", {"KH", "AH", "QH", "TH"}, 2, 1, 0, 3},
    {"EqualCardDoesNotBeat", "AH", "AH", "QH", "JH", {"AH", "AH", "QH", "JH"}, 1, 1, 0, 2},
    {"FirstTrumpTakesTheTrick", "AH", "JS", "TH", "QH", {"AH", "JS", "TH", "QH"}, 2, 5, 1, 2},
    {"HigherTrumpOvertrumps", "AH", "JS", "QS", "KH", {"AH", "JS", "QS", "KH"}, 3, 4, 1, 2},
    {"LowerTrumpDoesNotOvertrump", "AH", "QS", "JS", "KH", {"AH", "QS", "JS", "KH"}, 2, 4, 1, 2},
    {"EqualTrumpDoesNotOvertrump", "AH", "QS", "QS", "KH", {"AH", "QS", "QS", "KH"}, 2, 4, 1, 2},
    {"LeadSuitAfterTrumpChangesNothing", "KH", "JS", "AH", "QH", {"KH", "JS", "AH", "QH"}, 2, 5, 1, 2},
    {"DiscardNeverWins", "KH", "AC", "QH", "JH", {"KH", "AC", "QH", "JH"}, 1, 3, 0, 2},
    {"TrumpLeadNobodyTrumps", "QS", "AS", "JS", "KS", {"QS", "AS", "JS", "KS"}, 2, 1, 0, 2},
};

struct Resolve : TableTest, ::testing::WithParamInterface<ResolveCase> {};

TEST_P(Resolve, WinnerRankAndCounters) {
    const ResolveCase& c = GetParam();
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    g.TrickLeader = 1;
    for (int p = 1; p <= 4; ++p) Play(g, p, c.cards[size_t(p - 1)]);
    EXPECT_EQ(g.TrickWinner, c.winner);
    EXPECT_EQ(g.WinningRank, c.winningRank);
    EXPECT_EQ(g.TrickTrumped, c.trumped);
    EXPECT_EQ(g.TrickCounters, c.counters);
    EXPECT_EQ(g.HasLed, (std::array<i16, 5>{0, 1, 0, 0, 0}));
    table::ExpectConsistent(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolve, ::testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, TrumpingMarksTheSuitAndTheTrumpsPlayed) {
    SetHands(g, "AH", "JS", "QS", "KH");
    Trick(g, 1, {"AH", "JS", "QS", "KH"});
    EXPECT_EQ(g.TrumpPlayedRank, (PerPlayer<i16>{0, 0, 5, 4, 0}));
    EXPECT_EQ(g.TrumpedSuit[Hearts][2], 1);
    EXPECT_EQ(g.TrumpedSuit[Hearts][3], 1);
    EXPECT_EQ(g.TrumpedSuit[Hearts][4], 0);
    EXPECT_EQ(g.TrumpedSuit[Spades][2], 0);
}

// ---- Memory of the hand

TEST_F(TableTest, HumansLastTenOrKingLedAsksForTheSuitBack) {
    struct Row {
        const char* name;
        const char* hand;
        const char* led;
        i16 option;
        i16 expected;
    };
    const Row rows[] = {
        {"last Ten", "TH AC", "TH", True, Hearts},
        {"last King", "KD AC", "KD", True, Diamonds},
        {"option off", "TH AC", "TH", False, 0},
        {"not the last", "KH JH", "KH", True, 0},
        {"a Queen", "QH AC", "QH", True, 0},
        {"the last Ace", "AH AC", "AH", True, 0},
        {"in trump", "TS AC", "TS", True, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetHandMemory(g);
        g.AllowMyLeadBacks = r.option;
        SetHands(g, r.hand, "QC", "QC", "QC");
        g.TrickLeader = 1;
        Play(g, 1, r.led);
        EXPECT_EQ(g.LeadBackSuit[1], r.expected);
    }
}

TEST_F(TableTest, AceOnPartnersAceAsksForTheSuitBack) {
    // Player 4 puts an Ace on his partner's (player 2's) led Ace.
    SetHands(g, "QH", "AH", "JH", "AH KH");
    Trick(g, 2, {"AH", "JH", "AH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[4], Hearts);
    EXPECT_EQ(g.LeadBackSuit[2], 0);

    // Not once the trick is trumped, not in trump, not on an opponent's Ace.
    ResetHandMemory(g);
    SetHands(g, "QH", "AH", "JS", "AH");
    Trick(g, 2, {"AH", "JS", "AH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[4], 0);
    ResetHandMemory(g);
    SetHands(g, "QS", "AS", "JS", "AS");
    Trick(g, 2, {"AS", "JS", "AS", "QS"});
    EXPECT_EQ(g.LeadBackSuit[4], 0);
    ResetHandMemory(g);
    SetHands(g, "AH QH", "AH", "AH", "JH");  // player 3's partner holds an Ace, but did not lead
    Trick(g, 2, {"AH", "AH", "JH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[3], 0);
}

TEST_F(TableTest, DiscardEndsRuffsAndSignalButFollowingDoesNot) {
    SetHands(g, "AH KD KC", "JS AC JD", "QH QD QC", "JH JD JC");
    Trick(g, 1, {"AH", "JS", "QH", "JH"});  // player 2 trumps Hearts
    ASSERT_EQ(g.TrumpedSuit[Hearts][2], 1);
    g.LeadBackSuit[2] = Clubs;
    Trick(g, 1, {"KD", "JD", "QD", "JD"});  // follows: memory kept
    EXPECT_EQ(g.TrumpedSuit[Hearts][2], 1);
    EXPECT_EQ(g.LeadBackSuit[2], Clubs);
    SetHands(g, "KD", "AC", "QD", "JD");
    Trick(g, 1, {"KD", "AC", "QD", "JD"});  // void in Diamonds and trump: a discard
    EXPECT_EQ(g.TrumpedSuit[Hearts][2], 0);
    EXPECT_EQ(g.LeadBackSuit[2], 0);
    // The discarded Ace counts under the suit led, not its own.
    EXPECT_EQ(g.AcesPlayed[Diamonds][2], 1);
    EXPECT_EQ(g.AcesPlayed[Clubs][2], 0);
}

TEST_F(TableTest, PlayedCardsLeaveTheHandSortedWithPlaceholders) {
    SetHands(g, "AH TH KC QD JS", "KH JH AC AD QS", "QH AS TS TD JC", "JH TC KS KD QC");
    Trick(g, 1, {"TH", "KH", "QH", "JH"});
    Trick(g, 1, {"KC", "AC", "JC", "TC"});
    EXPECT_EQ(HandText(g.HandCards[1]).substr(0, 8), "AH JS QD");  // ascending ids
    EXPECT_EQ(g.HandCards[1][4], 100);
    EXPECT_EQ(g.HandCards[1][5], 100);
    EXPECT_EQ(g.KindCounts[1][CardKind(ParseCards("TH")[0])], 0);
    EXPECT_EQ(g.PlayedKindCounts[CardKind(ParseCards("JH")[0])], 1);
    EXPECT_EQ(g.HasLed, (std::array<i16, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(g.AcesPlayed[Clubs][2], 1);
    EXPECT_EQ(g.TrickCounters, 2 + 3);  // not reset between tricks here: the hand cycle does that
    table::ExpectConsistent(g);
}

TEST_F(TableTest, BadSlotIsRefusedBeforeAnythingIsRecorded) {
    SetHands(g, "AH KH", "QH", "JH", "JH");
    g.TrickLeader = 1;
    g.CurrentPlayer = 1;
    g.PlayedCard = g.HandCards[1][1];
    OpenTrick(g);
    const GameState before = g;
    EXPECT_THROW(RecordPlayedCard(g, 0), std::out_of_range);
    EXPECT_THROW(RecordPlayedCard(g, 3), std::out_of_range);  // a placeholder
    EXPECT_THROW(RecordPlayedCard(g, 2), std::out_of_range);  // holds the King, not the Ace
    EXPECT_EQ(g.HandCards, before.HandCards);
    EXPECT_EQ(g.PlayedKindCounts, before.PlayedKindCounts);
    EXPECT_EQ(g.HasLed, before.HasLed);
    EXPECT_EQ(g.TrickCounters, before.TrickCounters);
}

// ---- End of the trick

TEST_F(TableTest, WinnerTakesCountersAndLastTrickTwoMore) {
    SetHands(g, "QH QC", "JH JC", "QH QC", "AH JC");
    g.TricksLeft = 2;
    Trick(g, 1, {"QH", "JH", "QH", "AH"});
    ScoreTrick(g);
    EXPECT_EQ(g.TrickLeader, 4);
    EXPECT_EQ(g.PlayPoints[4], 1);
    g.TrickCounters = 0;
    g.TricksLeft = 1;
    Trick(g, 4, {"JC", "QC", "JC", "QC"});  // no counter in the last trick
    ScoreTrick(g);
    EXPECT_EQ(g.TrickWinner, 1);
    EXPECT_EQ(g.PlayPoints[1], 2);
    EXPECT_EQ(g.PlayPoints[4], 1);
}

TEST_F(TableTest, AceOnAceMarksOnlyUntrumpedSideSuitTricks) {
    struct Row {
        const char* name;
        const char* h1;
        const char* h2;
        const char* h3;
        const char* h4;
        int suit;
        i16 expected;
    };
    const Row rows[] = {
        {"two Aces of a side suit", "AH", "AH", "QH", "JH", Hearts, 1},
        {"one Ace", "AH", "TH", "QH", "JH", Hearts, 0},
        {"two Aces, trumped", "AH", "AH", "JS", "JH", Hearts, 0},
        {"two Aces of trump", "AS", "AS", "QS", "JS", Spades, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetHandMemory(g);
        SetHands(g, r.h1, r.h2, r.h3, r.h4);
        g.TrickLeader = 1;
        for (int p = 1; p <= 4; ++p) Play(g, p, HandText(g.HandCards[size_t(p)]).substr(0, 2));
        ScoreTrick(g);
        EXPECT_EQ(g.AceOnAceSuit[size_t(r.suit)], r.expected);
    }
}

}  // namespace

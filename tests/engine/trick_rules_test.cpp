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

// Short names for the suits, used below both as indexes into the per-suit tables and, through
// number(), as the values stored in LeadBackSuit.
constexpr Suit Clubs = Suit::Clubs, Hearts = Suit::Hearts, Spades = Suit::Spades, Diamonds = Suit::Diamonds;

// Spades are trump throughout, play just started.
struct TableTest : ::testing::Test {
    fake::TestProgram t;
    GameState& g = t.g();
    void SetUp() override {
        g.TrumpBase = SpadesBase;
        ResetHandMemory(g);
    }
};

// ---- What the human may play when following

struct FollowCase {
    // Becomes part of the GoogleTest test name, so it has to be unique within the table and made
    // of letters and digits, without spaces.
    const char* name;
    const char *h1, *h2, *h3, *h4;
    std::vector<std::string> before;  // cards of players 2, 3, 4 (player 2 leads)
    const char* card;                 // the human's choice
    // Decides whether a follower in a side suit must beat the winning card when he can. The trump
    // cases give the same answer with it off: a trump lead must still be beaten, and a trumped
    // trick overtrumped.
    i16 rankPriority;
    Msg message;                      // None when legal
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// Ranks run A, T, K, Q, J from high to low. With TH, QH, QH on the table and AH JH in hand, the
// Ten is winning and the Ace can beat it, so under rank priority JH gets HigherRank. With TH JH in
// hand nothing beats the Ten, since an equal card doesn't count as higher, and JH becomes legal.
// Once KS has trumped a Heart lead no Heart can win, so JH is fine even beside AH.
const FollowCase kFollowCases[] = {
    {.name = "OffSuitWhileHoldingLeadSuit", .h1 = "KH AC", .h2 = "QH", .h3 = "JH", .h4 = "JH",
     .before = {"QH", "JH", "JH"}, .card = "AC", .rankPriority = True, .message = Msg::LeadSuit},
    {.name = "LowerCardWithoutRankPriority", .h1 = "AH JH", .h2 = "TH", .h3 = "QH", .h4 = "QH",
     .before = {"TH", "QH", "QH"}, .card = "JH", .rankPriority = False, .message = Msg::None},
    {.name = "LowerCardWithRankPriority", .h1 = "AH JH", .h2 = "TH", .h3 = "QH", .h4 = "QH",
     .before = {"TH", "QH", "QH"}, .card = "JH", .rankPriority = True, .message = Msg::HigherRank},
    {.name = "HigherCardWithRankPriority", .h1 = "AH JH", .h2 = "TH", .h3 = "QH", .h4 = "QH",
     .before = {"TH", "QH", "QH"}, .card = "AH", .rankPriority = True, .message = Msg::None},
    {.name = "EqualCardCannotBeatSoAnyGoes", .h1 = "TH JH", .h2 = "TH", .h3 = "QH", .h4 = "QH",
     .before = {"TH", "QH", "QH"}, .card = "JH", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpLeadMustBeatWithoutPriority", .h1 = "AS JS", .h2 = "QS", .h3 = "JS", .h4 = "JS",
     .before = {"QS", "JS", "JS"}, .card = "JS", .rankPriority = False, .message = Msg::HigherRank},
    {.name = "TrumpLeadHigherTrump", .h1 = "AS JS", .h2 = "QS", .h3 = "JS", .h4 = "JS", .before = {"QS", "JS", "JS"},
     .card = "AS", .rankPriority = False, .message = Msg::None},
    {.name = "VoidMustTrump", .h1 = "JS AC", .h2 = "QH", .h3 = "JH", .h4 = "JH", .before = {"QH", "JH", "JH"},
     .card = "AC", .rankPriority = True, .message = Msg::Trump},
    {.name = "VoidAnyTrumpBeforeTrumped", .h1 = "AS JS AC", .h2 = "QH", .h3 = "JH", .h4 = "JH",
     .before = {"QH", "JH", "JH"}, .card = "JS", .rankPriority = True, .message = Msg::None},
    {.name = "VoidOfLeadAndTrumpAnyCard", .h1 = "AC JD", .h2 = "QH", .h3 = "JH", .h4 = "JH",
     .before = {"QH", "JH", "JH"}, .card = "JD", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpedHoldingLeadAnyLeadCard", .h1 = "AH JH AC", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "JH", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpedHoldingLeadOffSuit", .h1 = "AH JH AC", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "AC", .rankPriority = True, .message = Msg::LeadSuit},
    {.name = "TrumpedMustOvertrump", .h1 = "AS JS AC", .h2 = "QH", .h3 = "KS", .h4 = "JH", .before = {"QH", "KS", "JH"},
     .card = "JS", .rankPriority = True, .message = Msg::HigherTrump},
    {.name = "TrumpedMustOvertrumpWithoutPriority", .h1 = "AS JS AC", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "JS", .rankPriority = False, .message = Msg::HigherTrump},
    {.name = "TrumpedHigherTrump", .h1 = "AS JS AC", .h2 = "QH", .h3 = "KS", .h4 = "JH", .before = {"QH", "KS", "JH"},
     .card = "AS", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpedOnlyLowerTrumpsAnyTrump", .h1 = "QS JS AC", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "JS", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpedEqualTrumpCannotBeat", .h1 = "KS JS", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "JS", .rankPriority = True, .message = Msg::None},
    {.name = "TrumpedOffSuitWhileHoldingTrump", .h1 = "QS AC", .h2 = "QH", .h3 = "KS", .h4 = "JH",
     .before = {"QH", "KS", "JH"}, .card = "AC", .rankPriority = True, .message = Msg::Trump},
    {.name = "TrumpedNoTrumpAnyCard", .h1 = "AC", .h2 = "QH", .h3 = "KS", .h4 = "JH", .before = {"QH", "KS", "JH"},
     .card = "AC", .rankPriority = True, .message = Msg::None},
};

struct FollowRule : TableTest, ::testing::WithParamInterface<FollowCase> {};

// Puts each case through both levels: FollowRuleBroken, which only names the broken rule, and
// CheckHumanCard, which must turn that answer into the IllegalCard flag and a message box.
TEST_P(FollowRule, MessageAndIllegalCard) {
    const FollowCase& c = GetParam();
    g.CardRankPriority = c.rankPriority;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    // With player 2 leading, the human is last to play and his choice is judged against three
    // cards already on the table.
    g.TrickLeader = 2;
    Player p = Player2;
    for (const std::string& card : c.before) {
        Play(g, p, card);
        p = NextPlayer(p);
    }
    // Hands hold card ids, not text, so the card's text is first turned into a slot of player 1's
    // hand and the slot into the id that both checks take.
    const int id = g.HandCards[Player1][size_t(SlotOf(g, Player1, c.card))];
    EXPECT_EQ(FollowRuleBroken(g, Player1, id), c.message);

    const CardTable handBefore = g.HandCards[Player1];
    CheckHumanCard(t.p(), id);
    EXPECT_EQ(g.IllegalCard, c.message != Msg::None ? True : False);
    if (c.message != Msg::None) {
        // ASSERT rather than EXPECT, because the next line reads boxes[0] and must not run when no
        // box was shown. The count also catches a message shown twice.
        ASSERT_EQ(t.dialogs.boxes.size(), 1u);
        EXPECT_EQ(t.dialogs.boxes[0].text, MessageText(t.p(), c.message));
    } else {
        EXPECT_TRUE(t.dialogs.boxes.empty());
    }
    EXPECT_EQ(g.HandCards[Player1], handBefore);  // a refused card stays in the hand
}

// The lambda replaces GoogleTest's numeric suffixes with the case names, so a failure tells which
// rule broke.
INSTANTIATE_TEST_SUITE_P(Cases, FollowRule, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The follow cases compare the box with MessageText itself and would still pass if the wording
// changed or two texts were swapped. The literal texts are pinned here.
TEST_F(TableTest, TheFourMessagesReadAsTheHumanSeesThem) {
    EXPECT_EQ(MessageText(t.p(), Msg::HigherRank), "Play a higher ranked card.");
    EXPECT_EQ(MessageText(t.p(), Msg::LeadSuit), "Play a card in the lead suit.");
    EXPECT_EQ(MessageText(t.p(), Msg::Trump), "Play a trump card.");
    EXPECT_EQ(MessageText(t.p(), Msg::HigherTrump), "Play higher rank of trump.");
}

// ---- Who wins the trick

struct ResolveCase {
    const char* name;
    const char *h1, *h2, *h3, *h4;
    std::vector<std::string> cards;  // players 1, 2, 3, 4 (player 1 leads)
    // The winner is a player number from 1 to 4. A winningRank of 1 is an Ace and 5 a Jack, so
    // lower is better. trumped is 1 only when a trump falls on a side-suit lead, and counters is
    // the number of Aces, Tens and Kings in the trick.
    i16 winner, winningRank, trumped, counters;
};
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// Ranks compare only within one suit. In HigherTrumpOvertrumps AH wins at rank 1, JS takes over at
// rank 5 because it is trump, and QS improves that to 4; KH then changes nothing but the counters,
// which end at 2 for AH and KH. On equal cards the earlier one keeps the trick, which is why
// player 1 wins with the first of two AH.
const ResolveCase kResolveCases[] = {
    {.name = "HigherCardOfLeadSuitWins", .h1 = "KH", .h2 = "AH", .h3 = "QH", .h4 = "TH",
     .cards = {"KH", "AH", "QH", "TH"}, .winner = 2, .winningRank = 1, .trumped = 0, .counters = 3},
    {.name = "EqualCardDoesNotBeat", .h1 = "AH", .h2 = "AH", .h3 = "QH", .h4 = "JH", .cards = {"AH", "AH", "QH", "JH"},
     .winner = 1, .winningRank = 1, .trumped = 0, .counters = 2},
    {.name = "FirstTrumpTakesTheTrick", .h1 = "AH", .h2 = "JS", .h3 = "TH", .h4 = "QH",
     .cards = {"AH", "JS", "TH", "QH"}, .winner = 2, .winningRank = 5, .trumped = 1, .counters = 2},
    {.name = "HigherTrumpOvertrumps", .h1 = "AH", .h2 = "JS", .h3 = "QS", .h4 = "KH", .cards = {"AH", "JS", "QS", "KH"},
     .winner = 3, .winningRank = 4, .trumped = 1, .counters = 2},
    {.name = "LowerTrumpDoesNotOvertrump", .h1 = "AH", .h2 = "QS", .h3 = "JS", .h4 = "KH",
     .cards = {"AH", "QS", "JS", "KH"}, .winner = 2, .winningRank = 4, .trumped = 1, .counters = 2},
    {.name = "EqualTrumpDoesNotOvertrump", .h1 = "AH", .h2 = "QS", .h3 = "QS", .h4 = "KH",
     .cards = {"AH", "QS", "QS", "KH"}, .winner = 2, .winningRank = 4, .trumped = 1, .counters = 2},
    {.name = "LeadSuitAfterTrumpChangesNothing", .h1 = "KH", .h2 = "JS", .h3 = "AH", .h4 = "QH",
     .cards = {"KH", "JS", "AH", "QH"}, .winner = 2, .winningRank = 5, .trumped = 1, .counters = 2},
    {.name = "DiscardNeverWins", .h1 = "KH", .h2 = "AC", .h3 = "QH", .h4 = "JH", .cards = {"KH", "AC", "QH", "JH"},
     .winner = 1, .winningRank = 3, .trumped = 0, .counters = 2},
    {.name = "TrumpLeadNobodyTrumps", .h1 = "QS", .h2 = "AS", .h3 = "JS", .h4 = "KS", .cards = {"QS", "AS", "JS", "KS"},
     .winner = 2, .winningRank = 1, .trumped = 0, .counters = 2},
};

struct Resolve : TableTest, ::testing::WithParamInterface<ResolveCase> {};

TEST_P(Resolve, WinnerRankAndCounters) {
    const ResolveCase& c = GetParam();
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    g.TrickLeader = 1;
    // index() counts players from 0, to match the vector, while the winner expected below is a
    // player number counted from 1.
    for (Player p : AllPlayers) Play(g, p, c.cards[p.index()]);
    EXPECT_EQ(g.TrickWinner, c.winner);
    EXPECT_EQ(g.WinningRank, c.winningRank);
    EXPECT_EQ(g.TrickTrumped, c.trumped);
    EXPECT_EQ(g.TrickCounters, c.counters);
    EXPECT_EQ(g.HasLed, (PerPlayer<i16>{{1, 0, 0, 0}}));
    table::ExpectConsistent(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolve, ::testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, TrumpingMarksTheSuitAndTheTrumpsPlayed) {
    SetHands(g, "AH", "JS", "QS", "KH");
    Trick(g, Player1, {"AH", "JS", "QS", "KH"});
    // Holds the rank of the trump each player put in, 5 for the Jack and 4 for the Queen, and 0
    // for those who played none.
    EXPECT_EQ(g.TrumpPlayedRank, (PerPlayer<i16>{{0, 5, 4, 0}}));
    // Indexed by the suit that was led, then by the player who trumped it. Player 3 is marked as
    // well, although player 2 had already trumped; the trump suit's own row stays empty.
    EXPECT_EQ(g.TrumpedSuit[Hearts][Player2], 1);
    EXPECT_EQ(g.TrumpedSuit[Hearts][Player3], 1);
    EXPECT_EQ(g.TrumpedSuit[Hearts][Player4], 0);
    EXPECT_EQ(g.TrumpedSuit[Spades][Player2], 0);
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
    // A signal needs all of these at once: the option on, a Ten or King, the last card of its suit
    // in the hand, and a side suit. The later rows each break one condition and expect 0, which
    // means no suit is asked for.
    const Row rows[] = {
        {"last Ten", "TH AC", "TH", True, Hearts.number()},
        {"last King", "KD AC", "KD", True, Diamonds.number()},
        {"option off", "TH AC", "TH", False, 0},
        {"not the last", "KH JH", "KH", True, 0},
        {"a Queen", "QH AC", "QH", True, 0},
        {"the last Ace", "AH AC", "AH", True, 0},
        {"in trump", "TS AC", "TS", True, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the signal left by the row before; otherwise a row that expects 0 could see the
        // suit from an earlier one.
        ResetHandMemory(g);
        g.AllowMyLeadBacks = r.option;
        SetHands(g, r.hand, "QC", "QC", "QC");
        g.TrickLeader = 1;
        // Only the lead is played, so the signal has to be recorded when the card is led, not when
        // the trick is complete.
        Play(g, Player1, r.led);
        EXPECT_EQ(g.LeadBackSuit[Player1], r.expected);
    }
}

TEST_F(TableTest, AceOnPartnersAceAsksForTheSuitBack) {
    // Player 4 puts an Ace on his partner's (player 2's) led Ace.
    SetHands(g, "QH", "AH", "JH", "AH KH");
    // Cards are listed in playing order from the leader, here players 2, 3, 4 and 1, while
    // SetHands takes hands in player order.
    Trick(g, Player2, {"AH", "JH", "AH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[Player4], Hearts.number());
    EXPECT_EQ(g.LeadBackSuit[Player2], 0);

    // Not once the trick is trumped, not in trump, not on an opponent's Ace.
    ResetHandMemory(g);
    // Player 3's JS falls before player 4's Ace, so the trick is already trumped when the Ace is
    // played.
    SetHands(g, "QH", "AH", "JS", "AH");
    Trick(g, Player2, {"AH", "JS", "AH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[Player4], 0);
    ResetHandMemory(g);
    SetHands(g, "QS", "AS", "JS", "AS");
    Trick(g, Player2, {"AS", "JS", "AS", "QS"});
    EXPECT_EQ(g.LeadBackSuit[Player4], 0);
    ResetHandMemory(g);
    SetHands(g, "AH QH", "AH", "AH", "JH");  // player 3's partner holds an Ace, but did not lead
    Trick(g, Player2, {"AH", "AH", "JH", "QH"});
    EXPECT_EQ(g.LeadBackSuit[Player3], 0);
}

TEST_F(TableTest, DiscardEndsRuffsAndSignalButFollowingDoesNot) {
    SetHands(g, "AH KD KC", "JS AC JD", "QH QD QC", "JH JD JC");
    Trick(g, Player1, {"AH", "JS", "QH", "JH"});  // player 2 trumps Hearts
    ASSERT_EQ(g.TrumpedSuit[Hearts][Player2], 1);
    // Set by hand, so that the next two tricks can show when a standing signal is kept and when it
    // is dropped.
    g.LeadBackSuit[Player2] = Clubs.number();
    Trick(g, Player1, {"KD", "JD", "QD", "JD"});  // follows: memory kept
    EXPECT_EQ(g.TrumpedSuit[Hearts][Player2], 1);
    EXPECT_EQ(g.LeadBackSuit[Player2], Clubs.number());
    // After two tricks player 2 has just AC left and player 1 just KC. New hands are needed for a
    // Diamond lead that player 2 can neither follow nor trump.
    SetHands(g, "KD", "AC", "QD", "JD");
    Trick(g, Player1, {"KD", "AC", "QD", "JD"});  // void in Diamonds and trump: a discard
    // A player void in the suit led must trump if he can, so a discard shows he has no trumps left
    // and his earlier ruff of Hearts can't be repeated.
    EXPECT_EQ(g.TrumpedSuit[Hearts][Player2], 0);
    EXPECT_EQ(g.LeadBackSuit[Player2], 0);
    // The discarded Ace counts under the suit led, not its own.
    EXPECT_EQ(g.AcesPlayed[Diamonds][Player2], 1);
    EXPECT_EQ(g.AcesPlayed[Clubs][Player2], 0);
}

TEST_F(TableTest, PlayedCardsLeaveTheHandSortedWithPlaceholders) {
    SetHands(g, "AH TH KC QD JS", "KH JH AC AD QS", "QH AS TS TD JC", "JH TC KS KD QC");
    Trick(g, Player1, {"TH", "KH", "QH", "JH"});
    Trick(g, Player1, {"KC", "AC", "JC", "TC"});
    // Three two-letter cards with two spaces make 8 characters; the cut leaves out whatever the
    // text holds for the emptied slots.
    EXPECT_EQ(HandText(g.HandCards[Player1]).substr(0, 8), "AH JS QD");  // ascending ids
    // Slots count from 1. Two of five cards are gone, so the remaining three close up into slots 1
    // to 3, and 4 and 5 hold the placeholder id 100.
    EXPECT_EQ(g.HandCards[Player1][4], 100);
    EXPECT_EQ(g.HandCards[Player1][5], 100);
    // The counts go by kind, not by id: ParseCards gives an id for the text and KindOf reduces it
    // to the kind that equal cards share.
    EXPECT_EQ(g.KindCounts[Player1][KindOf(ParseCards("TH")[0])], 0);
    EXPECT_EQ(g.PlayedKindCounts[KindOf(ParseCards("JH")[0])], 1);
    // Player 1 led both tricks and still shows 1, so this is a flag and not a count of leads.
    EXPECT_EQ(g.HasLed, (PerPlayer<i16>{{1, 0, 0, 0}}));
    EXPECT_EQ(g.AcesPlayed[Clubs][Player2], 1);
    // TH and KH give 2 in the first trick; KC, AC and TC give 3 in the second.
    EXPECT_EQ(g.TrickCounters, 2 + 3);  // not reset between tricks here: the hand cycle does that
    table::ExpectConsistent(g);
}

// RecordPlayedCard takes both PlayedCard and a slot, and they must agree. A mismatch has to throw
// before the first write, or the hand and the played counts would no longer match.
TEST_F(TableTest, BadSlotIsRefusedBeforeAnythingIsRecorded) {
    SetHands(g, "AH KH", "QH", "JH", "JH");
    g.TrickLeader = 1;
    g.CurrentPlayer = 1;
    // Slot 1 holds the Ace, so slot 1 is the only one the call could accept.
    g.PlayedCard = g.HandCards[Player1][1];
    OpenTrick(g);
    // A full copy taken after OpenTrick, so that the comparisons below see only what the refused
    // calls might have changed.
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
    Trick(g, Player1, {"QH", "JH", "QH", "AH"});
    ScoreTrick(g);
    // The winner of a scored trick leads the next one; player 4 took this one with the Ace, its
    // single counter.
    EXPECT_EQ(g.TrickLeader, 4);
    EXPECT_EQ(g.PlayPoints[Player4], 1);
    // Nothing between these tricks clears the total here. The first trick's Ace would otherwise be
    // counted again and give player 1 three points instead of two.
    g.TrickCounters = 0;
    g.TricksLeft = 1;
    Trick(g, Player4, {"JC", "QC", "JC", "QC"});  // no counter in the last trick
    ScoreTrick(g);
    // Player 1's QC beats the led JC, and player 3's equal QC comes too late to take the trick.
    // The 2 points are purely the last-trick bonus.
    EXPECT_EQ(g.TrickWinner, 1);
    EXPECT_EQ(g.PlayPoints[Player1], 2);
    EXPECT_EQ(g.PlayPoints[Player4], 1);
}

// Two Aces in one trick mark the suit only if it is a side suit and nobody trumped. The rows
// change one condition at a time from the first, which is the only one to expect a mark.
TEST_F(TableTest, AceOnAceMarksOnlyUntrumpedSideSuitTricks) {
    struct Row {
        const char* name;
        const char *h1, *h2, *h3, *h4;
        Suit suit;
        i16 expected;
    };
    const Row rows[] = {
        {.name = "two Aces of a side suit", .h1 = "AH", .h2 = "AH", .h3 = "QH", .h4 = "JH", .suit = Hearts,
         .expected = 1},
        {.name = "one Ace", .h1 = "AH", .h2 = "TH", .h3 = "QH", .h4 = "JH", .suit = Hearts, .expected = 0},
        {.name = "two Aces, trumped", .h1 = "AH", .h2 = "AH", .h3 = "JS", .h4 = "JH", .suit = Hearts, .expected = 0},
        {.name = "two Aces of trump", .h1 = "AS", .h2 = "AS", .h3 = "QS", .h4 = "JS", .suit = Spades, .expected = 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetHandMemory(g);
        SetHands(g, r.h1, r.h2, r.h3, r.h4);
        g.TrickLeader = 1;
        // Each hand holds a single card, so the first two characters of its text are exactly the
        // card to play.
        for (Player p : AllPlayers) Play(g, p, HandText(g.HandCards[p]).substr(0, 2));
        ScoreTrick(g);
        EXPECT_EQ(g.AceOnAceSuit[r.suit], r.expected);
    }
}

}  // namespace

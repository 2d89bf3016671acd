#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>

#include "computer/driver.h"
#include "computer/leads.h"
#include "computer/search.h"
#include "core/program.h"
#include "fakes/fake_platform.h"
#include "table_fixture.h"

using namespace corvella;
using table::SetHands;

namespace {

constexpr Suit Clubs = Suit::Clubs, Hearts = Suit::Hearts, Spades = Suit::Spades, Diamonds = Suit::Diamonds;

struct LeadTest : ::testing::Test {
    fake::TestProgram t;
    Program& prog = t.p();
    GameState& g = t.g();
    void SetUp() override {
        g.TrumpBase = SpadesBase;
        ResetHandMemory(g);
    }
    // Leads for `p` by its PlayAlgorithm, as the driver does; the card ("AH") and the rule
    // that chose it.
    std::pair<std::string, std::string> lead(Player p) {
        const auto before = LeadRuleHits(prog.computer);
        g.TrickLeader = p.number();
        const i16 slot = ChooseComputerCard(prog, p);
        EXPECT_EQ(KindOf(g.HandCards[p][size_t(slot)]), KindOf(g.PlayedCard));
        EXPECT_EQ(g.CurrentPlayer, p);
        std::string rule;
        for (const auto& [name, n] : LeadRuleHits(prog.computer))
            if (before.count(name) == 0 ? n == 1 : before.at(name) + 1 == n) rule = name;
        return {CardName(g.HandCards[p][size_t(slot)]), rule};
    }
};

// ---- The card searches

// The card a search found ("AH"), "none" for none.
std::string Found(const Pick& kind) { return kind ? CardName(kind->firstId()) : "none"; }

TEST_F(LeadTest, TargetRankOrderTakesTheCheapestGoodEnoughCard) {
    SetHands(g, "", "AH QH JH", "", "");
    EXPECT_EQ(Found(PickByRankOrder(PositionOf(g), Player2, Hearts, TargetRankOrder(3))), "AH");  // no King, no Ten
    SetHands(g, "", "QH JH", "", "");
    EXPECT_EQ(Found(PickByRankOrder(PositionOf(g), Player2, Hearts, TargetRankOrder(3))), "JH");
    EXPECT_EQ(FindCardOfKind(g, Hearts.kind(5), Player2), 2);  // the game's slot of the card
    EXPECT_EQ(Found(PickByRankOrder(PositionOf(g), Player2, Spades, TargetRankOrder(3))), "none");  // void
    EXPECT_THROW(TargetRankOrder(0), std::out_of_range);
}

TEST_F(LeadTest, DiscardsTryEverySuitForEachRank) {
    SetHands(g, "", "", "TC KS KD QH", "");
    EXPECT_EQ(Found(PickSmearDiscard(PositionOf(g), Player3)), "KS");
    EXPECT_EQ(Found(PickLowestDiscard(PositionOf(g), Player3)), "QH");
}

TEST_F(LeadTest, SearchesRefuseSomethingThatIsNotAKind) {
    SetHands(g, "", "AH TH", "", "");
    EXPECT_THROW(FindCardOfKind(g, CardKind::OfFirstId(22), Player2), std::out_of_range);  // the second Ace of Hearts
    RankOrder empty{};  // an order table never filled
    EXPECT_THROW(PickByRankOrder(PositionOf(g), Player2, Hearts, empty), std::out_of_range);
}

// ---- The strategy of a hand

struct AlgoCase {
    const char* name;
    const char* hand;  // player 2, Hearts trump
    const char* algorithm;
    const char* preferred;
};
void PrintTo(const AlgoCase& c, std::ostream* os) { *os << c.name; }

// Neighbouring rows differ by little, to pin one threshold each. Turning the last QC of the first
// row into KD cuts Clubs from six cards to five and drops ALGO2 to DEFAULT. Adding TC to the
// ten-trump hand lifts its strength from four to five and turns DEFAULT into ALGO1.
const AlgoCase kAlgoCases[] = {
    // 6 trumps, 2 trump Aces and a Ten, a 6-card side suit with its Ace
    {"SixTrumpsStrongCoreLongSide", "AH AH TH KH QH JH AC KC QC JC JC QC", "ALGO2", "Clubs"},
    {"SixTrumpsFiveCardSide", "AH AH TH KH QH JH AC KC QC JC JC KD", "DEFAULT", "Clubs"},
    // 8 trumps, a 5-card side suit with its Ace, strength 5
    {"EightTrumpsStrongCore", "AH AH TH KH QH JH JH QH AC TC QC JC JC", "ALGO1", "Clubs"},
    {"EightTrumpsOneTrumpAce", "AH TH KH KH QH JH JH QH AC TC QC JC JC AD", "ALGO2", "Clubs"},
    {"TenTrumpsStrengthFour", "AH TH KH KH QH QH JH JH KH QH AC AD", "DEFAULT", "Clubs"},
    {"TenTrumpsStrengthFive", "AH TH KH KH QH QH JH JH KH QH AC TC AD", "ALGO1", "Clubs"},
    {"NineTrumpsNoTrumpTen", "AH AH KH KH QH QH JH JH KH AC TC QC JC AD", "ALGO2", "Clubs"},
    // Nothing but trump: the preferred suit of the last hand stays.
    {"OnlyTrumpKeepsPreferred", "AH AH AH AH TH TH TH TH KH KH KH KH QH QH QH QH JH JH JH JH", "ALGO1",
     "Diamonds"},
};

// Uses WithParamInterface rather than TestWithParam because LeadTest already derives from Test,
// and a second Test base would be ambiguous.
struct ChooseAlgorithms : LeadTest, ::testing::WithParamInterface<AlgoCase> {};

TEST_P(ChooseAlgorithms, ByTrumpsSideSuitAndStrength) {
    const AlgoCase& c = GetParam();
    g.TrumpBase = HeartsBase;
    g.PreferredSuit[Player2] = Diamonds;
    SetHands(g, "", c.hand, "QS", "JD");
    ChoosePlayAlgorithms(g);
    EXPECT_STREQ(LeadStrategyText(g.PlayAlgorithm[Player2]), c.algorithm);
    EXPECT_EQ(g.PreferredSuit[Player2], SuitOfName(c.preferred));
    EXPECT_EQ(g.PlayAlgorithm[Player3], LeadStrategy::Default);
    EXPECT_EQ(g.PreferredSuit[Player3], Spades);
    EXPECT_EQ(g.CurrentPlayer, 4);
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, ChooseAlgorithms, ::testing::ValuesIn(kAlgoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The default lead. Player 2 leads: player 3 is the next opponent, 4 the
// partner, 1 the previous opponent. Spades are trump unless a row says otherwise.

void None(GameState&) {}

struct DefaultCase {
    const char* name;
    const char *h1 = "", *h2 = "", *h3 = "", *h4 = "";
    // Defaults to a function that does nothing, so the test can call it unconditionally; calling
    // an empty std::function would throw.
    std::function<void(GameState&)> memory = None;
    const char* card;
    const char* rule;
    i16 leadBack = 0;  // LeadBackSuit(2) afterwards
    i16 trumpBase = SpadesBase;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

// Rows are best read in pairs, where one changed card or mark moves the lead to another rule. KD
// JS QC QC sends a signal with its lone King: the lead is KD and LeadBackSuit becomes Diamonds.
// Take away JS, the only trump, and the same hand leads QC under the long-suit rule with no
// signal. In the ruff-feeding rows the partner holds JH, a trump there; give him JC instead and
// the feeding stops.
const DefaultCase kDefaultCases[] = {
    {.name = "CashesFirstSafeAceFromHearts", .h2 = "AC AH QD", .card = "AH", .rule = "Default.1 cash Ace"},
    {.name = "PartnerTrumpedSuitNotCashed", .h2 = "AH QD",
     .memory = [](GameState& g) { g.TrumpedSuit[Hearts][Player4] = 1; }, .card = "QD",
     .rule = "Default.10 side suit low"},
    {.name = "OpponentsSignalledSuitNotCashed", .h2 = "AH QD",
     .memory = [](GameState& g) { g.LeadBackSuit[Player3] = Hearts.number(); }, .card = "QD",
     .rule = "Default.10 side suit low"},
    {.name = "AceOnAceSuitNotCashed", .h2 = "AH QD", .memory = [](GameState& g) { g.AceOnAceSuit[Hearts] = 1; },
     .card = "QD", .rule = "Default.10 side suit low"},
    {.name = "TrumpAcePatternOneTwoThree", .h1 = "AS", .h2 = "AS JS", .h3 = "AS", .card = "AS",
     .rule = "Default.2 trump Ace by pattern"},
    {.name = "TrumpAceNoPatternOneThreeThree", .h1 = "AS", .h2 = "AS JS QS", .h3 = "AS", .card = "JS",
     .rule = "Default.11 low trump"},
    {.name = "PartnersLeadAfterBothOpponentsLed", .h2 = "KH JH QD",
     .memory = [](GameState& g) { g.HasLed[Player1] = g.HasLed[Player3] = 1; }, .card = "JH",
     .rule = "Default.3.1 partner's lead, both opponents led"},
    {.name = "PartnersLeadSkipsSuitOpponentTrumped", .h2 = "KH JH QD",
     .memory = [](GameState& g) {
         // The same opponents' leads as in the row above, which gives JH. The ruff mark on Hearts
         // is the only change, and it moves the lead to Diamonds within the same rule.
         g.HasLed[Player1] = g.HasLed[Player3] = 1;
         g.TrumpedSuit[Hearts][Player1] = 1;
     },
     .card = "QD", .rule = "Default.3.1 partner's lead, both opponents led"},
    {.name = "NoPartnersLeadWhenNextHoldsEveryAce", .h2 = "KH JH QD", .h3 = "AC AH AS AD",
     .memory = [](GameState& g) { g.HasLed[Player1] = g.HasLed[Player3] = 1; }, .card = "JH",
     .rule = "Default.9 long suit low"},
    {.name = "PartnersLeadPreviousLedThreeAcesOut", .h2 = "KH JH QD", .h4 = "AC AH AS AD",
     .memory = [](GameState& g) {
         g.HasLed[Player1] = 1;
         // Two Aces from player 1 and one from player 2 make three of the four Aces of Diamonds
         // gone, here split over two seats.
         g.AcesPlayed[Diamonds][Player1] = 2;
         g.AcesPlayed[Diamonds][Player2] = 1;
     },
     .card = "QD", .rule = "Default.3.2 partner's lead, previous opponent led"},
    {.name = "PartnersLeadNextLedPreviousHoldsEveryAce", .h1 = "AC AH AS AD", .h2 = "KH JH QD",
     .memory = [](GameState& g) {
         g.HasLed[Player3] = 1;
         // Again three Aces over two seats, but in Hearts, and the expected lead is in Diamonds.
         g.AcesPlayed[Hearts][Player2] = 2;
         g.AcesPlayed[Hearts][Player3] = 1;
     },
     .card = "QD", .rule = "Default.3.3a partner's lead, next opponent led"},
    {.name = "PartnersLeadNextLedPartnerHoldsEveryAce", .h2 = "KH JH QD", .h4 = "AC AH AS AD",
     .memory = [](GameState& g) { g.HasLed[Player3] = 1; }, .card = "JH",
     .rule = "Default.3.3b partner's lead, partner holds every Ace"},
    {.name = "PartnersLeadNobodyLedThreeAcesPlayed", .h2 = "KH JH QD", .h4 = "AC AH AS AD",
     .memory = [](GameState& g) { g.AcesPlayed[Diamonds][Player2] = 3; }, .card = "QD",
     .rule = "Default.3.4a partner's lead, nobody led, three Aces played"},
    {.name = "PartnersLeadNobodyLedTwoAcesPlayed", .h1 = "AC AH AS AD", .h2 = "KH JH QD", .h4 = "AC AH AS AD",
     .memory = [](GameState& g) { g.AcesPlayed[Hearts][Player2] = 2; }, .card = "JH",
     .rule = "Default.3.4b partner's lead, nobody led, two Aces played"},
    {.name = "NoPartnersLeadOncePartnerLed", .h2 = "KH JH QD", .h4 = "AC AH AS AD",
     .memory = [](GameState& g) {
         // With the three Diamond Aces alone, the same hands lead QD under rule 3.4a. Once the
         // partner has led, that rule no longer applies and the long-suit rule leads JH.
         g.HasLed[Player4] = 1;
         g.AcesPlayed[Diamonds][Player2] = 3;
     },
     .card = "JH", .rule = "Default.9 long suit low"},
    {.name = "FeedRuffKingFirst", .h2 = "AS TS KS QS JS", .h4 = "JH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player4] = 1; }, .card = "KS",
     .rule = "Default.4 feed partner's ruff", .trumpBase = HeartsBase},
    {.name = "FeedRuffTenWithoutKing", .h2 = "AS TS QS JS", .h4 = "JH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player4] = 1; }, .card = "TS",
     .rule = "Default.4 feed partner's ruff", .trumpBase = HeartsBase},
    {.name = "FeedRuffQueenThenJackThenAce", .h2 = "AS QS JS", .h4 = "JH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player4] = 1; }, .card = "QS",
     .rule = "Default.4 feed partner's ruff", .trumpBase = HeartsBase},
    {.name = "FeedRuffAceLast", .h2 = "AS", .h4 = "JH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player4] = 1; }, .card = "AS",
     .rule = "Default.4 feed partner's ruff", .trumpBase = HeartsBase},
    {.name = "NoFeedWhenPartnerOutOfTrump", .h2 = "AS QS JS", .h4 = "JC",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player4] = 1; }, .card = "QS",
     .rule = "Default.9 long suit low", .trumpBase = HeartsBase},
    {.name = "AnswerPartnersSignalKingFirst", .h2 = "AH TH QH",
     .memory = [](GameState& g) { g.LeadBackSuit[Player4] = Hearts.number(); }, .card = "TH",
     .rule = "Default.5 answer lead-back"},
    {.name = "NoAnswerWhenOpponentTrumpedIt", .h2 = "AH TH QH",
     .memory = [](GameState& g) {
         // The partner's signal alone would bring out TH. Player 1's ruff in Hearts cancels the
         // answer, so the counter is held back and the Queen goes instead.
         g.LeadBackSuit[Player4] = Hearts.number();
         g.TrumpedSuit[Hearts][Player1] = 1;
     },
     .card = "QH", .rule = "Default.9 long suit low"},
    {.name = "SendsSignalWithSingletonKing", .h2 = "KD JS QC QC", .card = "KD", .rule = "Default.7 send lead-back",
     .leadBack = Diamonds.number()},
    {.name = "SendsSignalWithSingletonTen", .h2 = "TD JS QC QC", .card = "TD", .rule = "Default.7 send lead-back",
     .leadBack = Diamonds.number()},
    {.name = "NoSignalWhenOpponentSignalledSuit", .h2 = "KD JS QC QC",
     .memory = [](GameState& g) { g.LeadBackSuit[Player1] = Diamonds.number(); }, .card = "QC",
     .rule = "Default.9 long suit low"},
    {.name = "NoSignalWhenOpponentTrumpedSuit", .h2 = "KD JS QC QC",
     .memory = [](GameState& g) { g.TrumpedSuit[Diamonds][Player3] = 1; }, .card = "QC",
     .rule = "Default.9 long suit low"},
    {.name = "NoSignalWithoutTrump", .h2 = "KD QC QC", .card = "QC", .rule = "Default.9 long suit low"},
    {.name = "NoSignalWithTwoCardsOfTheSuit", .h2 = "KD QD JS QC QC QC", .card = "QC",
     .rule = "Default.9 long suit low"},
    {.name = "ThroughNextOpponentsRuff", .h2 = "KC QC TD TD",
     .memory = [](GameState& g) { g.TrumpedSuit[Clubs][Player3] = 1; }, .card = "QC",
     .rule = "Default.8 through to next opponent's ruff"},
    {.name = "SideCountersKingsBeforeTens", .h2 = "TC KD", .card = "KD", .rule = "Default.12 side counter"},
    {.name = "OnlyTrumpsJackFirst", .h2 = "KS QS JS", .card = "JS", .rule = "Default.11 low trump"},
    {.name = "OnlyTrumpsQueen", .h2 = "KS TS QS", .card = "QS", .rule = "Default.11 low trump"},
    {.name = "OnlyTrumpsKing", .h2 = "KS TS", .card = "KS", .rule = "Default.13 lowest trump"},
    {.name = "OnlyTrumpsTen", .h2 = "TS TS", .card = "TS", .rule = "Default.13 lowest trump"},
    {.name = "OnlyTrumpsAce", .h2 = "AS", .card = "AS", .rule = "Default.13 lowest trump"},
};

struct DefaultLead : LeadTest, ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultLead, FirstRuleThatFindsACard) {
    const DefaultCase& c = GetParam();
    g.TrumpBase = c.trumpBase;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    c.memory(g);
    g.PlayAlgorithm[Player2] = LeadStrategy::Default;
    const auto [card, rule] = lead(Player2);
    EXPECT_EQ(card, c.card);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(g.LeadBackSuit[Player2], c.leadBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultLead, ::testing::ValuesIn(kDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeadTest, DefaultAceCursorTurnsOnEveryLeadForTheLifeOfTheProgram) {
    SetHands(g, "", "AC AH QD", "", "");
    g.PlayAlgorithm[Player2] = LeadStrategy::Default;
    // Hearts, Spades (trump: on to Diamonds, none, then Clubs), Diamonds (Clubs), Clubs, Hearts.
    for (const char* expected : {"AH", "AC", "AC", "AC", "AH"}) EXPECT_EQ(lead(Player2).first, expected);
    EXPECT_EQ(prog.computer.DefaultAceCursor[Player2], HeartsBase);

    // It turns when no Ace is led too, and a new hand does not reset it.
    SetHands(g, "", "QD", "", "");
    lead(Player2);
    lead(Player2);
    EXPECT_EQ(prog.computer.DefaultAceCursor[Player2], DiamondsBase);
    ResetHandMemory(g);
    SetHands(g, "", "AC AH QD", "", "");
    EXPECT_EQ(lead(Player2).first, "AC");  // from Clubs
    EXPECT_EQ(prog.computer.DefaultAceCursor[Player3], 0);  // one cursor per player
    EXPECT_EQ(prog.computer.Algo2AceCursor[Player2], 0);
}

// ---- The strong-hand leads. Hearts are trump; player 2 prefers Spades.

struct StrongCase {
    const char* name;
    const char* algorithm;
    const char *h1 = "", *h2 = "", *h3 = "", *h4 = "";
    std::function<void(GameState&)> memory = None;
    const char* card;
    const char* rule;
    const char* preferred = "Spades";
    i16 trumpBase = HeartsBase;
};
void PrintTo(const StrongCase& c, std::ostream* os) { *os << c.name; }

// Drawing trump depends on what is still out. With AH in player 1's hand, TH JH QH draws with the
// Jack, the cheapest. Once all four Aces are counted as played, the Ten is the highest trump and
// is led itself. If player 1 holds no trump, or player 2 has just one, the rule passes.
const StrongCase kStrongCases[] = {
    {.name = "Algo1KeepsPreferredAceAndDrawsTrump", .algorithm = "ALGO1", .h1 = "JH", .h2 = "AS KS QS JS AH TH KH",
     .card = "AH", .rule = "Algo1.3 draw trump"},
    {.name = "Algo1CashesOtherSafeAce", .algorithm = "ALGO1", .h1 = "JH", .h2 = "AS KS AD AH TH KH", .card = "AD",
     .rule = "Algo1.2 safe side Ace"},
    {.name = "Algo1DrawsWithWeakestWhenAceIsOut", .algorithm = "ALGO1", .h1 = "AH", .h2 = "TH JH QH KS", .card = "JH",
     .rule = "Algo1.3 draw trump"},
    {.name = "Algo1DrawsWithTenOnceAcesAreIn", .algorithm = "ALGO1", .h1 = "TH", .h2 = "TH KH JH KS",
     .memory = [](GameState& g) { g.PlayedKindCounts[Hearts.kind(1)] = 4; }, .card = "TH",
     .rule = "Algo1.3 draw trump"},
    {.name = "Algo1NoDrawWhenHoldingAllTrumps", .algorithm = "ALGO1", .h1 = "QD", .h2 = "AH TH QS KS", .card = "QS",
     .rule = "Algo1.4 sure winner"},
    {.name = "Algo1NoDrawWithOneTrump", .algorithm = "ALGO1", .h1 = "JH", .h2 = "AH QS KS", .card = "QS",
     .rule = "Algo1.4 sure winner"},
    {.name = "Algo1OtherSuitsBeforePreferred", .algorithm = "ALGO1", .h2 = "AH QS KS KC", .card = "KC",
     .rule = "Algo1.4 sure winner"},
    {.name = "Algo1WeakestTrumpLast", .algorithm = "ALGO1", .h2 = "TH KH", .card = "KH",
     .rule = "Algo1.5 weakest trump"},
    {.name = "Algo2ShortSuitQueenBeforePreferredJack", .algorithm = "ALGO2", .h1 = "JS", .h2 = "QS JH TH KH",
     .card = "QS", .rule = "Algo2.3 short suit low", .preferred = "Hearts", .trumpBase = ClubsBase},
    {.name = "Algo2PreferredJackAfterShortSuits", .algorithm = "ALGO2", .h1 = "JS", .h2 = "JH TH KH QH AC",
     .card = "JH", .rule = "Algo2.4 preferred suit low", .preferred = "Hearts", .trumpBase = ClubsBase},
    {.name = "Algo2CashesPreferredAce", .algorithm = "ALGO2", .h1 = "JH", .h2 = "AS KS QS TH", .card = "AS",
     .rule = "Algo2.2 safe Ace"},
    {.name = "Algo2DrawsTrump", .algorithm = "ALGO2", .h1 = "JH", .h2 = "KS AH TH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player3] = 1; }, .card = "AH", .rule = "Algo2.5 draw trump"},
    {.name = "Algo2SureWinnerThenWeakestTrump", .algorithm = "ALGO2", .h2 = "KS TH",
     .memory = [](GameState& g) { g.TrumpedSuit[Spades][Player3] = 1; }, .card = "KS", .rule = "Algo2.6 sure winner"},
};

struct StrongLead : LeadTest, ::testing::WithParamInterface<StrongCase> {};

TEST_P(StrongLead, FirstRuleThatFindsACard) {
    const StrongCase& c = GetParam();
    g.TrumpBase = c.trumpBase;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    c.memory(g);
    g.PlayAlgorithm[Player2] = LeadStrategyOf(c.algorithm);
    g.PreferredSuit[Player2] = SuitOfName(c.preferred);
    const auto [card, rule] = lead(Player2);
    EXPECT_EQ(card, c.card);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(g.LeadBackSuit[Player2], 0);  // the strong leads send no signal
}

INSTANTIATE_TEST_SUITE_P(Cases, StrongLead, ::testing::ValuesIn(kStrongCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeadTest, Algo2CursorTurnsWithoutAnAceAndApartFromTheDefaultOne) {
    SetHands(g, "", "QH KD", "", "");
    g.PlayAlgorithm[Player2] = LeadStrategy::Algo2;
    g.PreferredSuit[Player2] = Hearts;
    lead(Player2);
    lead(Player2);
    EXPECT_EQ(prog.computer.Algo2AceCursor[Player2], SpadesBase);
    EXPECT_EQ(prog.computer.DefaultAceCursor[Player2], 0);
}

TEST_F(LeadTest, SureWinnerKindIsTheHighestKindStillOut) {
    struct Row {
        const char* name;
        const char* held;
        std::array<i16, 5> played;  // Aces, Tens, Kings, Queens, Jacks of Hearts
        const char* expected;
    };
    const Row rows[] = {
        {"an Ace is out", "", {0, 0, 0, 0, 0}, "AH"},
        {"Aces held or played", "AH AH", {2, 0, 0, 0, 0}, "TH"},
        {"one Ten out", "AH TH TH TH", {3, 0, 0, 0, 0}, "TH"},
        {"all but Jacks in", "KH KH", {4, 4, 2, 4, 1}, "JH"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetHands(g, "", r.held, "", "");
        for (int i = 0; i < 5; ++i) g.PlayedKindCounts[Hearts.kind(i + 1)] = r.played[size_t(i)];
        EXPECT_EQ(CardName(SureWinnerKind(PositionOf(g), Hearts, Player2).firstId()), r.expected);
    }
}

TEST_F(LeadTest, OtherSuitsAreTheSideSuitsBesidesThePreferred) {
    g.TrumpBase = HeartsBase;
    g.PreferredSuit[Player2] = Spades;
    TwoSuits other = OtherSuits(PositionOf(g), Player2);
    EXPECT_EQ(other.first, Clubs);
    EXPECT_EQ(other.second, Diamonds);
    for (const char* stale : {"", "Hearts", "Trumps"}) {
        g.PreferredSuit[Player2] = SuitOfName(stale);
        other = OtherSuits(PositionOf(g), Player2);
        EXPECT_EQ(other.first, std::nullopt) << stale;
        EXPECT_EQ(other.second, std::nullopt) << stale;
    }
}

TEST_F(LeadTest, SafeAceSuitLooksAtTheOtherThreePlayers) {
    EXPECT_TRUE(SafeAceSuit(PositionOf(g), Hearts, Player2));
    EXPECT_FALSE(SafeAceSuit(PositionOf(g), Spades, Player2));  // trump
    g.TrumpedSuit[Hearts][Player2] = 1;
    g.LeadBackSuit[Player2] = Hearts.number();
    EXPECT_TRUE(SafeAceSuit(PositionOf(g), Hearts, Player2));  // its own marks do not count
    for (Player q : {Player1, Player3, Player4}) {
        ResetHandMemory(g);
        g.TrumpedSuit[Hearts][q] = 1;
        EXPECT_FALSE(SafeAceSuit(PositionOf(g), Hearts, Player2)) << q.number();
        ResetHandMemory(g);
        g.LeadBackSuit[q] = Hearts.number();
        EXPECT_FALSE(SafeAceSuit(PositionOf(g), Hearts, Player2)) << q.number();
    }
}

// ---- The dispatch and its counts

TEST_F(LeadTest, ChooseLeadDispatchesOnTheStoredStrategy) {
    SetHands(g, "", "AC JH", "", "");
    g.PreferredSuit[Player2] = Clubs;
    g.PlayAlgorithm[Player2] = LeadStrategy::Algo1;
    EXPECT_EQ(lead(Player2).second, "Algo1.4 sure winner");  // keeps the preferred Ace, leads the Jack of Hearts
    g.PlayAlgorithm[Player2] = LeadStrategy::Algo2;
    EXPECT_EQ(lead(Player2).second, "Algo2.2 safe Ace");
    g.PlayAlgorithm[Player2] = LeadStrategyOf("");  // never chosen: the default strategy
    EXPECT_EQ(lead(Player2).second, "Default.1 cash Ace");
    SetHands(g, "", "", "", "");
    AceCursors cursors;
    EXPECT_THROW(ChooseLead(PositionOf(g), Player2, cursors), std::logic_error);
}

TEST_F(LeadTest, RuleReportListsEveryRuleWithItsHits) {
    SetHands(g, "", "AH", "", "");
    lead(Player2);
    const std::string report = LeadRuleReport(prog.computer);
    EXPECT_NE(report.find("Default.1 cash Ace: 1\n"), std::string::npos);
    for (LeadRule rule : AllLeadRules)
        EXPECT_NE(report.find(std::string(LeadRuleName(rule)) + ": "), std::string::npos) << LeadRuleName(rule);
    EXPECT_NE(report.find("Algo2.7 weakest trump: 0\n"), std::string::npos);
}

// ---- Whole hands: every lead is a card the leader holds

// A follower's card: the first one the rules allow, from a random start.
int RandomLegalSlot(const GameState& g, Player p, std::mt19937& rng) {
    const int held = table::CardsHeld(g, p);
    const int start = int(rng() % unsigned(held));
    for (int i = 0; i < held; ++i) {
        const int slot = (start + i) % held + 1;
        if (FollowRuleBroken(g, p, g.HandCards[p][size_t(slot)]) == Msg::None) return slot;
    }
    return 0;
}

TEST(LeadProperty, EveryLeadOfRandomHandsIsHeldAndAHandYieldsFiftyPoints) {
    fake::TestProgram t;
    Program& prog = t.p();
    GameState& g = t.g();
    std::mt19937 rng(20261220);
    const LeadStrategy algorithms[] = {LeadStrategy::Default, LeadStrategy::Algo1, LeadStrategy::Algo2};
    for (int hand = 0; hand < 400; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        for (int i = 1; i <= 80; ++i) g.Deck[size_t(i)] = i16(i);
        std::shuffle(g.Deck.begin() + 1, g.Deck.end(), rng);
        t.deal();
        g.TrumpBase = i16(20 * (rng() % 4));
        g.AllowMyLeadBacks = Flag(rng() % 2);
        ResetHandMemory(g);
        ChoosePlayAlgorithms(g);
        // Strong-hand strategies are rare in real deals: give them random hands too.
        if (hand % 2)
            for (Player p : ComputerPlayers) g.PlayAlgorithm[p] = algorithms[rng() % 3];
        g.PlayAlgorithm[Player1] = algorithms[rng() % 3];
        g.PreferredSuit[Player1] = g.PreferredSuit[Player2];
        g.TrickLeader = Player(int(rng() % 4) + 1).number();
        while (g.TricksLeft > 0) {
            Player p(g.TrickLeader);
            const i16 slot = ChooseComputerCard(prog, p);
            ASSERT_GE(slot, 1);
            ASSERT_LE(slot, g.TricksLeft);
            ASSERT_GT(g.KindCounts[p][KindOf(g.PlayedCard)], 0);
            OpenTrick(g);
            RecordPlayedCard(g, slot);
            for (int k = 2; k <= 4; ++k) {
                p = NextPlayer(p);
                const int s = RandomLegalSlot(g, p, rng);
                ASSERT_GT(s, 0) << "no legal card for player " << p.number();
                g.CurrentPlayer = p.number();
                g.PlayedCard = g.HandCards[p][size_t(s)];
                RecordPlayedCard(g, s);
            }
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
        }
        table::ExpectConsistent(g);
        int points = 0;
        for (Player p : AllPlayers) points += g.PlayPoints[p];
        ASSERT_EQ(points, 50);
        for (CardKind k : AllKinds) ASSERT_EQ(g.PlayedKindCounts[k], 4);
    }
    if (std::getenv("CORVELLA_LEAD_REPORT")) std::cout << LeadRuleReport(prog.computer);
}

}  // namespace

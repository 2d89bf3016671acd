#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>

#include "computer/leads.h"
#include "computer/search.h"
#include "core/program.h"
#include "fakes/fake_platform.h"
#include "table_fixture.h"

using namespace corvella;
using table::SetHands;

namespace {

constexpr int Clubs = 1, Hearts = 2, Spades = 3, Diamonds = 4;

struct LeadTest : ::testing::Test {
    fake::TestProgram t;
    Program& prog = t.p();
    GameState& g = t.g();
    void SetUp() override {
        t.fillTables();
        g.TrumpBase = SpadesBase;
        ResetHandMemory(g);
    }
    // Leads for `p` by its PlayAlgorithm; the card ("AH") and the rule that chose it.
    std::pair<std::string, std::string> lead(int p) {
        const auto before = LeadRuleHits(prog);
        g.TrickLeader = i16(p);
        const i16 slot = ChooseLead(prog, p);
        EXPECT_EQ(CardKind(g.HandCards[size_t(p)][size_t(slot)]), CardKind(g.PlayedCard));
        EXPECT_EQ(g.CurrentPlayer, p);
        std::string rule;
        for (const auto& [name, n] : LeadRuleHits(prog))
            if (before.count(name) == 0 ? n == 1 : before.at(name) + 1 == n) rule = name;
        return {CardName(g.HandCards[size_t(p)][size_t(slot)]), rule};
    }
};

// ---- The card searches

TEST_F(LeadTest, TargetRankOrderTakesTheCheapestGoodEnoughCard) {
    g.CurrentPlayer = 2;
    SetHands(g, "", "AH QH JH", "", "");
    EXPECT_GT(PickByRankOrder(g, HeartsBase, TargetRankOrder(g, 3)), 0);
    EXPECT_EQ(CardName(g.PlayedCard), "AH");  // no King, no Ten: the Ace
    SetHands(g, "", "QH JH", "", "");
    EXPECT_EQ(PickByRankOrder(g, HeartsBase, TargetRankOrder(g, 3)), 2);
    EXPECT_EQ(CardName(g.PlayedCard), "JH");
    SetHands(g, "", "QH JH", "", "");
    EXPECT_EQ(PickByRankOrder(g, SpadesBase, TargetRankOrder(g, 3)), 0);  // void
    EXPECT_THROW(TargetRankOrder(g, 0), std::out_of_range);
}

TEST_F(LeadTest, DiscardsTryEverySuitForEachRank) {
    g.CurrentPlayer = 3;
    SetHands(g, "", "", "TC KS KD QH", "");
    EXPECT_EQ(CardName(g.HandCards[3][size_t(PickSmearDiscard(g))]), "KS");
    EXPECT_EQ(CardName(g.PlayedCard), "KS");
    EXPECT_EQ(CardName(g.HandCards[3][size_t(PickLowestDiscard(g))]), "QH");
}

TEST_F(LeadTest, SearchesRefuseSomethingThatIsNotAKind) {
    SetHands(g, "", "AH TH", "", "");
    EXPECT_THROW(FindCardOfKind(g, 22, 2), std::out_of_range);  // the second Ace of Hearts
    g.CurrentPlayer = 2;
    RankOrder empty{};  // an order table never filled
    EXPECT_THROW(PickByRankOrder(g, HeartsBase, empty), std::out_of_range);
}

// ---- The strategy of a hand

struct AlgoCase {
    const char* name;
    const char* hand;  // player 2, Hearts trump
    const char* algorithm;
    const char* preferred;
};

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

struct ChooseAlgorithms : LeadTest, ::testing::WithParamInterface<AlgoCase> {};

TEST_P(ChooseAlgorithms, ByTrumpsSideSuitAndStrength) {
    const AlgoCase& c = GetParam();
    g.TrumpBase = HeartsBase;
    g.PreferredSuit[2] = "Diamonds";
    SetHands(g, "", c.hand, "QS", "JD");
    ChoosePlayAlgorithms(prog);
    EXPECT_EQ(g.PlayAlgorithm[2], c.algorithm);
    EXPECT_EQ(g.PreferredSuit[2], c.preferred);
    EXPECT_EQ(g.PlayAlgorithm[3], "DEFAULT");
    EXPECT_EQ(g.PreferredSuit[3], "Spades");
    EXPECT_EQ(g.CurrentPlayer, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseAlgorithms, ::testing::ValuesIn(kAlgoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The default lead. Player 2 leads: player 3 is the next opponent, 4 the
// partner, 1 the previous opponent. Spades are trump unless a row says otherwise.

struct DefaultCase {
    const char* name;
    const char* h1;
    const char* h2;
    const char* h3;
    const char* h4;
    std::function<void(GameState&)> memory;
    const char* card;
    const char* rule;
    i16 leadBack = 0;  // LeadBackSuit(2) afterwards
    i16 trumpBase = SpadesBase;
};

void None(GameState&) {}

const DefaultCase kDefaultCases[] = {
    {"CashesFirstSafeAceFromHearts", "", "AC AH QD", "", "", None, "AH", "Default.1 cash Ace"},
    {"PartnerTrumpedSuitNotCashed", "", "AH QD", "", "", [](GameState& g) { g.TrumpedSuit[Hearts][4] = 1; }, "QD",
     "Default.10 side suit low"},
    {"OpponentsSignalledSuitNotCashed", "", "AH QD", "", "", [](GameState& g) { g.LeadBackSuit[3] = Hearts; }, "QD",
     "Default.10 side suit low"},
    {"AceOnAceSuitNotCashed", "", "AH QD", "", "", [](GameState& g) { g.AceOnAceSuit[Hearts] = 1; }, "QD",
     "Default.10 side suit low"},
    {"TrumpAcePatternOneTwoThree", "AS", "AS JS", "AS", "", None, "AS", "Default.2 trump Ace by pattern"},
    {"TrumpAceNoPatternOneThreeThree", "AS", "AS JS QS", "AS", "", None, "JS", "Default.11 low trump"},
    {"PartnersLeadAfterBothOpponentsLed", "", "KH JH QD", "", "",
     [](GameState& g) { g.HasLed[1] = g.HasLed[3] = 1; }, "JH", "Default.3.1 partner's lead, both opponents led"},
    {"PartnersLeadSkipsSuitOpponentTrumped", "", "KH JH QD", "", "",
     [](GameState& g) {
         g.HasLed[1] = g.HasLed[3] = 1;
         g.TrumpedSuit[Hearts][1] = 1;
     },
     "QD", "Default.3.1 partner's lead, both opponents led"},
    {"NoPartnersLeadWhenNextHoldsEveryAce", "", "KH JH QD", "AC AH AS AD", "",
     [](GameState& g) { g.HasLed[1] = g.HasLed[3] = 1; }, "JH", "Default.9 long suit low"},
    {"PartnersLeadPreviousLedThreeAcesOut", "", "KH JH QD", "", "AC AH AS AD",
     [](GameState& g) {
         g.HasLed[1] = 1;
         g.AcesPlayed[Diamonds][1] = 2;
         g.AcesPlayed[Diamonds][2] = 1;
     },
     "QD", "Default.3.2 partner's lead, previous opponent led"},
    {"PartnersLeadNextLedPreviousHoldsEveryAce", "AC AH AS AD", "KH JH QD", "", "",
     [](GameState& g) {
         g.HasLed[3] = 1;
         g.AcesPlayed[Hearts][2] = 2;
         g.AcesPlayed[Hearts][3] = 1;
     },
     "QD", "Default.3.3a partner's lead, next opponent led"},
    {"PartnersLeadNextLedPartnerHoldsEveryAce", "", "KH JH QD", "", "AC AH AS AD",
     [](GameState& g) { g.HasLed[3] = 1; }, "JH", "Default.3.3b partner's lead, partner holds every Ace"},
    {"PartnersLeadNobodyLedThreeAcesPlayed", "", "KH JH QD", "", "AC AH AS AD",
     [](GameState& g) { g.AcesPlayed[Diamonds][2] = 3; }, "QD",
     "Default.3.4a partner's lead, nobody led, three Aces played"},
    {"PartnersLeadNobodyLedTwoAcesPlayed", "AC AH AS AD", "KH JH QD", "", "AC AH AS AD",
     [](GameState& g) { g.AcesPlayed[Hearts][2] = 2; }, "JH",
     "Default.3.4b partner's lead, nobody led, two Aces played"},
    {"NoPartnersLeadOncePartnerLed", "", "KH JH QD", "", "AC AH AS AD",
     [](GameState& g) {
         g.HasLed[4] = 1;
         g.AcesPlayed[Diamonds][2] = 3;
     },
     "JH", "Default.9 long suit low"},
    {"FeedRuffKingFirst", "", "AS TS KS QS JS", "", "JH", [](GameState& g) { g.TrumpedSuit[Spades][4] = 1; }, "KS",
     "Default.4 feed partner's ruff", 0, HeartsBase},
    {"FeedRuffTenWithoutKing", "", "AS TS QS JS", "", "JH", [](GameState& g) { g.TrumpedSuit[Spades][4] = 1; }, "TS",
     "Default.4 feed partner's ruff", 0, HeartsBase},
    {"FeedRuffQueenThenJackThenAce", "", "AS QS JS", "", "JH", [](GameState& g) { g.TrumpedSuit[Spades][4] = 1; },
     "QS", "Default.4 feed partner's ruff", 0, HeartsBase},
    {"FeedRuffAceLast", "", "AS", "", "JH", [](GameState& g) { g.TrumpedSuit[Spades][4] = 1; }, "AS",
     "Default.4 feed partner's ruff", 0, HeartsBase},
    {"NoFeedWhenPartnerOutOfTrump", "", "AS QS JS", "", "JC", [](GameState& g) { g.TrumpedSuit[Spades][4] = 1; },
     "QS", "Default.9 long suit low", 0, HeartsBase},
    {"AnswerPartnersSignalKingFirst", "", "AH TH QH", "", "", [](GameState& g) { g.LeadBackSuit[4] = Hearts; }, "TH",
     "Default.5 answer lead-back"},
    {"NoAnswerWhenOpponentTrumpedIt", "", "AH TH QH", "", "",
     [](GameState& g) {
         g.LeadBackSuit[4] = Hearts;
         g.TrumpedSuit[Hearts][1] = 1;
     },
     "QH", "Default.9 long suit low"},
    {"SendsSignalWithSingletonKing", "", "KD JS QC QC", "", "", None, "KD", "Default.7 send lead-back", Diamonds},
    {"SendsSignalWithSingletonTen", "", "TD JS QC QC", "", "", None, "TD", "Default.7 send lead-back", Diamonds},
    {"NoSignalWhenOpponentSignalledSuit", "", "KD JS QC QC", "", "", [](GameState& g) { g.LeadBackSuit[1] = Diamonds; },
     "QC", "Default.9 long suit low"},
    {"NoSignalWhenOpponentTrumpedSuit", "", "KD JS QC QC", "", "", [](GameState& g) { g.TrumpedSuit[Diamonds][3] = 1; },
     "QC", "Default.9 long suit low"},
    {"NoSignalWithoutTrump", "", "KD QC QC", "", "", None, "QC", "Default.9 long suit low"},
    {"NoSignalWithTwoCardsOfTheSuit", "", "KD QD JS QC QC QC", "", "", None, "QC", "Default.9 long suit low"},
    {"ThroughNextOpponentsRuff", "", "KC QC TD TD", "", "", [](GameState& g) { g.TrumpedSuit[Clubs][3] = 1; }, "QC",
     "Default.8 through to next opponent's ruff"},
    {"SideCountersKingsBeforeTens", "", "TC KD", "", "", None, "KD", "Default.12 side counter"},
    {"OnlyTrumpsJackFirst", "", "KS QS JS", "", "", None, "JS", "Default.11 low trump"},
    {"OnlyTrumpsQueen", "", "KS TS QS", "", "", None, "QS", "Default.11 low trump"},
    {"OnlyTrumpsKing", "", "KS TS", "", "", None, "KS", "Default.13 lowest trump"},
    {"OnlyTrumpsTen", "", "TS TS", "", "", None, "TS", "Default.13 lowest trump"},
    {"OnlyTrumpsAce", "", "AS", "", "", None, "AS", "Default.13 lowest trump"},
};

struct DefaultLead : LeadTest, ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultLead, FirstRuleThatFindsACard) {
    const DefaultCase& c = GetParam();
    g.TrumpBase = c.trumpBase;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    c.memory(g);
    g.PlayAlgorithm[2] = "DEFAULT";
    const auto [card, rule] = lead(2);
    EXPECT_EQ(card, c.card);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(g.LeadBackSuit[2], c.leadBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultLead, ::testing::ValuesIn(kDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeadTest, DefaultAceCursorTurnsOnEveryLeadForTheLifeOfTheProgram) {
    SetHands(g, "", "AC AH QD", "", "");
    g.PlayAlgorithm[2] = "DEFAULT";
    // Hearts, Spades (trump: on to Diamonds, none, then Clubs), Diamonds (Clubs), Clubs, Hearts.
    for (const char* expected : {"AH", "AC", "AC", "AC", "AH"}) EXPECT_EQ(lead(2).first, expected);
    EXPECT_EQ(prog.computer.DefaultAceCursor[2], HeartsBase);

    // It turns when no Ace is led too, and a new hand does not reset it.
    SetHands(g, "", "QD", "", "");
    lead(2);
    lead(2);
    EXPECT_EQ(prog.computer.DefaultAceCursor[2], DiamondsBase);
    ResetHandMemory(g);
    SetHands(g, "", "AC AH QD", "", "");
    EXPECT_EQ(lead(2).first, "AC");  // from Clubs
    EXPECT_EQ(prog.computer.DefaultAceCursor[3], 0);  // one cursor per player
    EXPECT_EQ(prog.computer.Algo2AceCursor[2], 0);
}

// ---- The strong-hand leads. Hearts are trump; player 2 prefers Spades.

struct StrongCase {
    const char* name;
    const char* algorithm;
    const char* h1;
    const char* h2;
    const char* h3;
    const char* h4;
    std::function<void(GameState&)> memory;
    const char* card;
    const char* rule;
    const char* preferred = "Spades";
    i16 trumpBase = HeartsBase;
};

const StrongCase kStrongCases[] = {
    {"Algo1KeepsPreferredAceAndDrawsTrump", "ALGO1", "JH", "AS KS QS JS AH TH KH", "", "", None, "AH",
     "Algo1.3 draw trump"},
    {"Algo1CashesOtherSafeAce", "ALGO1", "JH", "AS KS AD AH TH KH", "", "", None, "AD", "Algo1.2 safe side Ace"},
    {"Algo1DrawsWithWeakestWhenAceIsOut", "ALGO1", "AH", "TH JH QH KS", "", "", None, "JH", "Algo1.3 draw trump"},
    {"Algo1DrawsWithTenOnceAcesAreIn", "ALGO1", "TH", "TH KH JH KS", "", "",
     [](GameState& g) { g.PlayedKindCounts[6] = 4; }, "TH", "Algo1.3 draw trump"},
    {"Algo1NoDrawWhenHoldingAllTrumps", "ALGO1", "QD", "AH TH QS KS", "", "", None, "QS", "Algo1.4 sure winner"},
    {"Algo1NoDrawWithOneTrump", "ALGO1", "JH", "AH QS KS", "", "", None, "QS", "Algo1.4 sure winner"},
    {"Algo1OtherSuitsBeforePreferred", "ALGO1", "", "AH QS KS KC", "", "", None, "KC", "Algo1.4 sure winner"},
    {"Algo1WeakestTrumpLast", "ALGO1", "", "TH KH", "", "", None, "KH", "Algo1.5 weakest trump"},
    {"Algo2ShortSuitQueenBeforePreferredJack", "ALGO2", "JS", "QS JH TH KH", "", "", None, "QS",
     "Algo2.3 short suit low", "Hearts", ClubsBase},
    {"Algo2PreferredJackAfterShortSuits", "ALGO2", "JS", "JH TH KH QH AC", "", "", None, "JH",
     "Algo2.4 preferred suit low", "Hearts", ClubsBase},
    {"Algo2CashesPreferredAce", "ALGO2", "JH", "AS KS QS TH", "", "", None, "AS", "Algo2.2 safe Ace"},
    {"Algo2DrawsTrump", "ALGO2", "JH", "KS AH TH", "", "", [](GameState& g) { g.TrumpedSuit[Spades][3] = 1; }, "AH",
     "Algo2.5 draw trump"},
    {"Algo2SureWinnerThenWeakestTrump", "ALGO2", "", "KS TH", "", "", [](GameState& g) { g.TrumpedSuit[Spades][3] = 1; },
     "KS", "Algo2.6 sure winner"},
};

struct StrongLead : LeadTest, ::testing::WithParamInterface<StrongCase> {};

TEST_P(StrongLead, FirstRuleThatFindsACard) {
    const StrongCase& c = GetParam();
    g.TrumpBase = c.trumpBase;
    SetHands(g, c.h1, c.h2, c.h3, c.h4);
    c.memory(g);
    g.PlayAlgorithm[2] = c.algorithm;
    g.PreferredSuit[2] = c.preferred;
    const auto [card, rule] = lead(2);
    EXPECT_EQ(card, c.card);
    EXPECT_EQ(rule, c.rule);
    EXPECT_EQ(g.LeadBackSuit[2], 0);  // the strong leads send no signal
}

INSTANTIATE_TEST_SUITE_P(Cases, StrongLead, ::testing::ValuesIn(kStrongCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeadTest, Algo2CursorTurnsWithoutAnAceAndApartFromTheDefaultOne) {
    SetHands(g, "", "QH KD", "", "");
    g.PlayAlgorithm[2] = "ALGO2";
    g.PreferredSuit[2] = "Hearts";
    lead(2);
    lead(2);
    EXPECT_EQ(prog.computer.Algo2AceCursor[2], SpadesBase);
    EXPECT_EQ(prog.computer.DefaultAceCursor[2], 0);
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
        for (int i = 0; i < 5; ++i) g.PlayedKindCounts[size_t(6 + i)] = r.played[size_t(i)];
        g.LeadBase = 0;
        EXPECT_EQ(CardName(SureWinnerKind(g, HeartsBase, 2)), r.expected);
        EXPECT_EQ(g.LeadBase, HeartsBase);
    }
}

TEST_F(LeadTest, OtherSuitsAreTheSideSuitsBesidesThePreferred) {
    g.TrumpBase = HeartsBase;
    int a = 0, b = 0;
    g.PreferredSuit[2] = "Spades";
    OtherSuits(g, 2, a, b);
    EXPECT_EQ(a, ClubsBase);
    EXPECT_EQ(b, DiamondsBase);
    for (const char* stale : {"", "Hearts", "Trumps"}) {
        g.PreferredSuit[2] = stale;
        OtherSuits(g, 2, a, b);
        EXPECT_EQ(a, -1) << stale;
        EXPECT_EQ(b, -1) << stale;
    }
}

TEST_F(LeadTest, SafeAceSuitLooksAtTheOtherThreePlayers) {
    EXPECT_TRUE(SafeAceSuit(g, Hearts, 2));
    EXPECT_FALSE(SafeAceSuit(g, Spades, 2));  // trump
    g.TrumpedSuit[Hearts][2] = 1;
    g.LeadBackSuit[2] = Hearts;
    EXPECT_TRUE(SafeAceSuit(g, Hearts, 2));  // its own marks do not count
    for (int q : {1, 3, 4}) {
        ResetHandMemory(g);
        g.TrumpedSuit[Hearts][size_t(q)] = 1;
        EXPECT_FALSE(SafeAceSuit(g, Hearts, 2)) << q;
        ResetHandMemory(g);
        g.LeadBackSuit[size_t(q)] = Hearts;
        EXPECT_FALSE(SafeAceSuit(g, Hearts, 2)) << q;
    }
}

// ---- The dispatch and its counts

TEST_F(LeadTest, ChooseLeadDispatchesOnTheStoredText) {
    SetHands(g, "", "AC JH", "", "");
    g.PreferredSuit[2] = "Clubs";
    g.PlayAlgorithm[2] = "ALGO1";
    EXPECT_EQ(lead(2).second, "Algo1.4 sure winner");  // keeps the preferred Ace, leads the Jack of Hearts
    g.PlayAlgorithm[2] = "ALGO2";
    EXPECT_EQ(lead(2).second, "Algo2.2 safe Ace");
    g.PlayAlgorithm[2] = "";  // never chosen: the default strategy
    EXPECT_EQ(lead(2).second, "Default.1 cash Ace");
    SetHands(g, "", "", "", "");
    EXPECT_THROW(ChooseLead(prog, 2), std::logic_error);
}

TEST_F(LeadTest, RuleReportListsEveryRuleWithItsHits) {
    SetHands(g, "", "AH", "", "");
    lead(2);
    const std::string report = LeadRuleReport(prog);
    EXPECT_NE(report.find("Default.1 cash Ace: 1\n"), std::string::npos);
    for (const std::string& name : LeadRuleNames()) EXPECT_NE(report.find(name + ": "), std::string::npos) << name;
    EXPECT_NE(report.find("Algo2.7 weakest trump: 0\n"), std::string::npos);
}

// ---- Whole hands: every lead is a card the leader holds

// A follower's card: the first one the rules allow, from a random start.
int RandomLegalSlot(const GameState& g, int p, std::mt19937& rng) {
    const int held = table::CardsHeld(g, p);
    const int start = int(rng() % unsigned(held));
    for (int i = 0; i < held; ++i) {
        const int slot = (start + i) % held + 1;
        if (FollowRuleBroken(g, p, g.HandCards[size_t(p)][size_t(slot)]) == 0) return slot;
    }
    return 0;
}

TEST(LeadProperty, EveryLeadOfRandomHandsIsHeldAndAHandYieldsFiftyPoints) {
    fake::TestProgram t;
    t.fillTables();
    Program& prog = t.p();
    GameState& g = t.g();
    std::mt19937 rng(20261220);
    const char* algorithms[] = {"DEFAULT", "ALGO1", "ALGO2"};
    for (int hand = 0; hand < 400; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        for (int i = 1; i <= 80; ++i) g.Deck[size_t(i)] = i16(i);
        std::shuffle(g.Deck.begin() + 1, g.Deck.end(), rng);
        t.deal();
        g.TrumpBase = i16(20 * (rng() % 4));
        g.AllowMyLeadBacks = Flag(rng() % 2);
        ResetHandMemory(g);
        ChoosePlayAlgorithms(prog);
        // Strong-hand strategies are rare in real deals: give them random hands too.
        if (hand % 2)
            for (int p = 2; p <= 4; ++p) g.PlayAlgorithm[size_t(p)] = algorithms[rng() % 3];
        g.PlayAlgorithm[1] = algorithms[rng() % 3];
        g.PreferredSuit[1] = g.PreferredSuit[2];
        g.TrickLeader = i16(rng() % 4 + 1);
        while (g.TricksLeft > 0) {
            int p = g.TrickLeader;
            const i16 slot = ChooseLead(prog, p);
            ASSERT_GE(slot, 1);
            ASSERT_LE(slot, g.TricksLeft);
            ASSERT_GT(g.KindCounts[size_t(p)][size_t(CardKind(g.PlayedCard))], 0);
            OpenTrick(g);
            RecordPlayedCard(g, slot);
            for (int k = 2; k <= 4; ++k) {
                p = NextPlayer(p);
                const int s = RandomLegalSlot(g, p, rng);
                ASSERT_GT(s, 0) << "no legal card for player " << p;
                g.CurrentPlayer = i16(p);
                g.PlayedCard = g.HandCards[size_t(p)][size_t(s)];
                RecordPlayedCard(g, s);
            }
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
        }
        table::ExpectConsistent(g);
        int points = 0;
        for (int p = 1; p <= 4; ++p) points += g.PlayPoints[size_t(p)];
        ASSERT_EQ(points, 50);
        for (int k = 1; k <= 20; ++k) ASSERT_EQ(g.PlayedKindCounts[size_t(k)], 4);
    }
    if (std::getenv("CORVELLA_LEAD_REPORT")) std::cout << LeadRuleReport(prog);
}

}  // namespace

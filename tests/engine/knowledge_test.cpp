#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "knowledge/deal_sampler.h"
#include "knowledge/knowledge.h"
#include "seat_positions.h"
#include "table_fixture.h"
#include "tricks/trick_rules.h"

using namespace corvella;

namespace {

KindSet Kinds(const std::string& cards) {
    KindSet s = 0;
    for (i16 id : ParseCards(cards)) s |= KindBit(KindOf(id));
    return s;
}

// A deal played by the rules' own steps: each trick opened by its leader and scored.
struct PlayedDeal {
    PlayedDeal(const std::string& h1, const std::string& h2, const std::string& h3, const std::string& h4,
               int trumpBase, bool rankPriority = true) {
        t.setHands(h1, h2, h3, h4);
        t.deal();
        GameState& g = t.g();
        g.TrumpBase = i16(trumpBase);
        g.CardRankPriority = Flag(rankPriority);
        g.TrickLeader = g.HighBidder = 1;
        ResetHandMemory(g);
    }
    // Cards in seat order from the trick's leader; the trick is scored.
    void trick(std::initializer_list<const char*> cards) {
        GameState& g = t.g();
        Player p(g.TrickLeader);
        for (const char* c : cards) {
            const int slot = table::SlotOf(g, p, c);
            ASSERT_GT(slot, 0) << "player " << p.number() << " holds no " << c;
            g.CurrentPlayer = p.number();
            g.PlayedCard = g.HandCards[p][size_t(slot)];
            if (p != g.TrickLeader) {
                ASSERT_EQ(FollowRuleBroken(g, p, g.PlayedCard), Msg::None) << c << " breaks the follow rule";
            } else {
                OpenTrick(g);
            }
            RecordPlayedCard(g, slot);
            p = NextPlayer(p);
        }
        ScoreTrick(g);
        g.TrickCounters = 0;
        --g.TricksLeft;
    }
    fake::TestProgram t;
};

// Hearts trump. Trick 1: Player 2 throws off on a Spade lead (no Spades, no trump), Player
// 4 trumps it. Trick 2: Players 1 and 2 follow the Ten of Diamonds low (no Ace). Trick 3:
// Player 1, out of Clubs, trumps under the King of trump on the table (no Ace or Ten).
std::unique_ptr<PlayedDeal> ThreeTricks(bool rankPriority) {
    auto d = std::make_unique<PlayedDeal>("AS AS TS TS KS KS QS QS JS JS KH QH QH JH JH KD KD QD JD JD",
                 "AC AC AC TC TC TC KC KC KC QC QC JC JC KD KD QD QD QD JD JD",
                 "TH KH QH AS AS TS TS KS KS QS QS JS JS AC TC KC QC QC JC JC",
                 "AD AD AD AD TD TD TD TD AH AH AH AH TH TH TH KH KH QH JH JH", HeartsBase, rankPriority);
    d->trick({"AS", "JC", "JS", "JH"});
    d->trick({"TD", "JD", "QD", "QH"});
    d->trick({"AC", "KH", "QH", "QC"});
    return d;
}

TEST(SeatKnowledge, TheFollowRuleShowsVoidsAndMissingCards) {
    struct Case {
        bool rankPriority;
        const char *p1, *p2, *p3, *p4;
    };
    // Without the rank rule a low Diamond under the Ten shows nothing; the over-trump rule
    // binds whatever the option says.
    for (const Case& c : {Case{true, "AD AC TC KC QC JC AH TH", "AS TS KS QS JS AH TH KH QH JH AD", "AD TD KD QD JD", "AS TS KS QS JS AC TC KC QC JC"},
                          Case{false, "AC TC KC QC JC AH TH", "AS TS KS QS JS AH TH KH QH JH", "AD TD KD QD JD", "AS TS KS QS JS AC TC KC QC JC"}}) {
        SCOPED_TRACE(c.rankPriority ? "rank priority on" : "rank priority off");
        const auto d = ThreeTricks(c.rankPriority);
        const SeatKnowledge k = KnowledgeInPlay(d->t.g(), Player4);  // Player 4 leads trick 4
        ASSERT_TRUE(k.complete);
        EXPECT_EQ(k.cannotHold[Player1], Kinds(c.p1));
        EXPECT_EQ(k.cannotHold[Player2], Kinds(c.p2));
        EXPECT_EQ(k.cannotHold[Player3], Kinds(c.p3));
        EXPECT_EQ(k.cannotHold[Player4], Kinds(c.p4));
        for (Player q : AllPlayers) EXPECT_EQ(k.handSize[q], 17);
        EXPECT_EQ(k.cards.size(), 12u);
    }
}

TEST(SeatKnowledge, MeldCardsStayKnownUntilPlayed) {
    const auto d = ThreeTricks(true);
    const SeatKnowledge k = KnowledgeInPlay(d->t.g(), Player4);
    // Player 1 laid out a royal marriage, marriages in Spades and Diamonds and two
    // pinochles; he has since played a Queen of Hearts and a Jack of Diamonds.
    const KindTable shown = KindCountsOf("KH QH KS KS QS QS KD QD JD JD");
    EXPECT_EQ(k.shown[Player1], shown);
    EXPECT_EQ(k.held[Player1], KindCountsOf("KH KS KS QS QS KD QD JD"));
    // What the seat cannot place: four of each kind, less its own, the played and the known.
    int unseen = 0;
    for (i16 copies : k.unseen) unseen += copies;
    EXPECT_EQ(unseen, 3 * 17 - 8 - [&] {
        int known = 0;
        for (Player q : {Player2, Player3})
            for (i16 copies : k.held[q]) known += copies;
        return known;
    }());
    EXPECT_TRUE(FitsKnowledge(k, d->t.g().KindCounts));
}

// A lead-back signal is no card on the table: another seat's lone King led says nothing of
// what he still holds of the suit, whether the lead-backs are on or off.
TEST(SeatKnowledge, ALeadBackSignalShowsNothing) {
    for (bool signals : {true, false}) {
        SCOPED_TRACE(signals ? "lead-backs on" : "lead-backs off");
        PlayedDeal d("KC AS AS AS AS TS TS TS TS KS KS KS KS QS QS QS QS JS JS JS", "...", "...", "...", DiamondsBase);
        d.t.g().AllowMyLeadBacks = Flag(signals);
        d.trick({"KC", "AC", "AH", "AD"});
        ASSERT_EQ(d.t.g().LeadBackSuit[Player1], signals ? Suit::Clubs.number() : 0);
        for (Player seat : {Player3, Player4}) {
            const SeatKnowledge k = KnowledgeInPlay(d.t.g(), seat);
            EXPECT_EQ(k.cannotHold[Player1] & KindsOfSuit(Suit::Clubs), 0u) << seat.number();
        }
    }
}

TEST(SeatKnowledge, ATableNotReachedByPlayTellsNothing) {
    fake::TestProgram t;
    t.setHands("AS ...", "...", "...", "...");
    t.deal();
    GameState& g = t.g();
    g.TrumpBase = HeartsBase;
    g.TrickLeader = 2;
    g.TricksLeft = 19;  // a trick is said to be over, but none was played
    EXPECT_FALSE(KnowledgeInPlay(g, Player2).complete);
    EXPECT_FALSE(DealSampler(KnowledgeInPlay(g, Player2)).possible());
}

// At every turn of thousands of played cards, the real hands fit what every seat knows:
// nothing is derived that is not so.
TEST(SeatKnowledge, TheRealHandsAlwaysFit) {
    for (bool rankPriority : {true, false}) {
        GameState options;
        options.CardRankPriority = Flag(rankPriority);
        int checked = 0, withVoids = 0;
        for (const seats::Position& at : seats::ComputerTurns(12, rankPriority ? 31 : 32, &options)) {
            const SeatKnowledge k = KnowledgeInPlay(at.g, at.player);
            ASSERT_TRUE(k.complete);
            ASSERT_TRUE(FitsKnowledge(k, at.g.KindCounts)) << "tricks left " << at.g.TricksLeft;
            for (Player q : AllPlayers) withVoids += k.cannotHold[q] != 0;
            ++checked;
        }
        EXPECT_GT(checked, 500);
        EXPECT_GT(withVoids, 500);
    }
}

// ---- The sampler

// Knowledge made up for the sampler: Player 1's seat, his own cards played out already,
// the others' sizes, what they certainly hold and what they cannot, and the unseen cards.
SeatKnowledge MadeUp(const std::array<int, 3>& sizes, const std::string& unseen,
                     const std::array<std::string, 3>& held = {}, const std::array<std::string, 3>& cannot = {}) {
    SeatKnowledge k;
    k.seat = Player1;
    for (Player q : ComputerPlayers) {
        const size_t i = q.index() - 1;
        k.handSize[q] = sizes[i];
        if (!held[i].empty()) k.held[q] = KindCountsOf(held[i]);
        if (!cannot[i].empty()) k.cannotHold[q] = Kinds(cannot[i]);
    }
    k.unseen = KindCountsOf(unseen);
    for (CardKind kind : AllKinds) {
        int placed = k.unseen[kind];
        for (Player q : ComputerPlayers) placed += k.held[q][kind];
        k.played[Player1][kind] = i16(4 - placed);
    }
    return k;
}

// Every deal of the unseen cards, each copy a card of its own, by brute force: how many
// of them fit, per deal of the kinds.
std::map<PerPlayer<KindTable>, double> EveryDeal(const SeatKnowledge& k) {
    std::vector<CardKind> cards;
    for (CardKind kind : AllKinds)
        for (int c = 0; c < k.unseen[kind]; ++c) cards.push_back(kind);
    std::map<PerPlayer<KindTable>, double> out;
    long ways = 1;
    for (size_t i = 0; i < cards.size(); ++i) ways *= 3;
    for (long code = 0; code < ways; ++code) {
        PerPlayer<KindTable> hands = k.held;
        long c = code;
        for (CardKind kind : cards) {
            ++hands[Player(int(2 + c % 3))][kind];
            c /= 3;
        }
        if (FitsKnowledge(k, hands)) out[hands] += 1;
    }
    return out;
}

// The upper tail of the chi-square distribution (Wilson and Hilferty).
double ChiSquareTail(double x, int df) {
    const double v = 2.0 / (9.0 * df);
    const double z = (std::cbrt(x / df) - (1 - v)) / std::sqrt(v);
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

void ExpectUniform(const SeatKnowledge& k, uint64_t seed) {
    const std::map<PerPlayer<KindTable>, double> every = EveryDeal(k);
    double total = 0;
    for (const auto& [deal, n] : every) total += n;
    const DealSampler sampler(k);
    ASSERT_TRUE(sampler.possible());
    EXPECT_DOUBLE_EQ(sampler.deals(), total);
    ASSERT_GE(every.size(), 3u);
    const int draws = 40000;
    std::map<PerPlayer<KindTable>, int> seen;
    SampleRandom random(seed);
    PerPlayer<KindTable> hands;
    for (int i = 0; i < draws; ++i) {
        sampler.draw(random, hands);
        ASSERT_TRUE(every.count(hands)) << "a deal that does not fit";
        ++seen[hands];
    }
    double x = 0;
    for (const auto& [deal, n] : every) {
        const double expected = draws * n / total;
        const double d = seen[deal] - expected;
        x += d * d / expected;
    }
    EXPECT_GT(ChiSquareTail(x, int(every.size()) - 1), 1e-3) << every.size() << " deals, chi-square " << x;
}

TEST(DealSampler, EveryFittingDealIsEquallyLikely) {
    // No constraint but the sizes.
    ExpectUniform(MadeUp({3, 2, 3}, "AC AC TC AH KS QD QD JD"), 1);
    // Voids of one player, of two, a suit only one may hold, and cards already known.
    ExpectUniform(MadeUp({3, 3, 3}, "AC AC TC AH AH KS QD", {"JD", "", "JS"}, {"AC TC KC QC JC", "AS TS KS QS JS", ""}), 2);
    ExpectUniform(MadeUp({4, 2, 3}, "AC TC KC AH TH KS QS QD JD",
                         {"", "", ""}, {"AH TH KH QH JH AS TS KS QS JS", "AC TC KC QC JC", "AD TD KD QD JD"}),
                  3);
    // Missing cards within a suit (a follower who could not beat the trick).
    ExpectUniform(MadeUp({3, 3, 2}, "AS AS TS KS QS JS AD JD", {}, {"AS TS", "AS", "AD TD KD QD JD"}), 4);
}

TEST(DealSampler, APositionWithOneFittingDealGivesIt) {
    // Each of the others may hold one suit only.
    const SeatKnowledge k = MadeUp({2, 2, 2}, "AC AC AH AH AS AS", {},
                                   {"AH AS AD TD KD QD JD", "AC AS AD TD KD QD JD", "AC AH AD TD KD QD JD"});
    const DealSampler sampler(k);
    EXPECT_EQ(sampler.deals(), 1);
    SampleRandom random(9);
    PerPlayer<KindTable> hands;
    sampler.draw(random, hands);
    EXPECT_EQ(hands[Player2], KindCountsOf("AC AC"));
    EXPECT_EQ(hands[Player3], KindCountsOf("AH AH"));
    EXPECT_EQ(hands[Player4], KindCountsOf("AS AS"));
}

TEST(DealSampler, NoDealWhenNobodyMayHoldAnUnseenCard) {
    EXPECT_FALSE(DealSampler(MadeUp({1, 1, 1}, "AC KD QD", {}, {"AC", "AC", "AC"})).possible());
    // Sizes that do not add up to the cards unseen.
    EXPECT_FALSE(DealSampler(MadeUp({2, 1, 1}, "AC KD QD")).possible());
}

// A million draws over positions of real play: never a card its holder is known not to
// hold, never a meld card out of its owner's hand, every hand its exact size.
TEST(DealSampler, AMillionDrawsNeverBreakWhatTheSeatKnows) {
    const std::vector<seats::Position> turns = seats::ComputerTurns(6, 77);
    ASSERT_GT(turns.size(), 200u);
    SampleRandom random(123);
    PerPlayer<KindTable> hands;
    long draws = 0;
    const long perPosition = 1000000 / long(turns.size()) + 1;
    for (const seats::Position& at : turns) {
        const SeatKnowledge k = KnowledgeInPlay(at.g, at.player);
        const DealSampler sampler(k);
        ASSERT_TRUE(sampler.possible());
        for (long i = 0; i < perPosition; ++i, ++draws) {
            sampler.draw(random, hands);
            if (!FitsKnowledge(k, hands)) FAIL() << "draw " << draws << " breaks what player " << at.player.number() << " knows";
        }
    }
    EXPECT_GE(draws, 1000000);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

#include "computer/follow.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "tricks/trick_rules.h"

using namespace corvella;

namespace {

constexpr const char* kSuitLetters = "CHSD";

// Four full hands from partial ones. A hand holds exactly the cards it names of
// each suit it names; "-X" says it holds none of suit X, "+X" lets it take more of
// X. The rest of the deck goes to hands open to each card's suit, so a fixture
// says only what the trick depends on and still deals 20 cards to everyone.
std::array<std::string, 5> CompleteHands(const std::array<std::string, 5>& partial) {
    std::array<std::array<int, 4>, 5> open{};  // [player][suit]: 1 open, 0 closed, -1 not said
    for (auto& row : open) row.fill(-1);
    std::string joined;
    std::array<size_t, 5> named{};
    for (int pl = 1; pl <= 4; ++pl) {
        std::istringstream in(partial[size_t(pl)]);
        std::string tok, cards;
        while (in >> tok) {
            if (tok.size() == 2 && (tok[0] == '-' || tok[0] == '+')) {
                const char* s = std::strchr(kSuitLetters, tok[1]);
                if (!s || !*s) throw std::runtime_error("bad suit mark " + tok);
                open[size_t(pl)][size_t(s - kSuitLetters)] = tok[0] == '+' ? 1 : 0;
                continue;
            }
            cards += tok + " ";
            ++named[size_t(pl)];
        }
        joined += cards;
    }
    const std::vector<i16> ids = ParseCards(joined);
    size_t total = 0;
    for (size_t n : named) total += n;
    if (ids.size() != total) throw std::runtime_error("a card is mistyped or named too often: " + joined);

    std::array<std::vector<i16>, 5> hands;
    std::array<bool, 81> used{};
    size_t k = 0;
    for (int pl = 1; pl <= 4; ++pl)
        for (size_t i = 0; i < named[size_t(pl)]; ++i) {
            const i16 id = ids[k++];
            used[size_t(id)] = true;
            hands[size_t(pl)].push_back(id);
            int& o = open[size_t(pl)][KindOf(id).suit().index()];
            if (o == -1) o = 0;  // a named suit is complete unless marked "+"
        }

    // Share the rest out by a small max flow: suits -> open hands -> free places.
    std::array<std::vector<i16>, 4> rest;
    for (int id = 1; id <= 80; ++id)
        if (!used[size_t(id)]) rest[KindOf(id).suit().index()].push_back(i16(id));
    constexpr int N = 10, Src = 0, Sink = 9;  // 1..4 suits, 5..8 players
    std::array<std::array<int, N>, N> cap{}, flow{};
    for (int s = 0; s < 4; ++s) cap[Src][s + 1] = int(rest[size_t(s)].size());
    for (int pl = 1; pl <= 4; ++pl) {
        cap[pl + 4][Sink] = 20 - int(hands[size_t(pl)].size());
        for (int s = 0; s < 4; ++s)
            if (open[size_t(pl)][size_t(s)] != 0) cap[s + 1][pl + 4] = 80;
    }
    for (;;) {
        std::array<int, N> from;
        from.fill(-1);
        from[Src] = Src;
        std::vector<int> queue{Src};
        for (size_t i = 0; i < queue.size(); ++i)
            for (int v = 0; v < N; ++v)
                if (from[size_t(v)] < 0 && cap[size_t(queue[i])][size_t(v)] - flow[size_t(queue[i])][size_t(v)] > 0)
                    from[size_t(v)] = queue[i], queue.push_back(v);
        if (from[Sink] < 0) break;
        for (int v = Sink; v != Src; v = from[size_t(v)]) {
            ++flow[size_t(from[size_t(v)])][size_t(v)];
            --flow[size_t(v)][size_t(from[size_t(v)])];
        }
    }
    for (int s = 0; s < 4; ++s) {
        size_t next = 0;
        for (int pl = 1; pl <= 4; ++pl)
            for (int n = 0; n < flow[size_t(s + 1)][size_t(pl + 4)]; ++n) hands[size_t(pl)].push_back(rest[size_t(s)][next++]);
        if (next != rest[size_t(s)].size()) throw std::runtime_error("the hands cannot be completed");
    }
    std::array<std::string, 5> out;
    for (int pl = 1; pl <= 4; ++pl)
        for (i16 id : hands[size_t(pl)]) out[size_t(pl)] += CardName(id) + " ";
    return out;
}

i16 FirstIdOfKind(int id) { return KindOf(id).firstId(); }

// The strategy's follow for CurrentPlayer (in situation `code`, else the trick's own), as
// the driver asks for it: counted in `stats`, its card left in PlayedCard; the slot.
i16 FollowCard(GameState& g, FollowStats& stats, int code = 0) {
    const Player p(g.CurrentPlayer);
    const PlayPosition s = PositionOf(g);
    const FollowChoice c = code ? FollowSituation(s, p, code) : ChooseFollow(s, p);
    CountFollow(stats, c.code, c.seat, c.branch, c.mended);
    if (!c.kind) return 0;
    g.PlayedCard = c.kind->firstId();
    return FindCardOfKind(g, *c.kind, p);
}

// A real deal with a trick in progress: the leader's card and the followers'
// cards go through OpenTrick and RecordPlayedCard as in play.
struct TrickTable {
    fake::TestProgram t;
    GameState& g = t.g();
    FollowStats stats;
    Player mover = Player1;

    void deal(Player leader, int trumpBase, const std::array<std::string, 5>& partial) {
        const auto hands = CompleteHands(partial);
        t.setHands(hands[1], hands[2], hands[3], hands[4]);
        t.deal();
        g.TrumpBase = i16(trumpBase);
        ResetHandMemory(g);
        g.TrickLeader = leader.number();
        mover = leader;
    }

    // The player to move plays `card`, or the strategy's card for "?".
    void play(const std::string& card) {
        g.CurrentPlayer = mover.number();
        i16 slot;
        if (card == "?") {
            ASSERT_NE(mover, g.TrickLeader);
            slot = FollowCard(g, stats);
        } else {
            const std::vector<i16> id = ParseCards(card);
            ASSERT_EQ(id.size(), 1u) << card;
            g.PlayedCard = FirstIdOfKind(id[0]);
            slot = FindCardOfKind(g, KindOf(g.PlayedCard), mover);
            ASSERT_GT(slot, 0) << "player " << mover.number() << " does not hold " << card;
        }
        if (mover == g.TrickLeader)
            OpenTrick(g);
        else
            ASSERT_EQ(FollowRuleBroken(g, mover, g.PlayedCard), Msg::None)
                << "player " << mover.number() << " may not play " << card;
        RecordPlayedCard(g, slot);
        mover = NextPlayer(mover);
    }

    // The strategy's card for the player to move, checked against the contract.
    std::string follow() {
        g.CurrentPlayer = mover.number();
        const i16 slot = FollowCard(g, stats);
        return Checked(slot);
    }

    std::string Checked(i16 slot) {
        EXPECT_GE(slot, 1);
        EXPECT_LE(slot, g.TricksLeft);
        if (slot < 1 || slot > 20) return "--";
        const int held = g.HandCards[mover][size_t(slot)];
        EXPECT_EQ(FirstIdOfKind(held), g.PlayedCard) << "the slot and PlayedCard disagree";
        EXPECT_EQ(FindCardOfKind(g, KindOf(g.PlayedCard), mover), slot) << "not the first copy of its kind";
        EXPECT_EQ(FollowRuleBroken(g, mover, g.PlayedCard), Msg::None) << "illegal " << CardName(g.PlayedCard);
        return CardName(g.PlayedCard);
    }
};

}  // namespace

// ---- Classification

TEST(ClassifyTrick, TheStatesOfSeatsTwoThreeFourGiveTheSituation) {
    // Codes 1..27 in order: seat 2 F, T, N, and within each the pairs of seats 3, 4
    // (in the F third TT, NT, TN; in the T and N thirds TT, TN, NT).
    const char* kCodes[] = {"FFF", "FFT", "FFN", "FTF", "FNF", "FTT", "FNT", "FTN", "FNN",
                            "TFF", "TFT", "TFN", "TTF", "TNF", "TTT", "TTN", "TNT", "TNN",
                            "NFF", "NFT", "NFN", "NTF", "NNF", "NTT", "NTN", "NNT", "NNN"};
    for (int leader = 1; leader <= 4; ++leader)
        for (int code = 1; code <= 27; ++code) {
            GameState g;
            g.TrickLeader = i16(leader);
            g.LeadSuitRank[Player(leader)] = 3;
            for (int seat = 2; seat <= 4; ++seat) {
                const Player x = PlayerInSeat(Player(leader), seat);
                switch (kCodes[code - 1][seat - 2]) {
                    case 'F': g.LeadSuitRank[x] = i16(seat), g.TopTrumpRank[x] = i16(seat % 2); break;  // trump or not
                    case 'T': g.TopTrumpRank[x] = i16(seat); break;
                    default: break;
                }
            }
            EXPECT_EQ(ClassifyTrick(PositionOf(g)), code) << kCodes[code - 1] << " led by " << leader;
            EXPECT_STREQ(FollowTable()[size_t(code - 1)].states, kCodes[code - 1]);
        }
}

// ---- Prediction

struct PredictCase {
    const char* name;
    Player leader;
    std::array<i16, 5> e;  // by seat 1..4
    Prediction plain, aggressive;
};
void PrintTo(const PredictCase& c, std::ostream* os) { *os << c.name; }
struct Predict : ::testing::TestWithParam<PredictCase> {};

TEST_P(Predict, WinnerAndRank) {
    const PredictCase& c = GetParam();
    GameState g;
    g.TrickLeader = c.leader.number();
    for (int seat = 1; seat <= 4; ++seat) g.LeadSuitRank[PlayerInSeat(c.leader, seat)] = c.e[size_t(seat)];
    for (i16 on : {False, True}) {
        g.AggressivePlay = on;
        const Prediction want = on == True ? c.aggressive : c.plain, got = PredictTrickWinner(PositionOf(g));
        EXPECT_EQ(got.seat, want.seat) << "AggressivePlay " << on;
        EXPECT_EQ(got.rank, want.rank) << "AggressivePlay " << on;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FollowStrategy, Predict,
    ::testing::Values(
        // Aggressive: the weakest rank that still beats the earlier seats and ties the later ones.
        PredictCase{"KingLedSeat2AceTenOthersTen", Player1, {0, 3, 1, 2, 2}, {2, 1}, {2, 2}},
        PredictCase{"SeatMappingFollowsTheLeader", Player3, {0, 3, 1, 2, 2}, {2, 1}, {2, 2}},
        PredictCase{"TieGoesToTheEarlierSeat", Player2, {0, 1, 1, 0, 2}, {1, 1}, {1, 1}},
        PredictCase{"JackLedAceOpposite", Player1, {0, 5, 0, 1, 0}, {3, 1}, {3, 4}},
        PredictCase{"LastSeatBeatsEveryoneBefore", Player4, {0, 4, 5, 5, 1}, {4, 1}, {4, 3}},
        PredictCase{"LastSeatJustBeatsATen", Player1, {0, 4, 5, 2, 1}, {4, 1}, {4, 1}},
        PredictCase{"NobodyElseHoldsTheSuit", Player1, {0, 2, 0, 0, 0}, {1, 2}, {1, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The situations, on real deals

struct FollowCase {
    const char* name;
    Player leader;
    int trump;
    std::array<std::string, 5> hands;  // players 1..4, see CompleteHands
    std::vector<std::string> before;   // cards played before the mover, from the leader; "?" the strategy's
    i16 rankPriority, aggressive;
    int situation;
    const char* card;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
struct Follow : ::testing::TestWithParam<FollowCase> {};

TEST_P(Follow, Card) {
    const FollowCase& c = GetParam();
    TrickTable tt;
    tt.deal(c.leader, c.trump, c.hands);
    tt.g.CardRankPriority = c.rankPriority;
    tt.g.AggressivePlay = c.aggressive;
    for (const std::string& card : c.before) {
        tt.play(card);
        if (::testing::Test::HasFatalFailure()) return;
    }
    tt.g.CurrentPlayer = tt.mover.number();
    EXPECT_EQ(ClassifyTrick(PositionOf(tt.g)), c.situation);
    EXPECT_EQ(tt.follow(), c.card);
    EXPECT_EQ(MendCount(tt.stats), 0);
}

constexpr int H = HeartsBase, S = SpadesBase;
constexpr i16 On = True, Off = False;

INSTANTIATE_TEST_SUITE_P(
    FollowStrategy, Follow,
    ::testing::Values(
        // Partner (seat 2) wins with an Ace: seat 4 gives its King, else its Ten.
        FollowCase{.name = "Seat4SmearsKingOnPartnersAce", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "AC", "JC", "KC TC JC"}, .before = {"QC", "AC", "JC"}, .rankPriority = On,
                   .aggressive = On, .situation = 1, .card = "KC"},
        FollowCase{.name = "Seat4SmearsTenWithoutKing", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "AC", "JC", "TC JC"}, .before = {"QC", "AC", "JC"}, .rankPriority = On,
                   .aggressive = On, .situation = 1, .card = "TC"},
        // Seat 2 over a led King with Ace and Ten, seats 3 and 4 at best a Ten.
        FollowCase{.name = "Seat2WinsWithTheAce", .leader = Player1, .trump = H,
                   .hands = {"", "KC +C", "AC TC", "TC QC", "TC JC"}, .before = {"KC"}, .rankPriority = On,
                   .aggressive = Off, .situation = 1, .card = "AC"},
        FollowCase{.name = "Seat2WinsWithTheTenWhenAggressive", .leader = Player1, .trump = H,
                   .hands = {"", "KC +C", "AC TC", "TC QC", "TC JC"}, .before = {"KC"}, .rankPriority = On,
                   .aggressive = On, .situation = 1, .card = "TC"},
        // Seat 3 (an opponent of seat 2) predicted to win.
        FollowCase{.name = "Seat2PlaysLowWithoutRankPriority", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "KC JC", "AC", "JC"}, .before = {"QC"}, .rankPriority = Off, .aggressive = On,
                   .situation = 1, .card = "JC"},
        FollowCase{.name = "Seat2BeatsCheaplyWithRankPriority", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "KC JC", "AC", "JC"}, .before = {"QC"}, .rankPriority = On, .aggressive = On,
                   .situation = 1, .card = "KC"},
        // Seat 2 must trump, nobody after it can: the trump King, else Jack.
        FollowCase{.name = "Situation10RuffsWithTheKing", .leader = Player1, .trump = H,
                   .hands = {"", "AC +C", "-C KH TH JH", "JC", "QC"}, .before = {"AC"}, .rankPriority = On,
                   .aggressive = On, .situation = 10, .card = "KH"},
        FollowCase{.name = "Situation10RuffsWithTheJackWithoutKing", .leader = Player1, .trump = H,
                   .hands = {"", "AC +C", "-C TH JH", "JC", "QC"}, .before = {"AC"}, .rankPriority = On,
                   .aggressive = On, .situation = 10, .card = "JH"},
        // Seat 4 discards after partner and an opponent both trumped.
        FollowCase{.name = "Situation16SmearsOverPartnersHigherTrump", .leader = Player1, .trump = H,
                   .hands = {"", "AC +C", "-C TH +H", "-C QH", "-C -H KS JS JD +S +D"}, .before = {"AC", "TH", "QH"},
                   .rankPriority = On, .aggressive = On, .situation = 16, .card = "KS"},
        FollowCase{.name = "Situation16DiscardsLowUnderTheOpponentsAce", .leader = Player1, .trump = H,
                   .hands = {"", "AC +C", "-C TH +H", "-C AH", "-C -H KS JS JD +S +D"}, .before = {"AC", "TH", "AH"},
                   .rankPriority = On, .aggressive = On, .situation = 16, .card = "JS"},
        FollowCase{.name = "Situation16EqualTrumpsGoToPartner", .leader = Player1, .trump = H,
                   .hands = {"", "AC +C", "-C TH +H", "-C TH", "-C -H KS JS JD +S +D"}, .before = {"AC", "TH", "TH"},
                   .rankPriority = On, .aggressive = On, .situation = 16, .card = "KS"},
        // Seat 3 over its partner's led Jack holding Ace, King, Queen.
        FollowCase{.name = "Situation21KingWhenAggressive", .leader = Player1, .trump = H,
                   .hands = {"", "JC +C +H", "-C -H", "AC KC QC +H", "-C -H"}, .before = {"JC", "?"},
                   .rankPriority = On, .aggressive = On, .situation = 21, .card = "KC"},
        FollowCase{.name = "Situation21AceOtherwise", .leader = Player1, .trump = H,
                   .hands = {"", "JC +C +H", "-C -H", "AC KC QC +H", "-C -H"}, .before = {"JC", "?"},
                   .rankPriority = On, .aggressive = Off, .situation = 21, .card = "AC"},
        // A trick led in trump: the rank rule holds whatever CardRankPriority says.
        FollowCase{.name = "TrumpLeadBeatLedBeatsWithoutRankPriority", .leader = Player1, .trump = H,
                   .hands = {"", "QH +H", "KH JH", "AH", "JH"}, .before = {"QH"}, .rankPriority = Off, .aggressive = On,
                   .situation = 1, .card = "KH"},
        // Player 2 ruffs low under the human's lead; a computer seat 2 chooses.
        FollowCase{.name = "Situation13Player2RuffsLowUnderTheHuman", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "-C KH TH JH", "-C KH QH", "AC"}, .before = {"QC"}, .rankPriority = On,
                   .aggressive = On, .situation = 13, .card = "JH"},
        FollowCase{.name = "Situation13ChoosesTheKingToMatchTheNextTrumper", .leader = Player3, .trump = H,
                   .hands = {"", "-C KH QH", "AC", "QC +C", "-C KH QH +S"}, .before = {"QC"}, .rankPriority = On,
                   .aggressive = On, .situation = 13, .card = "KH"},
        FollowCase{.name = "Situation13ChoosesTheTenOverANakedKing", .leader = Player3, .trump = H,
                   .hands = {"", "-C KH", "AC", "QC +C", "-C TH JH +S"}, .before = {"QC"}, .rankPriority = On,
                   .aggressive = On, .situation = 13, .card = "TH"},
        FollowCase{.name = "Situation13ChoosesLowWithoutTheKing", .leader = Player3, .trump = H,
                   .hands = {"", "-C KH QH", "AC", "QC +C", "-C TH QH +S"}, .before = {"QC"}, .rankPriority = On,
                   .aggressive = On, .situation = 13, .card = "QH"},
        FollowCase{.name = "Situation13RuffsLowWithoutAggressivePlay", .leader = Player3, .trump = H,
                   .hands = {"", "-C KH QH", "AC", "QC +C", "-C KH QH +S"}, .before = {"QC"}, .rankPriority = On,
                   .aggressive = Off, .situation = 13, .card = "QH"},
        // Situation 13 seat 4 compares the two trumps: under the opponent's higher one it plays low.
        FollowCase{.name = "Situation13Seat4LowUnderTheOpponentsTrump", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "-C JH +H", "-C AH", "KC JC"}, .before = {"QC", "JH", "AH"},
                   .rankPriority = On, .aggressive = On, .situation = 13, .card = "JC"},
        FollowCase{.name = "Situation13Seat4SmearsOverPartnersTrump", .leader = Player1, .trump = H,
                   .hands = {"", "QC +C", "-C AH +H", "-C JH", "KC JC"}, .before = {"QC", "AH", "JH"},
                   .rankPriority = On, .aggressive = On, .situation = 13, .card = "KC"},
        // Over-trumping: the weakest trump that beats, else the weakest trump.
        FollowCase{.name = "Situation15OvertrumpsCheaply", .leader = Player1, .trump = S,
                   .hands = {"", "AC +C", "-C QS", "-C AS KS JS", "-C AS +S"}, .before = {"AC", "QS"},
                   .rankPriority = On, .aggressive = On, .situation = 15, .card = "KS"},
        FollowCase{.name = "Situation15UnderAnAceRuffsLowest", .leader = Player1, .trump = S,
                   .hands = {"", "AC +C", "-C AS", "-C TS KS JS", "-C AS +S"}, .before = {"AC", "AS"},
                   .rankPriority = On, .aggressive = On, .situation = 15, .card = "JS"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A table card the rule forbids is mended the table's way

TEST(FollowSituation, ACardTheRuleForbidsIsMendedToTheCardTheRuleDemands) {
    // Trump lead, seat 3 could take the trick: situation 10's LowLed would duck,
    // which the rank rule forbids in trump; the mend beats cheaply instead.
    TrickTable tt;
    tt.deal(Player1, HeartsBase, {"", "QH +H", "JH", "KH JH AH", "JH"});
    tt.g.CardRankPriority = False;
    tt.play("QH");
    tt.play("JH");
    tt.g.CurrentPlayer = tt.mover.number();
    EXPECT_EQ(tt.Checked(FollowCard(tt.g, tt.stats, 10)), "KH");
    EXPECT_EQ(tt.stats.mends[Situation(10)][3], 1);

    // A discard asked of a player who holds the lead suit: the weakest card of the suit.
    TrickTable ts;
    ts.deal(Player1, HeartsBase, {"", "QD +D", "JC TD KD", "", ""});
    ts.play("QD");
    ts.g.CurrentPlayer = ts.mover.number();
    EXPECT_EQ(ts.Checked(FollowCard(ts.g, ts.stats, 27)), "KD");
    EXPECT_EQ(ts.stats.mends[Situation(27)][2], 1);

    // A search of the lead suit for a player void in it finds nothing: it must trump, low.
    TrickTable tr;
    tr.deal(Player1, HeartsBase, {"", "QC +C", "-C KH JH", "", ""});
    tr.play("QC");
    tr.g.CurrentPlayer = tr.mover.number();
    EXPECT_EQ(tr.Checked(FollowCard(tr.g, tr.stats, 2)), "JH");
    EXPECT_EQ(tr.stats.mends[Situation(2)][2], 1);
}

// ---- Every follow is legal

// Whole hands of random deals, random legal leads and the strategy's follows (the
// human's seat follows the strategy too in half the deals, else a random legal
// card), under every setting of CardRankPriority and AggressivePlay.
TEST(FollowStrategy, EveryFollowObeysTheRuleTheHumanObeys) {
    fake::TestProgram t;
    GameState& g = t.g();
    std::mt19937 rng(20261220);
    FollowStats stats;
    int follows = 0;
    auto pick = [&](Player player, bool legalOnly) {
        std::vector<int> slots;
        for (int slot = 1; slot <= g.TricksLeft; ++slot)
            if (!legalOnly || FollowRuleBroken(g, player, g.HandCards[player][size_t(slot)]) == Msg::None)
                slots.push_back(slot);
        return slots.empty() ? 0 : slots[rng() % slots.size()];
    };
    for (int deal = 0; deal < 2000; ++deal) {
        g.CardRankPriority = Flag(deal % 2 == 0);
        g.AggressivePlay = Flag(deal / 2 % 2 == 0);
        for (int i = 1; i <= 80; ++i) g.Deck[size_t(i)] = i16(i);
        std::shuffle(g.Deck.begin() + 1, g.Deck.end(), rng);
        t.deal();
        g.TrumpBase = i16(20 * (rng() % 4));
        ResetHandMemory(g);
        g.TrickLeader = Player(int(rng() % 4) + 1).number();
        const bool humanFollowsTheStrategy = deal % 8 < 4;
        int points = 0;
        for (int trick = 1; trick <= 20; ++trick) {
            for (int seat = 1; seat <= 4; ++seat) {
                const Player player = PlayerInSeat(Player(g.TrickLeader), seat);
                g.CurrentPlayer = player.number();
                i16 slot;
                if (seat == 1 || (player == Player1 && !humanFollowsTheStrategy)) {
                    slot = i16(pick(player, seat != 1));
                    ASSERT_GT(slot, 0);
                    g.PlayedCard = g.HandCards[player][size_t(slot)];
                } else {
                    const GameState before = g;
                    slot = FollowCard(g, stats);
                    ++follows;
                    const std::string where = "deal " + std::to_string(deal) + " trick " + std::to_string(trick) +
                                              " situation " + std::to_string(ClassifyTrick(PositionOf(before))) + " seat " +
                                              std::to_string(seat);
                    ASSERT_TRUE(slot >= 1 && slot <= g.TricksLeft) << where;
                    const int held = g.HandCards[player][size_t(slot)];
                    ASSERT_EQ(FirstIdOfKind(held), g.PlayedCard) << where;
                    ASSERT_EQ(FollowRuleBroken(g, player, g.PlayedCard), Msg::None)
                        << where << ": " << CardName(g.PlayedCard) << " from " << HandText(g.HandCards[player]);
                }
                if (seat == 1) OpenTrick(g);
                RecordPlayedCard(g, slot);
            }
            points += g.TrickCounters;
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
        }
        ASSERT_EQ(points, 48);
        for (Player pl : AllPlayers) ASSERT_EQ(g.HandCards[pl][1], 100) << "player " << pl.number() << " kept a card";
    }
    // The table itself never asks for a card the rule forbids.
    EXPECT_EQ(MendCount(stats), 0) << FollowReport(stats);
    // Every row and every reachable branch was played, so the check above covers the whole table.
    const std::vector<std::string> never = NeverFired(stats);
    std::ostringstream list;
    for (const std::string& n : never) list << n << "\n";
    EXPECT_TRUE(never.empty()) << "never fired:\n" << list.str();
    EXPECT_GT(follows, 0);
}

TEST(FollowStats, TheReportNamesEveryRowAndBranchWithItsCount) {
    FollowStats stats;
    stats.rows[Situation(13)] = 2;
    stats.cells[Situation(13)][2][0] = 2;
    stats.mends[Situation(13)][2] = 1;
    const std::string report = FollowReport(stats);
    EXPECT_NE(report.find("13 TTF: 2\n"), std::string::npos);
    EXPECT_NE(report.find("13 TTF seat 2 player 1 leads RuffLow: 2\n"), std::string::npos);
    EXPECT_NE(report.find("13 TTF seat 2 a computer leads RuffChoose: 0\n"), std::string::npos);
    EXPECT_NE(report.find("1 FFF seat 4 w=2 SmearLed: 0\n"), std::string::npos);
    EXPECT_NE(report.find("13 TTF seat 2 mended: 1\n"), std::string::npos);
    const std::vector<std::string> never = NeverFired(stats);
    EXPECT_EQ(std::count(never.begin(), never.end(), "13 TTF seat 2 player 1 leads RuffLow"), 0);
    EXPECT_EQ(std::count(never.begin(), never.end(), "13 TTF seat 2 a computer leads RuffChoose"), 1);
}

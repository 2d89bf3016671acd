#include <gtest/gtest.h>

#include <regex>

#include "computer/search.h"
#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/hints.h"
#include "knowledge/playout.h"
#include "table_fixture.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// ---- The card hint's words

// A first trick on a table dealt from these hands (Player 1's whole, the others filled),
// Hearts trump, Player 2 the bid winner, the cards before Player 1's played.
struct FirstTrick {
    fake::TestProgram t;
    GameState& g = t.g();
    FirstTrick(const std::string& player1, Player leader, std::initializer_list<std::string> before,
               const std::array<std::string, 3>& others = {"QC ...", "AC ...", "JC ..."}) {
        t.setHands(player1, others[0], others[1], others[2]);
        t.deal();
        g.TrumpBase = HeartsBase;
        g.HighBidder = 2;
        g.PlayerBid[Player2] = 55;
        ResetHandMemory(g);
        table::Trick(g, leader, before);
    }
    // The words for Player 1 playing `card`, with the Expert's figures for it.
    std::string say(const std::string& card, double takes, double sideTakes, bool onlyCard = false,
                    std::optional<i16> leadBack = std::nullopt) {
        const SeatKnowledge k = KnowledgeInPlay(g, Player1);
        EXPECT_TRUE(k.complete);
        ExpertChoice c;
        c.decision.kind = KindOf(ParseCards(card).at(0));
        c.decision.leadBack = leadBack;
        c.candidates.push_back({c.decision.kind, 10, takes, sideTakes});
        if (!onlyCard) c.candidates.push_back({c.decision.kind == JackOfDiamonds ? QueenOfSpades : JackOfDiamonds});
        return CardSentence(k, c);
    }
};

constexpr const char* kOneClub = "KC AH AH TH TH KH KH QH QH JH JH AS AS TS TS KS KS AD AD TD";
constexpr const char* kKingJackOfClubs = "KC JC AH TH KH QH JH AS AS TS TS KS KS AD AD TD TD KD KD QD";
constexpr const char* kAceOfClubs = "AC JC AH TH KH QH JH AS AS TS TS KS KS AD AD TD TD KD KD QD";

TEST(CardHintWords, SayWhatTheCardDoesAndOnlyWhatIsKnownAsFact) {
    // The lone King of a side suit led while holding trump: the signal.
    EXPECT_EQ(FirstTrick(kOneClub, Player1, {}).say("KC", 0.1, 0.4, false, Suit::Clubs.number()),
              "Lead your King of Clubs, your only clubs: your partner should lead clubs back for you to trump");
    // Last to play, under the partner's Ace: a counter only when the card is one.
    EXPECT_EQ(FirstTrick(kKingJackOfClubs, Player2, {"QC", "AC", "JC"}).say("KC", 0, 1),
              "Play your King of Clubs: your partner is winning, add a counter");
    EXPECT_EQ(FirstTrick(kKingJackOfClubs, Player2, {"QC", "AC", "JC"}).say("JC", 0, 1),
              "Play your Jack of Clubs: your partner is winning, keep your counters");
    // Last to play under an opponent's Ace: the trick is theirs, no guess.
    EXPECT_EQ(FirstTrick(kKingJackOfClubs, Player2, {"AC", "QC", "TC"}, {"AC ...", "QC ...", "TC ..."}).say("JC", 0, 0),
              "Play your Jack of Clubs: the opponents take the trick, keep your counters");
    // Last to play, an Ace over the opponents' cards: nobody can beat it.
    EXPECT_EQ(FirstTrick(kAceOfClubs, Player2, {"QC", "JC", "KC"}, {"QC ...", "JC ...", "KC ..."}).say("AC", 1, 1),
              "Play your Ace of Clubs: it wins the trick");
    // Second to play: the players after him may be void and trump, so it is a guess.
    EXPECT_EQ(FirstTrick(kAceOfClubs, Player4, {"QC"}, {"...", "...", "QC ..."}).say("AC", 0.8, 0.9),
              "Play your Ace of Clubs: it probably wins the trick");
    EXPECT_EQ(FirstTrick(kOneClub, Player4, {"QC"}, {"...", "...", "QC ..."}).say("KC", 0, 0.2, true),
              "Play your King of Clubs: the only card you may play");
}

// At every turn of Player 1 in seeded hands: the words name the card, "your only card" at
// the last trick, a counter added is one and a counter kept is none, and where they say as a
// fact that the card wins the trick, it does on the real deal.
TEST(CardHintWords, HoldOnTheRealDeal) {
    fake::SeededGame game(12);
    Program& p = game.p();
    fake::HandDriver& d = game.d;
    ExpertComputer expert(4, 2);
    int said = 0, sure = 0;
    for (int hand = 0; hand < 4; ++hand) {
        if (!d.bid()) {
            ASSERT_TRUE(d.nextHand());
            continue;
        }
        d.meld();
        while (p.g.TricksLeft > 0) {
            const SeatKnowledge k = KnowledgeInPlay(p.g, p.computer, Player1);
            const ExpertChoice c = expert.choose(k, 30);
            const std::string words = CardSentence(k, c);
            const CardKind kind = c.decision.kind;
            EXPECT_NE(words.find(CardWords(kind)), std::string::npos) << words;
            if (p.g.TricksLeft == 1) {
                EXPECT_EQ(words.substr(words.size() - 14), "your only card");
            }
            if (words.find("add a counter") != std::string::npos) {
                EXPECT_LE(kind.rank(), 3) << words;
            }
            if (words.find("keep your counters") != std::string::npos) {
                EXPECT_GE(kind.rank(), 4) << words;
            }
            if (words.find("the opponents take the trick") != std::string::npos) {
                PlayPosition real = PositionOf(p.g);
                real.CurrentPlayer = 1;
                PerPlayer<AceCursors> cursors;
                PlayOn(real, Player1, kind);
                EXPECT_NE(TeamOf(FinishTrick(real, cursors)), Team::P13) << words;
            }
            if (words.find(": it wins the trick") != std::string::npos) {
                PlayPosition real = PositionOf(p.g);
                real.CurrentPlayer = 1;
                PerPlayer<AceCursors> cursors;
                for (Player q : AllPlayers) cursors[q] = CursorsOf(p.computer, q);
                PlayOn(real, Player1, kind);
                EXPECT_EQ(FinishTrick(real, cursors), Player1) << words;
                ++sure;
            }
            ++said;
            d.click(p.frmPlayScreen.imgObject[size_t(FindCardOfKind(p.g, kind, Player1))].onClick);
        }
        ASSERT_TRUE(d.nextHand());
    }
    EXPECT_GT(said, 40);
    EXPECT_GT(sure, 0);
}

// The bid hint on Player 1's first turns of a few hands: passing and every limit from the
// amount offered weighed, the best of them the hint, the same from the same seed, the
// program left as it was.
TEST(BidHint, WeighsEveryWayToBid) {
    fake::SeededGame game(4);
    Program& p = game.p();
    int hinted = 0;
    for (int hand = 0; hand < 12 && hinted < 3; ++hand) {
        if (p.frmBidScreen.cmdBid.enabled && HoldsMarriage(p.g.KindCounts[Player1])) {
            const GameState before = p.g;
            const BidHint h = EstimateBid(p, {120, 5, {}, 40, 2});
            ASSERT_TRUE(h.canBid);
            EXPECT_EQ(h.deals, 120);
            ASSERT_GE(h.bids.size(), 2u);
            const int offered = p.g.HighBid == 0 ? 50 : p.g.HighBid < 60 ? p.g.HighBid + 1 : p.g.HighBid + 5;
            EXPECT_EQ(h.bids[0].bid, 0);  // passing: his partner may still take the contract
            EXPECT_EQ(h.bids[1].bid, offered);
            for (size_t i = 2; i < h.bids.size(); ++i) EXPECT_GT(h.bids[i].bid, h.bids[i - 1].bid);
            for (const BidChance& b : h.bids) EXPECT_LE(b.chance, b.declares + 1e-9);
            const double best = h.best < 0 ? h.bids[0].lead : h.bids[size_t(h.best)].lead;
            for (const BidChance& b : h.bids) {
                if (!h.signal) {
                    EXPECT_LE(b.lead, best + 1e-9) << b.bid;
                }
            }
            EXPECT_EQ(h.bidNow, h.best < 0 ? 0 : h.signal ? h.signal : offered);
            ASSERT_TRUE(h.trump);
            EXPECT_TRUE(std::count(h.suits.begin(), h.suits.end(), *h.trump));
            EXPECT_TRUE(std::regex_match(h.meldLine, std::regex("Your meld: [A-Z][a-z]+ [0-9]+(, [A-Z][a-z]+ [0-9]+)*"))) << h.meldLine;
            EXPECT_TRUE(std::regex_match(h.sentence, std::regex(h.best >= 0 ? "Bid (up to [0-9]+|[0-9]+ to show your meld, then up to [0-9]+): [-+][0-9]+ on average(, made [0-9]+ %)?"
                                                                          : "Pass: your side does best leaving the bid, [-+][0-9]+ on average")))
                << h.sentence;
            // The same seed, the same estimate; the program is left as it was.
            EXPECT_EQ(EstimateBid(p, {120, 5, {}, 40, 1}).sentence, h.sentence);
            EXPECT_EQ(p.g.HandCards, before.HandCards);
            EXPECT_EQ(p.g.HighBid, before.HighBid);
            ++hinted;
        }
        ASSERT_TRUE(game.playOneHand());
    }
    EXPECT_EQ(hinted, 3);
}

TEST(BidHint, ReportsProgressAndStopsWhenCancelled) {
    fake::TestProgram t;
    t.setHands("AH TH KH QH JH AH KH QH AS AC AD KS QS JD ...", "...", "...", "...");
    t.deal();
    // The deals are drawn and each suit played out, then every way to bid weighed on them:
    // the progress counts both.
    std::vector<int> told;
    BidHintRequest request{100, 1, [&](int done, int total) {
                               told.push_back(done);
                               EXPECT_EQ(total, 200);
                               return done < 150;
                           },
                           25, 2};
    const BidHint h = EstimateBid(t.p(), request);
    EXPECT_TRUE(h.cancelled);
    EXPECT_EQ(h.deals, 50);
    EXPECT_EQ(told, (std::vector<int>{25, 50, 75, 100, 125, 150}));
    EXPECT_EQ(h.trump, Suit::Hearts);

    request.progress = nullptr;
    const BidHint whole = EstimateBid(t.p(), request);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.deals, 100);
}

TEST(BidHint, NoMarriageNoBid) {
    fake::TestProgram t;
    t.setHands("AC TC JC AH TH JH AS TS JS AD TD JD AC TC JC AH TH JH AS TS", "...", "...", "...");
    t.deal();
    const BidHint h = EstimateBid(t.p());
    EXPECT_FALSE(h.canBid);
    EXPECT_EQ(h.deals, 0);
}

}  // namespace

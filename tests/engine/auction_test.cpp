// The bidding played on in imagination, against the real bidding.
#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "fakes/self_play.h"
#include "game/hand_cycle.h"
#include "knowledge/auction.h"
#include "knowledge/deal_sampler.h"
#include "meld/meld.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// Player 1's best marriage suit and his meld in it, as the self-play policy bids him.
std::optional<Suit> BestMarriage(const KindTable& c, int& meld) {
    std::optional<Suit> best;
    meld = 0;
    for (Suit s : AllSuits)
        if (c[s.kind(3)] > 0 && c[s.kind(4)] > 0 && (!best || CountMeld(c, s.base()).total > meld))
            best = s, meld = CountMeld(c, s.base()).total;
    return best;
}

// Played on from Player 1's first turn on the real hands, with him bidding as the self-play
// policy does, the auction comes to the contract the real bidding comes to; and the real
// deal explains every bid and call made before his turn.
TEST(Auction, PlayedOnItComesToTheRealContract) {
    fake::TestProgram t;
    Program& p = t.p();
    p.headless = true;
    p.countsStatistics = false;
    t.random.seed = 77;
    GameState& g = t.g();
    g.GameOverPoints = 1000000000;
    int compared = 0, thrownIn = 0, declaredBy1 = 0;
    for (int hand = 0; hand < 80; ++hand) {
        g.Dealer = i16(hand % 4 + 1);
        RunHandler(p, [&p] { StartNewGame(p); });
        if (!p.frmBidScreen.cmdBid.enabled && !p.frmBidScreen.cmdPass.enabled) continue;  // thrown in at once
        const SeatKnowledge k = KnowledgeInBidding(g, Player1);
        const AuctionModel model(k, p.log.hand.actions, g, false);
        int meld = 0;
        const std::optional<Suit> suit = BestMarriage(g.KindCounts[Player1], meld);
        const AuctionTable now = model.replay(g.KindCounts);
        EXPECT_EQ(now.weight, 1.0) << "hand " << hand;
        const std::optional<AuctionEnd> end = model.finish(now, g.KindCounts, {meld + 45, 0}, suit.value_or(Suit::Clubs));
        fake::PlayerOneBids(p);
        fake::PlayerOneNamesTrump(p);
        bool realThrownIn = false;
        for (const HandAction& a : p.log.hand.actions) realThrownIn = realThrownIn || a.kind == ActionKind::ThrowIn;
        if (realThrownIn) {
            EXPECT_FALSE(end) << "hand " << hand;
            ++thrownIn;
            continue;
        }
        ASSERT_TRUE(end) << "hand " << hand;
        EXPECT_EQ(end->declarer, g.HighBidder) << "hand " << hand;
        EXPECT_EQ(end->bid, g.PlayerBid[Player(g.HighBidder)]) << "hand " << hand;
        EXPECT_EQ(end->trump.base(), g.TrumpBase) << "hand " << hand;
        declaredBy1 += g.HighBidder == 1;
        ++compared;
    }
    EXPECT_GT(compared, 60);
    EXPECT_GT(declaredBy1, 5);
}

// A computer's meld bid is explained only by a hand with the meld it shows: on the deals
// drawn after it, those the rules' bidding would have bid otherwise weigh little.
TEST(Auction, ADealWeighsAsWellAsItExplainsTheBids) {
    fake::SeededGame game(31);
    Program& p = game.p();
    int positions = 0, explained = 0, unexplained = 0;
    for (int hand = 0; hand < 40 && positions < 8; ++hand) {
        if (p.frmBidScreen.cmdPass.enabled) {
            const SeatKnowledge k = KnowledgeInBidding(p.g, Player1);
            const AuctionModel model(k, p.log.hand.actions, p.g, false);
            std::optional<Player> melder;
            for (Player q : ComputerPlayers)
                if (p.g.BidStatus[q] == BidCall::Meld) melder = q;
            if (melder) {
                ++positions;
                const DealSampler sampler(k);
                SampleRandom random{uint64_t(hand)};
                PerPlayer<KindTable> hands;
                for (int i = 0; i < 200; ++i) {
                    sampler.draw(random, hands);
                    const double w = model.replay(hands).weight;
                    if (w == 1.0) {
                        EXPECT_GE(AppraiseHand(hands[*melder]).showableMeld + (AppraiseHand(hands[*melder]).acesAround.empty() ? 0 : 100), 10);
                        ++explained;
                    } else {
                        EXPECT_LE(w, kUnexplained);
                        ++unexplained;
                    }
                }
            }
        }
        ASSERT_TRUE(game.playOneHand());
    }
    EXPECT_GT(positions, 2);
    EXPECT_GT(explained, 0);
    EXPECT_GT(unexplained, 0);
}

}  // namespace

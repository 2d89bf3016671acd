#include <gtest/gtest.h>

#include <regex>

#include "computer/follow.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/hints.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// Every rule the strategy has speaks to the player: each lead rule, and each follow action
// whoever is winning.
TEST(HintSentences, EveryRuleHasOne) {
    auto has = [](CardAction action, const std::string& winning) {
        for (const FollowSentence& s : FollowSentences())
            if (action == s.action && winning == s.winning) return true;
        return false;
    };
    for (LeadRule rule : AllLeadRules)
        EXPECT_TRUE(LeadRuleSentence(rule) && *LeadRuleSentence(rule)) << LeadRuleName(rule);
    for (int a = int(CardAction::LowLed); a <= int(CardAction::DiscardSmear); ++a)
        EXPECT_TRUE(has(CardAction(a), "")) << ActionName(CardAction(a));
}

TEST(HintSentences, SayTheCardAndWhy) {
    GameState g;
    g.TrumpBase = HeartsBase;
    g.LeadBase = ClubsBase;
    RuleUsed cash;
    cash.lead = LeadRule::DefaultCashAce;
    EXPECT_EQ(HintSentence(cash, g, Player1, Suit::Spades.kind(1)), "Lead your Ace of Spades: no one has trumped spades");

    // Player 1 third in a trick Player 3 leads: row 1's third seat smears on his partner's
    // trick and plays low when an opponent is to win.
    g.TrickLeader = 3;
    RuleUsed follow;
    follow.code = 1;
    follow.seat = 3;
    follow.branch = 1;
    follow.action = CardAction::SmearLed;
    EXPECT_EQ(HintSentence(follow, g, Player1, Suit::Clubs.kind(3)),
              "Play your King of Clubs: your partner is winning, give him a counter");
    follow.branch = 2;
    follow.action = CardAction::LowLed;
    EXPECT_EQ(HintSentence(follow, g, Player1, Suit::Clubs.kind(5)), "Play low: the opponents are winning");
    // A fixed cell: who is winning the trick now.
    follow.code = 10;
    follow.branch = 0;
    g.TrickWinner = 4;
    EXPECT_EQ(HintSentence(follow, g, Player1, Suit::Clubs.kind(5)), "Play low: the opponents are winning");
    follow.action = CardAction::RuffKing;
    EXPECT_EQ(HintSentence(follow, g, Player1, Suit::Hearts.kind(3)),
              "Trump with your King of Hearts: no one after you can trump clubs");
}

// The bid hint on Player 1's first turns of a few hands.
TEST(BidHint, WeighsEveryBidFromTheOneOffered) {
    fake::SeededGame game(4);
    Program& p = game.p();
    int hinted = 0;
    for (int hand = 0; hand < 12 && hinted < 3; ++hand) {
        if (p.frmBidScreen.cmdBid.enabled && HoldsMarriage(p.g.KindCounts[Player1])) {
            const GameState before = p.g;
            const BidHint h = EstimateBid(p, {300, 5, {}, 50});
            ASSERT_TRUE(h.canBid);
            EXPECT_EQ(h.deals, 300);
            ASSERT_FALSE(h.bids.empty());
            const int offered = p.g.HighBid == 0 ? 50 : p.g.HighBid < 60 ? p.g.HighBid + 1 : p.g.HighBid + 5;
            EXPECT_EQ(h.bids.front().bid, offered);
            EXPECT_LE(h.bids.back().bid, std::max(offered, h.meld + 50));
            for (size_t i = 1; i < h.bids.size(); ++i) {
                EXPECT_GT(h.bids[i].bid, h.bids[i - 1].bid);
                EXPECT_LE(h.bids[i].made, h.bids[i - 1].made);  // a higher contract is never made more often
            }
            for (size_t i = 0; i < h.bids.size(); ++i)
                EXPECT_EQ(h.bids[i].chance >= 0.5, int(i) <= h.best) << h.bids[i].bid;
            EXPECT_TRUE(std::regex_match(h.sentence, std::regex(h.best >= 0 ? "Bid up to [0-9]+: made [0-9]+ % of the time, [-+][0-9]+ on average"
                                                                          : "Pass: a bid of [0-9]+ is made only [0-9]+ % of the time, [-+][0-9]+ on average")))
                << h.sentence;
            // The same seed, the same estimate; the program is left as it was.
            EXPECT_EQ(EstimateBid(p, {300, 5, {}, 50}).sentence, h.sentence);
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
    std::vector<int> told;
    BidHintRequest request{200, 1, [&](int done, int total) {
                               told.push_back(done);
                               EXPECT_EQ(total, 200);
                               return done < 100;
                           },
                           25};
    const BidHint h = EstimateBid(t.p(), request);
    EXPECT_TRUE(h.cancelled);
    EXPECT_EQ(h.deals, 100);
    EXPECT_EQ(told, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(h.trump, Suit::Hearts);

    request.progress = nullptr;
    const BidHint whole = EstimateBid(t.p(), request);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.deals, 200);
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

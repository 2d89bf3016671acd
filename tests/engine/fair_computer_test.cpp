#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/follow.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/fair_computer.h"
#include "knowledge/hints.h"
#include "seat_positions.h"
#include "tricks/trick_rules.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

long Hits(const ComputerMemory& m) {
    long n = 0;
    for (long hits : m.RuleHits) n += hits;
    for (Situation s : AllSituations) n += m.Follow.rows[s];
    return n;
}

TEST(FairComputer, PlaysWholeHandsByTheRules) {
    fake::SeededGame game(5);
    Program& p = game.p();
    for (Player q : ComputerPlayers) p.fairComputer[q] = true;
    const int hands = 8;
    for (int h = 0; h < hands; ++h) ASSERT_TRUE(game.playOneHand()) << "hand " << h;
    ASSERT_TRUE(p.fair);
    EXPECT_EQ(p.fair->tally.decisions, 60L * hands);  // every card of Players 2, 3 and 4
    EXPECT_EQ(p.fair->tally.fallbacks, 0);
    EXPECT_EQ(p.computer.IllegalChoices, 0);
    EXPECT_EQ(MendCount(p.computer.Follow), 0);
    EXPECT_EQ(Hits(p.computer), 60L * hands);  // one rule's hit a card, as the all-seeing play counts
}

// A fair turn changes what the strategy's own turn changes, the same way: the player's
// Ace cursors and signal, one rule's hit; nothing of anybody's cards.
TEST(FairComputer, ATurnChangesWhatTheStrategysTurnChanges) {
    fake::TestProgram t;
    Program& p = t.p();
    int leads = 0, follows = 0;
    for (const seats::Position& at : seats::ComputerTurns(3, 51)) {
        p.g = at.g;
        p.computer.DefaultAceCursor = at.defaultCursor;
        p.computer.Algo2AceCursor = at.algo2Cursor;
        const long hits = Hits(p.computer);
        const i16 slot = ChooseFairCard(p, at.player);
        const int id = p.g.HandCards[at.player][size_t(slot)];
        ASSERT_GE(id, 1);
        EXPECT_EQ(KindOf(id), KindOf(p.g.PlayedCard));
        EXPECT_EQ(p.g.CurrentPlayer, at.player);
        EXPECT_TRUE(at.g.TrickLeader == at.player || FollowRuleBroken(p.g, at.player, id) == Msg::None);
        EXPECT_EQ(Hits(p.computer), hits + 1);
        EXPECT_EQ(p.g.HandCards, at.g.HandCards);
        EXPECT_EQ(p.g.KindCounts, at.g.KindCounts);
        // The cursors move as the all-seeing strategy moves them: one suit a lead.
        const PerPlayer<i16> fairDefault = p.computer.DefaultAceCursor, fairAlgo2 = p.computer.Algo2AceCursor;
        p.g = at.g;
        p.computer.DefaultAceCursor = at.defaultCursor;
        p.computer.Algo2AceCursor = at.algo2Cursor;
        ChooseComputerCard(p, at.player);
        EXPECT_EQ(fairDefault, p.computer.DefaultAceCursor);
        EXPECT_EQ(fairAlgo2, p.computer.Algo2AceCursor);
        (at.g.TrickLeader == at.player ? leads : follows)++;
    }
    EXPECT_GT(leads, 10);
    EXPECT_GT(follows, 50);
}

// Kinds chosen on as many deals are ranked by the deal that chose them first: the card
// of two deals that disagree is the first deal's.
TEST(FairComputer, ATieGoesToTheKindChosenFirst) {
    fake::TestProgram t;
    Program& p = t.p();
    int ties = 0;
    for (const seats::Position& at : seats::ComputerTurns(4, 61)) {
        p.g = at.g;
        FairComputer two(7), one(7);
        const FairChoice c = two.choose(p, at.player, 2);
        if (c.votes != 1) continue;
        ++ties;
        EXPECT_EQ(c.kindId, one.choose(p, at.player, 1).kindId);
    }
    EXPECT_GT(ties, 0);
}

// What a seat cannot see changes nothing it plays: the same position on another deal the
// seat could believe, with the sampler's seed fixed, gives the same card for the same reason.
TEST(FairComputer, TheHiddenSplitChangesNothing) {
    fake::TestProgram t;
    Program& p = t.p();
    int compared = 0, allSeeingDiffers = 0;
    const std::vector<seats::Position> turns = seats::ComputerTurns(3, 71);
    for (size_t i = 0; i < turns.size(); i += 3) {
        const seats::Position& at = turns[i];
        GameState b;
        if (!seats::OtherPosition(at.g, at.player, 1000 + i, b)) continue;
        // The other position is one the table could have reached: the same memory of play.
        ASSERT_EQ(b.PlayedKindCounts, at.g.PlayedKindCounts);
        ASSERT_EQ(b.TrumpedSuit, at.g.TrumpedSuit);
        ASSERT_EQ(b.LeadBackSuit, at.g.LeadBackSuit);
        ASSERT_EQ(b.PlayPoints, at.g.PlayPoints);
        ASSERT_EQ(b.TrickWinner, at.g.TrickWinner);
        ASSERT_EQ(b.WinningRank, at.g.WinningRank);
        ASSERT_EQ(b.HandCards[at.player], at.g.HandCards[at.player]);
        ASSERT_NE(b.KindCounts, at.g.KindCounts);
        const SeatKnowledge ka = KnowledgeInPlay(at.g, at.player), kb = KnowledgeInPlay(b, at.player);
        ASSERT_EQ(ka.cannotHold, kb.cannotHold);
        ASSERT_EQ(ka.held, kb.held);
        ASSERT_EQ(ka.unseen, kb.unseen);

        FairComputer onA(99), onB(99);
        p.g = at.g;
        const FairChoice a = onA.choose(p, at.player, 300);
        const CardKind seeingA = onA.allSeeingKind(p, at.player);
        p.g = b;
        const FairChoice c = onB.choose(p, at.player, 300);
        const CardKind seeingB = onB.allSeeingKind(p, at.player);
        EXPECT_EQ(a.kindId, c.kindId) << "tricks left " << at.g.TricksLeft;
        EXPECT_EQ(a.votes, c.votes);
        EXPECT_EQ(onA.outcome().rule.lead, onB.outcome().rule.lead);
        EXPECT_EQ(onA.outcome().rule.code, onB.outcome().rule.code);
        EXPECT_EQ(onA.outcome().rule.branch, onB.outcome().rule.branch);
        allSeeingDiffers += seeingA != seeingB;
        ++compared;
    }
    EXPECT_GT(compared, 40);
    // The test can tell: where the strategy sees every hand, the other deal changes its card.
    EXPECT_GT(allSeeingDiffers, 0);
}

TEST(CardHint, TheHiddenSplitChangesNothing) {
    fake::SeededGame game(9);
    Program& p = game.p();
    fake::HandDriver& d = game.d;
    int compared = 0;
    for (int hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(d.bid());
        FairComputer engine;
        EXPECT_FALSE(HintCard(p, engine, 10).given);  // not at the bid screen
        d.meld();
        while (p.g.TricksLeft > 0) {
            GameState b;
            if (seats::OtherPosition(p.g, Player1, 500 + compared, b)) {
                const GameState a = p.g;
                FairComputer onA(3), onB(3);
                const CardHint ha = HintCard(p, onA, 500);
                p.g = b;
                const CardHint hb = HintCard(p, onB, 500);
                p.g = a;
                ASSERT_TRUE(ha.given);
                EXPECT_EQ(ha.slot, hb.slot);
                EXPECT_EQ(ha.sentence, hb.sentence);
                EXPECT_TRUE(p.g.TrickLeader == 1 || FollowRuleBroken(p.g, Player1, p.g.HandCards[Player1][size_t(ha.slot)]) == Msg::None);
                ++compared;
            }
            const std::vector<int> slots = d.legalSlots();
            d.click(p.frmPlayScreen.imgObject[size_t(slots.front())].onClick);
        }
        ASSERT_TRUE(d.nextHand());
    }
    EXPECT_GT(compared, 30);
    // A tournament compares players: no hints there.
    p.g.TournamentGame = True;
    EXPECT_FALSE(HintsAllowed(p));
}

// ---- Bidding

TEST(FairBidding, AMeldBidIsReadFromItsAmount) {
    struct Case {
        int bid, highBid;
        i16 signal;
    };
    for (const Case c : {Case{51, 0, 10}, Case{52, 0, 20}, Case{53, 0, 30}, Case{54, 0, 40}, Case{55, 0, 0},
                         Case{57, 55, 20}, Case{58, 55, 30}, Case{59, 55, 116}, Case{59, 0, 116}, Case{51, 50, 0}})
        EXPECT_EQ(MeldSignalOfBid(c.bid, c.highBid), c.signal) << c.bid << " over " << c.highBid;
}

// Player 2 opens with a meld bid; his partner adds what the bid says (fair) or the meld
// Player 2 holds (the rules' computer, which sees his hand).
TEST(FairBidding, ThePartnerAddsWhatTheBidSaid) {
    for (bool fair : {false, true}) {
        fake::TestProgram t;
        GameState& g = t.g();
        Program& p = t.p();
        p.fairComputer[Player2] = p.fairComputer[Player4] = fair;
        g.Dealer = 1;
        g.TricksLeft = 1;
        ui::FrmBidScreen& b = p.frmBidScreen;
        for (int r = 1; r <= 4; ++r) b.grdTable.cell(r, 0) = "Player " + std::to_string(r);
        g.HandClass[Player2] = 4;
        g.BestSuit[Player2] = "Hearts";
        g.ShowableMeld[Player2] = 26;
        g.BidLimit[Player2] = 30;
        ComputerBidTurn(p, Player2);
        ASSERT_EQ(g.BidStatus[Player2], "Meld");
        ASSERT_EQ(g.HighBid, 52);
        EXPECT_EQ(g.MeldSignal[Player2], 20);
        g.BidStatus[Player3] = BidCall::Pass;
        g.HandClass[Player4] = 4;
        g.BestSuit[Player4] = "Spades";
        g.BidLimit[Player4] = 40;
        ComputerBidTurn(p, Player4);
        EXPECT_EQ(g.BidLimit[Player4], fair ? 60 : 66);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/follow.h"
#include "core/cards.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "knowledge/replay.h"
#include "seat_positions.h"
#include "table_fixture.h"
#include "tricks/trick_rules.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

long Hits(const ComputerMemory& m) {
    long n = 0;
    for (long hits : m.RuleHits) n += hits;
    for (Situation s : AllSituations) n += m.Follow.rows[s];
    return n;
}

// Players 2, 3 and 4 of either honest kind play whole hands by the rules: every card legal,
// no deal missing, and the fair computer counts one rule's hit a card as the all-seeing
// play counts it.
TEST(HonestComputers, PlayWholeHandsByTheRules) {
    for (const ComputerKind kind : {ComputerKind::Fair, ComputerKind::Expert}) {
        SCOPED_TRACE(ComputerKindKey(kind));
        fake::SeededGame game(5);
        Program& p = game.p();
        for (Player q : ComputerPlayers) p.computerKind[q] = kind;
        p.expert = std::make_shared<ExpertComputer>(kExpertSeed, 2);
        const int hands = kind == ComputerKind::Fair ? 6 : 3;
        for (int h = 0; h < hands; ++h) ASSERT_TRUE(game.playOneHand()) << "hand " << h;
        EXPECT_EQ(p.computer.IllegalChoices, 0);
        EXPECT_EQ(MendCount(p.computer.Follow), 0);
        if (kind == ComputerKind::Fair) {
            ASSERT_TRUE(p.fair);
            EXPECT_EQ(p.fair->tally.decisions, 60L * hands);  // every card of Players 2, 3 and 4
            EXPECT_EQ(p.fair->tally.fallbacks, 0);
            EXPECT_EQ(Hits(p.computer), 60L * hands);
        } else {
            EXPECT_EQ(p.expert->tally.decisions, 60L * hands);
            EXPECT_EQ(p.expert->tally.fallbacks, 0);
            EXPECT_GT(p.expert->tally.earlyStops, 0);
            EXPECT_EQ(p.fair, nullptr);
        }
    }
}

// A fair turn changes what the strategy's own turn changes, the same way: the player's
// Ace cursors and signal, one rule's hit; nothing of anybody's cards.
TEST(FairComputer, ATurnChangesWhatTheStrategysTurnChanges) {
    fake::TestProgram t;
    Program& p = t.p();
    int leads = 0, follows = 0;
    for (const seats::Position& at : seats::ComputerTurns(3, 51)) {
        p.g = at.g;
        p.computer = at.memory;
        const long hits = Hits(p.computer);
        const CardDecision d = FairCard(p, at.player);
        RecordDecision(p.computer, at.player, d);
        const i16 slot = ApplyDecision(p.g, at.player, d);
        const int id = p.g.HandCards[at.player][size_t(slot)];
        ASSERT_GE(id, 1);
        EXPECT_EQ(KindOf(id), KindOf(p.g.PlayedCard));
        EXPECT_EQ(p.g.CurrentPlayer, at.player);
        EXPECT_TRUE(at.g.TrickLeader == at.player || FollowRuleBroken(p.g, at.player, id) == Msg::None);
        EXPECT_EQ(Hits(p.computer), hits + 1);
        EXPECT_EQ(p.g.HandCards, at.g.HandCards);
        EXPECT_EQ(p.g.KindCounts, at.g.KindCounts);
        // The cursors move as the all-seeing strategy moves them: one suit a lead.
        const ComputerMemory fair = p.computer;
        p.g = at.g;
        p.computer = at.memory;
        ChooseComputerCard(p, at.player);
        EXPECT_EQ(fair.DefaultAceCursor, p.computer.DefaultAceCursor);
        EXPECT_EQ(fair.Algo2AceCursor, p.computer.Algo2AceCursor);
        (at.g.TrickLeader == at.player ? leads : follows)++;
    }
    EXPECT_GT(leads, 10);
    EXPECT_GT(follows, 50);
}

// Kinds chosen on as many deals are ranked by the deal that chose them first: the card
// of two deals that disagree is the first deal's.
TEST(FairComputer, ATieGoesToTheKindChosenFirst) {
    int ties = 0;
    for (const seats::Position& at : seats::ComputerTurns(4, 61)) {
        const SeatKnowledge k = KnowledgeInPlay(at.g, at.memory, at.player);
        FairComputer two(7), one(7);
        const FairChoice c = two.choose(k, 2);
        if (c.votes != 1) continue;
        ++ties;
        EXPECT_EQ(c.decision.kind, one.choose(k, 1).decision.kind);
    }
    EXPECT_GT(ties, 0);
}

// The Expert's card, its figures and where it stopped do not depend on how many threads
// play the deals out; with one card to play it plays no deal.
TEST(Expert, TheSameChoiceOnAnyNumberOfThreads) {
    ExpertComputer one(5, 1), three(5, 3);
    EXPECT_EQ(three.threads(), 3);
    int compared = 0, single = 0;
    const std::vector<seats::Position> turns = seats::ComputerTurns(2, 81);
    for (size_t i = 0; i < turns.size(); i += 4) {
        const SeatKnowledge k = KnowledgeInPlay(turns[i].g, turns[i].memory, turns[i].player);
        const ExpertChoice a = one.choose(k, 40), b = three.choose(k, 40);
        EXPECT_EQ(a.decision, b.decision);
        EXPECT_EQ(a.deals, b.deals);
        ASSERT_EQ(a.candidates.size(), b.candidates.size());
        for (size_t c = 0; c < a.candidates.size(); ++c) EXPECT_EQ(a.candidates[c].mean, b.candidates[c].mean);
        if (a.candidates.size() == 1) {
            EXPECT_EQ(a.deals, 0);
            ++single;
        }
        ++compared;
    }
    EXPECT_GT(compared, 20);
    EXPECT_GT(single, 0);
}

// A deal drawn and played again shows the seat exactly what the real one shows it: its own
// cards, every card played with who played it and how the trick stood, the meld laid out,
// the points, its own signals. (All but a few draws are brought to make no meld that was not
// laid out; the few that are not differ there alone.) And the fast replay the honest
// computers decide on is the same position as the whole game state's.
TEST(Resampling, ADealPlayedAgainShowsTheSeatWhatTheTableShowed) {
    int compared = 0, unmended = 0;
    for (const seats::Position& at : seats::ComputerTurns(3, 91)) {
        const SeatKnowledge k = KnowledgeInPlay(at.g, at.memory, at.player);
        const DealSampler sampler(k);
        ASSERT_TRUE(sampler.possible());
        SampleRandom random(uint64_t(compared) + 1);
        PerPlayer<KindTable> hands;
        const std::string real = SeatViewText(at.g, at.player);
        for (int sample = 0; sample < 4; ++sample) {
            const bool asShown = sampler.drawAsShown(random, hands);
            ASSERT_TRUE(FitsKnowledge(k, hands));
            const GameState b = ReplayDeal(at.g, k, hands);
            if (asShown) {
                EXPECT_EQ(SeatViewText(b, at.player), real);
            }
            unmended += !asShown;
            EXPECT_EQ(b.KindCounts, hands);
            EXPECT_EQ(ReplayPosition(k, hands).position, PositionOf(b));
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_LE(unmended, compared / 100);
}

// A table no play reached (set up by hand) fits no deal: the honest players then play the
// lowest card the rules allow them, whatever the hidden hands hold, never the all-seeing card.
TEST(HonestComputers, NoDealFitsTheLowestCardTheRulesAllow) {
    for (const char* others : {"...", "AC AC TC TC ..."}) {
        fake::TestProgram t;
        t.setHands("...", "QC JC AH KH AS ...", others, "...");
        t.deal();
        GameState& g = t.g();
        g.TrumpBase = HeartsBase;
        ResetHandMemory(g);
        g.TricksLeft = 19;  // a trick is said to be over, but none was played
        table::Trick(g, Player1, {"KC"});
        const SeatKnowledge k = KnowledgeInPlay(g, Player2);
        ASSERT_FALSE(k.complete);
        FairComputer fair;
        ExpertComputer expert(1, 1);
        const FairChoice f = fair.choose(k);
        const ExpertChoice e = expert.choose(k);
        EXPECT_FALSE(f.sampled || e.sampled);
        EXPECT_EQ(CardName(f.decision.kind.firstId()), "JC") << others;  // follows suit, low
        EXPECT_EQ(e.decision.kind, f.decision.kind);
        EXPECT_EQ(fair.tally.fallbacks, 1);
    }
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
        p.computerKind[Player2] = p.computerKind[Player4] = fair ? ComputerKind::Fair : ComputerKind::Rules;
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

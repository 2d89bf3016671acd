#include <gtest/gtest.h>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "computer/driver.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "knowledge/hints.h"
#include "seat_positions.h"
#include "tricks/trick_rules.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// Honest play: a seat's decisions follow from what it saw. The same position on another
// split of the hidden cards that the table would show the same way (the same cards played,
// the same meld laid out), among them splits on which another seat's hidden lead-back signal
// comes out otherwise, gives the same card on the same votes and the same hint, with the
// samplers' seeds fixed.
struct Compared {
    int positions = 0, signalDiffered = 0;
};

// Whether another seat than `seat` has led a Ten or King outside trump this hand: a card
// that may have been a signal or not, as the hidden hand says.
bool MaySignal(const GameState& g, Player seat) {
    const SeatKnowledge k = KnowledgeInPlay(g, seat);
    for (size_t i = 0; i < k.cards.size(); i += 4) {
        const int card = k.cards[i].card, rank = CardRank(card);
        if (k.cards[i].player != seat.number() && KindOf(card).suit() != k.trump && (rank == 2 || rank == 3)) return true;
    }
    return false;
}

TEST(Honesty, TheFairAndTheExpertCardsFollowFromWhatTheSeatSaw) {
    Compared n;
    int allSeeingDiffers = 0;
    ExpertComputer expertOnA(99, 1), expertOnB(99, 1);
    for (uint64_t seed : {71u, 72u}) {
        const std::vector<seats::Position> turns = seats::ComputerTurns(8, seed);
        for (size_t i = 0; i < turns.size(); ++i) {
            const seats::Position& at = turns[i];
            // Every third position, and every one where a signal may come out otherwise.
            const bool maySignal = MaySignal(at.g, at.player);
            if ((i % 3 != 0 && !maySignal) || !KnowledgeInPlay(at.g, at.player).complete) continue;
            GameState b;
            bool signal = false;
            if (!seats::OtherPosition(at.g, at.player, 1000 + i, b, maySignal ? &signal : nullptr, 2000)) continue;
            FairComputer onA(99), onB(99);
            const FairChoice a = onA.choose(KnowledgeInPlay(at.g, at.memory, at.player), 300);
            const CardKind seeingA = RulesCard(at.g, at.memory, at.player).kind;
            const FairChoice c = onB.choose(KnowledgeInPlay(b, at.memory, at.player), 300);
            const CardKind seeingB = RulesCard(b, at.memory, at.player).kind;
            EXPECT_EQ(a.decision, c.decision) << "seed " << seed << " turn " << i << (signal ? ", a signal differs" : "");
            EXPECT_EQ(a.votes, c.votes) << "seed " << seed << " turn " << i << (signal ? ", a signal differs" : "");
            // The Expert from the same seed on both.
            expertOnA.reseed(i);
            expertOnB.reseed(i);
            const ExpertChoice ea = expertOnA.choose(KnowledgeInPlay(at.g, at.memory, at.player), 12);
            const ExpertChoice eb = expertOnB.choose(KnowledgeInPlay(b, at.memory, at.player), 12);
            EXPECT_EQ(ea.decision, eb.decision) << "seed " << seed << " turn " << i;
            ASSERT_EQ(ea.candidates.size(), eb.candidates.size());
            for (size_t c = 0; c < ea.candidates.size(); ++c) EXPECT_EQ(ea.candidates[c].mean, eb.candidates[c].mean);
            EXPECT_TRUE(a.sampled && c.sampled);
            allSeeingDiffers += seeingA != seeingB;
            ++n.positions;
            n.signalDiffered += signal;
        }
    }
    EXPECT_GT(n.positions, 80);
    EXPECT_GT(n.signalDiffered, 20);
    // The test can tell: where the strategy sees every hand, the other split changes its card.
    EXPECT_GT(allSeeingDiffers, 0);
}

TEST(Honesty, TheCardHintFollowsFromWhatPlayer1Saw) {
    Compared n;
    for (uint64_t seed : {9u, 10u}) {
        fake::SeededGame game(seed);
        Program& p = game.p();
        fake::HandDriver& d = game.d;
        for (int hand = 0; hand < 3; ++hand) {
            if (!d.bid()) {
                ASSERT_TRUE(d.nextHand());
                continue;
            }
            d.meld();
            while (p.g.TricksLeft > 0) {
                GameState b;
                bool signal = false;
                if (seats::OtherPosition(p.g, Player1, 500 + n.positions, b, &signal, 3000)) {
                    const GameState a = p.g;
                    ExpertComputer onA(3, 2), onB(3, 2);
                    const CardHint ha = HintCard(p, onA, 60);
                    p.g = b;
                    const CardHint hb = HintCard(p, onB, 60);
                    p.g = a;
                    ASSERT_TRUE(ha.given);
                    EXPECT_EQ(ha.slot, hb.slot) << (signal ? "a signal differs" : "");
                    EXPECT_EQ(ha.sentence, hb.sentence) << (signal ? "a signal differs" : "");
                    EXPECT_EQ(ha.deals, hb.deals) << (signal ? "a signal differs" : "");
                    ++n.positions;
                    n.signalDiffered += signal;
                }
                const std::vector<int> slots = d.legalSlots();
                d.click(p.frmPlayScreen.imgObject[size_t(slots.front())].onClick);
            }
            ASSERT_TRUE(d.nextHand());
        }
    }
    EXPECT_GT(n.positions, 40);
    EXPECT_GT(n.signalDiffered, 0);
}

}  // namespace

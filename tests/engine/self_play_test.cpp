#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <map>

#include "computer/follow.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "play/trick_rules.h"

using namespace corvella;

namespace {

// What must hold after every trick: each card in one hand or played, hands sorted
// with their placeholders behind, counts matching the hands.
std::string TableFault(const GameState& g) {
    for (int pl = 1; pl <= 4; ++pl) {
        const CardTable& h = g.HandCards[size_t(pl)];
        CardTable counts{};
        int n = 0;
        while (n < 20 && h[size_t(n + 1)] >= 1 && h[size_t(n + 1)] <= 80) ++n;
        // Whoever has played to the open trick holds one card fewer.
        if (n != g.TricksLeft && n != g.TricksLeft - 1)
            return "player " + std::to_string(pl) + " holds " + std::to_string(n) + " cards";
        for (int i = 1; i <= 20; ++i) {
            const int id = h[size_t(i)];
            const bool held = i <= n;
            if (held != (id >= 1 && id <= 80)) return "player " + std::to_string(pl) + " slot " + std::to_string(i);
            if (held && i > 1 && id < h[size_t(i - 1)]) return "player " + std::to_string(pl) + " unsorted";
            if (held) ++counts[size_t(CardKind(id))];
        }
        if (counts != g.KindCounts[size_t(pl)]) return "player " + std::to_string(pl) + " kind counts";
    }
    for (int k = 1; k <= 20; ++k) {
        int n = g.PlayedKindCounts[size_t(k)];
        for (int pl = 1; pl <= 4; ++pl) n += g.KindCounts[size_t(pl)][size_t(k)];
        if (n != 4) return "kind " + std::to_string(k) + " counted " + std::to_string(n) + " times";
    }
    return "";
}

int Number(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

struct Options {
    bool rankPriority, aggressive, myLeadBacks;
};

}  // namespace

TEST(SelfPlay, WholeHandsKeepTheRules) {
    const Options combos[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
    FollowStats follow;
    std::map<std::string, long> leadHits;
    int hands = 0, humanContracts = 0, gamesEnded = 0, setBids = 0;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("options " + std::to_string(c));
        fake::TestProgram t;
        t.random.state = 1000 + uint64_t(c);
        ASSERT_TRUE(t.startUp());
        GameState& g = t.g();
        g.CardRankPriority = Flag(combos[c].rankPriority);
        g.AggressivePlay = Flag(combos[c].aggressive);
        g.AllowMyLeadBacks = Flag(combos[c].myLeadBacks);
        g.TrickWinnerAndLeader = g.CardSlapSound = False;
        fake::HandDriver d(t, uint64_t(c) + 7);
        std::string fault;
        d.afterTrick = [&] {
            if (fault.empty()) fault = TableFault(g);
        };
        d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
        for (int hand = 0; hand < 250; ++hand) {
            SCOPED_TRACE("hand " + std::to_string(hand));
            ASSERT_TRUE(d.playHand());
            ASSERT_EQ(fault, "");
            int points = 0, tricks = 0;
            for (int pl = 1; pl <= 4; ++pl) {
                points += g.PlayPoints[size_t(pl)];
                tricks += Number(t.p().frmPlayScreen.Grid1.cell(pl, 2));
            }
            EXPECT_EQ(points, 50);
            EXPECT_EQ(tricks, 20);
            if (g.HandNumber > 0 && t.p().frmScorePad.loaded) {
                const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
                EXPECT_EQ(Number(pad.cell(g.HandNumber, 0)), g.HandNumber);
                EXPECT_EQ(Number(pad.cell(g.HandNumber, 8)), g.GameTotal13);
                EXPECT_EQ(Number(pad.cell(g.HandNumber, 10)), g.GameTotal24);
            }
            ++hands;
            ASSERT_EQ(t.p().computer.IllegalChoices, 0);
            humanContracts += g.HighBidder == 1;
            gamesEnded += !t.p().frmScorePad.loaded;
            if (t.p().frmScorePad.loaded) {
                const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
                setBids += pad.cell(g.HandNumber, 6) == "Yes" || pad.cell(g.HandNumber, 12) == "Yes";
            }
            ASSERT_TRUE(d.nextHand());
        }
        const FollowStats& f = t.p().computer.Follow;
        for (size_t r = 0; r < f.rows.size(); ++r) {
            follow.rows[r] += f.rows[r];
            for (size_t s = 0; s < 5; ++s) {
                follow.mends[r][s] += f.mends[r][s];
                for (size_t b = 0; b < 5; ++b) follow.cells[r][s][b] += f.cells[r][s][b];
            }
        }
        for (const auto& [rule, n] : t.p().computer.RuleHits) leadHits[rule] += n;
    }
    // Which situations and lead rules a thousand hands reach: printed, so a rule
    // that never fires is seen.
    std::printf("following situations (hits by row):");
    for (int code = 1; code <= 27; ++code) std::printf(" %d:%d", code, follow.rows[size_t(code)]);
    std::printf("\nfollowing branches that never fired: %zu\n", NeverFired(follow).size());
    for (const std::string& n : NeverFired(follow)) std::printf("  %s\n", n.c_str());
    std::printf("lead rules:\n");
    for (const std::string& rule : LeadRuleNames()) std::printf("  %s: %ld\n", rule.c_str(), leadHits[rule]);
    EXPECT_EQ(MendCount(follow), 0);
    EXPECT_EQ(hands, 1000);
    // The run reaches the paths that matter: the human's contracts, set bids, game ends.
    EXPECT_GT(humanContracts, 20);
    EXPECT_GT(setBids, 20);
    EXPECT_GT(gamesEnded, 10);
    std::printf("%d hands, %d human contracts, %d with a set, %d games ended\n", hands, humanContracts, setBids, gamesEnded);
}

// The pad grows one row per hand after the tenth; replaying the eleventh hand scores
// it into the row it already has.
TEST(SelfPlay, ReplayingAHandAfterTheTenthAddsNoRow) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    t.g().GameOverPoints = 50000;
    fake::HandDriver d(t, 11);
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    for (int hand = 1; hand <= 11; ++hand) {
        ASSERT_TRUE(d.playHand());
        if (hand < 11) {
            ASSERT_TRUE(d.nextHand());
        }
    }
    const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
    ASSERT_EQ(t.g().HandNumber, 11);
    EXPECT_EQ(pad.rows(), 21);
    d.click(t.p().frmPlayScreen.mnuReplay().onClick);
    ASSERT_TRUE(d.play());
    EXPECT_EQ(t.g().HandNumber, 11);
    EXPECT_EQ(pad.rows(), 21);
    EXPECT_EQ(Number(pad.cell(11, 0)), 11);
}

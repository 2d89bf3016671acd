// A hand played again from its start and its log: on a game state alone, it gives the
// table as it stood after each action; through the procedures, it puts the whole program
// back (game, computers, generator, screens) as it stood before any of Player 1's actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "bidding/bidding.h"
#include "core/computer_memory.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/replay.h"
#include "tricks/hand_replay.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// What the table shows of a game state, as text, so that a difference reads as a line.
std::string TableOf(const GameState& g) {
    std::ostringstream o;
    auto all = [&o](const char* name, const auto& values) {
        o << name << ":";
        for (const auto& v : values) o << " " << v;
        o << "\n";
    };
    o << "high " << g.HighBid << " by " << g.HighBidder << ", round or tricks " << g.TricksLeft << ", trump "
      << g.TrumpBase << " " << g.TrumpName << ", signal " << g.HumanMeldSignal << "\n";
    all("bids", g.PlayerBid);
    all("calls", g.BidStatus);
    all("meld", g.PlayerMeld);
    all("signals", g.MeldSignal);
    all("points", g.PlayPoints);
    for (Player pl : AllPlayers) all("hand", g.HandCards[pl]);
    all("played kinds", g.PlayedKindCounts);
    for (const PlayedCardNote& n : g.PlayLog)
        if (n.card) o << "note " << n.card << " " << int(n.player) << " " << int(n.flags) << " " << int(n.winningRank) << "\n";
    o << "trick: led " << g.LeadBase << " by " << g.TrickLeader << ", " << g.CurrentPlayer << " played " << g.PlayedCard
      << ", winner " << g.TrickWinner << " at " << g.WinningRank << ", trumped " << g.TrickTrumped << ", counters "
      << g.TrickCounters << "\n";
    all("lead suit ranks", g.LeadSuitRank);
    all("top trumps", g.TopTrumpRank);
    all("trumps played", g.TrumpPlayedRank);
    for (const auto& s : g.TrumpedSuit) all("trumped", s);
    for (const auto& s : g.AcesPlayed) all("aces", s);
    all("has led", g.HasLed);
    all("ace on ace", g.AceOnAceSuit);
    return o.str();
}

// Everything the program shows and keeps, as it is now.
struct Snapshot {
    GameState g;
    ComputerMemory computer;
    std::string random;
    std::array<ui::ControlsState, 3> screens;
    std::array<std::vector<bool>, 3> menus;
    std::array<bool, 3> shown{};

    explicit Snapshot(fake::TestProgram& t) : g(t.g()), computer(t.p().computer), random(t.random.state()) {
        const ui::Form* forms[3] = {&t.p().frmBidScreen, &t.p().frmMeldScreen, &t.p().frmPlayScreen};
        for (size_t i = 0; i < 3; ++i) {
            screens[i] = ui::CaptureControls(*forms[i]);
            // The stacking as an order: the counter's values only ever grow.
            std::vector<int> zs;
            for (const ui::ControlState& c : screens[i].controls) zs.push_back(c.z);
            std::sort(zs.begin(), zs.end());
            for (ui::ControlState& c : screens[i].controls) c.z = int(std::lower_bound(zs.begin(), zs.end(), c.z) - zs.begin());
            for (const auto& m : forms[i]->menuBar) menus[i].push_back(m->enabled);
            shown[i] = forms[i]->visible && forms[i]->enabled;
        }
    }
};

void ExpectSame(const Snapshot& want, const Snapshot& got) {
    EXPECT_EQ(TableOf(want.g), TableOf(got.g));
    EXPECT_TRUE(want.g == got.g);
    EXPECT_TRUE(want.computer == got.computer);
    EXPECT_EQ(want.random, got.random);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i == 0 ? "bid screen" : i == 1 ? "meld screen" : "play screen");
        EXPECT_EQ(want.shown[i], got.shown[i]);
        EXPECT_EQ(want.menus[i], got.menus[i]);
        for (size_t c = 0; c < want.screens[i].controls.size(); ++c)
            EXPECT_TRUE(want.screens[i].controls[c] == got.screens[i].controls[c]) << "control " << c;
        EXPECT_TRUE(want.screens[i].grids == got.screens[i].grids);
    }
}

// A regular game from seed `seed` in which Player 1 bids now and then, with a record of the
// program as it stood before each of his own actions (his bids and calls, trump, his cards),
// by the log's length then.
struct Table {
    explicit Table(uint64_t seed) : d(t, seed) {
        t.random.seed = 7000 + seed;
        EXPECT_TRUE(t.startUp());
        EXPECT_EQ(t.g().SoundCapability, WaveCapability::Bit8);  // so every card slap draws a number
        t.g().GameOverPoints = 5000;
        d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    }
    fake::TestProgram t;
    fake::HandDriver d;
    std::map<size_t, Snapshot> before;
    Program& p() { return t.p(); }

    void move(const std::function<void()>& click) {
        before.insert_or_assign(p().log.hand.actions.size(), Snapshot(t));
        d.click(click);
    }
    // The bidding, Player 1 bidding while the driver's draw says so; false when thrown in.
    bool bid() {
        ui::FrmBidScreen& b = p().frmBidScreen;
        for (int guard = 0; guard < 100 && !b.mnuMeldScreen().enabled; ++guard) {
            if (b.SSPanel2.visible) {
                const KindTable& c = p().g.KindCounts[Player1];
                for (Suit suit : AllSuits)
                    if (c[suit.kind(3)] > 0 && c[suit.kind(4)] > 0) {
                        move([this, suit] { SuitButtonClick(p(), suit); });
                        break;
                    }
            } else if (b.cmdPass.enabled) {
                move(b.cmdBid.enabled && p().g.HighBid < 65 && d.pick(2) == 0 ? b.cmdBid.onClick : b.cmdPass.onClick);
            } else {
                return false;
            }
        }
        return b.mnuMeldScreen().enabled;
    }
    void toPlay() {
        d.click(p().frmBidScreen.mnuMeldScreen().onClick);
        d.click(p().frmMeldScreen.mnuPlayScreen().onClick);
    }
    void playTricks(int n) {
        for (int trick = 0; trick < n; ++trick) {
            const std::vector<int> legal = d.legalSlots();
            move(p().frmPlayScreen.imgObject[legal[size_t(d.pick(int(legal.size())))]].onClick);
        }
    }
};

}  // namespace

// After every action of a whole hand, the log replayed on the start's state alone shows the
// table as it was.
TEST(Replay, TheLogOnAGameStateGivesTheTableAfterEachAction) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Table table(seed);
        std::vector<GameState> after;  // the table as each action was logged
        table.p().onAction = [&table, &after](const HandAction&) { after.push_back(table.p().g); };
        if (!table.bid()) continue;
        table.toPlay();
        table.playTricks(20);
        const HandLog& log = table.p().log.hand;
        // The opening bids came before anyone listened.
        ASSERT_LE(after.size(), log.actions.size());
        const size_t first = log.actions.size() - after.size();
        GameState replayed;
        for (size_t k = first; k < log.actions.size(); ++k) {
            SCOPED_TRACE(ActionText(log.actions[k]));
            GameState want = after[k - first];
            if (log.actions[k].kind == ActionKind::Scored) continue;  // the score is the result's
            // The trick is logged as it is collected; the count of tricks and the counters follow.
            if (log.actions[k].kind == ActionKind::Trick) --want.TricksLeft, want.TrickCounters = 0;
            ReplayLogOnState(replayed, table.p().log.start, log, k + 1);
            ASSERT_EQ(TableOf(replayed), TableOf(want));
        }
    }
}

TEST(Replay, ACardTheHandDoesNotHoldIsRefused) {
    GameState g;
    g.HandCards[Player2].fill(100);
    EXPECT_THROW(ApplyLoggedAction(g, {ActionKind::Card, 2, 7, {}, 0, 0}), std::out_of_range);
}

// The program played again from the hand's start stands exactly as it stood before each of
// Player 1's moves, in the bidding, at trump, between the screens and in the play, and the
// whole log played again brings it back to where it was.
TEST(Replay, ThroughTheProceduresToEachOfPlayerOnesMoves) {
    int handsWithBids = 0;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Table table(seed);
        if (!table.bid()) continue;
        table.toPlay();
        table.playTricks(9);
        Program& p = table.p();
        const Snapshot now(table.t);
        const HandLog log = p.log.hand;
        handsWithBids += std::any_of(log.actions.begin(), log.actions.end(),
                                     [](const HandAction& a) { return a.seat == 1 && a.kind == ActionKind::Bid; });
        for (const auto& entry : table.before) {
            // Plain names: clang 14 cannot capture a structured binding in a lambda.
            const size_t index = entry.first;
            const auto& snapshot = entry.second;
            SCOPED_TRACE("before action " + std::to_string(index) + ": " + ActionText(log.actions[index]));
            ReplayOutcome out;
            RunHandler(p, [&, at = index] { out = ReplayHand(p, log, at); });
            EXPECT_TRUE(out.faithful);
            EXPECT_GE(out.matched, index);
            ExpectSame(snapshot, Snapshot(table.t));
            if (::testing::Test::HasFailure()) return;
        }
        ReplayOutcome out;
        RunHandler(p, [&] { out = ReplayHand(p, log, log.actions.size()); });
        EXPECT_TRUE(out.faithful);
        EXPECT_EQ(out.matched, log.actions.size());
        ExpectSame(now, Snapshot(table.t));
        // And the hand goes on from there.
        table.playTricks(11);
        EXPECT_EQ(p.g.TricksLeft, 0);
        EXPECT_TRUE(p.log.hand.result);
    }
    EXPECT_GT(handsWithBids, 1) << "Player 1 should have bid in some of the hands";
}

// Undo on the play screen: Player 1 takes back his last card and every card after it,
// and the hand then goes on exactly as if he had never played it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "play/undo.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

// A regular game on its play screen, after a bidding that the driver played: two of
// them made with the same seed hold the same cards, bids and contract.
struct Playing : fake::TestProgram {
    explicit Playing(bool tournament = false) {
        EXPECT_TRUE(startUp());
        EXPECT_EQ(g().SoundCapability, WaveCapability::Bit8);  // so every card slap draws a number
        g().GameOverPoints = 5000;
        d.click(p().frmGameScreen.cmdStartRegularGame.onClick);
        EXPECT_TRUE(d.bid());
        if (tournament) {
            g().RegularGame = False;
            g().TournamentGame = True;
        }
        d.meld();
    }
    fake::HandDriver d{*this, 5};
    ui::FrmPlayScreen& screen() { return p().frmPlayScreen; }
    ui::MenuItem& undo() { return screen().mnuUndo(); }
    void playSlot(int slot) { d.click(screen().imgObject[slot].onClick); }
    void playFirst() { playSlot(d.legalSlots().front()); }
    void clickUndo() { d.click(undo().onClick); }
};

// The play screen as drawn: every control, its stacking as an order rather than the
// counter's values (which only ever grow).
ui::ControlsState Drawn(const ui::Form& f) {
    ui::ControlsState s = ui::CaptureControls(f);
    std::vector<int> zs;
    for (const ui::ControlState& c : s.controls) zs.push_back(c.z);
    std::sort(zs.begin(), zs.end());
    for (ui::ControlState& c : s.controls) c.z = int(std::lower_bound(zs.begin(), zs.end(), c.z) - zs.begin());
    return s;
}

std::map<std::string, bool> MenuStates(const ui::Form& f) {
    std::map<std::string, bool> m;
    for (const auto& item : f.menuBar) m[item->name] = item->enabled;
    return m;
}

// The game state of b, but for the program folder, which each test program has its own.
GameState InFolderOf(const Playing& a, const Playing& b) {
    GameState g = b.program->g;
    g.AppPath = a.program->g.AppPath;
    g.SharePath = a.program->g.SharePath;
    g.DataPath = a.program->g.DataPath;
    g.SoundPath = a.program->g.SoundPath;
    return g;
}

void ExpectSameGame(Playing& a, Playing& b, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(a.g() == InFolderOf(a, b));
    EXPECT_TRUE(a.p().computer == b.p().computer);
    EXPECT_EQ(a.random.state(), b.random.state());
    EXPECT_TRUE(Drawn(a.screen()) == Drawn(b.screen()));
    EXPECT_EQ(MenuStates(a.screen()), MenuStates(b.screen()));
    EXPECT_EQ(a.screen().statusBar.panels, b.screen().statusBar.panels);
    EXPECT_EQ(a.p().frmScorePad.grdScorePad.cells, b.p().frmScorePad.grdScorePad.cells);
}

}  // namespace

TEST(Undo, TakingCardsBackAndPlayingOnGivesTheHandPlayedStraight) {
    Playing straight, undone;
    ExpectSameGame(straight, undone, "at the first card");
    // At some turns another card is tried first: alone, followed by a trick more, or by
    // three more, before everything tried is taken back one turn at a time.
    const std::map<int, int> tries = {{0, 1}, {3, 2}, {8, 4}, {17, 1}};
    for (int turn = 0; straight.g().TricksLeft > 0; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        if (auto t = tries.find(turn); t != tries.end()) {
            const std::vector<int> legal = undone.d.legalSlots();
            undone.playSlot(legal.back());
            for (int more = 1; more < t->second; ++more) undone.playSlot(undone.d.legalSlots().back());
            for (int back = 0; back < t->second; ++back) {
                ASSERT_TRUE(undone.undo().enabled);
                undone.clickUndo();
            }
            ExpectSameGame(straight, undone, "after taking the tries back");
        }
        straight.playFirst();
        undone.playFirst();
        ExpectSameGame(straight, undone, "after the same card");
    }
    EXPECT_EQ(straight.g().HandNumber, 1);
    EXPECT_FALSE(undone.undo().enabled);

    // The generator came back too: the next hands are dealt alike.
    ASSERT_TRUE(straight.d.nextHand());
    ASSERT_TRUE(undone.d.nextHand());
    EXPECT_EQ(straight.g().Deck, undone.g().Deck);
}

TEST(Undo, OnlyWhileThePlayWaitsForPlayer1AndOnlyWithinTheHand) {
    Playing t;
    EXPECT_FALSE(t.undo().enabled);  // nothing played yet
    EXPECT_EQ(t.undo().shortcut, "Ctrl+Z");
    int waitsWithUndo = 0, waits = 0;
    t.events.duringWait = [&](const ui::Timer& timer) {
        if (&timer != &t.screen().Timer2) return;
        ++waits;
        if (t.undo().enabled) ++waitsWithUndo;
        // A click during the computers' turn changes nothing.
        const GameState before = t.g();
        t.d.click(t.undo().onClick);
        EXPECT_TRUE(t.g() == before);
    };
    t.playFirst();
    EXPECT_GT(waits, 0);
    EXPECT_EQ(waitsWithUndo, 0);
    t.events.duringWait = nullptr;
    EXPECT_TRUE(t.undo().enabled);
    // Back to the first turn: nothing left to take back.
    t.clickUndo();
    EXPECT_FALSE(t.undo().enabled);
    EXPECT_EQ(t.g().TricksLeft, 20);

    // Played out, the hand is scored and cannot be taken back; neither can a replay.
    ASSERT_TRUE(t.d.play());
    EXPECT_FALSE(t.undo().enabled);
    const GameState scored = t.g();
    t.clickUndo();
    EXPECT_TRUE(t.g() == scored);
    t.d.click(t.screen().mnuReplay().onClick);
    EXPECT_EQ(t.g().TricksLeft, 20);
    EXPECT_FALSE(t.undo().enabled);
    EXPECT_TRUE(t.p().undoPoints.empty());
}

TEST(Undo, NotInTournamentGames) {
    Playing t(/*tournament=*/true);
    t.playFirst();
    t.playFirst();
    EXPECT_FALSE(t.undo().enabled);
    EXPECT_TRUE(t.p().undoPoints.empty());
    EXPECT_FALSE(UndoPossible(t.p()));
}

TEST(Undo, TakesBackCardsButNotTheSettingsChangedSince) {
    Playing t;
    t.playFirst();
    t.g().CardSlapSound = False;
    t.g().AggressivePlay = False;
    t.g().SetBidMinimum = 30;
    t.p().frmPlayScreen.Timer2.interval = 900;
    t.clickUndo();
    EXPECT_EQ(t.g().TricksLeft, 20);
    EXPECT_EQ(t.g().CardSlapSound, False);
    EXPECT_EQ(t.g().AggressivePlay, False);
    EXPECT_EQ(t.g().SetBidMinimum, 30);
    EXPECT_EQ(t.p().frmPlayScreen.Timer2.interval, 900);
}

TEST(Undo, TheLeadRulesHitsSinceThePointAreTakenBack) {
    Playing t;
    t.playFirst();
    const ComputerMemory before = t.p().computer;
    t.playFirst();
    // As if lead rules had chosen cards since, one of them for the first time.
    for (long& hit : t.p().computer.RuleHits) ++hit;
    t.clickUndo();
    EXPECT_TRUE(t.p().computer == before);
}

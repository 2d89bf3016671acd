// Undo on the play screen: Player 1 takes back his last card and every card after it,
// and the hand then goes on exactly as if he had never played it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "bidding/bidding.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/expert.h"
#include "play/undo.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

// A regular game on its play screen, after a bidding that the driver played: two of
// them made with the same seed hold the same cards, bids and contract.
struct Playing : fake::TestProgram {
    explicit Playing(bool tournament = false, ComputerKind kind = ComputerKind::Rules) {
        EXPECT_TRUE(startUp());
        EXPECT_EQ(g().SoundCapability, WaveCapability::Bit8);  // so every card slap draws a number
        g().GameOverPoints = 5000;
        // The computers of the kind from the deal on: an Expert bids as it plays.
        p().computerKind = {ComputerKind::Rules, kind, kind, kind};
        if (kind == ComputerKind::Expert) p().expert = std::make_shared<ExpertComputer>(kExpertSeed, 1);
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

// The fair computers and the Expert draw their deals from generators of their own: a card
// taken back and played again is answered as it was.
TEST(Undo, TheFairAndExpertComputersAnswerAsTheyDid) {
    for (const ComputerKind kind : {ComputerKind::Fair, ComputerKind::Expert}) {
        SCOPED_TRACE(kind == ComputerKind::Fair ? "fair" : "expert");
        Playing straight(false, kind), undone(false, kind);
        for (int turn = 0; turn < 4; ++turn) {
            if (turn == 2) {
                undone.playSlot(undone.d.legalSlots().back());
                undone.playFirst();
                undone.clickUndo();
                undone.clickUndo();
            }
            straight.playFirst();
            undone.playFirst();
            ExpectSameGame(straight, undone, "after the same card");
        }
    }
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
    EXPECT_EQ(UndoPointsLeft(t.p()), 0u);
}

TEST(Undo, NotInTournamentGames) {
    Playing t(/*tournament=*/true);
    t.playFirst();
    t.playFirst();
    EXPECT_FALSE(t.undo().enabled);
    EXPECT_EQ(UndoPointsLeft(t.p()), 0u);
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

namespace {

// A regular game whose first deal lets Player 1 bid: two made alike hold the same cards.
struct Bidding : fake::TestProgram {
    explicit Bidding(uint64_t seed) {
        random.seed = 9000 + seed;
        EXPECT_TRUE(startUp());
        g().GameOverPoints = 5000;
        d.click(p().frmGameScreen.cmdStartRegularGame.onClick);
    }
    fake::HandDriver d{*this, 5};
    ui::FrmBidScreen& bid() { return p().frmBidScreen; }
    bool hisBidTurn() { return bid().cmdBid.enabled; }
    HandAction lastOwn() { return p().log.hand.actions.at(*LatestUndoPoint(p())); }
    // His action `a` again, through the control he would click.
    void take(const HandAction& a) {
        if (a.kind == ActionKind::Bid) {
            bid().SSPanel3.caption = std::to_string(a.value);
            d.click(bid().cmdBid.onClick);
        } else if (a.kind == ActionKind::Pass) {
            d.click(bid().cmdPass.onClick);
        } else if (a.kind == ActionKind::Trump) {
            d.click([this, a] { SuitButtonClick(p(), Suit::OfBase(a.value)); });
        }
    }
    // His trump: the first suit he holds a marriage in, or the `other` one when there is one.
    std::optional<Suit> marriage(bool other) {
        std::vector<Suit> suits;
        for (Suit s : AllSuits)
            if (g().KindCounts[Player1][s.kind(3)] > 0 && g().KindCounts[Player1][s.kind(4)] > 0) suits.push_back(s);
        if (suits.empty()) return std::nullopt;
        return other && suits.size() > 1 ? suits[1] : suits[0];
    }
};

void ExpectSameTable(Bidding& a, Bidding& b, const char* when) {
    SCOPED_TRACE(when);
    GameState g = b.g();
    static_cast<Environment&>(g) = a.g();  // each test program has a folder of its own
    EXPECT_TRUE(a.g() == g);
    EXPECT_TRUE(a.p().computer == b.p().computer);
    EXPECT_EQ(a.random.state(), b.random.state());
    EXPECT_EQ(a.p().log.hand, b.p().log.hand);
    const std::pair<ui::Form*, ui::Form*> screens[3] = {{&a.bid(), &b.bid()},
                                                        {&a.p().frmMeldScreen, &b.p().frmMeldScreen},
                                                        {&a.p().frmPlayScreen, &b.p().frmPlayScreen}};
    for (const auto& [f, o] : screens) {
        const ui::Form& other = *o;
        SCOPED_TRACE(f->name);
        EXPECT_EQ(f->visible, other.visible);
        EXPECT_EQ(f->enabled, other.enabled);
        if (!f->visible) continue;
        EXPECT_TRUE(Drawn(*f) == Drawn(other));
        EXPECT_EQ(MenuStates(*f), MenuStates(other));
    }
}

}  // namespace

// Each of Player 1's calls is tried another way first and taken back on the bid screen, his
// trump on the meld screen, his first card and then his trump again from the play screen:
// the computers answer as they did, and the hand is the one played straight.
TEST(Undo, TakingCallsBackAndBiddingOnGivesTheHandBidStraight) {
    int calls = 0, trumps = 0, fromPlay = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Bidding straight(seed), undone(seed);
        if (!straight.hisBidTurn()) continue;
        // His calls: a bid at his first turn, passes after; the other call is tried first.
        for (int turn = 0; straight.hisBidTurn(); ++turn) {
            ASSERT_TRUE(undone.hisBidTurn());
            const bool bids = turn == 0;
            undone.d.click(bids ? undone.bid().cmdPass.onClick : undone.bid().cmdBid.onClick);
            ASSERT_TRUE(undone.bid().mnuUndo().enabled || !undone.hisBidTurn());
            undone.d.click(undone.bid().mnuUndo().onClick);
            ExpectSameTable(straight, undone, "a call taken back");
            for (Bidding* t : {&straight, &undone}) t->d.click(bids ? t->bid().cmdBid.onClick : t->bid().cmdPass.onClick);
            ExpectSameTable(straight, undone, "the same call");
            ++calls;
        }
        if (straight.bid().SSPanel2.visible && !straight.bid().mnuMeldScreen().enabled) {
            const std::optional<Suit> other = undone.marriage(true), suit = straight.marriage(false);
            ASSERT_TRUE(suit && other);
            undone.d.click([&undone, other] { SuitButtonClick(undone.p(), *other); });
            undone.d.click(undone.bid().mnuUndo().onClick);
            ExpectSameTable(straight, undone, "trump taken back");
            for (Bidding* t : {&straight, &undone}) t->d.click([t, suit] { SuitButtonClick(t->p(), *suit); });
            ++trumps;
        }
        ASSERT_TRUE(straight.bid().mnuMeldScreen().enabled);
        ExpectSameTable(straight, undone, "the bidding over");
        // From the meld screen, back to his last call or his trump, and that again.
        const HandAction last = undone.lastOwn();
        undone.d.click(undone.bid().mnuMeldScreen().onClick);
        ASSERT_TRUE(undone.p().frmMeldScreen.mnuUndo().enabled);
        undone.d.click(undone.p().frmMeldScreen.mnuUndo().onClick);
        EXPECT_TRUE(undone.bid().visible);
        undone.take(last);
        ExpectSameTable(straight, undone, "the meld screen left for the bidding and back");
        for (Bidding* t : {&straight, &undone}) {
            t->d.click(t->bid().mnuMeldScreen().onClick);
            t->d.click(t->p().frmMeldScreen.mnuPlayScreen().onClick);
        }
        ExpectSameTable(straight, undone, "at the first card");
        // His first card taken back, then, from the play screen, his last call or trump.
        undone.d.click(undone.p().frmPlayScreen.imgObject[undone.d.legalSlots().back()].onClick);
        undone.d.click(undone.p().frmPlayScreen.mnuUndo().onClick);
        ExpectSameTable(straight, undone, "the first card taken back");
        ASSERT_TRUE(undone.p().frmPlayScreen.mnuUndo().enabled);
        undone.d.click(undone.p().frmPlayScreen.mnuUndo().onClick);
        EXPECT_FALSE(undone.p().frmPlayScreen.visible);
        EXPECT_TRUE(undone.bid().visible);
        undone.take(last);
        undone.d.click(undone.bid().mnuMeldScreen().onClick);
        undone.d.click(undone.p().frmMeldScreen.mnuPlayScreen().onClick);
        ExpectSameTable(straight, undone, "back from the play into the bidding, and on to the first card");
        ++fromPlay;
        // Played out alike, and the next deal is the same.
        for (Bidding* t : {&straight, &undone}) ASSERT_TRUE(t->d.play());
        ExpectSameTable(straight, undone, "the hand played out");
        for (Bidding* t : {&straight, &undone}) ASSERT_TRUE(t->d.nextHand());
        EXPECT_EQ(straight.g().Deck, undone.g().Deck);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(calls, 3);
    EXPECT_GT(trumps, 0);
    EXPECT_GT(fromPlay, 2);
}

// A card the table plays for him (his only legal one, with autoplay on) is not his to take
// back: Undo goes back to the card he chose before it.
TEST(Undo, ACardPlayedForHimGoesBackWithTheChoiceBeforeIt) {
    Playing t;
    t.p().settings.autoplay = true;
    int checked = 0;
    while (t.g().TricksLeft > 1 && checked < 3) {
        const size_t before = t.p().log.hand.actions.size();
        t.playFirst();
        // His card, and after the others' answers another of his that he did not click.
        const HandLog& log = t.p().log.hand;
        size_t own = 0;
        for (size_t i = before; i < log.actions.size(); ++i) own += log.actions[i].kind == ActionKind::Card && log.actions[i].seat == 1;
        if (own < 2 || !t.undo().enabled) continue;
        const GameState then = t.g();
        t.clickUndo();
        EXPECT_EQ(t.p().log.hand.actions.size(), before) << "back before the card he clicked";
        t.playFirst();
        EXPECT_TRUE(t.g() == then);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

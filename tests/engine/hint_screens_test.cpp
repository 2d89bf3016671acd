// The hints on the play and bid screens and the fair computers' switch, through the
// handlers the menus and buttons call.
#include <gtest/gtest.h>

#include <regex>

#include "bidding/bidding.h"
#include "core/program.h"
#include "core/seats.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/guide.h"
#include "game/hint_screens.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// A click on the options screen's choice of computer players.
void ChooseComputers(Program& p, ComputerKind kind) {
    ui::OptionButton& button = *p.frmOptions.computerButtons()[size_t(kind)];
    button.choose();
    RunHandler(p, button.onClick);
}

// A tournament of ten hands created, one player added and its first hand begun.
void StartTournament(fake::TestProgram& t) {
    fake::CreateTournament(t, "Cup.10");
    fake::BeginTournamentPlayer(t, "Cup.10", "Kim");
}

// New hands of the game until Player 1's bid turn.
bool ToHumanBid(fake::SeededGame& game) {
    for (int hand = 0; hand < 20; ++hand) {
        if (game.p().frmBidScreen.cmdPass.enabled) return true;
        if (!game.playOneHand()) return false;
    }
    return false;
}

}  // namespace

// Fair or Expert, Players 2, 3 and 4 play from what their seats know, in regular games; a
// tournament's players all meet the rules' computers.
TEST(ComputerPlayers, TheChoiceSetsTheComputerSeatsOfRegularGames) {
    for (const ComputerKind kind : {ComputerKind::Fair, ComputerKind::Expert})
        for (const bool tournament : {false, true}) {
            SCOPED_TRACE(std::string(ComputerKindKey(kind)) + (tournament ? " tournament" : " regular"));
            fake::TestProgram t;
            ASSERT_TRUE(t.startUp());
            Program& p = t.p();
            t.g().SoundCapability = WaveCapability::None;
            ChooseComputers(p, kind);
            const ComputerKind R = ComputerKind::Rules;
            EXPECT_EQ(p.computerKind, (PerPlayer<ComputerKind>{{R, kind, kind, kind}}));
            if (tournament) StartTournament(t);
            else RunHandler(p, p.frmGameScreen.cmdStartRegularGame.onClick);
            ASSERT_EQ(t.g().TournamentGame == True, tournament);
            fake::HandDriver d(t, 5);
            ASSERT_TRUE(d.playHand());
            // The honest engine is made at its first card.
            EXPECT_EQ((kind == ComputerKind::Fair ? p.fair != nullptr : p.expert != nullptr), !tournament);
            for (Player q : ComputerPlayers) EXPECT_EQ(p.kindOf(q), tournament ? R : kind);
            EXPECT_EQ(p.kindOf(Player1), R);
        }
}

// At every one of Player 1's turns, and only then, Hint raises a card he may play and says
// why; asking changes nothing in the game, and asking again gives the same card.
TEST(CardHint, AtHisTurnsTheMenuRaisesACardAndSaysWhy) {
    fake::SeededGame game(12);
    Program& p = game.p();
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    ui::MenuItem& hint = s.mnuHint();
    EXPECT_FALSE(hint.enabled);
    std::vector<std::string> heard;
    p.announce = [&heard](const std::string& words) { heard.push_back(words); };
    int hinted = 0, refusedBetween = 0;
    game.t.events.duringWait = [&](const ui::Timer& timer) {
        if (&timer != &s.Timer2) return;
        EXPECT_FALSE(hint.enabled) << "while the computers play";
        const unsigned before = s.focusRequest.id;
        hint.onClick();
        if (s.focusRequest.id == before) ++refusedBetween;
    };
    game.d.afterTrick = [&] {
        if (p.g.TricksLeft == 0) {
            EXPECT_FALSE(hint.enabled) << "after the last trick";
            return;
        }
        ASSERT_TRUE(hint.enabled);
        EXPECT_EQ(s.statusBar.hint, "") << "the last hint went with the card played";
        const GameState g = p.g;
        const std::string random = p.os.random.state();
        const unsigned note = s.statusBar.noteId;
        game.d.click(hint.onClick);
        EXPECT_EQ(p.g, g);
        EXPECT_EQ(p.os.random.state(), random);
        EXPECT_EQ(p.expert, nullptr);  // the computers' own engine is not touched
        ASSERT_EQ(s.focusRequest.control, &s.imgObject[s.hint.slot]);
        EXPECT_TRUE(s.focusRequest.asKeyboard);
        const std::vector<int> legal = game.d.legalSlots();
        EXPECT_TRUE(std::count(legal.begin(), legal.end(), s.hint.slot)) << s.hint.words;
        // In a panel of its own: the passing note over all four panels is not used.
        EXPECT_EQ(s.statusBar.noteId, note);
        EXPECT_EQ(s.statusBar.hint, s.hint.words);
        EXPECT_TRUE(std::regex_match(s.hint.words, std::regex("(Lead|Play|Trump|Throw)[^:]*(: .+)?"))) << s.hint.words;
        // A screen reader says why with the card.
        EXPECT_EQ(AccessibleDescriptionOf(p, s.imgObject[s.hint.slot]),
                  std::to_string(s.hint.slot) + " of " + std::to_string(p.g.TricksLeft) + ". Hint: " + s.hint.words);
        EXPECT_EQ(heard.back(), s.hint.words) << "the hint is heard even when its card already had the focus";
        if (hinted % 4 == 0) {
            const ui::FrmPlayScreen::ShownHint first = s.hint;
            game.d.click(hint.onClick);
            EXPECT_EQ(s.hint.slot, first.slot);
            EXPECT_EQ(s.hint.words, first.words);
        }
        ++hinted;
    };
    for (int hand = 0; hand < 2; ++hand) ASSERT_TRUE(game.playOneHand());
    EXPECT_EQ(hinted, 40);
    EXPECT_GT(refusedBetween, 0);
    // Once the turn has passed, the card's words go with it.
    EXPECT_EQ(AccessibleDescriptionOf(p, s.imgObject[s.hint.slot]).find("Hint"), std::string::npos);
}

// The hints have their own engine: with the computers playing Expert, a game in which
// Player 1 asks at every turn plays every card and bid as the same game without hints.
TEST(CardHint, AskingChangesNoComputerCard) {
    fake::SeededGame asking(21), quiet(21);
    for (fake::SeededGame* game : {&asking, &quiet}) {
        ChooseComputers(game->p(), ComputerKind::Expert);
        game->p().expert = std::make_shared<ExpertComputer>(kExpertSeed, 2);
    }
    asking.d.afterTrick = [&asking] {
        ui::MenuItem& hint = asking.p().frmPlayScreen.mnuHint();
        if (hint.enabled) asking.d.click(hint.onClick);
    };
    for (int hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(asking.d.playHand());
        ASSERT_TRUE(quiet.d.playHand());
        GameState other = quiet.p().g;  // each test program has a folder of its own
        other.AppPath = asking.p().g.AppPath, other.SharePath = asking.p().g.SharePath;
        other.DataPath = asking.p().g.DataPath, other.SoundPath = asking.p().g.SoundPath;
        EXPECT_EQ(asking.p().g, other) << "hand " << hand;
        ASSERT_TRUE(asking.d.nextHand() && quiet.d.nextHand());
    }
    EXPECT_GT(asking.p().frmPlayScreen.focusRequest.id, 30u);
    // The computers' engine made the same decisions, and only theirs.
    ASSERT_TRUE(asking.p().expert && quiet.p().expert);
    EXPECT_EQ(asking.p().expert->tally.decisions, quiet.p().expert->tally.decisions);
}

TEST(CardHint, NoneInATournament) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    t.g().SoundCapability = WaveCapability::None;
    StartTournament(t);
    ASSERT_EQ(t.g().TournamentGame, True);
    fake::HandDriver d(t, 3);
    ui::FrmPlayScreen& s = t.p().frmPlayScreen;
    d.afterTrick = [&] {
        EXPECT_FALSE(s.mnuHint().enabled);
        d.click(s.mnuHint().onClick);
        EXPECT_EQ(s.focusRequest.id, 0u);
    };
    ASSERT_TRUE(d.playHand());
    EXPECT_FALSE(t.p().frmBidScreen.mnuHint().enabled);
}

// The bid hint: enabled at his bid turn only; its words and the bid it offers to put in the
// amount, for him to bid; gone with his turn.
TEST(BidHint, AtHisBidTurnTheHintOffersItsBid) {
    fake::SeededGame game(4);
    Program& p = game.p();
    ui::FrmBidScreen& b = p.frmBidScreen;
    int offered = 0, passes = 0;
    for (int hand = 0; hand < 30 && (offered < 2 || passes < 1); ++hand) {
        ASSERT_TRUE(ToHumanBid(game));
        ASSERT_TRUE(b.mnuHint().enabled);
        const GameState g = p.g;
        const std::string amount = b.SSPanel3.caption;
        game.d.click(b.mnuHint().onClick);
        EXPECT_EQ(p.g, g);
        EXPECT_EQ(b.SSPanel3.caption, amount);  // only his click changes the amount
        EXPECT_TRUE(b.cmdBid.enabled && b.cmdPass.enabled && b.SpinButton1.enabled && b.mnuHint().enabled);
        EXPECT_FALSE(b.prgBidHint.visible || b.cmdBidHintCancel.visible);  // quicker than the bar
        EXPECT_EQ(b.escapePresses, nullptr);
        ASSERT_TRUE(b.panelBidHint.visible);
        std::smatch m;
        EXPECT_TRUE(std::regex_match(b.lblBidHintMeld.caption, std::regex("Your meld: .+"))) << b.lblBidHintMeld.caption;
        // The button puts in the bid for this turn: the meld bid it names, else the amount offered.
        if (std::regex_match(b.lblBidHint.caption, m, std::regex("Bid (([0-9]+) to show your meld, then )?up to ([0-9]+): .*"))) {
            const std::string now = m[2].matched ? m[2].str() : amount;
            ASSERT_TRUE(b.cmdBidHintUse.visible);
            EXPECT_EQ(b.cmdBidHintUse.caption, "Set Amount to " + now);
            EXPECT_EQ(AccessibleDescriptionOf(p, b.cmdBidHintUse), b.lblBidHint.caption);
            EXPECT_EQ(b.focusRequest.control, &b.cmdBidHintUse);
            game.d.click(b.cmdBidHintUse.onClick);
            EXPECT_EQ(b.SSPanel3.caption, now);
            EXPECT_EQ(b.focusRequest.control, &b.SpinButton1);
            EXPECT_LE(std::stoi(m[3].str()), kHighestHumanBid);
            ++offered;
            game.d.click(b.cmdBid.onClick);
            EXPECT_EQ(p.g.PlayerBid[Player1], std::stoi(now));
        } else {
            EXPECT_TRUE(std::regex_match(b.lblBidHint.caption, std::regex("Pass: your side does best leaving the bid, [-+][0-9]+ on average")))
                << b.lblBidHint.caption;
            EXPECT_FALSE(b.cmdBidHintUse.visible);
            ++passes;
            game.d.click(b.cmdPass.onClick);
        }
        EXPECT_FALSE(b.panelBidHint.visible);  // his turn is over
        if (b.cmdPass.enabled) EXPECT_TRUE(b.mnuHint().enabled);
        else EXPECT_FALSE(b.mnuHint().enabled);
        ASSERT_TRUE(game.playOneHand());
    }
    EXPECT_EQ(offered, 2);
    EXPECT_GE(passes, 1);
}

// A long estimate shows its bar and Cancel, keeps the event loop turning, holds the bid
// controls, and Cancel stops it with everything given back.
TEST(BidHint, ALongOneShowsItsBarAndCancelStopsIt) {
    fake::SeededGame game(4);
    Program& p = game.p();
    ui::FrmBidScreen& b = p.frmBidScreen;
    ASSERT_TRUE(ToHumanBid(game));
    int pauses = 0;
    std::vector<int> values;
    game.t.events.duringPause = [&] {
        ++pauses;
        EXPECT_TRUE(b.panelBidHint.visible && b.prgBidHint.visible && b.cmdBidHintCancel.visible);
        EXPECT_FALSE(b.cmdBid.enabled || b.cmdPass.enabled || b.SpinButton1.enabled || b.mnuHint().enabled);
        EXPECT_EQ(b.escapePresses, &b.cmdBidHintCancel);
        EXPECT_FALSE(game.t.events.busy);
        values.push_back(b.prgBidHint.value);
        EXPECT_EQ(b.prgBidHint.max, 800);  // the deals drawn, then every way to bid weighed on them
        if (pauses == 4) RunHandler(p, b.cmdBidHintCancel.onClick);
    };
    RunHandler(p, [&p] { ShowBidHint(p, {400, 0ms, 0ms}); });
    EXPECT_EQ(values, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_FALSE(b.panelBidHint.visible);
    EXPECT_EQ(p.frmBidScreen.statusBar.note, "Bid hint cancelled");
    EXPECT_TRUE(b.cmdBid.enabled && b.cmdPass.enabled && b.SpinButton1.enabled && b.mnuHint().enabled);
    EXPECT_EQ(b.escapePresses, nullptr);
    EXPECT_EQ(b.cmdBidHintCancel.onClick, nullptr);
    EXPECT_FALSE(game.t.events.busy);

    // A quick one turns the event loop as often as asked, without the bar.
    game.t.events.duringPause = [&] {
        ++pauses;
        EXPECT_FALSE(b.panelBidHint.visible);
    };
    pauses = 0;
    RunHandler(p, [&p] { ShowBidHint(p, {400, 1h, 0ms}); });
    EXPECT_EQ(pauses, 32);
    EXPECT_TRUE(b.panelBidHint.visible);

    // Exit during the estimate ends the program there.
    game.t.events.duringPause = [&p] { p.end(); };
    RunHandler(p, [&p] { ShowBidHint(p, {400, 0ms, 0ms}); });
    EXPECT_TRUE(p.ended);
}

TEST(BidHint, NoneInATournamentNorOutOfHisTurn) {
    fake::SeededGame game(4);
    ui::FrmBidScreen& b = game.p().frmBidScreen;
    ASSERT_TRUE(ToHumanBid(game));
    game.d.click(b.cmdPass.onClick);
    EXPECT_FALSE(b.mnuHint().enabled);
    game.d.click(b.mnuHint().onClick);
    EXPECT_FALSE(b.panelBidHint.visible);

    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    t.g().SoundCapability = WaveCapability::None;
    StartTournament(t);
    fake::HandDriver d(t, 3);
    for (int hand = 0; hand < 5 && !t.p().frmBidScreen.cmdPass.enabled; ++hand) ASSERT_TRUE(d.playHand() && d.nextHand());
    ASSERT_TRUE(t.p().frmBidScreen.cmdPass.enabled);
    EXPECT_FALSE(t.p().frmBidScreen.mnuHint().enabled);
    ShowBidHint(t.p());
    EXPECT_FALSE(t.p().frmBidScreen.panelBidHint.visible);
}

/*
 * Clicks menus and buttons of a started fake program and checks which windows show, what is saved
 * and when the program ends. The clicks go through RunHandler, which the tests expect to absorb
 * exceptions, to count nested handlers and to hold back a new game until the running one is done.
 * The fakes for dialogs, help and events record each request for later checks. An answer or a hook
 * must be set before the action that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/waits.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {
// Starts the program in the constructor. EXPECT is used because ASSERT needs a function returning
// void, so a failed start is recorded and the test still goes on.
struct Started : fake::TestProgram {
    Started() { EXPECT_TRUE(startUp()); }
    // Clicks a menu by name, whether or not the item is enabled. The ASSERTs leave only this
    // helper: after a missing menu the calling test continues, already marked as failed.
    void menu(ui::Form& f, const char* name) {
        ui::MenuItem* m = f.findMenu(name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_TRUE(m->onClick) << name;
        RunHandler(p(), m->onClick);
    }
};

// Splits a file at CRLF; binary mode keeps both characters. "a\r\nb\r\n" gives two lines, since
// the last CRLF opens no empty third one. A missing file gives an empty list.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t e = all.find("\r\n", pos);
        // Text after the last CRLF still counts as a line.
        if (e == std::string::npos) {
            lines.push_back(all.substr(pos));
            break;
        }
        lines.push_back(all.substr(pos, e - pos));
        pos = e + 2;
    }
    return lines;
}
}  // namespace

TEST(Exit, NoLeavesEverythingAsItWas) {
    Started t;
    t.dialogs.answers = {platform::AnswerNo};
    t.menu(t.p().frmGameScreen, "mnuExit");
    EXPECT_EQ(t.dialogs.boxes.back().text, "Are you sure you want to quit?");
    EXPECT_FALSE(t.p().ended);
    EXPECT_TRUE(t.p().frmGameScreen.visible);
    // Start-up must not write the file either, or this check would fail.
    EXPECT_FALSE(fs::exists(t.folder + "/Options"));
}

TEST(Exit, YesSavesTheOptionsAndEndsTheProgram) {
    Started t;
    t.dialogs.answers = {platform::AnswerYes};
    t.menu(t.p().frmBidScreen, "mnuExit");
    EXPECT_TRUE(t.p().ended);
    for (ui::Form* f : t.p().forms()) EXPECT_FALSE(f->visible) << f->name;
    const auto lines = readLines(t.folder + "/Options");
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(lines.size(), 17u);
    // The default colour RGB(0, 95, 0) as a decimal number: green is the second byte, so 95 * 256
    // = 24320.
    EXPECT_EQ(lines[0], "24320");
    EXPECT_EQ(lines[7], "20");
    EXPECT_EQ(lines[8], "500");
    EXPECT_EQ(lines[15], "500");
    EXPECT_GE(t.help.quits, 1);
}

TEST(Exit, CloseBoxEndsWithoutSaving) {
    Started t;
    RunHandler(t.p(), t.p().frmGameScreen.onUserClose);
    EXPECT_TRUE(t.p().ended);
    EXPECT_FALSE(fs::exists(t.folder + "/Options"));
    // No box at all: unlike the Exit menu, the close box asks nothing.
    EXPECT_TRUE(t.dialogs.boxes.empty());
}

TEST(Exit, ClosingDuringAWaitUnwindsTheWaitingCode) {
    Started t;
    // The hook runs while WaitBidTimer is still on the stack. The wait must then leave by an
    // exception that RunHandler absorbs; a normal return would set the flag below.
    t.events.duringWait = [&](const ui::Timer&) { CloseAllScreens(t.p()); };
    bool after = false;
    RunHandler(t.p(), [&] {
        WaitBidTimer(t.p());
        after = true;  // never reached: nothing runs against unloaded screens
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(t.p().ended);
}

TEST(Navigation, GameSelectionAndClose) {
    Started t;
    t.p().frmGameScreen.hide();
    t.p().frmBidScreen.show();
    t.menu(t.p().frmBidScreen, "mnuGameSelection");
    EXPECT_TRUE(t.p().frmGameScreen.visible);
    EXPECT_TRUE(t.p().frmGameScreen.findMenu("mnuClose")->enabled);
    t.menu(t.p().frmGameScreen, "mnuClose");
    EXPECT_FALSE(t.p().frmGameScreen.visible);
    EXPECT_FALSE(t.p().frmGameScreen.findMenu("mnuClose")->enabled);
    EXPECT_TRUE(t.p().frmBidScreen.visible);
}

TEST(Navigation, MenusOpenTheirWindows) {
    Started t;
    t.menu(t.p().frmGameScreen, "mnuOptions");
    EXPECT_TRUE(t.p().frmOptions.visible);
    t.menu(t.p().frmGameScreen, "mnuAbout");
    EXPECT_TRUE(t.p().frmAboutCorvella.visible);
    RunHandler(t.p(), t.p().frmAboutCorvella.cmdOK.onClick);
    EXPECT_FALSE(t.p().frmAboutCorvella.visible);
    t.menu(t.p().frmBidScreen, "mnuMeldChart");
    EXPECT_TRUE(t.p().frmMeldChart.visible);
    t.menu(t.p().frmMeldScreen, "mnuScorePad");
    EXPECT_TRUE(t.p().frmScorePad.visible);
    // Closing this window only hides it, while the game screen's close box ends the program.
    RunHandler(t.p(), t.p().frmScorePad.onUserClose);
    EXPECT_FALSE(t.p().frmScorePad.visible);
    EXPECT_FALSE(t.p().ended);
}

TEST(Navigation, HelpOpensTheContentsAndReportsAMissingFile) {
    Started t;
    t.menu(t.p().frmPlayScreen, "mnuRulesGamePlay");
    ASSERT_EQ(t.help.opened.size(), 1u);
    EXPECT_EQ(fs::path(t.help.opened[0]).filename(), "Corvelle.Hlp");
    // From here on the fake refuses to open help, so the next click must end in a message box.
    t.help.fail = true;
    t.menu(t.p().frmOptions, "mnuRulesGamePlay");
    ASSERT_FALSE(t.dialogs.boxes.empty());
    EXPECT_NE(t.dialogs.boxes.back().text.find("help file"), std::string::npos);
}

TEST(Navigation, EveryGameScreensHelpOpensThePageOnTheKeyboard) {
    Started t;
    // The casts give the braced list one element type; pointers to four different classes could
    // not be deduced.
    for (ui::Form* f : {static_cast<ui::Form*>(&t.p().frmGameScreen), static_cast<ui::Form*>(&t.p().frmBidScreen),
                        static_cast<ui::Form*>(&t.p().frmMeldScreen), static_cast<ui::Form*>(&t.p().frmPlayScreen)})
        t.menu(*f, "mnuKeyboardHelp");
    EXPECT_EQ(t.help.topics, std::vector<std::string>(4, "keyboard"));
    EXPECT_EQ(fs::path(t.help.opened.back()).filename(), "Corvelle.Hlp");
    t.menu(t.p().frmPlayScreen, "mnuRulesGamePlay");
    EXPECT_EQ(t.help.topics.back(), "");
}

TEST(Navigation, GameScreenActivationResetsItsControls) {
    Started t;
    ui::FrmGameScreen& s = t.p().frmGameScreen;
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the activation lists the folder.
    std::ofstream(t.folder + "/RegularGamePlayers/game.cvl") << "1\r\n";
    std::ofstream(t.folder + "/RegularGamePlayers/notes.txt") << "x";
    s.txtRegularGame.caption = "old";
    s.NumberOfHands = 7;
    t.g().TournamentHands = 12;  // a tournament game in progress keeps its count
    RunHandler(t.p(), s.onActivate);
    EXPECT_EQ(s.txtRegularGame.caption, "");
    EXPECT_EQ(s.NumberOfHands, 0);
    EXPECT_EQ(s.panelNumberOfHands.caption, "0");
    EXPECT_EQ(t.g().TournamentHands, 12);
    EXPECT_EQ(s.filRegularGame.items, std::vector<std::string>{"game.cvl"});  // "*.CVL" ignores case
    // Calling onClick selects nothing by itself, so the row is set first for the handler to read.
    s.filRegularGame.listIndex = 0;
    RunHandler(t.p(), s.filRegularGame.onClick);
    EXPECT_EQ(s.txtRegularGame.caption, "game.cvl");
}

TEST(Navigation, NewGameAskedForDuringAWaitStartsAfterTheRunningHand) {
    Started t;
    size_t queuedAtClick = 0;
    bool clicked = false;
    t.events.duringWait = [&](const ui::Timer& timer) {
        // The user opens the game selection over the deal and clicks Start New Game.
        if (timer.name == "Timer1" && !clicked && t.p().frmBidScreen.visible) {
            // Set before the clicks, so that a Timer1 wait reached from inside them cannot click
            // again and recurse.
            clicked = true;
            RunHandler(t.p(), t.p().frmGameScreen.cmdStartRegularGame.onClick);
            RunHandler(t.p(), t.p().frmGameScreen.cmdStartRegularGame.onClick);  // impatient
            queuedAtClick = t.p().waitingActions();
        }
    };
    // Start-up may already have waited on Timer1, so only the difference is compared.
    const int titleWaits = t.events.timerWaits["Timer1"];
    RunHandler(t.p(), t.p().frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(queuedAtClick, 1u);  // not dealt in the middle of the running deal, and only once
    EXPECT_TRUE(t.p().waitingActions() == 0);
    EXPECT_EQ(t.p().handlerDepth(), 0);
    // One deal takes 40 waits. Two deals make 80; a second queued click would have made it 120.
    EXPECT_EQ(t.events.timerWaits["Timer1"] - titleWaits, 2 * 40);  // two whole deals, one after the other
}

TEST(Navigation, AFailingHandlerIsReportedAndTheProgramGoesOn) {
    Started t;
    RunHandler(t.p(), [] { throw std::out_of_range("row 99"); });
    ASSERT_FALSE(t.dialogs.boxes.empty());
    EXPECT_NE(t.dialogs.boxes.back().text.find("row 99"), std::string::npos);
    // The depth must fall back to 0 even after an exception. Otherwise the next start would look
    // like a click during a running handler and be queued.
    EXPECT_EQ(t.p().handlerDepth(), 0);
    EXPECT_FALSE(t.p().ended);
    RunHandler(t.p(), t.p().frmGameScreen.cmdStartRegularGame.onClick);  // still starts at once
    EXPECT_TRUE(t.p().frmBidScreen.visible);
}

TEST(Navigation, OptionsWindowShowsTheSettingsWhenOpened) {
    Started t;
    t.g().AggressivePlay = 0;  // changed while the window was closed
    t.menu(t.p().frmBidScreen, "mnuOptions");
    EXPECT_EQ(t.p().frmOptions.chkAggressivePlay.value, 0);
}

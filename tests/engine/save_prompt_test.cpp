// Nothing lost unasked: every way out of a regular game with a hand not yet saved asks
// "Save the current game first?", and each of the three answers does what it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/save_prompt.h"
#include "scoring/score_pad.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// A regular game whose first hand is scored and not saved, beside a saved game of three
// hands and a tournament of two deals with a player who has played none.
struct Unsaved : fake::TestProgram {
    // Plays one real hand through the screens, then writes the files that the ways out of the game
    // need. The driver d is declared further down but is a member, so it is ready before this body
    // runs.
    Unsaved() {
        EXPECT_TRUE(startUp());
        // A high total keeps the game from ending after the hands played here; the test of a
        // game's end lowers it to 100.
        g().GameOverPoints = 5000;
        d.click(p().frmGameScreen.cmdStartRegularGame.onClick);
        EXPECT_TRUE(d.playHand());
        EXPECT_EQ(g().HandNumber, 1);
        // A copy of the first hand's row, which gameAsItWas later compares with the score pad to
        // show that nothing was changed.
        row1 = p().frmScorePad.grdScorePad.cells.at(1);

        std::vector<ScorePadRow> rows(3);
        for (int n = 1; n <= 3; ++n) {
            rows[size_t(n - 1)].HandNo = std::to_string(n);
            // The totals come to 100, 200, 300 and 90, 180, 270. Opening this game is recognised
            // by its hand number 3 and its total of 300.
            rows[size_t(n - 1)].team13.GameTotal = std::to_string(100 * n);
            rows[size_t(n - 1)].team24.GameTotal = std::to_string(90 * n);
        }
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(folder + "/RegularGamePlayers/old.CVL", std::ios::binary) << ScorePadFileText(rows, 2);
        std::ofstream deals(folder + "/Tournaments/Tournament.2", std::ios::binary);
        // Each deal is the numbers 1 to 80, for four hands of 20 cards, each number as two bytes
        // with the low one first: 160 bytes a deal, 320 in all.
        for (int record = 0; record < 2; ++record)
            for (int i = 1; i <= 80; ++i) deals << char(i) << char(0);
        deals.close();
        // Opening the stream is enough to create the file, and it stays empty.
        std::ofstream(folder + "/TournamentPlayers/Ann.2");
    }
    fake::HandDriver d{*this, 5};
    std::vector<std::string> row1;

    void click(const std::function<void()>& handler) { d.click(handler); }
    // From the play screen between hands, where Game Selection asks nothing.
    void toGameSelection() {
        click(p().frmPlayScreen.mnuGameSelection().onClick);
        // A failed ASSERT leaves only this function; the caller goes on and its own checks then
        // fail as well.
        ASSERT_TRUE(p().frmGameScreen.visible);
    }
    // Counts the question among the boxes recorded since dialogs.boxes was last cleared, so a test
    // that does not clear them gets a running total. Other boxes, such as "Are you sure ...?", are
    // passed over. The look of each question found is checked on the way, with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    int questions() const {
        int n = 0;
        for (const fake::Box& b : dialogs.boxes)
            if (b.text == kSaveFirstQuestion) {
                EXPECT_EQ(b.buttons, platform::Buttons::YesNoCancel);
                EXPECT_EQ(b.icon, platform::Icon::Question);
                EXPECT_EQ(b.title, "Corvella");
                ++n;
            }
        return n;
    }
    bool savedAs(const std::string& name) const { return fs::exists(folder + "/RegularGamePlayers/" + name); }
    // The game of one scored hand, untouched.
    bool gameAsItWas() { return !p().ended && g().RegularGame == True && g().HandNumber == 1 &&
                                p().frmScorePad.grdScorePad.cells.at(1) == row1; }
};

// One way out of the game, split so that the same list serves all the answers. The steps take the
// program as a parameter because each answer is tried on a new one. Answers queued in before are
// used up ahead of the one the test adds.
struct Command {
    const char* name;
    std::function<void(Unsaved&)> before;  // to where the command is given
    std::function<void(Unsaved&)> give;
    std::function<bool(Unsaved&)> wentOn;
};

// Built at the first call and kept, so the reference stays valid for the whole run.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"Start New Game", [](Unsaved& t) { t.toGameSelection(); },
         [](Unsaved& t) { t.click(t.p().frmGameScreen.cmdStartRegularGame.onClick); },
         [](Unsaved& t) { return t.g().HandNumber == 0 && t.p().frmBidScreen.visible; }},
        {"Open Saved Game",
         [](Unsaved& t) {
             t.toGameSelection();
             t.p().frmGameScreen.txtRegularGame.caption = "old.CVL";
         },
         [](Unsaved& t) { t.click(t.p().frmGameScreen.cmdOpenRegularGame.onClick); },
         [](Unsaved& t) { return t.g().HandNumber == 3 && t.g().GameTotal13 == 300; }},
        {"a tournament's Start Game",
         [](Unsaved& t) {
             t.toGameSelection();
             t.p().frmGameScreen.txtTournamentName.caption = "Tournament.2";
             t.p().frmGameScreen.txtPlayersNames.caption = "Ann.2";
         },
         [](Unsaved& t) { t.click(t.p().frmGameScreen.cmdStart.onClick); },
         [](Unsaved& t) { return t.g().TournamentGame == True && t.g().HandNumber == 0; }},
        {"Game Selection during a hand", [](Unsaved& t) { ASSERT_TRUE(t.d.nextHand()); },
         [](Unsaved& t) { t.click(t.p().frmBidScreen.menu("mnuGameSelection").onClick); },
         [](Unsaved& t) { return t.p().frmGameScreen.visible; }},
        {"Exit", [](Unsaved& t) { t.dialogs.answers.push_back(platform::AnswerYes); },  // "Are you sure ...?"
         [](Unsaved& t) { t.click(t.p().frmPlayScreen.menu("mnuExit").onClick); },
         [](Unsaved& t) { return t.p().ended; }},
        {"the close box", [](Unsaved&) {}, [](Unsaved& t) { t.click(t.p().frmPlayScreen.onUserClose); },
         [](Unsaved& t) { return t.p().ended; }},
    };
    return commands;
}

}  // namespace

TEST(SaveFirst, EachWayOutOfTheGameAsksAndEachAnswerDoesWhatItSays) {
    // Six commands with four endings each make 24 separate programs, since going on, saving or
    // cancelling leaves a program in a state the next case could not start from.
    for (const Command& c : Commands()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("Cancel");
            Unsaved t;
            c.before(t);
            // Added at the end and not assigned: Exit has already queued a Yes to "Are you sure
            // ...?", which comes before the save question.
            t.dialogs.answers.push_back(platform::AnswerCancel);
            // Three of the commands are given on the Game Selection screen and three elsewhere, so
            // Cancel is held to the state before the command and not to a fixed value.
            const bool gameScreenShown = t.p().frmGameScreen.visible;
            c.give(t);
            EXPECT_EQ(t.questions(), 1);
            EXPECT_FALSE(c.wentOn(t));
            EXPECT_TRUE(t.gameAsItWas());
            EXPECT_EQ(t.p().frmGameScreen.visible, gameScreenShown);
        }
        {
            SCOPED_TRACE("No");
            Unsaved t;
            c.before(t);
            t.dialogs.answers.push_back(platform::AnswerNo);
            c.give(t);
            EXPECT_EQ(t.questions(), 1);
            EXPECT_TRUE(c.wentOn(t));
        }
        {
            SCOPED_TRACE("Yes, saved");
            Unsaved t;
            c.before(t);
            t.dialogs.answers.push_back(platform::AnswerYes);
            // The name is given without an extension; the file is then expected as kept.CVL, so
            // the program has to add it.
            t.dialogs.saveNames.push_back("kept");
            c.give(t);
            EXPECT_EQ(t.questions(), 1);
            EXPECT_TRUE(t.savedAs("kept.CVL"));
            EXPECT_TRUE(c.wentOn(t));
        }
        {
            SCOPED_TRACE("Yes, and the save dialog cancelled");
            Unsaved t;
            c.before(t);
            t.dialogs.answers.push_back(platform::AnswerYes);
            // No name stands for a cancelled save dialog. It must count as Cancel for the whole
            // command: the player wanted the game saved and it was not, so going on would lose it.
            t.dialogs.saveNames.push_back(std::nullopt);
            c.give(t);
            EXPECT_EQ(t.questions(), 1);
            EXPECT_FALSE(c.wentOn(t));
            EXPECT_TRUE(t.gameAsItWas());
        }
    }
}

TEST(SaveFirst, NotAskedWithNothingToLose) {
    const struct {
        const char* name;
        std::function<void(Unsaved&)> then;  // before Exit, answered Yes
    } cases[] = {
        {"saved from the score pad", [](Unsaved& t) {
             t.dialogs.saveNames.push_back("kept");
             t.click(t.p().frmScorePad.mnuSaveGame().onClick);
             ASSERT_TRUE(t.savedAs("kept.CVL"));
         }},
        {"just opened", [](Unsaved& t) {
             t.toGameSelection();
             // This answers for the hand scored in the constructor. The boxes are cleared below so
             // that this question is not counted against Exit.
             t.dialogs.answers.push_back(platform::AnswerNo);  // the question for the hand before
             t.p().frmGameScreen.txtRegularGame.caption = "old.CVL";
             t.click(t.p().frmGameScreen.cmdOpenRegularGame.onClick);
             ASSERT_EQ(t.g().HandNumber, 3);
             t.dialogs.boxes.clear();
         }},
        {"a new game in its first hand", [](Unsaved& t) {
             t.toGameSelection();
             t.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
             t.dialogs.boxes.clear();
         }},
        {"a tournament game", [](Unsaved& t) {
             t.toGameSelection();
             t.p().frmGameScreen.txtTournamentName.caption = "Tournament.2";
             t.p().frmGameScreen.txtPlayersNames.caption = "Ann.2";
             t.click(t.p().frmGameScreen.cmdStart.onClick);
             ASSERT_EQ(t.g().TournamentGame, True);
             t.dialogs.boxes.clear();
             // A whole hand is scored here, so what keeps Exit from asking is that the game is a
             // tournament, not that there is no hand.
             ASSERT_TRUE(t.d.playHand());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Unsaved t;
        c.then(t);
        // Assigned, so that nothing left over from the steps above can answer in its place. The
        // one Yes is for "Are you sure ...?".
        t.dialogs.answers = {platform::AnswerYes};
        // Exit is given on whichever screen is up: the bid screen while a hand is being bid,
        // otherwise the play screen. loaded is tested first, so visible is read only on a loaded
        // screen.
        t.click(t.p().frmBidScreen.loaded && t.p().frmBidScreen.visible ? t.p().frmBidScreen.menu("mnuExit").onClick
                                                                        : t.p().frmPlayScreen.menu("mnuExit").onClick);
        EXPECT_EQ(t.questions(), 0);
        EXPECT_TRUE(t.p().ended);
    }
}

TEST(SaveFirst, ANoOnTheWayToGameSelectionHoldsUntilThePlayerIsBackInTheGame) {
    Unsaved t;
    ASSERT_TRUE(t.d.nextHand());
    // Between hands Game Selection loses nothing and asks nothing; during one it asks.
    t.dialogs.answers = {platform::AnswerNo};
    t.click(t.p().frmBidScreen.menu("mnuGameSelection").onClick);
    ASSERT_TRUE(t.p().frmGameScreen.visible);
    EXPECT_EQ(t.questions(), 1);
    // Close: back in the game, whose hand is worth the question again at Exit.
    t.click(t.p().frmGameScreen.menu("mnuClose").onClick);
    // Yes to leaving, then Cancel to the save question. The boxes were not cleared, so the count
    // of 2 below includes the question answered No above.
    t.dialogs.answers = {platform::AnswerYes, platform::AnswerCancel};
    t.click(t.p().frmBidScreen.menu("mnuExit").onClick);
    EXPECT_EQ(t.questions(), 2);
    EXPECT_FALSE(t.p().ended);
    // Said No and gone on to a new game: asked once, not twice.
    t.dialogs.boxes.clear();
    // One No for two commands: it is used up by Game Selection, and starting the new game must not
    // ask again.
    t.dialogs.answers = {platform::AnswerNo};
    t.click(t.p().frmBidScreen.menu("mnuGameSelection").onClick);
    t.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_EQ(t.questions(), 1);
    EXPECT_EQ(t.g().HandNumber, 0);
}

TEST(SaveFirst, AHandScoredAfterASaveIsUnsavedAgainAndTheEndOfAGameIsNot) {
    Unsaved t;
    t.dialogs.saveNames.push_back("kept");
    t.click(t.p().frmScorePad.mnuSaveGame().onClick);
    EXPECT_FALSE(GameHasUnsavedHands(t.p()));
    // nextHand leads into the second hand and playHand plays it to its score; it is the scoring
    // that makes the saved game unsaved again.
    ASSERT_TRUE(t.d.nextHand());
    ASSERT_TRUE(t.d.playHand());
    EXPECT_TRUE(GameHasUnsavedHands(t.p()));
    // Past the game total the rules ask their own questions; the game is over.
    t.g().GameOverPoints = 100;
    ASSERT_TRUE(t.d.nextHand());
    t.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};  // GameWon13 or GameWon24
    ASSERT_TRUE(t.d.playHand());
    // Shows that the total really was passed. The third hand was never saved, so the false below
    // must come from the game being over.
    EXPECT_GE(std::max(t.g().GameTotal13, t.g().GameTotal24), 100);
    EXPECT_FALSE(GameHasUnsavedHands(t.p()));
}

TEST(SaveFirst, ACloseWhileTheQuestionIsUpWaitsForItsAnswer) {
    Unsaved t;
    // Runs while a box is still up, so the close arrives in the middle of the first question. The
    // text is tested because Exit puts up its own "quit?" box first, and a close there would be a
    // different case.
    t.dialogs.onBox = [&](const fake::Box& b) {
        if (b.text == kSaveFirstQuestion) t.click(t.p().frmPlayScreen.onUserClose);
    };
    t.dialogs.answers = {platform::AnswerYes, platform::AnswerCancel};  // "quit?", then the question
    t.click(t.p().frmPlayScreen.menu("mnuExit").onClick);
    // A close that was handled at once would have asked a second time or ended the program; one
    // question and an untouched game show that it did neither.
    EXPECT_EQ(t.questions(), 1);
    EXPECT_TRUE(t.gameAsItWas());
}

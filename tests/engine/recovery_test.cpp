// The game that outlives the session: its copy after every scored hand and at the end of
// the session, what removes it, and the offer at the next start (Yes goes on with the
// same totals and dealer, No deletes it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/navigation.h"
#include "game/save_prompt.h"
#include "storage/recovery.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

// A regular game begun from the game selection screen, long enough never to end.
struct Playing : fake::TestProgram {
    explicit Playing(ComputerKind computers = ComputerKind::Rules) {
        EXPECT_TRUE(startUp());
        p().settings.computers = computers;
        ApplyComputerSetting(p());
        g().GameOverPoints = 50000;
        d.click(p().frmGameScreen.cmdStartRegularGame.onClick);
    }
    fake::HandDriver d{*this, 11};
    std::string copy() { return RecoveryCopyPath(p()); }
    std::vector<ScorePadRow> pad() { return ScorePadRows(p().frmScorePad.grdScorePad, g().HandNumber); }
    // The copy as the next start reads it.
    ScorePadFile kept() {
        ScorePadFileRead r = ReadScorePadFile(copy(), true);
        EXPECT_TRUE(r.file) << r.error;
        return r.file.value_or(ScorePadFile{});
    }
    int asked(const std::string& text) const {
        int n = 0;
        for (const fake::Box& b : dialogs.boxes) n += b.text == text;
        return n;
    }
};

// A program started on a data folder that holds `copy` as the game to go on with,
// answering the offer with `answer`.
struct Restarted : fake::TestProgram {
    Restarted(const std::string& copy, int16_t answer) {
        std::ofstream(RecoveryCopyPath(p()), std::ios::binary) << copy;
        dialogs.answers = {answer};
        started = startUp();
    }
    bool started = false;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(RecoveryCopy, IsKeptAfterEveryScoredHandUnderAHiddenNameAndGoesWithASave) {
    Playing t;
    EXPECT_FALSE(fs::exists(t.copy()));  // nothing scored yet
    ASSERT_TRUE(t.d.playHand());
    EXPECT_EQ(t.kept().rows, t.pad());
    EXPECT_EQ(t.kept().dealer, t.g().Dealer);
    // The rules' saved-game format, byte for byte.
    EXPECT_EQ(slurp(t.copy()), ScorePadFileText(t.pad(), t.g().SavedDealer));
    ASSERT_TRUE(t.d.nextHand());
    ASSERT_TRUE(t.d.playHand());
    EXPECT_EQ(t.kept().rows.size(), 2u);

    // No list offers it, whatever folder it were copied to.
    EXPECT_FALSE(IsListedFileName(kRecoveryCopyName));
    const std::vector<std::string> listed = ListFiles(t.folder, "*.*");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), kRecoveryCopyName), 0);

    t.dialogs.saveNames = {"Two"};
    t.d.click(t.p().frmScorePad.mnuSaveGame().onClick);
    ASSERT_TRUE(fs::exists(t.folder + "/RegularGamePlayers/Two.CVL"));
    EXPECT_FALSE(fs::exists(t.copy()));
    ASSERT_TRUE(t.d.nextHand());
    ASSERT_TRUE(t.d.playHand());
    EXPECT_EQ(t.kept().rows.size(), 3u);  // a hand since the save
}

// Whatever leaves the game with its hands unsaved on purpose removes the copy too.
TEST(RecoveryCopy, GoesWithANoToSavingANewGameAndAFinishedGame) {
    {
        Playing t;
        ASSERT_TRUE(t.d.playHand());
        t.dialogs.answers = {platform::AnswerYes, platform::AnswerNo};  // Exit? Save first?
        t.d.click(t.p().frmPlayScreen.findMenu("mnuExit")->onClick);
        EXPECT_TRUE(t.p().ended);
        EXPECT_FALSE(fs::exists(t.copy()));
    }
    {
        Playing t;
        ASSERT_TRUE(t.d.playHand());
        t.d.click(t.p().frmPlayScreen.mnuGameSelection().onClick);
        t.dialogs.answers = {platform::AnswerNo};  // not saved: a new game
        t.d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
        EXPECT_EQ(t.g().HandNumber, 0);
        EXPECT_FALSE(fs::exists(t.copy()));
    }
    {
        Playing t;
        t.g().GameOverPoints = 1;  // the first hand decides it
        t.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};  // no save of the won game
        ASSERT_TRUE(t.d.playHand());
        EXPECT_FALSE(t.p().unsavedHands);
        EXPECT_FALSE(fs::exists(t.copy()));
    }
}

// The end of the session, wherever the game stands, leaves a copy that the next start
// goes on from: the same hands and totals, and the hand in play dealt again by its dealer.
TEST(RecoveryCopy, TheSessionsEndLeavesTheGameToGoOnFromWithItsTotalsAndDealer) {
    const struct {
        const char* where;
        std::function<void(Playing&)> to;
    } kPlaces[] = {
        {"between hands", [](Playing&) {}},
        {"in the bidding of the next hand", [](Playing& t) { ASSERT_TRUE(t.d.nextHand()); }},
        {"in the play of a replayed hand",
         [](Playing& t) { t.d.click(t.p().frmPlayScreen.mnuReplay().onClick); }},
    };
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.where);
        std::string copy;
        std::vector<ScorePadRow> rows;
        i32 total13 = 0, total24 = 0;
        int nextDealer = 0;
        {
            Playing t;
            ASSERT_TRUE(t.d.playHand());
            ASSERT_TRUE(t.d.nextHand());
            ASSERT_TRUE(t.d.playHand());
            place.to(t);
            rows = t.pad();
            total13 = t.g().GameTotal13;
            total24 = t.g().GameTotal24;
            // The hand in play is dealt again by its dealer; between hands the next one deals.
            nextDealer = t.g().TricksLeft > 0 ? t.g().Dealer : t.g().Dealer % 4 + 1;
            t.dialogs.boxes.clear();
            RunHandler(t.p(), [&] { EndWithSession(t.p()); });
            EXPECT_TRUE(t.p().ended);
            EXPECT_TRUE(t.dialogs.boxes.empty());  // nothing asked
            EXPECT_TRUE(fs::exists(t.folder + "/Options"));
            copy = slurp(t.copy());
        }
        Restarted r(copy, platform::AnswerYes);
        ASSERT_TRUE(r.started);
        ASSERT_GE(r.dialogs.boxes.size(), 1u);  // the bidding may have its own notices after it
        EXPECT_EQ(r.dialogs.boxes[0].text, kContinueQuestion);
        EXPECT_EQ(r.dialogs.boxes[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(r.dialogs.boxes[0].icon, platform::Icon::Question);
        EXPECT_EQ(ScorePadRows(r.p().frmScorePad.grdScorePad, r.g().HandNumber), rows);
        EXPECT_EQ(r.g().GameTotal13, total13);
        EXPECT_EQ(r.g().GameTotal24, total24);
        EXPECT_EQ(r.g().Dealer, nextDealer);
        EXPECT_TRUE(r.p().frmBidScreen.visible);
        EXPECT_FALSE(r.p().frmGameScreen.visible);
    }
}

TEST(RecoveryOffer, YesGoesOnUnsavedUntilSavedUnderANameNoDeletesTheCopy) {
    std::string copy;
    {
        Playing t;
        ASSERT_TRUE(t.d.playHand());
        copy = slurp(t.copy());
    }
    {
        Restarted r(copy, platform::AnswerYes);
        EXPECT_EQ(r.g().HandNumber, 1);
        EXPECT_TRUE(fs::exists(RecoveryCopyPath(r.p())));  // not saved anywhere yet
        EXPECT_TRUE(GameHasUnsavedHands(r.p()));
        fake::HandDriver d(r, 4);
        ASSERT_TRUE(d.playHand());
        EXPECT_EQ(ReadScorePadFile(RecoveryCopyPath(r.p()), true).file->rows.size(), 2u);
        // Leaving asks to save it, and Yes saves it under the name given.
        r.dialogs.answers = {platform::AnswerYes, platform::AnswerYes};
        r.dialogs.saveNames = {"Went On"};
        d.click(r.p().frmPlayScreen.findMenu("mnuExit")->onClick);
        EXPECT_TRUE(r.p().ended);
        EXPECT_EQ(ReadScorePadFile(r.folder + "/RegularGamePlayers/Went On.CVL", true).file->rows.size(), 2u);
        EXPECT_FALSE(fs::exists(RecoveryCopyPath(r.p())));
    }
    {
        Restarted r(copy, platform::AnswerNo);
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(fs::exists(RecoveryCopyPath(r.p())));
        EXPECT_TRUE(r.p().frmGameScreen.visible);
        EXPECT_NE(r.g().RegularGame, True);
        EXPECT_EQ(r.g().HandNumber, 0);
    }
    {
        Restarted r("not a game\r\n", platform::AnswerYes);
        ASSERT_EQ(r.dialogs.boxes.size(), 2u);
        EXPECT_NE(r.dialogs.boxes[1].text.find("The game you were playing cannot be read"), std::string::npos);
        EXPECT_FALSE(fs::exists(RecoveryCopyPath(r.p())));
        EXPECT_TRUE(r.p().frmGameScreen.visible);
        EXPECT_NE(r.g().RegularGame, True);
    }
    {
        fake::TestProgram fresh;
        ASSERT_TRUE(fresh.startUp());
        EXPECT_TRUE(fresh.dialogs.boxes.empty());  // nothing to offer
    }
}

// The session ends in the middle of a hand, the game saved before it: the next start goes
// on from the very card where the hand stopped.
TEST(RecoveryCopy, AHandInPlayWhenTheSessionEndsGoesOnFromItsLastCard) {
    Playing t;
    ASSERT_TRUE(t.d.playHand());
    t.dialogs.saveNames = {"Before"};
    t.d.click(t.p().frmScorePad.mnuSaveGame().onClick);
    ASSERT_FALSE(GameHasUnsavedHands(t.p()));
    ASSERT_TRUE(t.d.nextHand());
    ASSERT_TRUE(t.d.bid());
    t.d.meld();
    for (int card = 0; card < 5; ++card) t.d.click(t.p().frmPlayScreen.imgObject[t.d.legalSlots().front()].onClick);
    const std::vector<HandAction> actions = t.p().log.hand.actions;
    const PerPlayer<CardTable> hands = t.g().HandCards;
    const std::vector<ScorePadRow> rows = t.pad();
    const i16 dealer = t.g().Dealer, tricksLeft = t.g().TricksLeft;
    RunHandler(t.p(), [&] { EndWithSession(t.p()); });

    fake::TestProgram r;
    fs::copy_file(t.copy(), RecoveryCopyPath(r.p()));
    fs::copy_file(t.copy() + ".hand", RecoveryCopyPath(r.p()) + ".hand");
    r.dialogs.answers = {platform::AnswerYes};
    ASSERT_TRUE(r.startUp());
    EXPECT_EQ(r.dialogs.boxes.at(0).text, kContinueQuestion);
    EXPECT_EQ(ScorePadRows(r.p().frmScorePad.grdScorePad, r.g().HandNumber), rows);
    EXPECT_EQ(r.p().log.hand.actions, actions);
    EXPECT_EQ(r.g().HandCards, hands);
    EXPECT_EQ(r.g().Dealer, dealer);
    EXPECT_EQ(r.g().TricksLeft, tricksLeft);
    EXPECT_TRUE(r.p().frmPlayScreen.visible);
    EXPECT_TRUE(r.p().frmPlayScreen.enabled);
}

// The same whoever plays the computers' seats: the fair and Expert computers decide again
// as they did, in a hand's first play after a hand already played and in a Replay (whose
// bidding and meld are its first play's, bid again as they were bid).
TEST(RecoveryCopy, AHandInPlayGoesOnFromItsLastCardWhoeverPlaysAndInAReplay) {
    const struct {
        const char* where;
        std::function<void(Playing&)> to;
    } kPlaces[] = {
        {"the second hand", [](Playing& t) { ASSERT_TRUE(t.d.nextHand()); ASSERT_TRUE(t.d.bid()); t.d.meld(); }},
        {"a Replay", [](Playing& t) { t.d.click(t.p().frmPlayScreen.mnuReplay().onClick); }},
    };
    for (const ComputerKind kind : {ComputerKind::Rules, ComputerKind::Fair, ComputerKind::Expert})
        for (const auto& place : kPlaces) {
            SCOPED_TRACE(place.where + std::string(" with computers ") + std::to_string(int(kind)));
            Playing t(kind);
            ASSERT_TRUE(t.d.playHand());
            place.to(t);
            for (int card = 0; card < 5; ++card) t.d.click(t.p().frmPlayScreen.imgObject[t.d.legalSlots().front()].onClick);
            const HandLog log = t.p().log.hand;
            const PerPlayer<CardTable> hands = t.g().HandCards;
            const i16 tricksLeft = t.g().TricksLeft;
            RunHandler(t.p(), [&] { EndWithSession(t.p()); });

            fake::TestProgram r;
            r.p().settings.computers = kind;  // as the start reads the settings
            ApplyComputerSetting(r.p());
            fs::copy_file(t.copy(), RecoveryCopyPath(r.p()));
            fs::copy_file(t.copy() + ".hand", RecoveryCopyPath(r.p()) + ".hand");
            r.dialogs.answers = {platform::AnswerYes};
            ASSERT_TRUE(r.startUp());
            EXPECT_EQ(TranscriptOf(r.p().log.hand), TranscriptOf(log));
            EXPECT_EQ(r.p().log.start.entry, t.p().log.start.entry);
            EXPECT_EQ(r.g().HandCards, hands);
            EXPECT_EQ(r.g().TricksLeft, tricksLeft);
            EXPECT_TRUE(r.p().frmPlayScreen.visible);
            EXPECT_TRUE(r.p().frmPlayScreen.enabled);
        }
}

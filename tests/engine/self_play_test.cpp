#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/types.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "fakes/self_play_run.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

// A slice of the long run (tools/self_play): every option combination, regular games to
// their end with saved games read back, and a tournament's hands with the player's file.
TEST(SelfPlay, WholeHandsKeepTheRules) {
    const fake::SelfPlayReport r = fake::RunSelfPlay(2000, 7);
    std::fputs(r.text().c_str(), stdout);
    EXPECT_EQ(r.faults, std::vector<std::string>{});
    EXPECT_EQ(r.illegalChoices, 0);
    EXPECT_EQ(r.mends, 0);
    EXPECT_EQ(r.hands, 2000);
    // The run reaches the paths that matter: the human's contracts, set bids, game ends.
    EXPECT_GT(r.humanContracts, 40);
    EXPECT_GT(r.setBids, 40);
    EXPECT_GT(r.gamesEnded, 20);
    EXPECT_EQ(r.tournamentHands, 2000 / 32 / 4 * 32);
    EXPECT_GT(r.savedGames, 100);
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
    EXPECT_EQ(CellNumber(pad.cell(11, 0)), 11);
}

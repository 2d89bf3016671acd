/*
 * Builds a fake program without starting it and checks that the listed menu accessors lead to
 * menus with captions.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/fake_platform.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"
#include "ui/tournament_results.h"

using namespace corvella;

// Every menu the game code names through a screen's accessor exists on that screen;
// a name the screen does not have fails loudly.
TEST(Menus, EveryNamedMenuExistsAndAnUnknownOneThrows) {
    fake::TestProgram t;
    Program& p = t.p();
    // Filling the array calls each listed accessor, so one that throws fails the test here, before
    // the loop looks at a caption.
    ui::MenuItem* named[] = {
        &p.frmGameScreen.mnuClose(),       &p.frmGameScreen.mnuTournamentResults(),
        &p.frmOptions.mnuColors(),         &p.frmBidScreen.mnuMeldScreen(),
        &p.frmMeldScreen.mnuPlayScreen(),  &p.frmPlayScreen.mnuGameSelection(),
        &p.frmPlayScreen.mnuLastTrick(),   &p.frmPlayScreen.mnuNextHand(),
        &p.frmPlayScreen.mnuReplay(),      &p.frmScorePad.mnuViewScorePad(),
        &p.frmScorePad.mnuRegularGamePlayer(), &p.frmScorePad.mnuTournamentGamePlayer(),
        &p.frmScorePad.mnuPrint(),         &p.frmScorePad.mnuSaveGame(),
        &p.frmTournamentResults.mnuPrint(),
    };
    for (ui::MenuItem* m : named) EXPECT_FALSE(m->caption.empty()) << m->name;
    // The swapped letters are deliberate. EXPECT_THROW also accepts a type derived from
    // std::logic_error, but no other exception.
    EXPECT_THROW(p.frmPlayScreen.menu("mnuNextHnad"), std::logic_error);
}

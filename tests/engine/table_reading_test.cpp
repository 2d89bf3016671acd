// The keys that read the table, against a whole hand as it is heard: the trick so far names
// the card that led it, the last trick its taker, the hand lies suit by suit.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/table_reading.h"
#include "ui/game_screens.h"

using namespace corvella;

TEST(TableReading, TheKeysReadWhatTheTableShows) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    t.g().SoundCapability = WaveCapability::None;
    Program& p = t.p();
    std::vector<std::string> heard;
    p.announce = [&heard](const std::string& s) { heard.push_back(s); };
    fake::HandDriver d(t, 9);
    EXPECT_EQ(TableReading(p, 'x'), "");
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_TRUE(std::regex_search(TableReading(p, 'b'), std::regex("^Bidding: Player [1-4]: ")));
    EXPECT_TRUE(std::regex_match(TableReading(p, 'C'), std::regex("((Clubs|Hearts|Spades|Diamonds): "
                                                                   "(Ace|Ten|King|Queen|Jack)(, (Ace|Ten|King|Queen|Jack))*(\\. |$))+")))
        << TableReading(p, 'C');
    int checked = 0;
    d.afterTrick = [&] {
        if (p.g.TricksLeft == 0) return;
        // The last trick is taken by the player the last "takes the trick" named.
        std::string taker;
        for (const std::string& s : heard)
            if (std::smatch m; std::regex_search(s, m, std::regex("^(Player [1-4]) takes the trick"))) taker = m[1];
        if (!taker.empty()) {
            EXPECT_NE(LastTrickWords(p).find("taken by " + taker), std::string::npos) << LastTrickWords(p);
        }
        // The trick so far starts with the card that led it, as "Your turn" said.
        const std::string& turn = heard.back();
        if (std::smatch m; std::regex_search(turn, m, std::regex("Your turn: (Player [2-4] led the .*)"))) {
            EXPECT_NE(TableReading(p, 't').find(m[1].str()), std::string::npos) << TableReading(p, 't');
        }
        EXPECT_TRUE(std::regex_search(TableReading(p, 'p'), std::regex("^Player [1-4] bid [0-9]+.*taken")));
        ++checked;
    };
    ASSERT_TRUE(d.playHand());
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(std::regex_match(TableReading(p, 'm'), std::regex("^Meld: Player 1 [0-9]+, .*Players 2 and 4: [0-9]+$")));
    EXPECT_TRUE(std::regex_search(TableReading(p, 'g'), std::regex("^Game totals: Players 1 and 3 -?[0-9]+, Players 2 and 4 -?[0-9]+")));
}

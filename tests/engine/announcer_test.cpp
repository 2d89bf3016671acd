// What a screen reader is told of a whole hand without asking: the bids, every card with
// its seat, each trick's winner and points, Player 1's turns with what was led, the hand's
// line; and what each `speak` setting leaves out.
#include <gtest/gtest.h>

#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "core/table_events.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/announcer.h"
#include "ui/game_screens.h"

using namespace corvella;

namespace {

std::vector<std::string> HeardInOneHand(Speak speak, bool pointTotals = false) {
    fake::TestProgram t;
    EXPECT_TRUE(t.startUp());
    t.g().SoundCapability = WaveCapability::None;
    t.g().ShowPointTotals = pointTotals ? True : False;
    t.p().settings.speak = speak;
    std::vector<std::string> heard;
    t.p().announce = [&heard](const std::string& s) { heard.push_back(s); };
    fake::HandDriver d(t, 5);
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_TRUE(d.playHand());
    return heard;
}

int Matching(const std::vector<std::string>& heard, const std::string& pattern) {
    const std::regex re(pattern);
    int n = 0;
    for (const std::string& s : heard) n += std::regex_search(s, re);
    return n;
}

}  // namespace

TEST(Announcer, AWholeHandIsHeardInTheOrderItIsPlayed) {
    const std::vector<std::string> heard = HeardInOneHand(Speak::All);
    const std::regex bid("^Player [234] (bids [0-9]+|passes)$"), won("^(Player [234] wins the bid at [0-9]+|You have won)");
    const std::regex card("^Player ([1-4]) plays the (Ace|Ten|King|Queen|Jack) of (Clubs|Hearts|Spades|Diamonds)$");
    const std::regex trick("^Player ([1-4]) takes the trick: ([0-9]+) points?$");
    const std::regex turn("^Your turn(: Player ([2-4]) led (the .*)| to lead)$");
    size_t bids = 0, wonAt = 0, cards = 0, tricks = 0, turns = 0, points = 0;
    std::string opening;  // the card that led the trick in play, as it was heard
    bool turnHeard = false;
    for (size_t i = 0; i < heard.size(); ++i) {
        const std::string& s = heard[i];
        std::smatch m;
        if (std::regex_match(s, bid)) {
            EXPECT_EQ(wonAt, 0u) << s;
            ++bids;
        } else if (std::regex_search(s, won)) {
            wonAt = i;
        } else if (std::regex_match(s, m, card)) {
            if (cards % 4 == 0) opening = m[1].str() + " led the " + m[2].str() + " of " + m[3].str();
            // Player 1's card follows his turn, heard once for that card.
            if (m[1] == "1") {
                EXPECT_TRUE(std::exchange(turnHeard, false)) << s;
            }
            ++cards;
        } else if (std::regex_match(s, m, trick)) {
            EXPECT_EQ(cards, 4 * (tricks + 1)) << "a trick is won once its fourth card is heard";
            points += std::stoul(m[2]);
            ++tricks;
        } else if (std::regex_match(s, m, turn)) {
            EXPECT_FALSE(turnHeard);
            if (m[2].matched) {
                EXPECT_EQ(opening, m[2].str() + " led " + m[3].str());
            } else {
                EXPECT_EQ(cards % 4, 0u) << "he leads only to an empty table";
            }
            turnHeard = true;
            ++turns;
        }
    }
    EXPECT_GT(bids, 0u);
    EXPECT_GT(wonAt, 0u);
    EXPECT_EQ(cards, 80u);
    EXPECT_EQ(tricks, 20u);
    EXPECT_EQ(points, 50u);
    EXPECT_EQ(turns, 20u);
    EXPECT_NE(heard.back().find(" bid "), std::string::npos) << "the hand's line comes last: " << heard.back();
    EXPECT_EQ(Matching(heard, "to go|made|taken"), 0) << "no totals while Show Point Totals is off";
}

// Each of his turns to bid ends in his own bid or call, heard as the others' are; with
// "mine" too, which leaves out only the other seats'.
TEST(Announcer, HisOwnBidsAndCallsAreHeard) {
    fake::SeededGame game(3);
    game.p().settings.speak = Speak::All;
    std::vector<std::string> heard;
    game.p().announce = [&heard](const std::string& s) { heard.push_back(s); };
    for (int hand = 0; hand < 30 && Matching(heard, "^Player 1 bids") == 0; ++hand) ASSERT_TRUE(game.playOneHand());
    const std::regex own("^Player 1 (bids [0-9]+|passes)$"), other("^Player [234] (bids [0-9]+|passes)$");
    int turns = 0, bids = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i] != "Your turn to bid") continue;
        size_t next = i + 1;
        while (next < heard.size() && std::regex_match(heard[next], other)) ++next;
        if (next == heard.size()) break;  // the turn the last hand's Next Hand came to
        EXPECT_TRUE(std::regex_match(heard[next], own)) << "after his turn to bid: " << heard[next];
        ++turns;
        bids += heard[next].find(" bids ") != std::string::npos;
    }
    EXPECT_GE(turns, 2);
    EXPECT_GT(bids, 0) << "a bid, not only passes";
    EXPECT_TRUE(Heard(Speak::Mine, TableEvent{TableEvent::Kind::Bid, 1, 55, {}}));
    EXPECT_FALSE(Heard(Speak::Mine, TableEvent{TableEvent::Kind::Bid, 2, 55, {}}));
}

TEST(Announcer, EachSpeakSettingHearsWhatItSays) {
    const std::vector<std::string> totals = HeardInOneHand(Speak::All, true);
    EXPECT_EQ(Matching(totals, "takes the trick: [0-9]+ points?\\. Players [0-9] and [0-9]: [0-9]+ taken"), 19);
    const std::vector<std::string> mine = HeardInOneHand(Speak::Mine);
    EXPECT_EQ(Matching(mine, "^Player [234] (plays|bids|passes)"), 0);
    EXPECT_EQ(Matching(mine, "^Player 1 plays"), 20);
    EXPECT_EQ(Matching(mine, "takes the trick"), 20);
    EXPECT_EQ(Matching(mine, "^Your turn"), 20);
    EXPECT_TRUE(HeardInOneHand(Speak::Off).empty());
}

// The words the game says to Player 1 are heard as they stand: a refused suit and the
// next step.
TEST(Announcer, TheGamesOwnWordsAreHeardPlainly) {
    fake::TestProgram t;
    std::vector<std::string> heard;
    t.p().announce = [&heard](const std::string& s) { heard.push_back(s); };
    t.p().settings.speak = Speak::All;
    WireAnnouncer(t.p());
    NoteSaid(t.p(), "Players 1 && 3 bid 50");
    NoteTableEvent(t.p(), TableEvent::Kind::Bid, 1, 55);  // his own bid, heard as he made it
    t.p().headless = true;
    NoteSaid(t.p(), "nobody at the table");
    EXPECT_EQ(heard, (std::vector<std::string>{"Players 1 and 3 bid 50", "Player 1 bids 55"}));
}

// Statistics across regular games: what they count after many seeded hands equals what
// the hands' score pad rows say, counted here on their own; the file reads back as
// written, and a damaged one is set aside with a message while the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/hand_events.h"
#include "core/score_pad_rows.h"
#include "fakes/hand_driver.h"
#include "fakes/read_only_folder.h"
#include "history/hand_record.h"
#include "history/statistics.h"
#include "ui/game_screens.h"
#include "ui/game_summary.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

// Read as raw bytes, so that a comparison with written text is not disturbed by line-end
// conversion. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line runs.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The figures of a run of hands, counted from their rows the plain way: every cell read
// for what it says, each game's winner from its last totals.
struct Expected {
    // In each pair index 0 is Players 1 and 3 and index 1 is Players 2 and 4. The best hand starts
    // at the lowest value so that a first hand below zero still counts as the best so far;
    // starting at 0 would hide it.
    int64_t games = 0, hands = 0;
    int64_t won[2] = {}, bids[2] = {}, meld[2] = {}, points[2] = {}, best[2] = {INT64_MIN, INT64_MIN};
    int64_t made[2][4] = {}, set[2][4] = {}, longest[2] = {}, run[2] = {};
    std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> games10;

    // Meld, points and the best subtotal are counted for both sides. A blank bid means that the
    // other side held the contract, so the contract figures are skipped for this one and its run
    // of made contracts is left as it was.
    void hand(const ScorePadRow& row) {
        ++hands;
        const ScorePadRow::Team* teams[2] = {&row.team13, &row.team24};
        for (int s = 0; s < 2; ++s) {
            const ScorePadRow::Team& t = *teams[s];
            meld[s] += std::stoi(t.Meld);
            points[s] += std::stoi(t.Points);
            best[s] = std::max<int64_t>(best[s], std::stoi(t.SubTotal));
            if (t.Bid == " ") continue;
            ++bids[s];
            const int bid = std::stoi(t.Bid);
            // Contracts fall into four bands by their amount: 55 goes to band 0, 65 to 1, 70 to 2,
            // and 80 or more to 3.
            const int band = bid >= 80 ? 3 : bid >= 70 ? 2 : bid >= 60 ? 1 : 0;
            if (t.SetBid == "Yes") {
                ++set[s][band];
                run[s] = 0;
            } else {
                ++made[s][band];
                // The run is raised before it is compared. Two contracts made, one set and one
                // made leave a run of 1 and a longest run of 2.
                longest[s] = std::max(longest[s], ++run[s]);
            }
        }
    }
    // Needs at least one row and final totals that differ, because a tie would be booked for the
    // second side. RowWatcher calls it under just those conditions.
    void game(const std::vector<ScorePadRow>& rows) {
        ++games;
        std::vector<int32_t> us, them;
        for (const ScorePadRow& r : rows) us.push_back(std::stoi(r.team13.GameTotal)), them.push_back(std::stoi(r.team24.GameTotal));
        ++won[us.back() > them.back() ? 0 : 1];
        games10.emplace_back(us, them);
        // Keeps the last ten games by dropping the oldest, so the order matches lastGames from old
        // to new.
        if (games10.size() > 10) games10.erase(games10.begin());
    }
    void compare(const Statistics& s) const {
        EXPECT_EQ(s.games, games);
        EXPECT_EQ(s.hands, hands);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "Players 1 and 3" : "Players 2 and 4");
            const SideFigures& f = s.side[size_t(i)];
            EXPECT_EQ(f.gamesWon, won[i]);
            EXPECT_EQ(f.bidsWon, bids[i]);
            EXPECT_EQ(f.meld, meld[i]);
            EXPECT_EQ(f.points, points[i]);
            ASSERT_TRUE(f.bestHand.has_value());
            EXPECT_EQ(*f.bestHand, best[i]);
            EXPECT_EQ(f.longestRun, longest[i]);
            EXPECT_EQ(f.run, run[i]);
            for (int b = 0; b < 4; ++b) {
                EXPECT_EQ(f.made[size_t(b)], made[i][b]);
                EXPECT_EQ(f.set[size_t(b)], set[i][b]);
            }
        }
        ASSERT_EQ(s.lastGames.size(), games10.size());
        for (size_t g = 0; g < games10.size(); ++g) {
            EXPECT_EQ(s.lastGames[g].totals13, games10[g].first);
            EXPECT_EQ(s.lastGames[g].totals24, games10[g].second);
        }
    }
};

// Listens beside the record: every scored regular hand's row as the pad holds it, and the
// rows of each game once a side has passed the game total with the higher score.
struct RowWatcher {
    // `also` counts the rows too, with those of other programs that share it.
    explicit RowWatcher(Program& p, Expected* also = nullptr) : p(p), inner(p.onHandMoment), also(also) {
        p.onHandMoment = [this, also](HandMoment m) {
            if (m == HandMoment::HandScored && this->p.g.RegularGame == True) {
                const GameState& g = this->p.g;
                const ScorePadRow row = ReadScorePadRow(this->p.frmScorePad.grdScorePad, g.HandNumber);
                game.push_back(row);
                expected.hand(row);
                if (also) also->hand(row);
                const int32_t us = std::stoi(row.team13.GameTotal), them = std::stoi(row.team24.GameTotal);
                if ((us >= g.GameOverPoints || them >= g.GameOverPoints) && us != them) {
                    expected.game(game);
                    if (also) also->game(game);
                    game.clear();
                }
            }
            inner(m);
        };
    }
    Program& p;
    std::function<void(HandMoment)> inner;
    Expected* also;
    std::vector<ScorePadRow> game;
    Expected expected;
};

}  // namespace

TEST(Statistics, TwoHundredSeededHandsCountAsTheirScorePadRowsSay) {
    fake::SeededGame game(7);
    Program& p = game.p();
    p.g.GameOverPoints = 300;  // short games, so that many end and the last ten are kept
    RowWatcher rows(p);
    int summaries = 0;
    game.t.events.duringWindowWait = [&] {
        if (p.frmGameSummary.visible) ++summaries;
    };
    for (int h = 0; h < 200; ++h) ASSERT_TRUE(game.playOneHand()) << "hand " << h;
    ASSERT_EQ(rows.expected.hands, 200);
    ASSERT_GT(rows.expected.games, 10);
    EXPECT_EQ(summaries, rows.expected.games);  // every decided game had its summary
    rows.expected.compare(StatisticsOf(p).figures);
    // And the file holds the same.
    const StatisticsRead read = ReadStatisticsFile(StatisticsPath(p));
    ASSERT_EQ(read.outcome, StatisticsRead::Outcome::Read) << read.why;
    EXPECT_EQ(read.figures, StatisticsOf(p).figures);
}

TEST(Statistics, AReplayedHandCountsOnceAndTournamentHandsNotAtAll) {
    fake::SeededGame game(4);
    Program& p = game.p();
    p.g.GameOverPoints = 5000;
    ASSERT_TRUE(game.d.playHand());
    game.d.click(p.frmPlayScreen.mnuReplay().onClick);
    ASSERT_TRUE(game.d.play());
    EXPECT_EQ(StatisticsOf(p).figures.hands, 1);
    Statistics once;
    CountHand(once, ResultOfRow(ReadScorePadRow(p.frmScorePad.grdScorePad, 1)));
    EXPECT_EQ(StatisticsOf(p).figures, once);

    // A hand scored as a tournament's (its deal came from a regular shuffle).
    ASSERT_TRUE(game.d.nextHand());
    ASSERT_TRUE(game.d.bid());
    p.g.RegularGame = False;
    p.g.TournamentGame = True;
    game.d.meld();
    ASSERT_TRUE(game.d.play());
    EXPECT_EQ(StatisticsOf(p).figures, once);
    EXPECT_EQ(HistoryOf(p).hands.size(), 2u);  // its record is kept all the same
}

TEST(Statistics, FileReadsBackAsWrittenAndRefusesWhatItCouldNotHaveWritten) {
    Statistics s;
    Expected e;
    ScorePadRow row;
    row.HandNo = "1";
    row.team13 = {.TricksWon = "12", .Bid = "65", .Meld = "40", .Points = "31", .SetBid = " ", .SubTotal = "71",
        .GameTotal = "71"};
    row.team24 = {.TricksWon = "8", .Bid = " ", .Meld = "22", .Points = "19", .SetBid = "", .SubTotal = "41",
        .GameTotal = "41"};
    CountHand(s, ResultOfRow(row));
    row.team13 = {.TricksWon = "9", .Bid = "82", .Meld = "30", .Points = "10", .SetBid = "Yes", .SubTotal = "-82",
        .GameTotal = "-11"};
    CountHand(s, ResultOfRow(row));
    s.games = 1;
    s.side[1].gamesWon = 1;
    s.lastGames.push_back({{71, -11}, {41, 520}});
    const std::string text = StatisticsText(s);
    std::string why;
    ASSERT_EQ(ParseStatistics(text, &why), s) << why;
    ASSERT_EQ(ParseStatistics(StatisticsText(Statistics{})), Statistics{});

    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::pair<const char*, std::string> damaged[] = {
        {"a line that is no key=value", text + "hands 3\n"},
        {"a count given twice", text + "hands=2\n"},
        {"a count that is not a number", with("hands=2", "hands=two")},
        {"a negative count", with("bids.13=2", "bids.13=-2")},
        {"a truncated file", text.substr(0, text.size() / 2)},
        {"contracts that do not add up", with("made.13.60=1", "made.13.60=2")},
        {"more games won than played", with("won.13=0", "won.13=3")},
        {"a run longer than the contracts made", with("longestrun.13=1", "longestrun.13=5")},
        {"a game with rows of two lengths", with("game.1=71,-11/41,520", "game.1=71,-11/41")},
        {"eleven games kept", text + [] {
             std::string g;
             for (int i = 2; i <= 11; ++i) g += "game." + std::to_string(i) + "=1/2\n";
             return g;
         }()},
        {"bytes that are not text", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
        {"a file far too large", text + std::string(2 << 20, '#')},
    };
    for (const auto& [what, bad] : damaged) EXPECT_FALSE(ParseStatistics(bad).has_value()) << what;
    // Comments, blank lines and keys of a later version are no damage.
    EXPECT_EQ(ParseStatistics("\n# note\n" + text + "colour.13=blue\n"), s);
}

TEST(Statistics, TwoProgramsOnOneFolderAddUpEachOthersHands) {
    fake::SeededGame a(3), b(5);
    b.p().g.DataPath = a.p().g.DataPath;
    a.p().g.GameOverPoints = b.p().g.GameOverPoints = 300;
    // Both programs' hands in the order they were played, as one program would count them.
    Expected both;
    RowWatcher rowsA(a.p(), &both), rowsB(b.p(), &both);
    for (int h = 0; h < 30; ++h) {
        ASSERT_TRUE(a.playOneHand());
        ASSERT_TRUE(b.playOneHand());
    }
    ASSERT_GT(both.games, 3);
    const StatisticsRead read = ReadStatisticsFile(StatisticsPath(a.p()));
    ASSERT_EQ(read.outcome, StatisticsRead::Outcome::Read) << read.why;
    both.compare(read.figures);
    EXPECT_EQ(read.figures, StatisticsOf(b.p()).figures);  // the last to write holds what it wrote
}

TEST(Statistics, AReplayTakesBackOnlyItsOwnHandFromAFileAnotherProgramWrote) {
    fake::SeededGame a(4), b(8);
    b.p().g.DataPath = a.p().g.DataPath;
    a.p().g.GameOverPoints = b.p().g.GameOverPoints = 5000;
    ASSERT_TRUE(a.d.playHand());
    ASSERT_TRUE(b.d.playHand());
    Statistics hands;
    CountHand(hands, ResultOfRow(ReadScorePadRow(b.p().frmScorePad.grdScorePad, 1)));
    auto file = [&] { return ReadStatisticsFile(StatisticsPath(a.p())).figures; };
    a.d.click(a.p().frmPlayScreen.mnuReplay().onClick);
    EXPECT_EQ(file().hands, 1);
    EXPECT_EQ(file().side[0].meld, hands.side[0].meld);
    EXPECT_EQ(file().side[1].points, hands.side[1].points);
    ASSERT_TRUE(a.d.play());
    CountHand(hands, ResultOfRow(ReadScorePadRow(a.p().frmScorePad.grdScorePad, 1)));
    EXPECT_EQ(file().hands, 2);
    EXPECT_EQ(file().side[0].meld, hands.side[0].meld);
    EXPECT_EQ(file().side[1].points, hands.side[1].points);
}

TEST(Statistics, AMergeAddsThisRunsChangesToTheFilesFigures) {
    // Player 1's side bids `bid` and makes it or goes set, scoring `score`.
    auto hand = [](Statistics& s, int bid, bool set, int score) {
        ScorePadRow row;
        row.HandNo = "1";
        row.team13 = {.TricksWon = "10", .Bid = std::to_string(bid), .Meld = "20", .Points = "25",
                      .SetBid = set ? "Yes" : " ", .SubTotal = std::to_string(score), .GameTotal = "0"};
        row.team24 = {.TricksWon = "10", .Bid = " ", .Meld = "10", .Points = "25", .SetBid = "", .SubTotal = "35", .GameTotal = "0"};
        CountHand(s, ResultOfRow(row));
    };
    auto game = [](Statistics& s, int32_t total) {
        ++s.games;
        s.lastGames.push_back({{total}, {0}});
        ++s.side[0].gamesWon;
    };
    Statistics before;
    hand(before, 55, false, 60);
    hand(before, 55, false, 60);
    Statistics now = before, mine = before;
    hand(now, 65, false, 70);             // the file's run goes on to 3
    hand(mine, 85, false, 95);            // and ours adds two made: 5
    hand(mine, 75, false, 80);
    EXPECT_EQ(MergeStatistics(before, before, mine), mine);
    EXPECT_EQ(MergeStatistics(now, before, before), now);
    Statistics m = MergeStatistics(now, before, mine);
    EXPECT_EQ(m.hands, 5);
    EXPECT_EQ(m.side[0].made, (std::array<int64_t, 4>{2, 1, 1, 1}));
    EXPECT_EQ(m.side[0].meld, 100);
    EXPECT_EQ(m.side[0].bestHand, 95);
    EXPECT_EQ(m.side[0].run, 5);
    EXPECT_EQ(m.side[0].longestRun, 5);
    EXPECT_EQ(m.side[1].meld, 50);
    // A set contract of ours ends the run where we left it.
    hand(mine, 60, true, -60);
    m = MergeStatistics(now, before, mine);
    EXPECT_EQ(m.side[0].run, 0);
    EXPECT_EQ(m.side[0].longestRun, 4);
    // The games of ours come after the file's, ten kept.
    for (int g = 1; g <= 10; ++g) game(now, g);
    game(mine, 100);
    m = MergeStatistics(now, before, mine);
    EXPECT_EQ(m.games, 11);
    ASSERT_EQ(m.lastGames.size(), 10u);
    EXPECT_EQ(m.lastGames.front().totals13, std::vector<int32_t>{2});
    EXPECT_EQ(m.lastGames.back().totals13, std::vector<int32_t>{100});
    // Figures that cannot stand together (the file reset elsewhere, and a made hand of ours
    // replayed and set): ours.
    Statistics made, set;
    hand(made, 55, false, 60);
    hand(set, 60, true, -60);
    EXPECT_EQ(MergeStatistics(Statistics{}, made, set), set);
}

TEST(Statistics, LinesThatAreNotOursAreKeptAndASecondDamagedFileIsSetAsideBesideTheFirst) {
    fake::SeededGame game(9);
    Program& p = game.p();
    p.g.GameOverPoints = 5000;
    const std::string path = StatisticsPath(p);
    WriteText(path, "# my own note\n" + StatisticsText(Statistics{}) + "colour.13=blue\n");
    ASSERT_TRUE(game.playOneHand());
    EXPECT_NE(ReadText(path).find("\n# my own note\ncolour.13=blue\ngames=0\nhands=1\n"), std::string::npos) << ReadText(path);

    const std::string aside = JoinPath(p.g.DataPath, "Statistics.damaged");
    WriteText(aside, "an earlier one");
    WriteText(path, "hands=lots\n");  // by hand, while the game runs
    ASSERT_TRUE(game.d.playHand());
    ASSERT_EQ(game.t.dialogs.boxes.size(), 1u);
    EXPECT_NE(game.t.dialogs.boxes[0].text.find("It is kept as Statistics.damaged.2, and the statistics of this run"), std::string::npos);
    EXPECT_EQ(ReadText(aside), "an earlier one");
    EXPECT_EQ(ReadText(aside + ".2"), "hands=lots\n");
    EXPECT_EQ(ReadStatisticsFile(path).figures.hands, 2);  // what this run held, nothing lost
}

TEST(Statistics, ADamagedFileIsSetAsideWithAMessageAndTheGameGoesOn) {
    fake::SeededGame game(9);
    Program& p = game.p();
    const std::string path = StatisticsPath(p);
    const std::string garbage = "games=3\nhands=lots\n";
    // Written once the program is set up but before a hand is scored, so the test relies on the
    // file being read no earlier than that.
    WriteText(path, garbage);
    ASSERT_TRUE(game.d.playHand());
    ASSERT_EQ(game.t.dialogs.boxes.size(), 1u);
    const fake::Box& box = game.t.dialogs.boxes[0];
    EXPECT_NE(box.text.find("is damaged"), std::string::npos);
    EXPECT_NE(box.text.find("Statistics.damaged"), std::string::npos);
    // The damaged bytes are kept unchanged under the new name, so the player can still recover
    // something from them.
    EXPECT_EQ(ReadText(JoinPath(p.g.DataPath, "Statistics.damaged")), garbage);
    const StatisticsRead read = ReadStatisticsFile(path);
    ASSERT_EQ(read.outcome, StatisticsRead::Outcome::Read);
    EXPECT_EQ(read.figures.hands, 1);  // afresh, with the hand just played
    EXPECT_TRUE(game.d.nextHand());
    EXPECT_TRUE(game.d.playHand());
    // The first write replaced the damaged file with a good one, so the second hand brings no
    // further box.
    EXPECT_EQ(game.t.dialogs.boxes.size(), 1u);
}

TEST(Statistics, AFolderThatCannotBeWrittenIsSaidOnceAndLosesNothing) {
    fake::SeededGame game(2);
    Program& p = game.p();
    p.g.GameOverPoints = 5000;
    {
        fake::ReadOnlyFolder locked(p.g.DataPath);
        ASSERT_TRUE(game.d.playHand());
        ASSERT_TRUE(game.d.nextHand());
        ASSERT_TRUE(game.d.playHand());
    }
    size_t said = 0;
    for (const fake::Box& b : game.t.dialogs.boxes) said += b.text.find("could not be written") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(StatisticsOf(p).figures.hands, 2);
    ASSERT_TRUE(game.d.nextHand());
    ASSERT_TRUE(game.d.playHand());
    EXPECT_EQ(ReadStatisticsFile(StatisticsPath(p)).figures.hands, 3);  // written whole once it can be
}

TEST(Statistics, ResetAsksFirstAndStartsAfresh) {
    fake::SeededGame game(6);
    Program& p = game.p();
    ASSERT_TRUE(game.d.playHand());
    game.d.click(p.frmGameScreen.menu("mnuStatistics").onClick);
    ASSERT_TRUE(p.frmStatistics.visible);
    EXPECT_EQ(p.frmStatistics.grdFigures.cell(3, 1), "1");  // hands played
    EXPECT_EQ(p.frmStatistics.focusRequest.control, &p.frmStatistics.cmdClose) << "it opens on Close";
    game.d.click(p.frmStatistics.cmdReset.onClick);  // unanswered: No, the question's default
    EXPECT_EQ(game.t.dialogs.boxes.back().buttons, platform::Buttons::YesNoNoFirst);
    EXPECT_EQ(StatisticsOf(p).figures.hands, 1);
    game.t.dialogs.answers = {platform::AnswerYes};
    game.d.click(p.frmStatistics.cmdReset.onClick);
    EXPECT_EQ(game.t.dialogs.boxes.back().icon, platform::Icon::Question);
    EXPECT_EQ(StatisticsOf(p).figures, Statistics{});
    EXPECT_EQ(ReadStatisticsFile(StatisticsPath(p)).figures, Statistics{});
    EXPECT_EQ(p.frmStatistics.grdFigures.cell(3, 1), "0");
    EXPECT_TRUE(p.frmStatistics.chtBids.empty() && p.frmStatistics.chtGames.empty());
}

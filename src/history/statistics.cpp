#include "history/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/files.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"

namespace corvella {

namespace {

void countSide(SideFigures& f, const SideResult& t) {
    f.meld += t.meld;
    f.points += t.points;
    const int64_t score = t.score;
    f.bestHand = f.bestHand ? std::max(*f.bestHand, score) : score;
    if (!t.bidding) return;
    ++f.bidsWon;
    const size_t band = size_t(BidBand(t.bid));
    if (t.set) {
        ++f.set[band];
        f.run = 0;
    } else {
        ++f.made[band];
        f.longestRun = std::max(f.longestRun, ++f.run);
    }
}

std::string average(int64_t sum, int64_t hands) {
    // Avoids a division by zero before the first hand.
    if (hands == 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(sum) / double(hands));
    return buf;
}

constexpr uint32_t kMade13 = RGB(20, 60, 170), kSet13 = RGB(130, 165, 230);
constexpr uint32_t kMade24 = RGB(200, 110, 0), kSet24 = RGB(240, 195, 130);

void refreshWindow(Program& p) {
    if (p.frmStatistics.loaded) FillStatisticsWindow(p.frmStatistics, StatisticsOf(p).figures);
}

}  // namespace

void CountHand(Statistics& s, const HandResult& hand) {
    ++s.hands;
    countSide(s.side[0], hand.side[0]);
    countSide(s.side[1], hand.side[1]);
}

void CountGame(Statistics& s, const std::vector<HandResult>& hands) {
    if (hands.empty()) return;
    ++s.games;
    GameScores scores;
    for (size_t h = hands.size() > kKeptHandsAGame ? hands.size() - kKeptHandsAGame : 0; h < hands.size(); ++h) {
        scores.totals13.push_back(hands[h].side[0].gameTotal);
        scores.totals24.push_back(hands[h].side[1].gameTotal);
    }
    const int32_t us = scores.totals13.back(), them = scores.totals24.back();
    if (us != them) ++s.side[us > them ? 0 : 1].gamesWon;
    s.lastGames.push_back(std::move(scores));
    while (s.lastGames.size() > kKeptGames) s.lastGames.pop_front();
}

namespace {

// A damaged file is kept whole under the next free name (Statistics.damaged, then
// Statistics.damaged.2 ...), said once, and the figures go on without it. false when it
// could not be set aside: it is then left alone, and nothing is written for the rest of the run.
bool setAsideDamaged(Program& p, const std::string& found, const std::string& why, const char* goingOn) {
    KeptStatistics& k = StatisticsOf(p);
    std::string error;
    const std::string aside = RenameAside(found, p.g.DataPath, kDamagedStatisticsName, &error);
    std::string text = "The statistics file\r\n" + found + "\r\nis damaged: " + why + ".\r\n\r\n";
    if (aside.empty()) {
        k.keepFile = false;
        text += "It could not be set aside (" + error + "), so it is left as it is and no statistics are kept in this run.";
    } else {
        text += "It is kept as " + aside + ", and " + goingOn + ".";
    }
    Warn(p, text);
    return k.keepFile;
}

void sayWriteFailed(Program& p, const std::string& path, const std::string& error) {
    KeptStatistics& k = StatisticsOf(p);
    if (k.writeFailed) return;
    k.writeFailed = true;
    Warn(p, "The statistics could not be written to\r\n" + path + "\r\n" + error +
                "\r\n\r\nThe game goes on; the statistics of this run may be lost.");
}

// Writes the figures over what the file holds now: merged with it (what this run changed
// since it last read the file, added to the file's), or in its place (a reset).
bool writeStatistics(Program& p, bool merge) {
    KeptStatistics& k = StatisticsOf(p);
    if (!k.keepFile) return false;
    const std::string path = ResolveNoCase(StatisticsPath(p));
    StatisticsRead now = ReadStatisticsFile(path);
    if (now.outcome == StatisticsRead::Outcome::Damaged) {
        if (!setAsideDamaged(p, path, now.why, "the statistics of this run are written in its place")) return false;
        // What this run holds already has what the file held when it was read.
        now.figures = k.asRead;
    }
    Statistics merged = merge ? MergeStatistics(now.figures, k.asRead, k.figures) : k.figures;
    std::string error;
    if (!WriteFileAtomic(path, StatisticsText(merged, now.foreign), &error, p.syncsToDisk)) {
        sayWriteFailed(p, path, error);
        return false;
    }
    // What a Replay goes back to moves with the file too.
    if (k.beforeLastHand) k.beforeLastHand = MergeStatistics(merged, k.figures, *k.beforeLastHand);
    k.figures = k.asRead = std::move(merged);
    return true;
}

}  // namespace

void EnsureStatisticsLoaded(Program& p) {
    KeptStatistics& k = StatisticsOf(p);
    if (k.loaded) return;
    k.loaded = true;
    const std::string path = StatisticsPath(p);
    StatisticsRead read = ReadStatisticsFile(path);
    if (read.outcome != StatisticsRead::Outcome::Damaged) {
        k.figures = k.asRead = std::move(read.figures);
        return;
    }
    k.figures = k.asRead = {};
    if (setAsideDamaged(p, ResolveNoCase(path), read.why, "the statistics start afresh")) writeStatistics(p, true);
}

bool SaveStatistics(Program& p) { return writeStatistics(p, true); }

void CountHandInStatistics(Program& p, const HandResult& hand) {
    if (!p.countsStatistics) return;
    EnsureStatisticsLoaded(p);
    KeptStatistics& k = StatisticsOf(p);
    k.beforeLastHand = k.figures;
    k.lastHand = hand.handNumber;
    CountHand(k.figures, hand);
    SaveStatistics(p);
    refreshWindow(p);
}

void CountGameInStatistics(Program& p) {
    if (!p.countsStatistics) return;
    EnsureStatisticsLoaded(p);
    CountGame(StatisticsOf(p).figures, p.log.results);
    // A decided game is never replayed.
    StatisticsOf(p).beforeLastHand.reset();
    SaveStatistics(p);
    refreshWindow(p);
}

KeptStatistics& StatisticsOf(Program& p) {
    if (!p.statistics) p.statistics = std::make_shared<KeptStatistics>();
    return *p.statistics;
}

void TakeBackLastHand(Program& p, int handNumber) {
    KeptStatistics& k = StatisticsOf(p);
    if (!k.beforeLastHand || k.lastHand != handNumber) return;
    k.figures = std::move(*k.beforeLastHand);
    k.beforeLastHand.reset();
    SaveStatistics(p);
    refreshWindow(p);
}

void FillStatisticsWindow(ui::FrmStatistics& f, const Statistics& s) {
    ui::Grid& g = f.grdFigures;
    int row = 1;
    // Each call fills the next row, so the order of the calls below is the order of the table.
    auto put = [&](const std::string& what, const std::string& us, const std::string& them) {
        g.cell(row, 0) = what;
        g.cell(row, 1) = us;
        g.cell(row, 2) = them;
        ++row;
    };
    auto both = [&](const std::string& what, auto figure) {
        put(what, figure(s.side[0]), figure(s.side[1]));
    };
    using std::to_string;
    // Games and hands are shared by the sides, so both columns show the same number.
    put("Games played", to_string(s.games), to_string(s.games));
    both("Games won", [](const SideFigures& x) { return to_string(x.gamesWon); });
    put("Hands played", to_string(s.hands), to_string(s.hands));
    both("Bids won", [](const SideFigures& x) { return to_string(x.bidsWon); });
    for (int b = 0; b < kBidBands; ++b)
        both(std::string("Made, bid ") + kBidBandNames[size_t(b)], [b](const SideFigures& x) { return to_string(x.made[size_t(b)]); });
    for (int b = 0; b < kBidBands; ++b)
        both(std::string("Set, bid ") + kBidBandNames[size_t(b)], [b](const SideFigures& x) { return to_string(x.set[size_t(b)]); });
    both("Average meld a hand", [&s](const SideFigures& x) { return average(x.meld, s.hands); });
    both("Average play points a hand", [&s](const SideFigures& x) { return average(x.points, s.hands); });
    both("Highest hand score", [](const SideFigures& x) { return x.bestHand ? to_string(*x.bestHand) : std::string("-"); });
    both("Longest run of contracts made", [](const SideFigures& x) { return to_string(x.longestRun); });

    ui::Chart& bids = f.chtBids;
    bids.categories.assign(kBidBandNames.begin(), kBidBandNames.end());
    bids.series.clear();
    const std::pair<const char*, uint32_t> kinds[4] = {
        {"1 & 3 made", kMade13}, {"1 & 3 set", kSet13}, {"2 & 4 made", kMade24}, {"2 & 4 set", kSet24}};
    // k / 2 picks the side and k % 2 the made or set counts, in the order of kinds: k = 2 is the
    // second side's made contracts.
    for (int k = 0; k < 4; ++k) {
        const SideFigures& side = s.side[size_t(k / 2)];
        const auto& counts = k % 2 ? side.set : side.made;
        bids.series.push_back({kinds[k].first, std::vector<double>(counts.begin(), counts.end()), kinds[k].second});
    }
    // Without a single bid the bars would all be zero, so the chart gets no series at all.
    if (s.hands == 0 || (s.side[0].bidsWon == 0 && s.side[1].bidsWon == 0)) bids.series.clear();

    // The kept games one after another, a gap between two games; each game's first hand
    // named by the game's number.
    ui::Chart& games = f.chtGames;
    games.categories.clear();
    games.series = {{"Players 1 & 3", {}, kMade13}, {"Players 2 & 4", {}, kMade24}};
    // Number of the oldest kept game: with 12 games played and 5 kept, 12 - 5 + 1 = 8.
    const int64_t first = s.games - int64_t(s.lastGames.size()) + 1;
    for (size_t i = 0; i < s.lastGames.size(); ++i) {
        const GameScores& game = s.lastGames[i];
        if (i > 0) {
            games.categories.push_back("");
            // NaN is no number to plot and breaks the line between two games. Each series gets
            // one, with an empty category, so that values and categories stay level.
            for (ui::ChartSeries& line : games.series) line.values.push_back(std::nan(""));
        }
        for (size_t h = 0; h < game.totals13.size(); ++h) {
            games.categories.push_back(h == 0 ? "Game " + to_string(first + int64_t(i)) : "");
            games.series[0].values.push_back(game.totals13[h]);
            games.series[1].values.push_back(game.totals24[h]);
        }
    }
    if (s.lastGames.empty()) games.series.clear();
}

void OpenStatistics(Program& p) {
    EnsureStatisticsLoaded(p);
    ui::FrmStatistics& f = p.frmStatistics;
    if (!f.loaded) LayoutStatistics(f, p.g.ScreenMode);
    FillStatisticsWindow(f, StatisticsOf(p).figures);
    f.showActivated();
    f.requestFocus(f.cmdClose, false);
}

void ResetStatisticsClick(Program& p) {
    const int16_t answer =
        AskOwnQuestion(p, "Reset the statistics of every game played so far?\r\nThis cannot be undone.",
                       platform::Buttons::YesNoNoFirst);
    if (answer != platform::AnswerYes) return;
    EnsureStatisticsLoaded(p);
    StatisticsOf(p).figures = {};
    StatisticsOf(p).beforeLastHand.reset();
    writeStatistics(p, false);
    refreshWindow(p);
}

}  // namespace corvella

// What the record of the hands and the statistics cost: reading a statistics file of a
// thousand games (and the largest file the game writes), start-up with such a file and
// without, the write after every hand, and one step of the hand review.
#include <benchmark/benchmark.h>

#include <fstream>

#include "core/files.h"
#include "fakes/hand_driver.h"
#include "history/review.h"
#include "history/hand_record.h"
#include "history/statistics.h"

using namespace corvella;

namespace {

// The figures of `games` finished games of `hands` hands each, the last ten kept hand by hand.
Statistics GamesOf(int games, int hands) {
    Statistics s;
    ScorePadRow row;
    row.team13 = {"11", "65", "40", "33", "", "73", "0"};
    row.team24 = {"9", " ", "30", "17", "", "47", "0"};
    for (int g = 0; g < games; ++g) {
        GameScores scores;
        for (int h = 1; h <= hands; ++h) {
            row.team13.Bid = h % 3 ? "65" : " ";
            row.team24.Bid = h % 3 ? " " : "72";
            row.team13.SetBid = h % 7 == 0 ? "Yes" : "";
            CountHand(s, ResultOfRow(row));
            scores.totals13.push_back(60 * h);
            scores.totals24.push_back(45 * h);
        }
        ++s.games;
        ++s.side[size_t(g % 2)].gamesWon;
        s.lastGames.push_back(scores);
        if (s.lastGames.size() > kKeptGames) s.lastGames.pop_front();
    }
    return s;
}

void Write(const std::string& path, const Statistics& s) { std::ofstream(path, std::ios::binary) << StatisticsText(s); }

}  // namespace

static void BM_ReadStatistics(benchmark::State& state) {
    fake::TestProgram t;
    const std::string path = JoinPath(t.folder, "Statistics");
    Write(path, GamesOf(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        StatisticsRead r = ReadStatisticsFile(path);
        if (r.outcome != StatisticsRead::Outcome::Read) state.SkipWithError(r.why.c_str());
        benchmark::DoNotOptimize(r.figures.hands);
    }
}
// A thousand games of a dozen hands; the largest file: every kept game 500 hands long.
BENCHMARK(BM_ReadStatistics)->Args({1000, 12})->Args({10, 500})->Unit(benchmark::kMicrosecond);

// Start-up as the program runs it, with a statistics file of a thousand games beside the
// options and without one (the figures are read at their first use, not here).
static void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            fake::TestProgram t;
            if (state.range(0)) Write(JoinPath(t.folder, "Statistics"), GamesOf(1000, 12));
            state.ResumeTiming();
            benchmark::DoNotOptimize(t.startUp());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The write after every regular hand, flushed to the disk as every file of ours is.
static void BM_SaveStatistics(benchmark::State& state) {
    fake::TestProgram t;
    t.startUp();
    StatisticsOf(t.p()).figures = GamesOf(1000, 12);
    StatisticsOf(t.p()).loaded = true;
    for (auto _ : state) benchmark::DoNotOptimize(SaveStatistics(t.p()));
}
BENCHMARK(BM_SaveStatistics)->Unit(benchmark::kMillisecond);

// One step of the review: the whole window's models written for the next trick.
static void BM_HandReviewStep(benchmark::State& state) {
    fake::SeededGame game(3);
    if (!game.d.playHand() || HistoryOf(game.p()).hands.empty()) {
        state.SkipWithError("no hand played");
        return;
    }
    const HandRecord r = HistoryOf(game.p()).hands.back();
    ui::FrmHandReview f;
    int step = 0;
    for (auto _ : state) {
        FillHandReview(f, r, step, false, false);
        step = (step + 1) % 21;
    }
}
BENCHMARK(BM_HandReviewStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

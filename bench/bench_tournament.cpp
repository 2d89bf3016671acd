// How long the biggest tournament takes to make: the 5000 decks drawn, each giving
// its dealer a marriage, and the whole click that also writes the file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/program.h"
#include "fakes/fake_platform.h"
#include "tournament/tournament_files.h"
#include "ui/game_screens.h"

using namespace corvella;

static void BM_DrawTournament5000(benchmark::State& state) {
    fake::TestProgram t;
    for (auto _ : state) {
        TournamentDraw d = DrawTournament(t.p(), 5000);
        benchmark::DoNotOptimize(d.records.data());
    }
}
BENCHMARK(BM_DrawTournament5000)->Unit(benchmark::kMillisecond);

static void BM_CreateTournament5000(benchmark::State& state) {
    fake::TestProgram t;
    t.startUp();
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    const std::string file = t.folder + "/Tournaments/Tournament.5000";
    for (auto _ : state) {
        // Clearing away the last pass's file is kept out of the timing. It is made writable before
        // removal, and the error code is ignored, so a first pass with no file there goes on
        // without an exception.
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
        std::filesystem::remove(file, ec);
        gs.txtTournamentName.caption = "Tournament.5000";
        state.ResumeTiming();
        RunHandler(t.p(), gs.cmdCreateTournament.onClick);
    }
    // Each pass removes the file first, so finding it after the loop shows that the last click
    // wrote one.
    if (!std::filesystem::exists(file)) state.SkipWithError("no tournament file");
}
BENCHMARK(BM_CreateTournament5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

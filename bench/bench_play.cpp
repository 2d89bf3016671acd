// How long the play of a hand takes: one computer card decision, whole hands
// played headless, and what a click on the human's card costs beyond the waits
// the options ask for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "computer/driver.h"
#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "play/play_flow.h"
#include "play/undo.h"

using namespace corvella;

namespace {

using Clock = std::chrono::steady_clock;

// A regular game with seeded deals and Player 1 bidding and playing by the hand
// driver's legal policy. Sound plays on the fake device unless `sound` is off. Timed as
// the program ships: without a listener the consistency check after every trick is
// skipped (the tests' listener makes it run).
struct Game : fake::SeededGame {
    // The statistics file written after every hand is timed on its own (bench_history).
    explicit Game(bool sound = true, uint64_t seed = 11) : SeededGame(seed, sound, false) {
        p().statistics.counting = false;
    }
};

// A moment at which a computer player is about to choose a card.
struct Position {
    GameState g;
    int player = 0;
};

// The positions of a hand's middle tricks, caught at the waits between cards:
// the table holds `onTable` cards and the next seat is a computer's.
std::vector<Position> MidHandPositions(Game& game, int onTable, int hands) {
    std::vector<Position> out;
    const Program& p = game.p();
    game.playWatchingTurns(hands, [&](int next) {
        const GameState& g = p.g;
        if (next < 2 || g.TricksLeft > 14 || g.TricksLeft < 6 || SeatOf(g.TrickLeader, next) != onTable + 1) return;
        out.push_back({g, next});
    });
    return out;
}

// One decision, repeated on one mid-hand position: range(0) 0 a lead, 1..3 a
// follow with that many cards on the table.
void BM_ComputerCardDecision(benchmark::State& state) {
    Game game(false);
    std::vector<Position> positions = MidHandPositions(game, int(state.range(0)), 10);
    if (positions.empty()) {
        state.SkipWithError("no position reached");
        return;
    }
    const Position& at = positions[positions.size() / 2];
    Program& p = game.t.p();
    p.g = at.g;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseComputerCard(p, at.player));
        p.g.CurrentPlayer = at.g.CurrentPlayer;
    }
}
BENCHMARK(BM_ComputerCardDecision)->DenseRange(0, 3)->ArgName("onTable");

// Decisions across many positions; each restores its position first, so the
// copy is timed too (BM_RestorePosition gives its cost alone).
void BM_ComputerCardDecisionMany(benchmark::State& state) {
    Game game(false);
    std::vector<Position> positions;
    for (int onTable = 0; onTable <= 3; ++onTable) {
        std::vector<Position> more = MidHandPositions(game, onTable, 10);
        positions.insert(positions.end(), more.begin(), more.end());
    }
    Program& p = game.t.p();
    size_t i = 0;
    for (auto _ : state) {
        const Position& at = positions[i++ % positions.size()];
        p.g = at.g;
        benchmark::DoNotOptimize(ChooseComputerCard(p, at.player));
    }
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(BM_ComputerCardDecisionMany);

void BM_RestorePosition(benchmark::State& state) {
    Game game(false);
    std::vector<Position> positions = MidHandPositions(game, 1, 10);
    Program& p = game.t.p();
    size_t i = 0;
    for (auto _ : state) {
        p.g = positions[i++ % positions.size()].g;
        benchmark::DoNotOptimize(p.g.TricksLeft);
    }
}
BENCHMARK(BM_RestorePosition);

// Whole hands on one core: the deal, the bidding, meld and the twenty tricks,
// through the same handlers the controls call, every wait answered at once.
// range(0) 1 with sound on the fake device, 0 without a sound device; range(1) 1 with
// Players 2, 3 and 4 playing fair (kFairSamples deals a card).
void BM_WholeHands(benchmark::State& state) {
    Game game(state.range(0) != 0);
    for (int q = 2; q <= 4; ++q) game.p().fairComputer[size_t(q)] = state.range(1) != 0;
    int64_t hands = 0;
    for (auto _ : state) {
        if (!game.playOneHand()) {
            state.SkipWithError("a hand could not be played");
            return;
        }
        ++hands;
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_WholeHands)->Args({0, 0})->Args({1, 0})->Args({0, 1})->ArgNames({"sound", "fair"})->Unit(benchmark::kMicrosecond);

// What a card of Player 1 costs for Undo: the snapshot kept as he plays it, in the
// middle of a hand (taken, then dropped, so the twenty places stay warm as in a hand).
void BM_TakeUndoPoint(benchmark::State& state) {
    Game game(false);
    Program& p = game.t.p();
    if (!game.d.bid()) {
        state.SkipWithError("the bidding did not end");
        return;
    }
    game.d.meld();
    for (int trick = 0; trick < 8; ++trick) game.d.click(p.frmPlayScreen.imgObject[game.d.legalSlots().front()].onClick);
    if (p.undoPoints.size() != 8) {
        state.SkipWithError("no undo points were kept");
        return;
    }
    for (auto _ : state) {
        TakeUndoPoint(p);
        p.undoPoints.pop();
        benchmark::DoNotOptimize(p.undoPoints.size());
    }
}
BENCHMARK(BM_TakeUndoPoint)->Unit(benchmark::kNanosecond);

// A click on the human's card with waits that really wait: the handler's wall
// time against the sum of the intervals it waited. range(0) is the play timer in ms.
void BM_ClickToTrickCollected(benchmark::State& state) {
    Game game(true);
    Program& p = game.t.p();
    p.frmPlayScreen.Timer2.interval = int(state.range(0));
    Clock::duration inWaits{};
    game.t.events.duringWait = [&](const ui::Timer& timer) {
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(timer.interval));
        inWaits += Clock::now() - start;
    };
    // Hands are bid and opened with the waits answered at once.
    auto sleeping = game.t.events.duringWait;
    auto toPlay = [&] {
        game.t.events.duringWait = nullptr;
        for (int tries = 0; !game.d.bid() && tries < 10; ++tries) game.d.nextHand();
        game.d.meld();
        game.t.events.duringWait = sleeping;
    };
    toPlay();
    double wall = 0, intervals = 0, waited = 0;
    for (auto _ : state) {
        // The last trick also scores the hand and pauses on the bid screen's timer:
        // it is left out, as is the first trick's opening inside StartPlay.
        if (p.g.TricksLeft <= 1) {
            game.t.events.duringWait = nullptr;
            const std::vector<int> slots = game.d.legalSlots();
            game.d.click(p.frmPlayScreen.imgObject[slots.front()].onClick);
            game.d.nextHand();
            game.forget();
            toPlay();
        }
        const std::vector<int> slots = game.d.legalSlots();
        const size_t mark = game.t.events.waitIntervals.size();
        inWaits = {};
        const auto start = Clock::now();
        game.d.click(p.frmPlayScreen.imgObject[slots[size_t(game.d.pick(int(slots.size())))]].onClick);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        double sum = 0;
        for (size_t i = mark; i < game.t.events.waitIntervals.size(); ++i) sum += game.t.events.waitIntervals[i];
        wall += seconds;
        intervals += sum / 1000.0;
        waited += std::chrono::duration<double>(inWaits).count();
    }
    // Beyond the intervals: the program's own work plus the sleeps' own lateness.
    state.counters["overhead_%"] = 100.0 * (wall - intervals) / intervals;
    // Beyond the time actually spent inside the waits: the program's own work alone.
    state.counters["program_%"] = 100.0 * (wall - waited) / intervals;
    state.counters["program_us_per_click"] = 1e6 * (wall - waited) / double(state.iterations());
    state.counters["waits_ms_per_click"] = 1e3 * intervals / double(state.iterations());
}
BENCHMARK(BM_ClickToTrickCollected)->Arg(100)->ArgName("playTimerMs")->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToTrickCollected)->Arg(500)->ArgName("playTimerMs")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// How long the engine takes for the work behind one click: a whole new hand up to
// Player 1's first bid, and the meld count the meld screen and the computer bidders use.
#include <benchmark/benchmark.h>

#include "core/cards.h"
#include "game/hand_cycle.h"
#include "fakes/fake_platform.h"
#include "meld/meld.h"

using namespace corvella;

static void BM_NewHandToFirstBid(benchmark::State& state) {
    fake::TestProgram t;
    t.startUp();
    t.g().RegularGame = -1;
    for (auto _ : state) {
        StartNewHand(t.p());
        benchmark::DoNotOptimize(t.g().HighBid);
    }
}
BENCHMARK(BM_NewHandToFirstBid);

static void BM_CountMeld(benchmark::State& state) {
    fake::TestProgram t;
    t.fillTables();
    t.g().RegularGame = -1;
    PrepareDeck(t.p());
    DealHand(t.g());
    int trump = 0;
    for (auto _ : state) {
        MeldCount m = CountMeld(t.g().KindCounts[2], trump);
        benchmark::DoNotOptimize(m.total);
        trump = (trump + 20) % 80;
    }
}
BENCHMARK(BM_CountMeld);

static void BM_ShuffleAndDeal(benchmark::State& state) {
    fake::TestProgram t;
    t.fillTables();
    t.g().RegularGame = -1;
    for (auto _ : state) {
        PrepareDeck(t.p());
        DealHand(t.g());
        benchmark::DoNotOptimize(t.g().HandCards[1][1]);
    }
}
BENCHMARK(BM_ShuffleAndDeal);

BENCHMARK_MAIN();

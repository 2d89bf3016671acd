// What playing fair costs in time: a fair computer card decision, a card hint at the first
// trick and at every turn of whole hands through the menu, a bid hint (whole hands with fair computers: BM_WholeHands in bench_play).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hint_screens.h"
#include "knowledge/fair_computer.h"
#include "knowledge/hints.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// A regular game with seeded deals, Player 1 on the hand driver's legal policy, no sound,
// timed as the program ships (no consistency check after every trick).
struct Game : fake::SeededGame {
    explicit Game(uint64_t seed = 11) : SeededGame(seed, false, false) { p().countsStatistics = false; }
};

// A computer player about to choose a card, with the Ace cursors of the moment.
struct Position {
    GameState g;
    ComputerMemory memory;
    Player player = Player2;
};

// Positions of computer turns whose trick count lies in [fewest, most] tricks left,
// caught at the waits between cards.
std::vector<Position> ComputerTurns(Game& game, int fewest, int most, int hands) {
    std::vector<Position> out;
    const Program& p = game.p();
    game.playWatchingTurns(hands, [&](std::optional<Player> next) {
        if (!next || *next == Player1 || p.g.TricksLeft < fewest || p.g.TricksLeft > most) return;
        out.push_back({p.g, {}, *next});
        out.back().memory.DefaultAceCursor = p.computer.DefaultAceCursor;
        out.back().memory.Algo2AceCursor = p.computer.Algo2AceCursor;
    });
    return out;
}

// One fair decision at kFairSamples deals; range(0) 0 the first trick, 1 the middle of
// the hand (14 to 6 tricks left), 2 the last five tricks.
void BM_FairDecision(benchmark::State& state) {
    static const int ranges[3][2] = {{20, 20}, {6, 14}, {1, 5}};
    Game game;
    const auto& r = ranges[state.range(0)];
    std::vector<Position> positions = ComputerTurns(game, r[0], r[1], 10);
    if (positions.empty()) {
        state.SkipWithError("no position reached");
        return;
    }
    Program& p = game.t.p();
    FairComputer fair;
    auto decide = [&](const Position& at) {
        p.g = at.g;
        p.computer.DefaultAceCursor = at.memory.DefaultAceCursor;
        p.computer.Algo2AceCursor = at.memory.Algo2AceCursor;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(fair.choose(p, at.player, kFairSamples));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(decide(positions[i++ % positions.size()]));
    // The slowest position, by the median of five decisions there (a single decision's time
    // also holds whatever else the machine did meanwhile).
    double slowest = 0;
    for (const Position& at : positions) {
        std::array<double, 5> times{};
        for (double& t : times) t = decide(at);
        std::sort(times.begin(), times.end());
        slowest = std::max(slowest, times[2]);
    }
    state.counters["N"] = kFairSamples;
    state.counters["positions"] = double(positions.size());
    state.counters["slowest_position_ms"] = 1e3 * slowest;
}
BENCHMARK(BM_FairDecision)->DenseRange(0, 2)->ArgName("stage")->UseManualTime()->Unit(benchmark::kMillisecond);

// Player 1's card hint in the first trick of a hand, at kHintSamples deals.
void BM_CardHintFirstTrick(benchmark::State& state) {
    Game game;
    Program& p = game.t.p();
    for (int tries = 0; !game.d.bid() && tries < 10; ++tries) game.d.nextHand();
    game.d.meld();
    FairComputer engine;
    for (auto _ : state) benchmark::DoNotOptimize(HintCard(p, engine, kHintSamples));
    state.counters["M"] = kHintSamples;
    state.counters["given"] = HintCard(p, engine, kHintSamples).given;
}
BENCHMARK(BM_CardHintFirstTrick)->Unit(benchmark::kMillisecond);

// The card hint as the menu gives it (the sentence, the card raised) at every one of
// Player 1's turns of whole hands: the mean of a hand's turns, and the slowest turn.
void BM_CardHintEveryTurn(benchmark::State& state) {
    Game game;
    Program& p = game.t.p();
    FairComputer engine;
    std::vector<double> times;
    game.d.afterTrick = [&] {
        if (!p.frmPlayScreen.mnuHint().enabled) return;
        const auto start = std::chrono::steady_clock::now();
        ShowCardHint(p, engine);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        const size_t first = times.size();
        if (!game.playOneHand() || times.size() == first) {
            state.SkipWithError("no hand played");
            return;
        }
        double sum = 0;
        for (size_t i = first; i < times.size(); ++i) sum += times[i];
        state.SetIterationTime(sum / double(times.size() - first));
    }
    state.counters["M"] = kHintSamples;
    state.counters["turns"] = double(times.size());
    state.counters["slowest_turn_ms"] = 1e3 * *std::max_element(times.begin(), times.end());
}
BENCHMARK(BM_CardHintEveryTurn)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bid hint for kBidHintDeals deals at Player 1's first bid turn that can bid.
void BM_BidHint(benchmark::State& state) {
    Game game;
    Program& p = game.t.p();
    // A new hand stops at Player 1's first turn to bid.
    for (int tries = 0; tries < 20 && !(p.frmBidScreen.cmdBid.enabled && HoldsMarriage(p.g.KindCounts[Player1])); ++tries)
        game.playOneHand();
    for (auto _ : state) benchmark::DoNotOptimize(EstimateBid(p));
    state.counters["M"] = kBidHintDeals;
}
BENCHMARK(BM_BidHint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

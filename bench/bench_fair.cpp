// What playing honestly costs in time: a fair and an Expert card decision (the Expert at the
// table on as many cores as the process may use: run it as `taskset -c 0,1 bench_fair` for
// two), a hand played out by the compact engine the Expert plays its deals on, a card hint
// at every turn of whole hands through the menu, and a bid hint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/cards.h"
#include "core/seats.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hint_screens.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "knowledge/hints.h"
#include "knowledge/playout.h"
#include "knowledge/replay.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// A regular game with seeded deals, Player 1 on the hand driver's legal policy, no sound,
// timed as the program ships (no consistency check after every trick).
struct Game : fake::SeededGame {
    explicit Game(uint64_t seed = 11) : SeededGame(seed, false, false) { p().countsStatistics = false; }
};

// What a computer seat knows when about to choose a card, for turns whose trick count lies
// in [fewest, most] tricks left, caught at the waits between cards.
std::vector<SeatKnowledge> ComputerTurns(Game& game, int fewest, int most, int hands) {
    std::vector<SeatKnowledge> out;
    const Program& p = game.p();
    game.playWatchingTurns(hands, [&](std::optional<Player> next) {
        if (!next || *next == Player1 || p.g.TricksLeft < fewest || p.g.TricksLeft > most) return;
        out.push_back(KnowledgeInPlay(p.g, p.computer, *next));
    });
    return out;
}

// range(0) 0 the first trick, 1 the middle of the hand (14 to 6 tricks left), 2 the last five.
constexpr int kStages[3][2] = {{20, 20}, {6, 14}, {1, 5}};

// Times `decide` at every position of the stage, and the slowest position by the median of
// five decisions there (one decision's time also holds whatever else the machine did).
template <class Decide>
void TimeDecisions(benchmark::State& state, Decide decide) {
    Game game;
    const auto& r = kStages[state.range(0)];
    const std::vector<SeatKnowledge> positions = ComputerTurns(game, r[0], r[1], 10);
    if (positions.empty()) {
        state.SkipWithError("no position reached");
        return;
    }
    auto timed = [&](const SeatKnowledge& k) {
        const auto start = std::chrono::steady_clock::now();
        decide(k);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(timed(positions[i++ % positions.size()]));
    double slowest = 0;
    for (const SeatKnowledge& k : positions) {
        std::array<double, 5> times{};
        for (double& t : times) t = timed(k);
        std::sort(times.begin(), times.end());
        slowest = std::max(slowest, times[2]);
    }
    state.counters["positions"] = double(positions.size());
    state.counters["slowest_position_ms"] = 1e3 * slowest;
}

void BM_FairDecision(benchmark::State& state) {
    FairComputer fair;
    TimeDecisions(state, [&](const SeatKnowledge& k) { benchmark::DoNotOptimize(fair.choose(k)); });
    state.counters["N"] = kFairSamples;
}
BENCHMARK(BM_FairDecision)->DenseRange(0, 2)->ArgName("stage")->UseManualTime()->Unit(benchmark::kMillisecond);

// The Expert as it plays at the table: kExpertSamples deals, every core the process may use.
void BM_ExpertDecision(benchmark::State& state) {
    ExpertComputer expert;
    long deals = 0, decisions = 0;
    TimeDecisions(state, [&](const SeatKnowledge& k) {
        const ExpertChoice c = expert.choose(k);
        deals += c.deals;
        ++decisions;
    });
    state.counters["N"] = kExpertSamples;
    state.counters["threads"] = expert.threads();
    state.counters["deals_per_decision"] = decisions ? double(deals) / double(decisions) : 0;
}
BENCHMARK(BM_ExpertDecision)->DenseRange(0, 2)->ArgName("stage")->UseManualTime()->Unit(benchmark::kMillisecond);

// One deal of a first-trick position drawn, played again and played out to the last trick
// by the rules' strategy at every seat: the Expert's unit of work, on one core.
void BM_PlayOutDeal(benchmark::State& state) {
    Game game;
    const std::vector<SeatKnowledge> positions = ComputerTurns(game, 20, 20, 6);
    if (positions.empty()) {
        state.SkipWithError("no position reached");
        return;
    }
    SampleRandom random(3);
    PerPlayer<KindTable> hands;
    size_t i = 0;
    for (auto _ : state) {
        const SeatKnowledge& k = positions[i++ % positions.size()];
        const DealSampler sampler(k);
        sampler.drawAsShown(random, hands);
        ImaginedDeal d = ReplayPosition(k, hands);
        PlayOut(d.position, d.cursors);
        benchmark::DoNotOptimize(d.position.PlayPoints);
    }
}
BENCHMARK(BM_PlayOutDeal)->Unit(benchmark::kMicrosecond);

// The card hint as the menu gives it (the sentence, the card raised) at every one of
// Player 1's turns of whole hands: the mean of a hand's turns, and the slowest turn.
void BM_CardHintEveryTurn(benchmark::State& state) {
    Game game;
    Program& p = game.t.p();
    ExpertComputer engine;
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
BENCHMARK(BM_CardHintEveryTurn)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The Expert's bidding turn at Player 2's first turns: the auction played on over
// kExpertBidDeals deals, on every core the process may use.
void BM_ExpertBidTurn(benchmark::State& state) {
    Game game;
    Program& p = game.t.p();
    for (Player q : ComputerPlayers) p.computerKind[q] = ComputerKind::Expert;
    p.expert = std::make_shared<ExpertComputer>();
    std::vector<GameState> positions;
    for (int hand = 0; hand < 12; ++hand) {
        if (p.frmBidScreen.cmdPass.enabled) positions.push_back(p.g);
        if (!game.playOneHand()) break;
    }
    if (positions.empty()) {
        state.SkipWithError("no bid turn reached");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        p.g = positions[i++ % positions.size()];
        ExpertBidAppraisal(p, Player2);
    }
    state.counters["N"] = kExpertBidDeals;
    state.counters["threads"] = p.expert->threads();
}
BENCHMARK(BM_ExpertBidTurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

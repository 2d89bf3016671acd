// How long the play of a hand takes: one computer card decision, whole hands
// played headless beside the floor of a minimal deal, and what a click on the human's
// card costs beyond the waits the options ask for.
//
//   bench_play [benchmark flags]     the timings
//   bench_play --count N             N whole hands, then N floor deals, untimed: for
//                                    counting their instructions (bench/instructions.sh)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "computer/driver.h"
#include "knowledge/expert.h"
#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "play/play_flow.h"
#include "play/undo.h"
#include "tricks/trick_rules.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

using Clock = std::chrono::steady_clock;

// A regular game with seeded deals and Player 1 bidding and playing by the hand
// driver's legal policy. Sound plays on the fake device unless `sound` is off. Timed as
// the program ships: without a listener the consistency check after every trick is
// skipped (the tests' listener makes it run). Headless unless `atTheTable`: no waits,
// nothing drawn for the eye, no undo points or hand record.
struct Game : fake::SeededGame {
    // The statistics file written after every hand is timed on its own (bench_history), and
    // what serves a player at the table alone (undo points, the hand record) by
    // BM_WholeHandsAtTheTable.
    explicit Game(bool sound = true, uint64_t seed = 11, bool atTheTable = false) : SeededGame(seed, sound, false) {
        p().countsStatistics = false;
        p().headless = !atTheTable;
    }
};

// A moment at which a computer player is about to choose a card.
struct Position {
    GameState g;
    Player player = Player2;
};

// The positions of a hand's middle tricks, caught at the waits between cards (so in a
// game with a player at the table): the table holds `onTable` cards and the next seat
// is a computer's.
std::vector<Position> MidHandPositions(Game& game, int onTable, int hands) {
    std::vector<Position> out;
    const Program& p = game.p();
    game.playWatchingTurns(hands, [&](std::optional<Player> next) {
        const GameState& g = p.g;
        if (!next || *next == Player1 || g.TricksLeft > 14 || g.TricksLeft < 6 ||
            SeatOf(Player(g.TrickLeader), *next) != onTable + 1)
            return;
        out.push_back({g, *next});
    });
    return out;
}

// One decision, repeated on one mid-hand position: range(0) 0 a lead, 1..3 a
// follow with that many cards on the table.
void BM_ComputerCardDecision(benchmark::State& state) {
    Game game(false, 11, true);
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
    Game game(false, 11, true);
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
    Game game(false, 11, true);
    std::vector<Position> positions = MidHandPositions(game, 1, 10);
    Program& p = game.t.p();
    size_t i = 0;
    for (auto _ : state) {
        p.g = positions[i++ % positions.size()].g;
        benchmark::DoNotOptimize(p.g.TricksLeft);
    }
}
BENCHMARK(BM_RestorePosition);

// One whole hand and the next one dealt; false when it could not be played.
// Out of line, so that its instructions can be counted alone.
[[gnu::noinline]] bool PlayWholeHand(Game& game) { return game.playOneHand(); }

// Whole hands of `game`, one an iteration.
void TimeWholeHands(benchmark::State& state, Game& game) {
    int64_t hands = 0;
    for (auto _ : state) {
        if (!PlayWholeHand(game)) {
            state.SkipWithError("a hand could not be played");
            return;
        }
        ++hands;
    }
    state.SetItemsProcessed(hands);
}

// Whole hands on one core: the deal, the bidding, meld and the twenty tricks,
// through the same handlers the controls call, headless.
// range(0) 1 with sound on the fake device, 0 without a sound device; range(1) the kind of
// Players 2, 3 and 4: 0 the rules' computers, 1 fair (kFairSamples deals a card), 2 the
// Expert on one core (kExpertSamples deals a card).
void BM_WholeHands(benchmark::State& state) {
    Game game(state.range(0) != 0);
    for (Player q : ComputerPlayers) game.p().computerKind[q] = ComputerKind(state.range(1));
    game.p().expert = std::make_shared<ExpertComputer>(kExpertSeed, 1);
    TimeWholeHands(state, game);
}
BENCHMARK(BM_WholeHands)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->ArgNames({"sound", "computers"})
    ->Unit(benchmark::kMicrosecond);

// The same with a player at the table: every screen drawn, every wait asked for (and
// answered at once), Undo's snapshot at each of his cards and the record of every hand
// for its review, as the program keeps them.
void BM_WholeHandsAtTheTable(benchmark::State& state) {
    Game game(false, 11, true);
    TimeWholeHands(state, game);
}
BENCHMARK(BM_WholeHandsAtTheTable)->Unit(benchmark::kMicrosecond);

// What Undo costs in the middle of a hand: the hand played again from its start up to
// Player 1's last card, then that card played again with the trick it ends.
void BM_UndoMidHand(benchmark::State& state) {
    Game game(false, 11, true);
    Program& p = game.t.p();
    if (!game.d.bid()) {
        state.SkipWithError("the bidding did not end");
        return;
    }
    game.d.meld();
    for (int trick = 0; trick < 8; ++trick) game.d.click(p.frmPlayScreen.imgObject[game.d.legalSlots().front()].onClick);
    if (UndoPointsLeft(p) < 8) {
        state.SkipWithError("no cards to take back");
        return;
    }
    for (auto _ : state) {
        game.d.click(p.frmPlayScreen.mnuUndo().onClick);
        game.d.click(p.frmPlayScreen.imgObject[game.d.legalSlots().front()].onClick);
        benchmark::DoNotOptimize(p.g.TricksLeft);
    }
}
BENCHMARK(BM_UndoMidHand)->Unit(benchmark::kMicrosecond);

// The floor under a whole hand: a minimal deal with twenty legal tricks, written as
// plainly as the rules allow and apart from the game's code. The rules' shuffle (the
// same generator, one draw a try), the deal into four sorted hands, then twenty tricks
// in which each player plays the first card of his hand that the follow rule allows
// (follow suit and beat the winning card if he can, else trump and over-trump if he
// can) and the trick's winner takes its counters. No bidding, meld, strategy, screens
// or waits: what any hand costs at the least.
struct FloorDeal {
    fake::Random random;
    int hand = 0;
};

// Suit 0..3 and rank 0 (Ace) .. 4 (Jack) of each card id 1..80.
struct FloorCards {
    std::array<int8_t, 81> suit{}, rank{};
    constexpr FloorCards() {
        for (int id = 1; id <= 80; ++id) suit[size_t(id)] = int8_t((id - 1) / 20), rank[size_t(id)] = int8_t((id - 1) % 20 / 4);
    }
};
constexpr FloorCards kFloorCards;
int FloorSuit(int id) { return kFloorCards.suit[size_t(id)]; }
int FloorRank(int id) { return kFloorCards.rank[size_t(id)]; }

[[gnu::noinline]] int PlayFloorDeal(FloorDeal& f) {
    std::array<int, 80> deck{};
    std::array<bool, 81> used{};
    for (int i = 0; i < 80; ++i)
        for (;;) {
            const int id = int(80 * f.random.next() + 1);
            if (id < 1 || id > 80 || used[size_t(id)]) continue;
            used[size_t(id)] = true;
            deck[size_t(i)] = id;
            break;
        }
    std::array<std::array<int, 20>, 4> hands{};
    for (int pl = 0; pl < 4; ++pl) {
        std::copy_n(deck.begin() + 20 * pl, 20, hands[size_t(pl)].begin());
        std::sort(hands[size_t(pl)].begin(), hands[size_t(pl)].end());
    }
    const int trump = f.hand % 4;
    int leader = f.hand % 4;
    ++f.hand;
    std::array<int, 4> points{};
    for (int held = 20; held > 0; --held) {
        int leadSuit = 0, winner = leader, winRank = 0, counters = 0;
        bool trumped = false;
        for (int seat = 0; seat < 4; ++seat) {
            const int pl = (leader + seat) % 4;
            std::array<int, 20>& hand = hands[size_t(pl)];
            int pick = 0;
            if (seat > 0) {
                // The first card of each kind the rule may ask for.
                int follow = -1, beat = -1, ruff = -1, overRuff = -1;
                for (int i = held - 1; i >= 0; --i) {
                    const int s = FloorSuit(hand[size_t(i)]), r = FloorRank(hand[size_t(i)]);
                    if (s == leadSuit) {
                        follow = i;
                        if (r < winRank) beat = i;
                    } else if (s == trump) {
                        ruff = i;
                        if (r < winRank) overRuff = i;
                    }
                }
                if (follow >= 0) pick = !trumped && beat >= 0 ? beat : follow;
                else if (ruff >= 0) pick = trumped && overRuff >= 0 ? overRuff : ruff;
            }
            const int id = hand[size_t(pick)];
            const int s = FloorSuit(id), r = FloorRank(id);
            if (seat == 0) {
                leadSuit = s;
                winRank = r;
            } else if (s == leadSuit && !trumped && r < winRank) {
                winner = pl, winRank = r;
            } else if (s == trump && s != leadSuit && (!trumped || r < winRank)) {
                winner = pl, winRank = r, trumped = true;
            }
            if (r < 3) ++counters;  // Aces, Tens and Kings
            std::copy(hand.begin() + pick + 1, hand.begin() + held, hand.begin() + pick);
        }
        points[size_t(winner)] += counters + (held == 1 ? 2 : 0);
        leader = winner;
    }
    return points[0] + points[1] + points[2] + points[3];
}

void BM_FloorDeal(benchmark::State& state) {
    FloorDeal floor;
    int64_t hands = 0;
    for (auto _ : state) {
        if (PlayFloorDeal(floor) != 50) {
            state.SkipWithError("a floor deal did not take the hand's 50 points");
            return;
        }
        ++hands;
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_FloorDeal)->Unit(benchmark::kMicrosecond);

// A click on the human's card with waits that really wait: the handler's wall
// time against the sum of the intervals it waited. range(0) is the play timer in ms.
void BM_ClickToTrickCollected(benchmark::State& state) {
    Game game(true, 11, true);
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

// N whole hands without a sound device and N floor deals, for an instruction count of
// each (valgrind --tool=callgrind --toggle-collect=PlayWholeHand / PlayFloorDeal).
int CountRuns(int n) {
    Game game(false);
    for (int i = 0; i < n; ++i)
        if (!PlayWholeHand(game)) {
            std::fprintf(stderr, "hand %d could not be played\n", i + 1);
            return 1;
        }
    FloorDeal floor;
    for (int i = 0; i < n; ++i)
        if (PlayFloorDeal(floor) != 50) {
            std::fprintf(stderr, "floor deal %d did not take the hand's 50 points\n", i + 1);
            return 1;
        }
    std::printf("%d whole hands and %d floor deals played\n", n, n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountRuns(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

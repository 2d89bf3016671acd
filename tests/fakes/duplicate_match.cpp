#include "fakes/duplicate_match.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "computer/driver.h"
#include "computer/leads.h"
#include "core/score_pad_rows.h"
#include "core/types.h"
#include "fakes/fake_platform.h"
#include "fakes/self_play.h"
#include "fakes/self_play_run.h"
#include "game/hand_cycle.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "play/play_flow.h"
#include "tricks/turn.h"
#include "ui/score_pad.h"

namespace corvella::fake {

namespace {

struct PlayResult {
    int score13 = 0, score24 = 0;
    long decisions = 0;
    std::string fault;  // empty when the hand was played out cleanly
};

const char* Named(ComputerKind k) {
    switch (k) {
        case ComputerKind::Fair: return "fair";
        case ComputerKind::Expert: return "expert";
        default: return "rules";
    }
}

// One play of a deal on a fresh program: `kind13` at Players 1 and 3, `kind24` at 2 and 4.
PlayResult PlayDeal(int dealer, uint64_t deckSeed, uint64_t computerSeed, ComputerKind kind13, ComputerKind kind24) {
    TestProgram t;
    Program& p = t.p();
    PlayResult r;
    PrepareOneDeal(t, deckSeed, dealer, r.fault);
    for (Player q : AllPlayers) p.computerKind[q] = TeamOf(q) == Team::P13 ? kind13 : kind24;
    p.fair = std::make_shared<FairComputer>(computerSeed);
    p.expert = std::make_shared<ExpertComputer>(computerSeed + 1, 1);
    RunHandler(p, [&p] { StartNewGame(p); });
    PlayerOneBids(p);
    PlayerOneNamesTrump(p);
    PlayOutWithPlayerOneAsComputer(p, r.fault);
    if (r.fault.empty()) r.fault = TableFault(p.g);
    for (const Box& box : t.dialogs.boxes)
        if (box.text.find("unexpected problem") != std::string::npos) r.fault = box.text;
    if (r.fault.empty() && p.computer.IllegalChoices + MendCount(p.computer.Follow) > 0)
        r.fault = "a strategy's card broke the rules";
    if (r.fault.empty() && p.fair->tally.fallbacks + p.expert->tally.fallbacks > 0)
        r.fault = "a decision found no deal to sample";
    const ScorePadRow row = ReadScorePadRow(p.frmScorePad.grdScorePad, 1);
    r.score13 = CellNumber(row.team13.SubTotal);
    r.score24 = CellNumber(row.team24.SubTotal);
    r.decisions = p.fair->tally.decisions + p.expert->tally.decisions;
    return r;
}

// The SplitMix64 step. It spreads neighbouring inputs, such as deck + 1 and deck + 2, over all 64
// bits, and different inputs never give the same output. The arithmetic is meant to wrap.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::string DuplicateReport::text() const {
    char line[400];
    std::string out;
    std::snprintf(line, sizeof line, "Duplicate match: %ld deals, each played twice with the sides swapped\n", deals);
    out += line;
    std::snprintf(line, sizeof line, "%s scores %.2f a hand, %s %.2f; %ld honest card decisions\n", Named(side),
                  sideScore, Named(against), againstScore, decisions);
    out += line;
    std::snprintf(line, sizeof line, "Faults: %ld\n", faults);
    out += line;
    for (const std::string& f : faultTexts) out += "  " + f + "\n";
    std::snprintf(line, sizeof line, "%s against %s: %+.2f points a hand (95 %% interval %.2f to %.2f) over %ld deals, seed %llu\n",
                  Named(side), Named(against), meanGain, gainLow, gainHigh, deals, (unsigned long long)seed);
    out += line;
    return out;
}

DuplicateReport RunDuplicateMatch(long deals, uint64_t seed, int threads, ComputerKind side, ComputerKind against) {
    threads = std::max(1, threads);
    const size_t n = size_t(std::max(0L, deals));
    std::vector<double> gain(n), sideScore(n), againstScore(n);
    std::vector<long> decisions(n);
    std::vector<std::string> faults(n);
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (long d = w; d < deals; d += threads) {
                const int dealer = int(d % 4) + 1;
                const uint64_t deck = Mix(seed * 1000003 + uint64_t(d));
                // `side` as Players 1 and 3 in a, as Players 2 and 4 in b.
                const PlayResult a = PlayDeal(dealer, deck, Mix(deck + 1), side, against);
                const PlayResult b = PlayDeal(dealer, deck, Mix(deck + 2), against, side);
                const size_t i = size_t(d);
                gain[i] = ((a.score13 - b.score13) + (b.score24 - a.score24)) / 2.0;
                sideScore[i] = (a.score13 + b.score24) / 2.0;
                againstScore[i] = (b.score13 + a.score24) / 2.0;
                decisions[i] = a.decisions + b.decisions;
                faults[i] = !a.fault.empty() ? a.fault : b.fault;
            }
        });
    for (std::thread& worker : workers) worker.join();

    DuplicateReport r;
    r.side = side;
    r.against = against;
    r.deals = deals;
    r.seed = seed;
    double sum = 0, sumSquares = 0;
    for (size_t d = 0; d < n; ++d) {
        sum += gain[d];
        sumSquares += gain[d] * gain[d];
        r.sideScore += sideScore[d] / double(n);
        r.againstScore += againstScore[d] / double(n);
        r.decisions += decisions[d];
        if (!faults[d].empty() && r.faults++ < 10) r.faultTexts.push_back("deal " + std::to_string(d) + ": " + faults[d]);
    }
    const double count = double(std::max<size_t>(1, n));
    r.meanGain = sum / count;
    const double variance = n > 1 ? (sumSquares - sum * sum / count) / (count - 1) : 0;
    const double half = 1.96 * std::sqrt(std::max(0.0, variance) / count);
    r.gainLow = r.meanGain - half;
    r.gainHigh = r.meanGain + half;
    return r;
}

}  // namespace corvella::fake

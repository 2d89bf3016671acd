/*
 * Each worker thread builds one program and reuses it for its share of the deals, driving the
 * screen handlers in order: new game, bid, trump, meld, then trick by trick. A deal is played
 * twice from the same deck seed, with the fair pair swapped in between, and the scores are read
 * back from the score pad. Results go into vectors indexed by deal or by worker, so each worker
 * writes only its own elements. After the join they are summed in deal order, so the rounding of
 * the means does not depend on how the threads ran.
 */
#include "fakes/duplicate_match.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "computer/driver.h"
#include "core/score_pad_rows.h"
#include "core/types.h"
#include "fakes/fake_platform.h"
#include "fakes/self_play.h"
#include "fakes/self_play_run.h"
#include "game/hand_cycle.h"
#include "knowledge/fair_computer.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella::fake {

namespace {

// The scores are filled in even when `fault` is set, so a faulted deal still enters the means.
struct DealResult {
    int score13 = 0, score24 = 0;
    std::string fault;  // empty when the hand was played out cleanly
};

// One program that plays deal after deal, each as the first hand of a new game.
class Table {
public:
    Table() {
        t.startUp();
        GameState& g = t.g();
        for (i16* f : {&g.BiddingDealingSound, &g.ScreenAnnouncements, &g.TrickWinnerAndLeader, &g.BidPassSound,
                       &g.CardSlapSound, &g.ShufflingSound})
            *f = False;
        g.SoundCapability = WaveCapability::None;
        g.GameOverPoints = 1000000000;  // one hand never ends a game
        // Replaces the handler that TestProgram installs, which would fail the running test, so
        // that a broken invariant is charged to its deal instead. The first one is kept, as later
        // ones are often its consequences.
        t.p().onInconsistency = [this](const std::string& what) {
            if (fault.empty()) fault = "consistency: " + what;
        };
        t.p().fair = std::make_shared<FairComputer>();
        t.p().fair->compareAllSeeing = true;
    }

    // Players 1 and 3 fair (`fair13`) or Players 2 and 4.
    DealResult play(int dealer, uint64_t deckSeed, uint64_t fairSeed, bool fair13) {
        Program& p = t.p();
        GameState& g = t.g();
        // The outer comparison flips the choice for the second play: with `fair13` false, Player 2
        // gives false == false and is fair, and Player 1 gives true == false and is not.
        for (Player q : AllPlayers) p.fairComputer[q] = (TeamOf(q) == Team::P13) == fair13;
        p.fair->reseed(fairSeed);
        // Queued values would be drawn before the seed is used, so the queue must be empty for
        // both plays of a deal to start from the same random sequence.
        t.random.values.clear();
        t.random.seed = deckSeed;
        // The boxes are searched after the last trick, so those of an earlier play must not be
        // left in; clearing the wait intervals keeps them from growing over the whole match.
        t.dialogs.boxes.clear();
        t.events.waitIntervals.clear();
        fault.clear();
        // For dealer 1 this stores 4, and for dealer 3 it stores 2: the seat just before the
        // wanted one.
        g.Dealer = i16((dealer + 2) % 4 + 1);  // the hand advances it to `dealer`
        g.KeepDealer = False;
        RunHandler(p, [&p] { StartNewGame(p); });
        PlayerOneBids(p);
        PlayerOneNamesTrump(p);
        RunHandler(p, [&p] { p.frmBidScreen.mnuMeldScreen().onClick(); });
        RunHandler(p, [&p] { p.frmMeldScreen.mnuPlayScreen().onClick(); });
        DealResult r;
        for (int trick = 0; trick < 20 && g.TricksLeft > 0 && fault.empty(); ++trick) {
            // The handlers play the other three seats, so with tricks left control must come back
            // here on Player 1's turn.
            if (PlayerToPlay(p) != 1) {
                fault = "Player 1's turn did not come";
                break;
            }
            // Player 1 plays as a computer of his side, with the lead strategy his hand calls for.
            const SeatStrategy s = p.fair->strategyOf(g, Player1);
            g.PlayAlgorithm[Player1] = s.algorithm;
            g.PreferredSuit[Player1] = s.preferred;
            const i16 slot = fair13 ? ChooseFairCard(p, Player1) : ChooseComputerCard(p, Player1);
            const int before = g.TricksLeft;
            RunHandler(p, [&p, slot] { p.frmPlayScreen.imgObject[size_t(slot)].onClick(); });
            // An accepted click carries the game through one whole trick, so the count must fall
            // by exactly one, say from 20 to 19. The table is examined only after that.
            if (g.TricksLeft != before - 1) fault = "Player 1's card was refused";
            else if (std::string f = TableFault(g); !f.empty()) fault = f;
        }
        // A box with this text replaces a fault noted earlier, and the last such box wins.
        for (const Box& box : t.dialogs.boxes)
            if (box.text.find("unexpected problem") != std::string::npos) fault = box.text;
        // The loop can also end by running out of passes, so the end state is checked: no tricks
        // left, and still the first hand.
        if (fault.empty() && (g.TricksLeft != 0 || g.HandNumber != 1)) fault = "the hand was not played out";
        const ScorePadRow row = ReadScorePadRow(p.frmScorePad.grdScorePad, 1);
        r.score13 = CellNumber(row.team13.SubTotal);
        r.score24 = CellNumber(row.team24.SubTotal);
        r.fault = fault;
        return r;
    }

    // Read once, after the worker's last deal, as the total over its plays.
    FairComputer::Tally tally() const { return t.program->fair->tally; }
    long strategyFaults() const { return t.program->computer.IllegalChoices + MendCount(t.program->computer.Follow); }

private:
    TestProgram t;
    std::string fault;
};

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
    std::snprintf(line, sizeof line,
                  "The fair side loses %.2f points a hand (95 %% interval %.2f to %.2f); it scores %.2f a hand, "
                  "the all-seeing side %.2f\n",
                  meanLoss, lossLow, lossHigh, fairScore, rulesScore);
    out += line;
    std::snprintf(line, sizeof line, "Fair card decisions: %ld, the all-seeing card in %ld (%.2f %%)\n", decisions,
                  agreements, decisions ? 100.0 * double(agreements) / double(decisions) : 0.0);
    out += line;
    std::snprintf(line, sizeof line, "Faults: %ld\n", faults);
    out += line;
    // These texts have no fixed length, so they bypass the line buffer, where snprintf would cut
    // them.
    for (const std::string& f : faultTexts) out += "  " + f + "\n";
    return out;
}

DuplicateReport RunDuplicateMatch(long deals, uint64_t seed, int threads) {
    // A count of zero would start no worker at all, and a negative one would become an enormous
    // vector size.
    threads = std::max(1, threads);
    // Per deal: the fair pair's score less the all-seeing pair's in the same seats, and
    // the fair side's and the rules' side's scores, over both plays.
    const size_t n = size_t(deals), t = size_t(threads);
    std::vector<double> loss(n), fair(n), rules(n);
    std::vector<std::string> faults(n);
    std::vector<FairComputer::Tally> tallies(t);
    std::vector<long> strategyFaults(t);
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            Table table;
            // The workers take the deals in strides: with 4 threads, worker 1 plays deals 1, 5, 9
            // and so on.
            for (long d = w; d < deals; d += threads) {
                const int dealer = int(d % 4) + 1;
                // Depends on the seed and the deal number alone, so a deal has the same cards
                // whatever the thread count. The factor keeps the inputs of neighbouring seeds
                // apart for runs of up to 1000003 deals.
                const uint64_t deck = Mix(seed * 1000003 + uint64_t(d));
                const DealResult a = table.play(dealer, deck, Mix(deck + 1), true);
                const DealResult b = table.play(dealer, deck, Mix(deck + 2), false);
                // Players 1 and 3: fair in a, all-seeing in b; Players 2 and 4 the other way.
                loss[size_t(d)] = ((b.score13 - a.score13) + (a.score24 - b.score24)) / 2.0;
                // If a ends 100 to 140 and b ends 120 to 90, the loss is (20 + 50) / 2 = 35, the
                // fair score 95 and the rules' score 130: the loss is the difference of the other
                // two.
                fair[size_t(d)] = (a.score13 + b.score24) / 2.0;
                rules[size_t(d)] = (b.score13 + a.score24) / 2.0;
                // One text per deal, so a deal that fails in both plays counts as one fault.
                faults[size_t(d)] = !a.fault.empty() ? a.fault : b.fault;
            }
            tallies[size_t(w)] = table.tally();
            strategyFaults[size_t(w)] = table.strategyFaults();
        });
    for (std::thread& worker : workers) worker.join();

    DuplicateReport r;
    r.deals = deals;
    double sum = 0, sumSquares = 0;
    for (long d = 0; d < deals; ++d) {
        sum += loss[size_t(d)];
        sumSquares += loss[size_t(d)] * loss[size_t(d)];
        r.fairScore += fair[size_t(d)] / double(deals);
        r.rulesScore += rules[size_t(d)] / double(deals);
        // The count rises for every faulty deal, while only the first ten faults leave a text.
        if (!faults[size_t(d)].empty() && r.faults++ < 10)
            r.faultTexts.push_back("deal " + std::to_string(d) + ": " + faults[size_t(d)]);
    }
    // Keeps the divisions below defined when no deals were asked for.
    const double count = double(std::max(1L, deals));
    r.meanLoss = sum / count;
    // The sample variance from running sums. Losses of 10, 20 and 30 give (1400 - 1200) / 2 = 100,
    // and so a half width of 1.96 * sqrt(100 / 3), about 11.3. One deal has no spread to measure
    // and gives 0; rounding can push the result just below zero, hence the clamp before the root.
    const double variance = deals > 1 ? (sumSquares - sum * sum / count) / (count - 1) : 0;
    const double half = 1.96 * std::sqrt(std::max(0.0, variance) / count);
    r.lossLow = r.meanLoss - half;
    r.lossHigh = r.meanLoss + half;
    for (int w = 0; w < threads; ++w) {
        r.decisions += tallies[size_t(w)].decisions;
        r.agreements += tallies[size_t(w)].agreements;
        // A worker adds one fault here however many fallbacks it had, and its text shares the
        // limit of ten with the deals.
        if (tallies[size_t(w)].fallbacks > 0 && r.faults++ < 10)
            r.faultTexts.push_back(std::to_string(tallies[size_t(w)].fallbacks) + " decisions found no deal to sample");
        if (strategyFaults[size_t(w)] > 0 && r.faults++ < 10)
            r.faultTexts.push_back(std::to_string(strategyFaults[size_t(w)]) + " strategy choices broke the rules");
    }
    return r;
}

}  // namespace corvella::fake

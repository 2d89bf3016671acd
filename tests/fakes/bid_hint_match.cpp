#include "fakes/bid_hint_match.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/score_pad_rows.h"
#include "fakes/fake_platform.h"
#include "fakes/self_play.h"
#include "fakes/self_play_run.h"
#include "game/hand_cycle.h"
#include "knowledge/hints.h"
#include "play/play_flow.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/score_pad.h"

namespace corvella::fake {

namespace {

struct BidPlay {
    int score13 = 0, score24 = 0;
    std::optional<double> expected;  // the hint's at his first turn
    std::string fault;
};

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void Bid(Program& p, int amount) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (amount > 0) {
        b.SSPanel3.caption = std::to_string(amount);
        RunHandler(p, [&b] { b.cmdBid.onClick(); });
    } else {
        RunHandler(p, [&b] { b.cmdPass.onClick(); });
    }
}

// Player 1's bidding, by the hint or by the appraisal, and the suit he names.
std::optional<double> PlayerOneBids(Program& p, bool byHint, int hintDeals, uint64_t seed) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    std::optional<double> expected;
    std::optional<Suit> trump = AppraiseHand(p.g.KindCounts[Player1]).bestSuit;
    const int appraised = AppraiseHand(p.g.KindCounts[Player1]).bidLimit;
    for (int turn = 0; turn < 40 && !p.ended && b.cmdBid.enabled; ++turn) {
        const int offered = p.g.HighBid == 0 ? 50 : p.g.HighBid < 60 ? p.g.HighBid + 1 : p.g.HighBid + 5;
        if (!byHint) {
            Bid(p, offered <= appraised ? offered : 0);
            continue;
        }
        BidHintRequest request;
        request.deals = hintDeals;
        request.seed = seed + uint64_t(turn);
        request.threads = 1;
        const BidHint h = EstimateBid(p, request);
        if (!expected) expected = h.expected;
        if (h.trump) trump = h.trump;
        Bid(p, h.bidNow);
    }
    if (b.SSPanel2.visible && trump) {
        ui::Button* buttons[4] = {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds};
        RunHandler(p, [&] { buttons[trump->index()]->onClick(); });
    }
    return expected;
}

BidPlay PlayDeal(int dealer, uint64_t deckSeed, bool byHint, int hintDeals) {
    TestProgram t;
    Program& p = t.p();
    BidPlay r;
    PrepareOneDeal(t, deckSeed, dealer, r.fault);
    RunHandler(p, [&p] { StartNewGame(p); });
    r.expected = PlayerOneBids(p, byHint, hintDeals, Mix(deckSeed + 3));
    PlayOutWithPlayerOneAsComputer(p, r.fault);
    const ScorePadRow row = ReadScorePadRow(p.frmScorePad.grdScorePad, 1);
    r.score13 = CellNumber(row.team13.SubTotal);
    r.score24 = CellNumber(row.team24.SubTotal);
    return r;
}

// The mean of `v` and the half width of its 95 % interval.
std::pair<double, double> MeanAndHalf(const std::vector<double>& v) {
    const double n = double(std::max<size_t>(1, v.size()));
    double sum = 0, squares = 0;
    for (double x : v) sum += x, squares += x * x;
    const double mean = sum / n, variance = v.size() > 1 ? (squares - sum * sum / n) / (n - 1) : 0;
    return {mean, 1.96 * std::sqrt(std::max(0.0, variance) / n)};
}

}  // namespace

std::string BidHintReport::text() const {
    char line[400];
    std::string out;
    std::snprintf(line, sizeof line, "Bid hint match: %ld deals, each bid by the hint (%d deals a hint) and by the appraisal\n",
                  deals, hintDeals);
    out += line;
    std::snprintf(line, sizeof line, "Player 1's side scores %.2f a hand by the hint, %.2f by the appraisal\n", hintScore,
                  appraisalScore);
    out += line;
    std::snprintf(line, sizeof line, "Its score less the other side's: %+.2f a hand by the hint (95 %% interval %.2f to %.2f)\n",
                  leadGain, leadLow, leadHigh);
    out += line;
    out += "Calibration (the hint's expected score at his first turn against the score):\n";
    for (const CalibrationBin& b : bins) {
        char range[40];
        if (b.from < -1e6) std::snprintf(range, sizeof range, "below %+.0f", b.to);
        else if (b.to > 1e6) std::snprintf(range, sizeof range, "%+.0f and above", b.from);
        else std::snprintf(range, sizeof range, "%+.0f to %+.0f", b.from, b.to);
        std::snprintf(line, sizeof line, "  %-14s %6ld hands, expected %+7.2f, scored %+7.2f, off %+6.2f\n", range, b.hands,
                      b.expected, b.scored, b.scored - b.expected);
        out += line;
    }
    std::snprintf(line, sizeof line, "Faults: %ld\n", faults);
    out += line;
    for (const std::string& f : faultTexts) out += "  " + f + "\n";
    std::snprintf(line, sizeof line,
                  "hint against appraisal: %+.2f points a hand (95 %% interval %.2f to %.2f) over %ld deals, seed %llu\n",
                  meanGain, gainLow, gainHigh, deals, (unsigned long long)seed);
    out += line;
    return out;
}

BidHintReport RunBidHintMatch(long deals, uint64_t seed, int threads, int hintDeals) {
    threads = std::max(1, threads);
    const size_t n = size_t(std::max(0L, deals));
    std::vector<BidPlay> byHint(n), byAppraisal(n);
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (long d = w; d < deals; d += threads) {
                const uint64_t deck = Mix(seed * 1000003 + uint64_t(d));
                byHint[size_t(d)] = PlayDeal(int(d % 4) + 1, deck, true, hintDeals);
                byAppraisal[size_t(d)] = PlayDeal(int(d % 4) + 1, deck, false, hintDeals);
            }
        });
    for (std::thread& worker : workers) worker.join();

    BidHintReport r;
    r.deals = deals;
    r.seed = seed;
    r.hintDeals = hintDeals;
    std::vector<double> gains, leads;
    const double edges[] = {-1e9, -60, -40, -20, 0, 20, 40, 60, 80, 100, 1e9};
    for (size_t b = 0; b + 1 < std::size(edges); ++b) r.bins.push_back({edges[b], edges[b + 1]});
    for (size_t d = 0; d < n; ++d) {
        const BidPlay &a = byHint[d], &b = byAppraisal[d];
        if (!a.fault.empty() || !b.fault.empty()) {
            if (r.faults++ < 10) r.faultTexts.push_back("deal " + std::to_string(d) + ": " + (a.fault.empty() ? b.fault : a.fault));
            continue;
        }
        gains.push_back(a.score13 - b.score13);
        leads.push_back((a.score13 - a.score24) - (b.score13 - b.score24));
        r.hintScore += a.score13 / double(n);
        r.appraisalScore += b.score13 / double(n);
        if (!a.expected) continue;
        for (CalibrationBin& bin : r.bins)
            if (*a.expected >= bin.from && *a.expected < bin.to) {
                bin.expected += *a.expected;
                bin.scored += a.score13;
                ++bin.hands;
            }
    }
    for (CalibrationBin& bin : r.bins)
        if (bin.hands) bin.expected /= double(bin.hands), bin.scored /= double(bin.hands);
    const auto [gain, half] = MeanAndHalf(gains);
    r.meanGain = gain, r.gainLow = gain - half, r.gainHigh = gain + half;
    const auto [lead, leadHalf] = MeanAndHalf(leads);
    r.leadGain = lead, r.leadLow = lead - leadHalf, r.leadHigh = lead + leadHalf;
    return r;
}

}  // namespace corvella::fake

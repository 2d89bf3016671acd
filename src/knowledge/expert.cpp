#include "knowledge/expert.h"

#include <algorithm>

#include "core/cards.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "knowledge/deal_sampler.h"
#include "knowledge/fair_computer.h"
#include "knowledge/replay.h"
#include "knowledge/thread_pool.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

// Deals played between two looks at whether the card can still change.
constexpr int kBatch = 16;

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The signal a lead of `kind` sends on this deal, as the rules' convention reads it.
std::optional<i16> SignalOf(const PlayPosition& s, Player seat, CardKind kind) {
    if (s.TrickLeader != seat || (kind.rank() != 2 && kind.rank() != 3) || !SendsLeadBack(s, seat, kind.suit()))
        return std::nullopt;
    return kind.suit().number();
}

// The kinds the seat may play now, in kind order.
std::vector<CardKind> LegalKinds(const PlayPosition& s, Player seat) {
    std::vector<CardKind> out;
    for (CardKind kind : AllKinds)
        if (s.KindCounts[seat][kind] > 0 &&
            (s.TrickLeader == seat || FollowRuleBroken(s, seat, kind.firstId()) == Msg::None))
            out.push_back(kind);
    return out;
}

}  // namespace

Contract ContractOf(const SeatKnowledge& k) {
    Contract c;
    c.bidder = PlayerIfAny(k.highBidder).value_or(Player1);
    c.bid = k.bids[c.bidder] > 0 ? k.bids[c.bidder] : 50;
    c.meld13 = k.meld[Player1] + k.meld[Player3];
    c.meld24 = k.meld[Player2] + k.meld[Player4];
    c.setBidMinimum = k.setBidMinimum;
    return c;
}

ExpertComputer::ExpertComputer(uint64_t seed, int threads)
    : random_(seed), pool_(std::make_unique<ThreadPool>(threads)) {}

ExpertComputer::~ExpertComputer() = default;

int ExpertComputer::threads() const { return pool_->threads(); }

ExpertChoice ExpertComputer::choose(const SeatKnowledge& k, int samples) {
    ExpertChoice choice;
    const DealSampler sampler(k);
    if (!CanDraw(k, sampler, samples, tally.decisions, tally.fallbacks)) {
        choice.decision = HonestFallback(k);
        return choice;
    }
    const uint64_t seed = random_.next();
    auto deal = [&](int i) {
        SampleRandom r(Mix(seed + uint64_t(i)));
        PerPlayer<KindTable> hands;
        sampler.drawAsShown(r, hands);
        return ReplayPosition(k, hands);
    };
    const ImaginedDeal firstDeal = deal(0);
    const std::vector<CardKind> kinds = LegalKinds(firstDeal.position, k.seat);
    choice.sampled = true;
    for (CardKind kind : kinds) choice.candidates.push_back({kind, 0});
    choice.decision.cursors = k.cursors[k.seat];
    if (kinds.size() == 1) {
        choice.decision.kind = kinds[0];
        choice.decision.leadBack = SignalOf(firstDeal.position, k.seat, kinds[0]);
        return choice;
    }
    const Contract contract = ContractOf(k);
    const Team side = TeamOf(k.seat);
    const ScoreRange range = ScoreLeadRange(firstDeal.position, contract, side);
    const size_t n = kinds.size();
    std::vector<long> sums(n, 0), takes(n, 0), sideTakes(n, 0);
    struct Outcome {
        int score = 0;
        bool took = false, sideTook = false;
    };
    std::vector<Outcome> outcomes(size_t(kBatch) * n);
    int done = 0;
    while (done < samples) {
        const int batch = std::min(kBatch, samples - done);
        pool_->run(batch, [&](int j) {
            const ImaginedDeal d = done + j == 0 ? firstDeal : deal(done + j);
            for (size_t c = 0; c < n; ++c) {
                PlayPosition s = d.position;
                PerPlayer<AceCursors> cursors = d.cursors;
                PlayOn(s, k.seat, kinds[c], SignalOf(s, k.seat, kinds[c]));
                const Player winner = FinishTrick(s, cursors);
                PlayOut(s, cursors);
                outcomes[size_t(j) * n + c] = {ScoreLead(s, contract, side), winner == k.seat, TeamOf(winner) == side};
            }
        });
        for (int j = 0; j < batch; ++j)
            for (size_t c = 0; c < n; ++c) {
                const Outcome& o = outcomes[size_t(j) * n + c];
                sums[c] += o.score;
                takes[c] += o.took;
                sideTakes[c] += o.sideTook;
            }
        done += batch;
        // Once the best card leads the next by more than the deals left could make up, no
        // deal can change it.
        std::vector<long> sorted = sums;
        std::sort(sorted.begin(), sorted.end(), std::greater<long>());
        if (done < samples && sorted[0] - sorted[1] > long(samples - done) * (range.high - range.low)) {
            choice.stoppedEarly = true;
            ++tally.earlyStops;
            break;
        }
    }
    tally.deals += done;
    choice.deals = done;
    // The best mean; of equal ones the weakest card (a Jack before a Queen ...), then the suits in order.
    size_t best = 0;
    for (size_t c = 1; c < n; ++c)
        if (sums[c] > sums[best] || (sums[c] == sums[best] && kinds[c].rank() > kinds[best].rank())) best = c;
    for (size_t c = 0; c < n; ++c)
        choice.candidates[c] = {kinds[c], double(sums[c]) / done, double(takes[c]) / done, double(sideTakes[c]) / done};
    choice.decision.kind = kinds[best];
    choice.decision.leadBack = SignalOf(firstDeal.position, k.seat, kinds[best]);
    return choice;
}

CardDecision ExpertCard(Program& p, Player player) {
    if (!p.expert) p.expert = std::make_shared<ExpertComputer>();
    return p.expert->choose(KnowledgeInPlay(p.g, p.computer, player)).decision;
}

void KeepComputerSamplers(Program& p) {
    HandStart& start = p.log.start;
    start.fairSampler = p.fair ? std::optional(p.fair->sampler().state()) : std::nullopt;
    start.expertSampler = p.expert ? std::optional(p.expert->sampler().state()) : std::nullopt;
}

void RestoreComputerSamplers(Program& p) {
    // One made since the hand began is put back to where a new one starts; one that the hand
    // began with and this run has not made yet (a hand resumed at the next start) is made.
    const HandStart& start = p.log.start;
    if (start.fairSampler && !p.fair) p.fair = std::make_shared<FairComputer>();
    if (start.expertSampler && !p.expert) p.expert = std::make_shared<ExpertComputer>();
    if (p.fair) {
        if (start.fairSampler) p.fair->sampler().setState(*start.fairSampler);
        else p.fair->reseed(kFairSeed);
    }
    if (p.expert) {
        if (start.expertSampler) p.expert->sampler().setState(*start.expertSampler);
        else p.expert->reseed(kExpertSeed);
    }
}

}  // namespace corvella

#include "knowledge/bid_outlook.h"

#include <algorithm>

#include "computer/leads.h"
#include "core/cards.h"
#include "knowledge/deal_sampler.h"
#include "knowledge/playout.h"
#include "knowledge/thread_pool.h"
#include "meld/meld.h"

namespace corvella {

namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Team OtherTeam(Team t) { return t == Team::P13 ? Team::P24 : Team::P13; }

}  // namespace

std::vector<int> LimitsFrom(int offered, int highest) {
    std::vector<int> limits{0};
    for (int bid = NextBidValue(offered); bid <= std::max(offered, highest); bid = NextBidValue(bid + 1)) limits.push_back(bid);
    return limits;
}

std::pair<i16, i16> BidOutlook::playedOut(Deal& d, Player declarer, Suit trump) const {
    std::optional<std::pair<i16, i16>>& cached = d.points[declarer][trump];
    if (cached) return *cached;
    PlayPosition s;
    s.KindCounts = d.hands;
    s.TrumpBase = trump.base();
    s.TricksLeft = 20;
    s.TrickLeader = s.CurrentPlayer = declarer.number();
    s.CardRankPriority = k_.rankPriority;
    s.AggressivePlay = k_.aggressive;
    s.AllowMyLeadBacks = k_.myLeadBacks;
    for (Player q : AllPlayers) {
        const SeatStrategy st = StrategyForHand(d.hands[q], trump);
        s.PlayAlgorithm[q] = st.strategy;
        s.PreferredSuit[q] = st.preferred;
    }
    PerPlayer<AceCursors> cursors = request_.cursors;
    PlayOut(s, cursors);
    cached = {i16(s.PlayPoints[Player1] + s.PlayPoints[Player3]), i16(s.PlayPoints[Player2] + s.PlayPoints[Player4])};
    return *cached;
}

BidOutlook::Result BidOutlook::outcome(Deal& d, const std::optional<AuctionEnd>& end) const {
    if (!end) return {};
    Contract c;
    c.bidder = end->declarer;
    c.bid = end->bid;
    const int t = end->trump.base();
    c.meld13 = CountMeld(d.hands[Player1], t).total + CountMeld(d.hands[Player3], t).total;
    c.meld24 = CountMeld(d.hands[Player2], t).total + CountMeld(d.hands[Player4], t).total;
    c.setBidMinimum = k_.setBidMinimum;
    const auto [p13, p24] = playedOut(d, end->declarer, end->trump);
    const Team side = TeamOf(k_.seat);
    const int own = SideScore(p13, p24, c, side);
    return {own, own - SideScore(p13, p24, c, OtherTeam(side)), TeamOf(c.bidder) == side};
}

namespace {

// `body(i)` for every i below `total` in batches of `every`, the progress told after each as
// `offset` + the done; false when the progress said stop.
template <class Body>
bool InBatches(ThreadPool& pool, int total, int offset, const BidOutlookRequest& request, int& done, Body body) {
    const int every = std::max(1, request.every);
    done = 0;
    while (done < total) {
        const int batch = std::min(every, total - done);
        pool.run(batch, [&](int j) { body(done + j); });
        done += batch;
        if (request.progress && !request.progress(offset + done, 2 * request.deals) && done < total) return false;
    }
    return true;
}

}  // namespace

BidOutlook::BidOutlook(const SeatKnowledge& k, const AuctionModel& model, const BidOutlookRequest& request,
                       ThreadPool& pool)
    : k_(k), request_(request) {
    const KindTable& own = k.held[k.seat];
    for (Suit s : AllSuits) {
        meld_[s] = CountMeld(own, s.base()).total;
        if (own[s.kind(3)] > 0 && own[s.kind(4)] > 0) suits_.push_back(s);
    }
    const DealSampler sampler(k);
    if (!sampler.possible() || request.deals <= 0) return;
    // The deals, drawn each from a generator of its own, and each suit the seat may name
    // played out on them: the suit to name is the best for its side declaring at the amount
    // offered.
    deals_.resize(size_t(request.deals));
    std::vector<double> suitLead(suits_.size() * deals_.size());
    int drawn = 0;
    cancelled_ = !InBatches(pool, request.deals, 0, request, drawn, [&](int i) {
        Deal& d = deals_[size_t(i)];
        SampleRandom r(Mix(request.seed + uint64_t(i)));
        sampler.draw(r, d.hands);
        d.now = model.replay(d.hands);
        for (size_t s = 0; s < suits_.size(); ++s)
            suitLead[size_t(i) * suits_.size() + s] =
                d.now.weight * outcome(d, AuctionEnd{k_.seat, model.offered(), suits_[s]}).lead;
    });
    deals_.resize(size_t(drawn));
    double bestLead = 0;
    for (size_t s = 0; s < suits_.size(); ++s) {
        double lead = 0;
        for (size_t i = 0; i < deals_.size(); ++i) lead += suitLead[i * suits_.size() + s];
        if (!trump_ || lead > bestLead) trump_ = suits_[s], bestLead = lead;
    }

    // Every plan on every deal.
    std::vector<BidPlan> plans{{0, 0}};
    if (trump_) {
        plans = {};
        const int highest = std::min(model.offered() + 60, kHighestHumanBid);
        for (int limit : LimitsFrom(model.offered(), highest)) plans.push_back({limit, 0});
        if (const int signal = model.signalBid())
            for (int limit : LimitsFrom(signal, highest))
                if (limit > 0) plans.push_back({limit, signal});
    }
    const size_t n = plans.size();
    std::vector<Result> results(deals_.size() * n);
    int evaluated = 0;
    if (!cancelled_)
        cancelled_ = !InBatches(pool, int(deals_.size()), request.deals, request, evaluated, [&](int i) {
            Deal& d = deals_[size_t(i)];
            for (size_t c = 0; c < n; ++c)
                results[size_t(i) * n + c] = outcome(d, model.finish(d.now, d.hands, plans[c], trump_.value_or(Suit::Clubs)));
        });
    deals_.resize(size_t(evaluated));
    if (deals_.empty()) return;
    double weights = 0;
    for (const Deal& d : deals_) weights += d.now.weight;
    plans_.resize(n);
    for (size_t c = 0; c < n; ++c) {
        PlanOutcome& o = plans_[c];
        o.plan = plans[c];
        for (size_t i = 0; i < deals_.size(); ++i) {
            const double w = deals_[i].now.weight / weights;
            const Result& r = results[i * n + c];
            o.score += w * r.own;
            o.lead += w * r.lead;
            if (r.declared) o.declares += w;
            if (r.declared && r.own >= 0) o.made += w;
        }
        if (o.lead > plans_[best_].lead) best_ = c;
    }
}

}  // namespace corvella

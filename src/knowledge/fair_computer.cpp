#include "knowledge/fair_computer.h"

#include <memory>

#include "core/cards.h"
#include "core/program.h"
#include "knowledge/replay.h"
#include "tricks/trick_rules.h"

namespace corvella {

FairChoice FairComputer::choose(const SeatKnowledge& k, int samples) {
    FairChoice choice;
    const DealSampler sampler(k);
    if (!CanDraw(k, sampler, samples, tally.decisions, tally.fallbacks)) {
        choice.decision = HonestFallback(k);
        return choice;
    }
    PerKind<int> votes{}, first{};
    for (int& f : first) f = -1;
    PerKind<CardDecision> decisionOf{};
    PerPlayer<KindTable> hands;
    std::optional<CardKind> best;
    for (int i = 0; i < samples; ++i) {
        sampler.drawAsShown(random_, hands);
        const ImaginedDeal deal = ReplayPosition(k, hands);
        const CardDecision d = DecideCard(deal.position, deal.cursors[k.seat], k.seat);
        if (first[d.kind] < 0) {
            first[d.kind] = i;
            decisionOf[d.kind] = d;
        }
        ++votes[d.kind];
    }
    for (CardKind kind : AllKinds)
        if (votes[kind] > 0 &&
            (!best || votes[kind] > votes[*best] || (votes[kind] == votes[*best] && first[kind] < first[*best])))
            best = kind;
    choice.decision = decisionOf[*best];
    choice.votes = votes[*best];
    choice.samples = samples;
    choice.sampled = true;
    return choice;
}

bool CanDraw(const SeatKnowledge& k, const DealSampler& sampler, int samples, long& decisions, long& fallbacks) {
    ++decisions;
    const bool can = k.trump && sampler.possible() && samples > 0;
    if (!can) ++fallbacks;
    return can;
}

CardDecision HonestFallback(const SeatKnowledge& k) {
    const PlayPosition s = TrickAsItLies(k);
    const bool leads = s.TrickLeader == k.seat;
    CardDecision d;
    d.cursors = k.cursors[k.seat];
    // Jacks first, then Queens, Kings, Tens, Aces; suits in their order.
    for (int rank = 5; rank >= 1; --rank)
        for (Suit suit : AllSuits) {
            const CardKind kind = suit.kind(rank);
            if (k.held[k.seat][kind] > 0 && (leads || FollowRuleBroken(s, k.seat, kind.firstId()) == Msg::None)) {
                d.kind = kind;
                return d;
            }
        }
    for (CardKind kind : AllKinds)
        if (k.held[k.seat][kind] > 0) {
            d.kind = kind;
            return d;
        }
    OutOfRange("a hand without a card, player", k.seat.number());
}

CardDecision FairCard(Program& p, Player player) {
    if (!p.fair) p.fair = std::make_shared<FairComputer>();
    return p.fair->choose(KnowledgeInPlay(p.g, p.computer, player)).decision;
}

}  // namespace corvella

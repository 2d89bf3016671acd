#include "computer/search.h"

#include "core/cards.h"
#include "core/seats.h"

namespace corvella {

const RankOrders& Orders() {
    using T = RuleTables;
    static constexpr RankOrders orders{T::RankOrderKTJQA, T::RankOrderKJQTA, T::RankOrderQJKTA,
                                       T::RankOrderTAJQK, T::RankOrderKTAJQ, T::RankOrderQKTAJ,
                                       T::RankOrderJQKTA, T::RankOrderAJQKT, T::RankOrderKTQJA};
    return orders;
}

const RankOrder& TargetRankOrder(int r) {
    const RankOrders& o = Orders();
    switch (r) {
        case 1: return o.AJQKT;
        case 2: return o.TAJQK;
        case 3: return o.KTAJQ;
        case 4: return o.QKTAJ;
        case 5: return o.JQKTA;
        default: OutOfRange("target rank", r);
    }
}

namespace {

// The kind a rank order's slot asks for in a suit. Only a kind's first id names the
// kind: an order table never filled (suit base + 0) names none and throws.
CardKind KindInOrder(Suit suit, const RankOrder& order, int i) {
    return CardKind::OfFirstId(suit.base() + order[size_t(i)]);
}

Pick PickAcrossSuits(const PlayPosition& s, Player p, const RankOrder& order) {
    const KindTable& counts = s.KindCounts[p];
    for (int i = 1; i <= 5; ++i)
        for (Suit suit : AllSuits)
            if (const CardKind kind = KindInOrder(suit, order, i); counts[kind] > 0) return kind;
    return std::nullopt;
}

}  // namespace

Pick PickByRankOrder(const PlayPosition& s, Player p, Suit suit, const RankOrder& order) {
    const KindTable& counts = s.KindCounts[p];
    for (int i = 1; i <= 5; ++i)
        if (const CardKind kind = KindInOrder(suit, order, i); counts[kind] > 0) return kind;
    return std::nullopt;
}

Pick PickTrumpFromRank(const PlayPosition& s, Player p, int r) {
    if (r < 1 || r > 5) return std::nullopt;
    return PickByRankOrder(s, p, Suit::OfBase(s.TrumpBase), TargetRankOrder(r));
}

Pick PickLedFromRank(const PlayPosition& s, Player p, int r) {
    if (r < 1 || r > 5) return std::nullopt;
    return PickByRankOrder(s, p, Suit::OfBase(s.LeadBase), TargetRankOrder(r));
}

Pick PickSmearDiscard(const PlayPosition& s, Player p) { return PickAcrossSuits(s, p, Orders().KTJQA); }
Pick PickLowestDiscard(const PlayPosition& s, Player p) { return PickAcrossSuits(s, p, Orders().JQKTA); }

void CountTrumps(const PlayPosition& s, Player p, i16& allTrumps, i16& myTrumps) {
    allTrumps = myTrumps = 0;
    const Suit trump = Suit::OfBase(s.TrumpBase);
    for (Player pl : AllPlayers) {
        const int n = SuitLength(s.KindCounts[pl], trump);
        allTrumps = i16(allTrumps + n);
        if (pl == p) myTrumps = i16(myTrumps + n);
    }
}

i16 FindCardOfKind(const GameState& g, CardKind kind, Player p) {
    if (g.KindCounts[p][kind] == 0) return 0;
    // The hand is sorted (placeholders last): the kind's first copy follows every lower id.
    // Counted over the whole hand, which takes no branch.
    const CardTable& hand = g.HandCards[p];
    const int first = kind.firstId();
    i16 below = 0;
    for (size_t i = 1; i < hand.size(); ++i) below = i16(below + (hand[i] < first));
    const size_t slot = size_t(below) + 1;
    return slot < hand.size() && hand[slot] <= first + 3 ? i16(slot) : i16(0);
}

}  // namespace corvella

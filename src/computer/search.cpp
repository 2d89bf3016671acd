#include "computer/search.h"

#include "core/cards.h"
#include "core/seats.h"

namespace corvella {

const RankOrder& TargetRankOrder(const GameState& g, int r) {
    switch (r) {
        case 1: return g.RankOrderAJQKT;
        case 2: return g.RankOrderTAJQK;
        case 3: return g.RankOrderKTAJQ;
        case 4: return g.RankOrderQKTAJ;
        case 5: return g.RankOrderJQKTA;
        default: OutOfRange("target rank", r);
    }
}

namespace {

// The first slot holding a copy of the kind; 0 when none does.
i16 SlotOfHeldKind(const CardTable& hand, CardKind kind) {
    const int first = kind.firstId();
    for (int slot = 1; slot <= 20; ++slot) {
        const int id = hand[size_t(slot)];
        if (id > first + 3) return 0;  // the hand is sorted: no copy further on
        if (id >= first) return i16(slot);
    }
    return 0;
}

// The kind a rank order's slot asks for in a suit. Only a kind's first id names the
// kind: an order table never filled (suit base + 0) names none and throws.
CardKind KindInOrder(Suit suit, const RankOrder& order, int i) {
    return CardKind::OfFirstId(suit.base() + order[size_t(i)]);
}

i16 PickAcrossSuits(GameState& g, const RankOrder& order) {
    const Player player(g.CurrentPlayer);
    const KindTable& counts = g.KindCounts[player];
    for (int i = 1; i <= 5; ++i)
        for (Suit suit : AllSuits) {
            const CardKind kind = KindInOrder(suit, order, i);
            if (counts[kind] == 0) continue;
            if (i16 slot = SlotOfHeldKind(g.HandCards[player], kind)) {
                g.PlayedCard = kind.firstId();
                return slot;
            }
        }
    return 0;
}

}  // namespace

i16 PickByRankOrder(GameState& g, Suit suit, const RankOrder& order) {
    const Player player(g.CurrentPlayer);
    const CardTable& hand = g.HandCards[player];
    const KindTable& counts = g.KindCounts[player];
    int kindId = 0;
    for (int i = 1; i <= 5; ++i) {
        const CardKind kind = KindInOrder(suit, order, i);
        kindId = kind.firstId();
        // The counts say at once which kinds are not held; the hand is searched only
        // for one that is.
        if (counts[kind] == 0) continue;
        if (i16 slot = SlotOfHeldKind(hand, kind)) {
            g.PlayedCard = i16(kindId);
            return slot;
        }
    }
    g.PlayedCard = i16(kindId);
    return 0;
}

void PickTrumpFromRank(GameState& g, int r, i16& slot) {
    if (r >= 1 && r <= 5) slot = PickByRankOrder(g, TrumpSuit(g), TargetRankOrder(g, r));
}

void PickLedFromRank(GameState& g, int r, i16& slot) {
    if (r >= 1 && r <= 5) slot = PickByRankOrder(g, LeadSuit(g), TargetRankOrder(g, r));
}

i16 FindCardOfKind(const GameState& g, CardKind kind, Player p) {
    if (HeldOfKind(g, kind, p) == 0) return 0;
    return SlotOfHeldKind(g.HandCards[p], kind);
}

i16 PickSmearDiscard(GameState& g) { return PickAcrossSuits(g, g.RankOrderKTJQA); }
i16 PickLowestDiscard(GameState& g) { return PickAcrossSuits(g, g.RankOrderJQKTA); }

void CountTrumps(const GameState& g, i16& allTrumps, i16& myTrumps) {
    allTrumps = myTrumps = 0;
    const Suit trump = TrumpSuit(g);
    for (Player pl : AllPlayers) {
        const int n = SuitLength(g.KindCounts[pl], trump);
        allTrumps = i16(allTrumps + n);
        if (pl == g.CurrentPlayer) myTrumps = i16(myTrumps + n);
    }
}

}  // namespace corvella

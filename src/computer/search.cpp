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

// Only a kind's first id names the kind: any other id (or an order table never
// filled, which gives suit base + 0) would match copies of two kinds.
void CheckKindId(int kindId) {
    if (unsigned(kindId - 1) > 76u || ((kindId - 1) & 3) != 0) OutOfRange("kind id", kindId);
}

// The first slot holding a copy of the kind; 0 when none does.
i16 SlotOfHeldKind(const CardTable& hand, int kindId) {
    for (int slot = 1; slot <= 20; ++slot) {
        const int id = hand[size_t(slot)];
        if (id > kindId + 3) return 0;  // the hand is sorted: no copy further on
        if (id >= kindId) return i16(slot);
    }
    return 0;
}

i16 FirstSlotOfKind(const CardTable& hand, int kindId) {
    CheckKindId(kindId);
    return SlotOfHeldKind(hand, kindId);
}

i16 PickAcrossSuits(GameState& g, const RankOrder& order) {
    const size_t player = size_t(CheckedPlayer(g.CurrentPlayer));
    const CardTable& counts = g.KindCounts[player];
    for (int i = 1; i <= 5; ++i)
        for (int base = 0; base <= 60; base += 20) {
            const int kindId = base + order[size_t(i)];
            if (counts[size_t(KindOf(kindId))] == 0) continue;
            CheckKindId(kindId);
            if (i16 slot = SlotOfHeldKind(g.HandCards[player], kindId)) {
                g.PlayedCard = i16(kindId);
                return slot;
            }
        }
    return 0;
}

}  // namespace

i16 PickByRankOrder(GameState& g, int suitBase, const RankOrder& order) {
    const size_t player = size_t(CheckedPlayer(g.CurrentPlayer));
    const CardTable& hand = g.HandCards[player];
    const CardTable& counts = g.KindCounts[player];
    const int base = CheckedSuitBase(suitBase);
    int kindId = 0;
    for (int i = 1; i <= 5; ++i) {
        kindId = base + order[size_t(i)];
        // The counts say at once which kinds are not held; the hand is searched only
        // for one that is.
        CheckKindId(kindId);
        if (counts[size_t(CardKind(kindId))] == 0) continue;
        if (i16 slot = SlotOfHeldKind(hand, kindId)) {
            g.PlayedCard = i16(kindId);
            return slot;
        }
    }
    g.PlayedCard = i16(kindId);
    return 0;
}

void PickTrumpFromRank(GameState& g, int r, i16& slot) {
    if (r >= 1 && r <= 5) slot = PickByRankOrder(g, g.TrumpBase, TargetRankOrder(g, r));
}

void PickLedFromRank(GameState& g, int r, i16& slot) {
    if (r >= 1 && r <= 5) slot = PickByRankOrder(g, g.LeadBase, TargetRankOrder(g, r));
}

i16 HeldOfKind(const GameState& g, int kindId, int p) {
    return g.KindCounts[size_t(CheckedPlayer(p))][size_t(KindOf(kindId))];
}

i16 FindCardOfKind(const GameState& g, int kindId, int p) {
    if (HeldOfKind(g, kindId, p) == 0) return 0;
    return FirstSlotOfKind(g.HandCards[size_t(p)], kindId);
}

i16 PickSmearDiscard(GameState& g) { return PickAcrossSuits(g, g.RankOrderKTJQA); }
i16 PickLowestDiscard(GameState& g) { return PickAcrossSuits(g, g.RankOrderJQKTA); }

void CountTrumps(const GameState& g, i16& allTrumps, i16& myTrumps) {
    allTrumps = myTrumps = 0;
    const size_t ace = size_t(CheckedSuitBase(g.TrumpBase) / 4 + 1);
    for (int pl = 1; pl <= 4; ++pl) {
        const CardTable& c = g.KindCounts[size_t(pl)];
        const int n = c[ace] + c[ace + 1] + c[ace + 2] + c[ace + 3] + c[ace + 4];
        allTrumps = i16(allTrumps + n);
        if (pl == g.CurrentPlayer) myTrumps = i16(myTrumps + n);
    }
}

}  // namespace corvella

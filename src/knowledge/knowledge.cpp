#include "knowledge/knowledge.h"

#include <algorithm>

#include "core/cards.h"
#include "core/seats.h"
#include "meld/meld.h"

namespace corvella {

namespace {

size_t P(int player) { return size_t(CheckedPlayer(player)); }

KindSet KindBit(int kind) { return KindSet(1) << (kind - 1); }

int Count(const CardTable& counts) {
    int n = 0;
    for (int k = 1; k <= 20; ++k) n += counts[size_t(k)];
    return n;
}

void CopyBidding(const GameState& g, SeatKnowledge& k) {
    k.bids = g.PlayerBid;
    k.calls = g.BidStatus;
    k.highBid = g.HighBid;
    k.highBidder = g.HighBidder;
}

// What the follow rule says of a follower's card: failing to follow shows a void in the
// lead suit; failing to trump as well, a void in trump; a card of the lead suit that does
// not beat the trick where the rank rule binds shows no better card of the suit; a trump
// that does not beat the winning trump, no better trump.
KindSet ShownNotHeld(const PlayedCardNote& note, int leadBase, int trumpBase) {
    const int suit = SuitBaseOf(note.card), rank = CardRank(note.card);
    const bool trumped = note.flags & PlayedCardNote::Trumped;
    KindSet none = 0;
    if (suit != leadBase) {
        none |= KindsOfSuit(leadBase);
        if (suit != trumpBase) none |= KindsOfSuit(trumpBase);
        else if (trumped && rank >= note.winningRank) none |= KindsAbove(trumpBase, note.winningRank);
    } else if (!trumped && (note.flags & PlayedCardNote::RankRule) && rank >= note.winningRank) {
        none |= KindsAbove(leadBase, note.winningRank);
    }
    return none;
}

// A leader whose lead-back signal names the suit of the Ten or King he leads, set by this
// lead, led his only card of the suit: the convention says so.
bool SignalledLastCard(const PlayedCardNote& note, int previousSignal, int trumpBase) {
    const int suit = SuitBaseOf(note.card), rank = CardRank(note.card);
    return suit != trumpBase && (rank == 2 || rank == 3) && note.leadBack == SuitNumber(suit) &&
           previousSignal != note.leadBack;
}

}  // namespace

KindSet KindsOfSuit(int suitBase) {
    const int first = CheckedSuitBase(suitBase) / 4 + 1;
    return KindSet(0x1F) << (first - 1);
}

KindSet KindsAbove(int suitBase, int rank) {
    KindSet s = 0;
    for (int r = 1; r < rank && r <= 5; ++r) s |= KindBit(KindOf(KindId(suitBase, r)));
    return s;
}

SeatKnowledge KnowledgeInBidding(const GameState& g, int seat) {
    SeatKnowledge k;
    k.seat = CheckedPlayer(seat);
    k.ownIds = g.HandCards[P(seat)];
    k.held[P(seat)] = g.KindCounts[P(seat)];
    for (int q = 1; q <= 4; ++q) k.handSize[P(q)] = 20;
    for (int kind = 1; kind <= 20; ++kind) k.unseen[size_t(kind)] = i16(4 - k.held[P(seat)][size_t(kind)]);
    k.complete = Count(k.held[P(seat)]) == 20;
    CopyBidding(g, k);
    return k;
}

SeatKnowledge KnowledgeInPlay(const GameState& g, int seat) {
    SeatKnowledge k;
    k.seat = CheckedPlayer(seat);
    k.trumpBase = CheckedSuitBase(g.TrumpBase);
    k.tricksLeft = std::clamp<int>(g.TricksLeft, 1, 20);
    k.leader = CheckedPlayer(g.TrickLeader);
    k.onTable = SeatOf(k.leader, seat) - 1;
    CopyBidding(g, k);
    k.ownIds = g.HandCards[P(seat)];
    k.held[P(seat)] = g.KindCounts[P(seat)];

    // The cards of the finished tricks, then those of the trick in play.
    const int finished = 20 - k.tricksLeft, logged = 4 * finished + k.onTable;
    PerPlayer<int> signal{};
    k.cards.reserve(size_t(logged));
    for (int i = 0; i < logged; ++i) {
        const PlayedCardNote& note = g.PlayLog[size_t(i)];
        const int trickStart = i - i % 4;
        const int leader = g.PlayLog[size_t(trickStart)].player;
        if (note.card < 1 || note.card > 80 || leader < 1 || leader > 4 ||
            note.player != PlayerInSeat(leader, i % 4 + 1)) {
            k.complete = false;
            return k;
        }
        const int q = note.player;
        k.cards.push_back({note.card, note.player});
        ++k.played[P(q)][size_t(KindOf(note.card))];
        if (i % 4 == 0) {
            if (SignalledLastCard(note, signal[P(q)], k.trumpBase)) k.cannotHold[P(q)] |= KindsOfSuit(SuitBaseOf(note.card));
        } else {
            k.cannotHold[P(q)] |= ShownNotHeld(note, SuitBaseOf(g.PlayLog[size_t(trickStart)].card), k.trumpBase);
        }
        signal[P(q)] = note.leadBack;
    }
    if (k.onTable > 0 && k.cards[size_t(4 * finished)].player != k.leader) k.complete = false;

    for (int q = 1; q <= 4; ++q) {
        k.handSize[P(q)] = k.tricksLeft - (SeatOf(k.leader, q) <= k.onTable ? 1 : 0);
        if (q == seat) continue;
        // The meld screen showed each player's meld of his whole hand.
        CardTable dealt = g.KindCounts[P(q)];
        for (int kind = 1; kind <= 20; ++kind) dealt[size_t(kind)] = i16(dealt[size_t(kind)] + k.played[P(q)][size_t(kind)]);
        k.shown[P(q)] = CountMeld(dealt, k.trumpBase).show;
        for (int kind = 1; kind <= 20; ++kind)
            k.held[P(q)][size_t(kind)] = i16(std::max(0, k.shown[P(q)][size_t(kind)] - k.played[P(q)][size_t(kind)]));
    }
    if (Count(k.held[P(seat)]) != k.handSize[P(seat)]) k.complete = false;
    for (int kind = 1; kind <= 20; ++kind) {
        int placed = 0, played = 0;
        for (int q = 1; q <= 4; ++q) placed += k.held[P(q)][size_t(kind)], played += k.played[P(q)][size_t(kind)];
        if (played != g.PlayedKindCounts[size_t(kind)]) k.complete = false;
        k.unseen[size_t(kind)] = i16(4 - placed - played);
        if (k.unseen[size_t(kind)] < 0) k.complete = false;
    }
    return k;
}

bool FitsKnowledge(const SeatKnowledge& k, const PerPlayer<CardTable>& hands) {
    for (int q = 1; q <= 4; ++q) {
        const CardTable& h = hands[P(q)];
        if (Count(h) != k.handSize[P(q)]) return false;
        for (int kind = 1; kind <= 20; ++kind) {
            const i16 n = h[size_t(kind)];
            if (n < k.held[P(q)][size_t(kind)]) return false;
            if (q == k.seat && n != k.held[P(q)][size_t(kind)]) return false;
            if (n > 0 && (k.cannotHold[P(q)] & KindBit(kind))) return false;
        }
    }
    for (int kind = 1; kind <= 20; ++kind) {
        int total = 0;
        for (int q = 1; q <= 4; ++q) total += hands[P(q)][size_t(kind)] + k.played[P(q)][size_t(kind)];
        if (total != 4) return false;
    }
    return true;
}

}  // namespace corvella

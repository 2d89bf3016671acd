#include "knowledge/knowledge.h"

#include <algorithm>

#include "core/cards.h"
#include "core/seats.h"
#include "meld/meld.h"

namespace corvella {

namespace {

int Count(const KindTable& counts) {
    int n = 0;
    for (i16 c : counts) n += c;
    return n;
}

// What everybody heard and sees: the bidding, the meld, the options.
void CopyPublic(const GameState& g, SeatKnowledge& k) {
    k.bids = g.PlayerBid;
    k.calls = g.BidStatus;
    k.highBid = g.HighBid;
    k.highBidder = g.HighBidder;
    k.meld = g.PlayerMeld;
    k.rankPriority = g.CardRankPriority;
    k.aggressive = g.AggressivePlay;
    k.myLeadBacks = g.AllowMyLeadBacks;
    k.setBidMinimum = g.SetBidMinimum;
}

// What the follow rule says of a follower's card: failing to follow shows a void in the
// lead suit; failing to trump as well, a void in trump; a card of the lead suit that does
// not beat the trick where the rank rule binds shows no better card of the suit; a trump
// that does not beat the winning trump, no better trump.
KindSet ShownNotHeld(const PlayedCardNote& note, Suit lead, Suit trump) {
    const Suit suit = KindOf(note.card).suit();
    const int rank = CardRank(note.card);
    const bool trumped = note.flags & PlayedCardNote::Trumped;
    KindSet none = 0;
    if (suit != lead) {
        none |= KindsOfSuit(lead);
        if (suit != trump) none |= KindsOfSuit(trump);
        else if (trumped && rank >= note.winningRank) none |= KindsAbove(trump, note.winningRank);
    } else if (!trumped && (note.flags & PlayedCardNote::RankRule) && rank >= note.winningRank) {
        none |= KindsAbove(lead, note.winningRank);
    }
    return none;
}

}  // namespace

KindSet KindsOfSuit(Suit suit) { return KindSet(0x1F) << suit.kind(1).index(); }

KindSet KindsAbove(Suit suit, int rank) {
    KindSet s = 0;
    for (int r = 1; r < rank && r <= 5; ++r) s |= KindBit(suit.kind(r));
    return s;
}

SeatKnowledge KnowledgeInBidding(const GameState& g, Player seat) {
    SeatKnowledge k;
    k.seat = seat;
    k.ownIds = g.HandCards[seat];
    k.held[seat] = g.KindCounts[seat];
    for (int& size : k.handSize) size = 20;
    for (CardKind kind : AllKinds) k.unseen[kind] = i16(4 - k.held[seat][kind]);
    k.complete = Count(k.held[seat]) == 20;
    CopyPublic(g, k);
    return k;
}

SeatKnowledge KnowledgeInPlay(const GameState& g, Player seat) {
    SeatKnowledge k;
    k.seat = seat;
    const Suit trump = TrumpSuit(g);
    k.trump = trump;
    k.tricksLeft = std::clamp<int>(g.TricksLeft, 1, 20);
    const Player leader(g.TrickLeader);
    k.leader = leader;
    k.onTable = SeatOf(leader, seat) - 1;
    CopyPublic(g, k);
    k.ownIds = g.HandCards[seat];
    k.held[seat] = g.KindCounts[seat];

    // The cards of the finished tricks, then those of the trick in play.
    const int finished = 20 - k.tricksLeft, logged = 4 * finished + k.onTable;
    k.cards.reserve(size_t(logged));
    for (int i = 0; i < logged; ++i) {
        const PlayedCardNote& note = g.PlayLog[size_t(i)];
        const int trickStart = i - i % 4;
        const std::optional<Player> trickLeader = PlayerIfAny(g.PlayLog[size_t(trickStart)].player);
        if (!IsCardId(note.card) || !trickLeader || note.player != PlayerInSeat(*trickLeader, i % 4 + 1)) {
            k.complete = false;
            return k;
        }
        const Player q(note.player);
        k.cards.push_back({note.card, note.player, int8_t(q == seat ? note.leadBack : 0)});
        ++k.played[q][KindOf(note.card)];
        if (i % 4 != 0) k.cannotHold[q] |= ShownNotHeld(note, KindOf(g.PlayLog[size_t(trickStart)].card).suit(), trump);
    }
    if (k.onTable > 0 && k.cards[size_t(4 * finished)].player != leader) k.complete = false;

    for (Player q : AllPlayers) {
        k.handSize[q] = k.tricksLeft - (SeatOf(leader, q) <= k.onTable ? 1 : 0);
        if (q == seat) continue;
        // The meld screen showed each player's meld of his whole hand.
        KindTable dealt = g.KindCounts[q];
        for (CardKind kind : AllKinds) dealt[kind] = i16(dealt[kind] + k.played[q][kind]);
        k.shown[q] = CountMeld(dealt, trump.base()).show;
        for (CardKind kind : AllKinds) k.held[q][kind] = i16(std::max(0, k.shown[q][kind] - k.played[q][kind]));
    }
    if (Count(k.held[seat]) != k.handSize[seat]) k.complete = false;
    // His own lead strategy: Player 1 has none, and gets the one the rules would choose
    // for the hand he was dealt.
    if (seat == Player1) {
        KindTable dealt = k.held[seat];
        for (CardKind kind : AllKinds) dealt[kind] = i16(dealt[kind] + k.played[seat][kind]);
        k.strategy = StrategyForHand(dealt, trump);
    } else {
        k.strategy = {g.PlayAlgorithm[seat], g.PreferredSuit[seat]};
    }
    for (CardKind kind : AllKinds) {
        int placed = 0, played = 0;
        for (Player q : AllPlayers) placed += k.held[q][kind], played += k.played[q][kind];
        if (played != g.PlayedKindCounts[kind]) k.complete = false;
        k.unseen[kind] = i16(4 - placed - played);
        if (k.unseen[kind] < 0) k.complete = false;
    }
    return k;
}

SeatKnowledge KnowledgeInPlay(const GameState& g, const ComputerMemory& m, Player seat) {
    SeatKnowledge k = KnowledgeInPlay(g, seat);
    for (Player q : AllPlayers)
        k.cursors[q] = q == seat ? AceCursors{m.DefaultAceCursor[q], m.Algo2AceCursor[q]}
                                 : AceCursors{m.DefaultAceCursorAtPlay[q], m.Algo2AceCursorAtPlay[q]};
    return k;
}

bool FitsKnowledge(const SeatKnowledge& k, const PerPlayer<KindTable>& hands) {
    for (Player q : AllPlayers) {
        const KindTable& h = hands[q];
        if (Count(h) != k.handSize[q]) return false;
        for (CardKind kind : AllKinds) {
            const i16 n = h[kind];
            if (n < k.held[q][kind]) return false;
            if (q == k.seat && n != k.held[q][kind]) return false;
            if (n > 0 && (k.cannotHold[q] & KindBit(kind))) return false;
        }
    }
    for (CardKind kind : AllKinds) {
        int total = 0;
        for (Player q : AllPlayers) total += hands[q][kind] + k.played[q][kind];
        if (total != 4) return false;
    }
    return true;
}

}  // namespace corvella

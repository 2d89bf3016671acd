#include "knowledge/replay.h"

#include <algorithm>
#include <sstream>

#include "computer/leads.h"
#include "core/cards.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

LeadStrategy StrategyIn(const PlayPosition& s, Player q) { return s.PlayAlgorithm[q]; }
LeadStrategy StrategyIn(const GameState& g, Player q) { return g.PlayAlgorithm[q]; }

void Place(PlayPosition& s, Player, int) { RecordPlayedCard(s); }
void Place(GameState& g, Player q, int card) {
    int slot = 1;
    while (slot < 20 && g.HandCards[q][size_t(slot)] != card) ++slot;
    RecordPlayedCard(g, slot);
}

// Each player's hand as dealt: what he holds now and what he has played.
PerPlayer<KindTable> Dealt(const SeatKnowledge& k, const PerPlayer<KindTable>& now) {
    PerPlayer<KindTable> dealt = now;
    for (Player q : AllPlayers)
        for (CardKind kind : AllKinds) dealt[q][kind] = i16(dealt[q][kind] + k.played[q][kind]);
    return dealt;
}

// The hand's cards played again on `s`, dealt and its memory of the hand empty. A computer
// leader's signal is his own where he is the seat, else what his strategy sends with his
// imagined hand; Player 1's is read from his hand by the rules, as at the table.
template <class State>
void Replay(State& s, const SeatKnowledge& k, PerPlayer<AceCursors>& cursors) {
    for (size_t i = 0; i < k.cards.size(); ++i) {
        const SeenCard& c = k.cards[i];
        const Player q(c.player);
        if (i % 4 == 0) {
            s.TrickLeader = c.player;
            if (q == k.seat && q != Player1) {
                s.LeadBackSuit[q] = c.leadBack;
            } else if (q != k.seat && q != Player1) {
                const LeadStrategy strategy = StrategyIn(s, q);
                TurnCursors(strategy, cursors[q]);
                const int rank = CardRank(c.card);
                const Suit suit = KindOf(c.card).suit();
                if (strategy == LeadStrategy::Default && (rank == 2 || rank == 3) && SendsLeadBack(s, q, suit))
                    s.LeadBackSuit[q] = suit.number();
            }
        }
        s.CurrentPlayer = c.player;
        s.PlayedCard = c.card;
        if (i % 4 == 0) OpenTrick(s);
        Place(s, q, c.card);
        if (i % 4 == 3) {
            ScoreTrick(s);
            s.TrickCounters = 0;
            --s.TricksLeft;
        }
    }
    s.CurrentPlayer = k.seat.number();
}

}  // namespace

ImaginedDeal ReplayPosition(const SeatKnowledge& k, const PerPlayer<KindTable>& now) {
    ImaginedDeal d;
    PlayPosition& s = d.position;
    const Suit trump = k.trump.value();
    s.KindCounts = Dealt(k, now);
    s.TrumpBase = trump.base();
    s.TricksLeft = 20;
    s.AllowMyLeadBacks = k.myLeadBacks;
    s.CardRankPriority = k.rankPriority;
    s.AggressivePlay = k.aggressive;
    s.TrickLeader = k.leader ? k.leader->number() : 0;
    for (Player q : AllPlayers) {
        const SeatStrategy st = q == k.seat ? k.strategy : StrategyForHand(s.KindCounts[q], trump);
        s.PlayAlgorithm[q] = st.strategy;
        s.PreferredSuit[q] = st.preferred;
    }
    d.cursors = k.cursors;
    Replay(s, k, d.cursors);
    return d;
}

PlayPosition TrickAsItLies(const SeatKnowledge& k) {
    PlayPosition s;
    s.KindCounts[k.seat] = k.held[k.seat];
    s.TrumpBase = k.trump ? k.trump->base() : 0;
    s.TricksLeft = i16(k.tricksLeft);
    s.CardRankPriority = k.rankPriority;
    s.AggressivePlay = k.aggressive;
    s.AllowMyLeadBacks = k.myLeadBacks;
    s.TrickLeader = k.leader ? k.leader->number() : k.seat.number();
    const size_t inPlay = k.cards.size() - size_t(std::clamp(k.onTable, 0, int(k.cards.size())));
    for (size_t i = inPlay; i < k.cards.size(); ++i) ++s.KindCounts[Player(k.cards[i].player)][KindOf(k.cards[i].card)];
    for (size_t i = inPlay; i < k.cards.size(); ++i) {
        s.CurrentPlayer = k.cards[i].player;
        s.PlayedCard = k.cards[i].card;
        if (i == inPlay) OpenTrick(s);
        RecordPlayedCard(s);
    }
    s.CurrentPlayer = k.seat.number();
    return s;
}

GameState ReplayDeal(const GameState& real, const SeatKnowledge& k, const PerPlayer<KindTable>& now) {
    GameState g = real;
    const Suit trump = k.trump.value();
    const PerPlayer<KindTable> dealt = Dealt(k, now);
    bool seen[81] = {};
    for (int slot = 1; slot <= 20; ++slot)
        if (const int id = k.ownIds[size_t(slot)]; id >= 1 && id <= 80) seen[id] = true;
    for (const SeenCard& c : k.cards) seen[c.card] = true;
    g.Deck.fill(0);
    for (Player q : AllPlayers) {
        CardTable& hand = g.HandCards[q];
        hand.fill(100);
        hand[0] = 0;
        int n = 0;
        for (int slot = 1; q == k.seat && slot <= 20; ++slot)
            if (const int id = k.ownIds[size_t(slot)]; id >= 1 && id <= 80) hand[size_t(++n)] = i16(id);
        for (const SeenCard& c : k.cards)
            if (c.player == q) hand[size_t(++n)] = c.card;
        for (CardKind kind : AllKinds)
            for (int copies = q == k.seat ? 0 : now[q][kind], id = kind.firstId(); copies > 0 && id < kind.firstId() + 4; ++id)
                if (!seen[id]) {
                    seen[id] = true;
                    hand[size_t(++n)] = i16(id);
                    --copies;
                }
        SortHand(hand);
        CountKinds(hand, g.KindCounts[q]);
        if (q == k.seat) continue;
        if (q != g.HighBidder) g.BestSuit[q].clear();  // the bid winner's suit is trump, named aloud
        g.HandClass[q] = g.TrickStrength[q] = g.ShowableMeld[q] = g.BidLimit[q] = 0;
        g.AcesAround[q].clear();
        const SeatStrategy st = StrategyForHand(dealt[q], trump);
        g.PlayAlgorithm[q] = st.strategy;
        g.PreferredSuit[q] = st.preferred;
    }
    if (k.seat != Player1) g.HumanHasMarriage.clear();
    PerPlayer<AceCursors> cursors = k.cursors;
    ResetHandMemory(g);
    g.PlayLog = {};
    Replay(g, k, cursors);
    return g;
}

std::string SeatViewText(const GameState& g, Player seat) {
    const SeatKnowledge k = KnowledgeInPlay(g, seat);
    std::ostringstream out;
    out << "seat " << seat.number() << " holds " << HandText(g.HandCards[seat]) << "\n";
    out << "trump " << g.TrumpBase << ", bid " << g.HighBid << " by " << g.HighBidder << "\n";
    for (Player q : AllPlayers) {
        out << "player " << q.number() << ": bid " << g.PlayerBid[q] << " " << g.BidStatus[q] << ", meld "
            << g.PlayerMeld[q] << " laid out";
        for (CardKind kind : AllKinds)
            for (int n = 0; n < k.shown[q][kind]; ++n) out << " " << CardName(kind.firstId());
        out << ", points " << g.PlayPoints[q] << "\n";
    }
    const size_t cards = k.cards.size();
    for (size_t i = 0; i < cards; ++i) {
        const PlayedCardNote& note = g.PlayLog[i];
        out << (i % 4 == 0 ? "trick:" : "") << " " << int(note.player) << " " << CardName(note.card) << "/"
            << int(note.flags) << int(note.winningRank);
        if (note.player == seat.number()) out << "/" << int(note.leadBack);
        if (i % 4 == 3 || i + 1 == cards) out << "\n";
    }
    out << "tricks left " << g.TricksLeft << ", led by " << g.TrickLeader << "\n";
    return out.str();
}

}  // namespace corvella

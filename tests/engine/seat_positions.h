// Positions reached in real play for the tests of what a seat knows, and the same position
// on another deal: the hidden cards split otherwise, every card the table saw the same.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/cards.h"
#include "core/seats.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "knowledge/deal_sampler.h"
#include "meld/meld.h"
#include "tricks/trick_rules.h"

namespace corvella::seats {

// A player about to choose a card, and the computer's memory at that moment (its Ace cursors).
struct Position {
    GameState g;
    ComputerMemory memory;
    Player player = Player1;
};

// Every turn of a computer player in `hands` hands of a seeded regular game (Player 1 on
// the hand driver's legal policy), caught at the waits between cards.
inline std::vector<Position> ComputerTurns(int hands, uint64_t seed, GameState* options = nullptr) {
    fake::SeededGame game(seed);
    Program& p = game.p();
    if (options) {
        p.g.CardRankPriority = options->CardRankPriority;
        p.g.AggressivePlay = options->AggressivePlay;
    }
    std::vector<Position> out;
    game.playWatchingTurns(hands, [&](std::optional<Player> next) {
        if (next && *next != Player1) out.push_back({p.g, p.computer, *next});
    });
    return out;
}

// Whether each other player's hand as dealt makes the meld he showed, as the meld screen
// showed it: what the seat saw there must not tell the two deals apart.
inline bool MeldAsShown(const SeatKnowledge& k, const PerPlayer<KindTable>& hands) {
    for (Player q : AllPlayers) {
        if (q == k.seat) continue;
        KindTable dealt = hands[q];
        for (CardKind kind : AllKinds) dealt[kind] = i16(dealt[kind] + k.played[q][kind]);
        if (CountMeld(dealt, k.trump ? k.trump->base() : -1).show != k.shown[q]) return false;
    }
    return true;
}

// The table as `seat` saw it: the same position with every lead-back signal but its own
// taken out of the record of play (nobody shows a signal; it follows from a hidden hand).
inline GameState WithoutOthersSignals(const GameState& a, Player seat) {
    GameState b = a;
    for (PlayedCardNote& note : b.PlayLog)
        if (note.player != seat.number()) note.leadBack = 0;
    return b;
}

// What `seat` can know of `a`, drawn from what the table showed alone.
inline SeatKnowledge SeenKnowledge(const GameState& a, Player seat) {
    return KnowledgeInPlay(WithoutOthersSignals(a, seat), seat);
}

// Whether a computer leader with `counts` in his hand signals with `card` on table `g`,
// as his default strategy's signal reads: a lone Ten or King of a side suit led while he
// holds trump, the suit not asked for by an opponent, trumped by none, no Ace on its Ace.
inline bool WouldSignal(const GameState& g, Player leader, int card) {
    const Suit s = KindOf(card).suit(), trump = TrumpSuit(g);
    const int rank = CardRank(card);
    if (s == trump || (rank != 2 && rank != 3) || SuitLength(g.KindCounts[leader], s) != 1) return false;
    if (SuitLength(g.KindCounts[leader], trump) == 0 || g.AceOnAceSuit[s] == 1) return false;
    for (Player o : {NextPlayer(leader), PreviousPlayer(leader)})
        if (g.LeadBackSuit[o] == s.number() || g.TrumpedSuit[s][o] == 1) return false;
    return true;
}

// Position `a` on the deal whose hands now are `now`: each player is dealt `now` and the
// cards he played, new ids for the cards the seat never saw; the hand is played again card
// by card by the rules' own steps; every signal but the seat's own comes out of the new
// hands (a computer leader's as his strategy signals, Player 1's as the rules read his
// lead); and what the others' hands decide that no card shows (their appraisal, their lead
// strategy) is changed too.
inline GameState OnOtherDeal(const GameState& a, Player seat, const PerPlayer<KindTable>& now) {
    const SeatKnowledge k = KnowledgeInPlay(a, seat);
    GameState b = a;
    bool seen[81] = {};
    for (int slot = 1; slot <= 20; ++slot)
        if (const int id = a.HandCards[seat][size_t(slot)]; id >= 1 && id <= 80) seen[id] = true;
    for (const SeenCard& c : k.cards) seen[c.card] = true;
    for (Player q : AllPlayers) {
        CardTable& hand = b.HandCards[q];
        hand.fill(100);
        hand[0] = 0;
        int n = 0;
        if (q == seat)
            for (int slot = 1; slot <= 20; ++slot)
                if (const int id = a.HandCards[q][size_t(slot)]; id >= 1 && id <= 80) hand[size_t(++n)] = i16(id);
        for (const SeenCard& c : k.cards)
            if (c.player == q) hand[size_t(++n)] = c.card;
        if (q != seat)
            for (CardKind kind : AllKinds)
                for (int copies = now[q][kind], id = kind.firstId(); copies > 0; ++id)
                    if (!seen[id]) {
                        seen[id] = true;
                        hand[size_t(++n)] = i16(id);
                        --copies;
                    }
        SortHand(hand);
        CountKinds(hand, b.KindCounts[q]);
        for (int i = 1; i <= 20; ++i) b.Deck[20 * q.index() + size_t(i)] = hand[size_t(i)];
        if (q != seat && q != b.HighBidder) {
            b.BestSuit[q] = "Clubs";
            b.HandClass[q] = 1;
            b.ShowableMeld[q] = 99;
            b.BidLimit[q] = 250;
            b.AcesAround[q] = "Double";
        }
        if (q != seat) b.PlayAlgorithm[q] = b.PlayAlgorithm[q] == LeadStrategy::Algo1 ? LeadStrategy::Default : LeadStrategy::Algo1;
    }
    ResetHandMemory(b);
    for (size_t i = 0; i < k.cards.size(); ++i) {
        const SeenCard& c = k.cards[i];
        const Player q(c.player);
        if (i % 4 == 0) {
            b.TrickLeader = c.player;
            // A computer leader's signal is his strategy's, given before his card is recorded.
            if (q == seat && q != Player1) b.LeadBackSuit[q] = a.PlayLog[i].leadBack;
            else if (q != Player1 && WouldSignal(b, q, c.card)) b.LeadBackSuit[q] = KindOf(c.card).suit().number();
        }
        b.CurrentPlayer = c.player;
        b.PlayedCard = c.card;
        if (i % 4 == 0) OpenTrick(b);
        int slot = 1;
        while (slot < 20 && b.HandCards[q][size_t(slot)] != c.card) ++slot;
        RecordPlayedCard(b, slot);
        if (i % 4 == 3) {
            ScoreTrick(b);
            b.TrickCounters = 0;
            --b.TricksLeft;
        }
    }
    return b;
}

// Whether the table saw the same play on both: every card, with the same trick before it.
inline bool SamePlay(const GameState& a, const GameState& b, size_t cards) {
    for (size_t i = 0; i < cards; ++i) {
        const PlayedCardNote &x = a.PlayLog[i], &y = b.PlayLog[i];
        if (x.card != y.card || x.player != y.player || x.flags != y.flags || x.winningRank != y.winningRank)
            return false;
    }
    return true;
}

// Whether some seat's signal but `seat`'s comes out otherwise on `b`: now or after a card.
inline bool OthersSignalsDiffer(const GameState& a, const GameState& b, Player seat, size_t cards) {
    for (Player q : AllPlayers)
        if (q != seat && a.LeadBackSuit[q] != b.LeadBackSuit[q]) return true;
    for (size_t i = 0; i < cards; ++i)
        if (a.PlayLog[i].player != seat.number() && a.PlayLog[i].leadBack != b.PlayLog[i].leadBack) return true;
    return false;
}

// Another position the seat could believe: a deal drawn from what the table showed it that
// splits the hidden cards otherwise, shows the same meld and, played again, the same cards.
// With `signalDiffers`, one on which another seat's hidden signal comes out otherwise is
// sought first (among `tries` draws), and the flag says whether one was found. False when
// no other position is found.
inline bool OtherPosition(const GameState& a, Player seat, uint64_t seed, GameState& b, bool* signalDiffers = nullptr,
                          int tries = 200000) {
    const SeatKnowledge k = SeenKnowledge(a, seat);
    const DealSampler sampler(k);
    SampleRandom random(seed);
    PerPlayer<KindTable> hands;
    bool found = false;
    GameState candidate;
    for (int i = 0; i < tries && sampler.possible(); ++i) {
        sampler.draw(random, hands);
        bool differs = false;
        for (Player q : AllPlayers) differs = differs || hands[q] != a.KindCounts[q];
        if (!differs || !MeldAsShown(k, hands)) continue;
        candidate = OnOtherDeal(a, seat, hands);
        if (!SamePlay(a, candidate, k.cards.size())) continue;
        const bool signal = OthersSignalsDiffer(a, candidate, seat, k.cards.size());
        if (!found || signal) {
            b = candidate;
            found = true;
        }
        if (!signalDiffers || signal) {
            if (signalDiffers) *signalDiffers = signal;
            return true;
        }
    }
    if (signalDiffers) *signalDiffers = false;
    return found;
}

}  // namespace corvella::seats

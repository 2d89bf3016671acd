#include "knowledge/fair_computer.h"

#include <algorithm>

#include "computer/driver.h"
#include "computer/leads.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

// Which rule's count moved between two snapshots of the computer's memory.
RuleUsed RuleThatFired(const ComputerMemory& before, const ComputerMemory& after, const GameState& g, Player player) {
    RuleUsed r;
    for (LeadRule rule : AllLeadRules)
        if (after.RuleHits[rule] != before.RuleHits[rule]) {
            r.lead = rule;
            return r;
        }
    for (Situation situation : AllSituations) {
        if (before.Follow.rows[situation] == after.Follow.rows[situation]) continue;
        r.code = situation.code();
        for (int seat = 2; seat <= 4; ++seat) {
            for (int branch = 0; branch <= 4; ++branch)
                if (before.Follow.cells[situation][size_t(seat)][size_t(branch)] !=
                    after.Follow.cells[situation][size_t(seat)][size_t(branch)]) {
                    r.seat = seat;
                    r.branch = branch;
                }
            if (before.Follow.mends[situation][size_t(seat)] != after.Follow.mends[situation][size_t(seat)])
                r.mended = true;
        }
        if (r.seat >= 2) {
            const FollowCell& cell = FollowTable()[situation.index()].seats[size_t(r.seat - 2)];
            r.action = cell.act[size_t(r.branch)];
            // An unreachable cell follows low or throws off low, as the table's handler does.
            if (r.action == CardAction::NoAction)
                r.action = FollowerState(g, player) == FollowState::F ? CardAction::LowLed : CardAction::DiscardLow;
        }
        return r;
    }
    return r;
}

// What a deal's run changes of the trick: the trick in play again, and the strategy's own
// steps (its card, its scratch suit, the top trumps).
void CopyTrickState(GameState& to, const GameState& from) {
    to.CurrentPlayer = from.CurrentPlayer;
    to.PlayedCard = from.PlayedCard;
    to.LeadBase = from.LeadBase;
    to.WinningRank = from.WinningRank;
    to.TrickWinner = from.TrickWinner;
    to.TrickTrumped = from.TrickTrumped;
    to.LeadSuitRank = from.LeadSuitRank;
    to.TopTrumpRank = from.TopTrumpRank;
    to.TrumpPlayedRank = from.TrumpPlayedRank;
}

// The memory of the hand, which the trick in play counts again when it is played again
// (and the strategy's signal).
void CopyHandMemory(GameState& to, const GameState& from) {
    to.TrumpedSuit = from.TrumpedSuit;
    to.AcesPlayed = from.AcesPlayed;
    to.HasLed = from.HasLed;
    to.PlayedKindCounts = from.PlayedKindCounts;
    to.LeadBackSuit = from.LeadBackSuit;
    to.TrickCounters = from.TrickCounters;
}

}  // namespace

void FairComputer::prepare(const Program& real, Player player, const SeatStrategy* strategy) {
    knowledge_ = KnowledgeInPlay(real.g, player);
    base_ = real.g;
    tableHoldsBase_ = false;
    GameState& b = base_;
    // What the seat cannot see goes; what depends on it is made again for each deal.
    b.Deck.fill(0);
    for (Player q : AllPlayers) {
        if (q == player) continue;
        b.HandCards[q].fill(100);
        b.HandCards[q][0] = 0;
        b.KindCounts[q] = {};
        if (q != b.HighBidder) b.BestSuit[q].clear();  // the bid winner's suit is trump, named aloud
        b.HandClass[q] = b.TrickStrength[q] = b.ShowableMeld[q] = b.BidLimit[q] = 0;
        b.AcesAround[q].clear();
        b.PlayAlgorithm[q].clear();
        b.PreferredSuit[q].clear();
    }
    if (player != Player1) b.HumanHasMarriage.clear();
    b.LeadSuitRank = {};
    b.TopTrumpRank = {};
    if (strategy) {
        b.PlayAlgorithm[player] = strategy->algorithm;
        b.PreferredSuit[player] = strategy->preferred;
    }

    // The ids the seat has not seen, per kind, given out in order to every imagined hand.
    bool seen[81] = {};
    for (int slot = 1; slot <= 20; ++slot)
        if (const int id = knowledge_.ownIds[size_t(slot)]; IsCardId(id)) seen[id] = true;
    for (const SeenCard& c : knowledge_.cards) seen[c.card] = true;
    for (CardKind kind : AllKinds) {
        size_t n = 0;
        ids_[kind].fill(0);
        for (int id = kind.firstId(); id < kind.firstId() + 4; ++id)
            if (!seen[id]) ids_[kind][n++] = i16(id);
    }
}

CardKind FairComputer::playDeal(const Program& real, Player player, const PerPlayer<KindTable>& hands) {
    Program& t = table_.program();
    GameState& g = t.g;
    if (!tableHoldsBase_) {
        g = base_;
        tableHoldsBase_ = true;
    } else {
        CopyTrickState(g, base_);
        CopyHandMemory(g, base_);
    }
    const int inPlay = 4 * (20 - knowledge_.tricksLeft);
    PerKind<int> next{};
    for (Player q : AllPlayers) {
        if (q == player) continue;
        CardTable& hand = g.HandCards[q];
        KindTable& counts = g.KindCounts[q];
        counts = hands[q];
        // Four ids a kind are copied whatever the count, and the count decides how many
        // stay: no branch on the count, which the hand's every kind would mispredict.
        std::array<i16, 21 + 4> ids{};
        int n = 0;
        for (CardKind kind : AllKinds) {
            const int c = counts[kind];
            std::copy_n(&ids_[kind][size_t(next[kind])], 4, &ids[size_t(n + 1)]);
            n += c;
            next[kind] += c;
        }
        std::copy_n(&ids[1], n, &hand[1]);
        // A card he has put on the table this trick was in his hand when the trick opened.
        for (int k = 0; k < knowledge_.onTable; ++k) {
            const SeenCard& c = knowledge_.cards[size_t(inPlay + k)];
            if (c.player != q) continue;
            int at = ++n;
            while (at > 1 && hand[size_t(at - 1)] > c.card) {
                hand[size_t(at)] = hand[size_t(at - 1)];
                --at;
            }
            hand[size_t(at)] = c.card;
            ++counts[KindOf(c.card)];
        }
        std::fill(hand.begin() + n + 1, hand.end(), i16(100));
    }
    // The trick in play again, by the rules' own steps, for what it shows of these hands;
    // the memory of the hand already holds these cards.
    for (int k = 0; k < knowledge_.onTable; ++k) {
        const SeenCard& c = knowledge_.cards[size_t(inPlay + k)];
        g.CurrentPlayer = c.player;
        g.PlayedCard = c.card;
        if (k == 0) OpenTrick(g);
        const CardTable& hand = g.HandCards[Player(c.player)];
        int slot = 1;
        while (slot < 20 && hand[size_t(slot)] != c.card) ++slot;
        RecordPlayedCard(g, slot);
    }
    // The notes it wrote in PlayLog are the same as before: they depend on the cards alone.
    if (knowledge_.onTable > 0) CopyHandMemory(g, base_);
    t.computer.DefaultAceCursor = real.computer.DefaultAceCursor;
    t.computer.Algo2AceCursor = real.computer.Algo2AceCursor;
    const i16 slot = ChooseComputerCard(t, player);
    return KindOf(g.HandCards[player][size_t(slot)]);
}

void FairComputer::takeOutcome(const Program& real, Player player, const PerPlayer<KindTable>* hands,
                               const SeatStrategy* strategy) {
    Program& t = table_.program();
    const ComputerMemory before = t.computer;
    if (hands) playDeal(real, player, *hands);
    else allSeeingKind(real, player, strategy);
    outcome_.rule = RuleThatFired(before, t.computer, t.g, player);
    outcome_.defaultAceCursor = t.computer.DefaultAceCursor[player];
    outcome_.algo2AceCursor = t.computer.Algo2AceCursor[player];
    outcome_.leadBack = t.g.LeadBackSuit[player];
    outcome_.illegalChoices = t.computer.IllegalChoices - before.IllegalChoices;
}

FairChoice FairComputer::choose(const Program& real, Player player, int samples, const SeatStrategy* strategy) {
    prepare(real, player, strategy);
    FairChoice choice;
    const DealSampler sampler(knowledge_);
    std::optional<CardKind> best;
    if (sampler.possible() && samples > 0) {
        PerKind<int> votes{}, first{};
        for (int& f : first) f = -1;
        PerKind<PerPlayer<KindTable>> dealOf{};
        PerPlayer<KindTable> hands;
        for (int i = 0; i < samples; ++i) {
            sampler.draw(random_, hands);
            const CardKind kind = playDeal(real, player, hands);
            if (first[kind] < 0) {
                first[kind] = i;
                dealOf[kind] = hands;
            }
            ++votes[kind];
        }
        for (CardKind kind : AllKinds)
            if (votes[kind] > 0 && (!best || votes[kind] > votes[*best] ||
                                    (votes[kind] == votes[*best] && first[kind] < first[*best])))
                best = kind;
        takeOutcome(real, player, &dealOf[best.value()], strategy);
        choice.votes = votes[*best];
        choice.samples = samples;
        choice.sampled = true;
    } else {
        best = allSeeingKind(real, player, strategy);
        takeOutcome(real, player, nullptr, strategy);
        ++tally.fallbacks;
    }
    choice.kindId = best->firstId();
    choice.slot = FindCardOfKind(real.g, *best, player);
    ++tally.decisions;
    if (compareAllSeeing && allSeeingKind(real, player, strategy) == *best) ++tally.agreements;
    return choice;
}

CardKind FairComputer::allSeeingKind(const Program& real, Player player, const SeatStrategy* strategy) {
    Program& t = table_.program();
    t.g = real.g;
    tableHoldsBase_ = false;
    if (strategy) {
        t.g.PlayAlgorithm[player] = strategy->algorithm;
        t.g.PreferredSuit[player] = strategy->preferred;
    }
    t.computer.DefaultAceCursor = real.computer.DefaultAceCursor;
    t.computer.Algo2AceCursor = real.computer.Algo2AceCursor;
    const i16 slot = ChooseComputerCard(t, player);
    return KindOf(t.g.HandCards[player][size_t(slot)]);
}

SeatStrategy FairComputer::strategyOf(const GameState& g, Player player) {
    const SeatKnowledge k = KnowledgeInPlay(g, player);
    GameState& s = table_.g();
    s = g;
    tableHoldsBase_ = false;
    // The rules choose for players 2..4; seat 2 of the scratch table holds his dealt hand.
    KindTable dealt = g.KindCounts[player];
    for (CardKind kind : AllKinds) dealt[kind] = i16(dealt[kind] + k.played[player][kind]);
    s.KindCounts[Player2] = dealt;
    s.PreferredSuit[Player2] = g.PreferredSuit[player];
    ChoosePlayAlgorithms(table_.program());
    return {s.PlayAlgorithm[Player2], s.PreferredSuit[Player2]};
}

i16 ChooseFairCard(Program& p, Player player) {
    if (!p.fair) p.fair = std::make_shared<FairComputer>();
    const FairChoice c = p.fair->choose(p, player, kFairSamples);
    const FairComputer::Outcome& o = p.fair->outcome();
    GameState& g = p.g;
    g.CurrentPlayer = player.number();
    g.PlayedCard = c.kindId;
    p.computer.DefaultAceCursor[player] = o.defaultAceCursor;
    p.computer.Algo2AceCursor[player] = o.algo2AceCursor;
    if (g.TrickLeader == player) g.LeadBackSuit[player] = o.leadBack;
    if (o.rule.lead) {
        ++p.computer.RuleHits[*o.rule.lead];
    } else if (o.rule.code >= 1) {
        FollowStats& f = p.computer.Follow;
        const Situation situation(o.rule.code);
        ++f.rows[situation];
        ++f.cells[situation][size_t(o.rule.seat)][size_t(o.rule.branch)];
        if (o.rule.mended) ++f.mends[situation][size_t(o.rule.seat)];
    }
    p.computer.IllegalChoices += o.illegalChoices;
    return c.slot;
}

}  // namespace corvella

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

size_t P(int player) { return size_t(CheckedPlayer(player)); }

i16 FirstIdOfKind(int kind) { return i16(4 * (kind - 1) + 1); }

// Which rule's count moved between two snapshots of the computer's memory.
RuleUsed RuleThatFired(const ComputerMemory& before, const ComputerMemory& after, const GameState& g, int player) {
    RuleUsed r;
    for (size_t i = 0; i < after.RuleHits.size(); ++i)
        if (after.RuleHits[i] != before.RuleHits[i]) {
            r.lead = LeadRuleNames().at(i);
            r.leadIndex = int(i);
            return r;
        }
    for (int code = 1; code <= 27; ++code) {
        if (before.Follow.rows[size_t(code)] == after.Follow.rows[size_t(code)]) continue;
        r.code = code;
        for (int seat = 2; seat <= 4; ++seat) {
            for (int branch = 0; branch <= 4; ++branch)
                if (before.Follow.cells[size_t(code)][size_t(seat)][size_t(branch)] !=
                    after.Follow.cells[size_t(code)][size_t(seat)][size_t(branch)]) {
                    r.seat = seat;
                    r.branch = branch;
                }
            if (before.Follow.mends[size_t(code)][size_t(seat)] != after.Follow.mends[size_t(code)][size_t(seat)])
                r.mended = true;
        }
        if (r.seat >= 2) {
            const FollowCell& cell = FollowTable()[size_t(code - 1)].seats[size_t(r.seat - 2)];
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

void FairComputer::prepare(const Program& real, int player, const SeatStrategy* strategy) {
    knowledge_ = KnowledgeInPlay(real.g, player);
    base_ = real.g;
    tableHoldsBase_ = false;
    GameState& b = base_;
    // What the seat cannot see goes; what depends on it is made again for each deal.
    b.Deck.fill(0);
    for (int q = 1; q <= 4; ++q) {
        if (q == player) continue;
        const size_t i = P(q);
        b.HandCards[i].fill(100);
        b.HandCards[i][0] = 0;
        b.KindCounts[i] = {};
        if (q != b.HighBidder) b.BestSuit[i].clear();  // the bid winner's suit is trump, named aloud
        b.HandClass[i] = b.TrickStrength[i] = b.ShowableMeld[i] = b.BidLimit[i] = 0;
        b.AcesAround[i].clear();
        b.PlayAlgorithm[i].clear();
        b.PreferredSuit[i].clear();
    }
    if (player != 1) b.HumanHasMarriage.clear();
    b.LeadSuitRank = {};
    b.TopTrumpRank = {};
    if (strategy) {
        b.PlayAlgorithm[P(player)] = strategy->algorithm;
        b.PreferredSuit[P(player)] = strategy->preferred;
    }

    // The ids the seat has not seen, per kind, given out in order to every imagined hand.
    bool seen[81] = {};
    for (int slot = 1; slot <= 20; ++slot)
        if (const int id = knowledge_.ownIds[size_t(slot)]; id >= 1 && id <= 80) seen[id] = true;
    for (const SeenCard& c : knowledge_.cards) seen[c.card] = true;
    for (int kind = 1; kind <= 20; ++kind) {
        int n = 0;
        ids_[size_t(kind)].fill(0);
        for (int id = 4 * kind - 3; id <= 4 * kind; ++id)
            if (!seen[id]) ids_[size_t(kind)][size_t(n++)] = i16(id);
    }
}

i16 FairComputer::playDeal(const Program& real, int player, const PerPlayer<CardTable>& hands) {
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
    std::array<int, 21> next{};
    for (int q = 1; q <= 4; ++q) {
        if (q == player) continue;
        CardTable& hand = g.HandCards[P(q)];
        CardTable& counts = g.KindCounts[P(q)];
        counts = hands[P(q)];
        // Four ids a kind are copied whatever the count, and the count decides how many
        // stay: no branch on the count, which the hand's every kind would mispredict.
        std::array<i16, 21 + 4> ids{};
        int n = 0;
        for (int kind = 1; kind <= 20; ++kind) {
            const int c = counts[size_t(kind)];
            std::copy_n(&ids_[size_t(kind)][size_t(next[size_t(kind)])], 4, &ids[size_t(n + 1)]);
            n += c;
            next[size_t(kind)] += c;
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
            ++counts[size_t(KindOf(c.card))];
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
        const CardTable& hand = g.HandCards[P(c.player)];
        int slot = 1;
        while (slot < 20 && hand[size_t(slot)] != c.card) ++slot;
        RecordPlayedCard(g, slot);
    }
    // The notes it wrote in PlayLog are the same as before: they depend on the cards alone.
    if (knowledge_.onTable > 0) CopyHandMemory(g, base_);
    t.computer.DefaultAceCursor = real.computer.DefaultAceCursor;
    t.computer.Algo2AceCursor = real.computer.Algo2AceCursor;
    const i16 slot = ChooseComputerCard(t, player);
    return FirstIdOfKind(KindOf(g.HandCards[P(player)][size_t(slot)]));
}

void FairComputer::takeOutcome(const Program& real, int player, const PerPlayer<CardTable>* hands,
                               const SeatStrategy* strategy) {
    Program& t = table_.program();
    const ComputerMemory before = t.computer;
    if (hands) playDeal(real, player, *hands);
    else allSeeingKind(real, player, strategy);
    outcome_.rule = RuleThatFired(before, t.computer, t.g, player);
    outcome_.defaultAceCursor = t.computer.DefaultAceCursor[P(player)];
    outcome_.algo2AceCursor = t.computer.Algo2AceCursor[P(player)];
    outcome_.leadBack = t.g.LeadBackSuit[P(player)];
    outcome_.illegalChoices = t.computer.IllegalChoices - before.IllegalChoices;
}

FairChoice FairComputer::choose(const Program& real, int player, int samples, const SeatStrategy* strategy) {
    prepare(real, player, strategy);
    FairChoice choice;
    const DealSampler sampler(knowledge_);
    int best = 0;
    if (sampler.possible() && samples > 0) {
        std::array<int, 21> votes{}, first{};
        first.fill(-1);
        std::array<PerPlayer<CardTable>, 21> dealOf{};
        PerPlayer<CardTable> hands;
        for (int i = 0; i < samples; ++i) {
            sampler.draw(random_, hands);
            const int kind = KindOf(playDeal(real, player, hands));
            if (first[size_t(kind)] < 0) {
                first[size_t(kind)] = i;
                dealOf[size_t(kind)] = hands;
            }
            ++votes[size_t(kind)];
        }
        for (int kind = 1; kind <= 20; ++kind)
            if (votes[size_t(kind)] > 0 &&
                (best == 0 || votes[size_t(kind)] > votes[size_t(best)] ||
                 (votes[size_t(kind)] == votes[size_t(best)] && first[size_t(kind)] < first[size_t(best)])))
                best = kind;
        takeOutcome(real, player, &dealOf[size_t(best)], strategy);
        choice.votes = votes[size_t(best)];
        choice.samples = samples;
        choice.sampled = true;
    } else {
        best = KindOf(allSeeingKind(real, player, strategy));
        takeOutcome(real, player, nullptr, strategy);
        ++tally.fallbacks;
    }
    choice.kindId = FirstIdOfKind(best);
    choice.slot = FindCardOfKind(real.g, choice.kindId, player);
    ++tally.decisions;
    if (compareAllSeeing && allSeeingKind(real, player, strategy) == choice.kindId) ++tally.agreements;
    return choice;
}

i16 FairComputer::allSeeingKind(const Program& real, int player, const SeatStrategy* strategy) {
    Program& t = table_.program();
    t.g = real.g;
    tableHoldsBase_ = false;
    if (strategy) {
        t.g.PlayAlgorithm[P(player)] = strategy->algorithm;
        t.g.PreferredSuit[P(player)] = strategy->preferred;
    }
    t.computer.DefaultAceCursor = real.computer.DefaultAceCursor;
    t.computer.Algo2AceCursor = real.computer.Algo2AceCursor;
    const i16 slot = ChooseComputerCard(t, player);
    return FirstIdOfKind(KindOf(t.g.HandCards[P(player)][size_t(slot)]));
}

SeatStrategy FairComputer::strategyOf(const GameState& g, int player) {
    const SeatKnowledge k = KnowledgeInPlay(g, player);
    GameState& s = table_.g();
    s = g;
    tableHoldsBase_ = false;
    // The rules choose for players 2..4; seat 2 of the scratch table holds his dealt hand.
    CardTable dealt = g.KindCounts[P(player)];
    for (int kind = 1; kind <= 20; ++kind) dealt[size_t(kind)] = i16(dealt[size_t(kind)] + k.played[P(player)][size_t(kind)]);
    s.KindCounts[2] = dealt;
    s.PreferredSuit[2] = g.PreferredSuit[P(player)];
    ChoosePlayAlgorithms(table_.program());
    return {s.PlayAlgorithm[2], s.PreferredSuit[2]};
}

i16 ChooseFairCard(Program& p, int player) {
    if (!p.fair) p.fair = std::make_shared<FairComputer>();
    const FairChoice c = p.fair->choose(p, player, kFairSamples);
    const FairComputer::Outcome& o = p.fair->outcome();
    GameState& g = p.g;
    const size_t i = P(player);
    g.CurrentPlayer = i16(player);
    g.PlayedCard = c.kindId;
    p.computer.DefaultAceCursor[i] = o.defaultAceCursor;
    p.computer.Algo2AceCursor[i] = o.algo2AceCursor;
    if (g.TrickLeader == player) g.LeadBackSuit[i] = o.leadBack;
    if (o.rule.leadIndex >= 0) {
        ++p.computer.RuleHits[size_t(o.rule.leadIndex)];
    } else if (o.rule.code >= 1) {
        FollowStats& f = p.computer.Follow;
        ++f.rows[size_t(o.rule.code)];
        ++f.cells[size_t(o.rule.code)][size_t(o.rule.seat)][size_t(o.rule.branch)];
        if (o.rule.mended) ++f.mends[size_t(o.rule.code)][size_t(o.rule.seat)];
    }
    p.computer.IllegalChoices += o.illegalChoices;
    return c.slot;
}

}  // namespace corvella

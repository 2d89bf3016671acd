#include "computer/driver.h"

#include "computer/search.h"
#include "core/cards.h"
#include "core/program.h"
#include "tricks/trick_rules.h"

namespace corvella {

CardDecision DecideCard(const PlayPosition& s, AceCursors cursors, Player player) {
    CardDecision d;
    if (s.TrickLeader == player) {
        const LeadChoice lead = ChooseLead(s, player, cursors);
        d.kind = lead.kind;
        d.rule.lead = lead.rule;
        d.leadBack = lead.leadBack;
        d.cursors = cursors;
        return d;
    }
    d.cursors = cursors;
    const FollowChoice f = ChooseFollow(s, player);
    d.rule = {std::nullopt, f.code, f.seat, f.branch, f.action, f.mended};
    if (f.kind && FollowRuleBroken(s, player, f.kind->firstId()) == Msg::None) {
        d.kind = *f.kind;
        return d;
    }
    // The computer is held to the rules the human obeys: a strategy fault is counted
    // (self-play fails on it) and the first card the rules allow is played instead.
    d.illegal = true;
    for (CardKind kind : AllKinds)
        if (s.KindCounts[player][kind] > 0 && FollowRuleBroken(s, player, kind.firstId()) == Msg::None) {
            d.kind = kind;
            return d;
        }
    OutOfRange("computer hand without a legal card, player", player.number());
}

CardDecision RulesCard(const GameState& g, const ComputerMemory& m, Player player) {
    return DecideCard(g, CursorsOf(m, player), player);  // the game state's own position
}

AceCursors CursorsOf(const ComputerMemory& m, Player player) {
    return {m.DefaultAceCursor[player], m.Algo2AceCursor[player]};
}

void RecordDecision(ComputerMemory& m, Player player, const CardDecision& d) {
    m.DefaultAceCursor[player] = d.cursors.defaultAce;
    m.Algo2AceCursor[player] = d.cursors.algo2;
    if (d.rule.lead) {
        ++m.RuleHits[*d.rule.lead];
    } else if (d.rule.code >= 1) {
        CountFollow(m.Follow, d.rule.code, d.rule.seat, d.rule.branch, d.rule.mended);
    }
    if (d.illegal) ++m.IllegalChoices;
}

i16 ApplyDecision(GameState& g, Player player, const CardDecision& d) {
    g.CurrentPlayer = player.number();
    g.PlayedCard = d.kind.firstId();
    if (d.leadBack) g.LeadBackSuit[player] = *d.leadBack;
    const i16 slot = FindCardOfKind(g, d.kind, player);
    if (slot == 0) OutOfRange("chosen card not in the hand, player", player.number());
    return slot;
}

i16 ChooseComputerCard(Program& p, Player player) {
    const CardDecision d = RulesCard(p.g, p.computer, player);
    RecordDecision(p.computer, player, d);
    return ApplyDecision(p.g, player, d);
}

}  // namespace corvella

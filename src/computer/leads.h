// How a computer player leads: the once-per-hand choice of lead strategy, the
// default strategy with its lead-back signals, and the two strong-hand strategies.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/cards.h"
#include "core/computer_memory.h"
#include "core/game_state.h"
#include "tricks/play_position.h"

namespace corvella {

// ---- The strategy of a hand
// A player's lead strategy and preferred suit for a hand.
struct SeatStrategy {
    LeadStrategy strategy = LeadStrategy::Default;
    std::optional<Suit> preferred;  // none: the player held no card outside trump
    bool operator==(const SeatStrategy&) const = default;
};
// The rules' choice for a hand as dealt (`dealt`, trump named): what ChoosePlayAlgorithms
// gives a computer player holding it. A hand without a side suit keeps `preferred`.
SeatStrategy StrategyForHand(const KindTable& dealt, Suit trump, std::optional<Suit> preferred = std::nullopt);
// PlayAlgorithm and PreferredSuit of players 2, 3, 4 at the start of play;
// leaves CurrentPlayer = 4.
void ChoosePlayAlgorithms(GameState& g);

// How a lead by `strategy` turns the leader's Ace cursors: the default strategy and ALGO2
// each turn their own one suit on at every lead, ALGO1 has none.
void TurnCursors(LeadStrategy strategy, AceCursors& cursors);

// ---- Leading. A lead is chosen for `player` = TrickLeader on position `s`; the Ace
// cursors of the player are advanced as his strategy advances them.
struct LeadChoice {
    CardKind kind = CardKind::OfNumber(1);
    LeadRule rule = LeadRule::DefaultCashAce;
    // The lead-back signal the lead sends (the player's LeadBackSuit from now on).
    std::optional<i16> leadBack;
};

// The lead of `player` by his strategy for the hand. Throws std::logic_error for an empty
// hand or a strategy that found no card he holds, so a fault never reaches the trick.
LeadChoice ChooseLead(const PlayPosition& s, Player player, AceCursors& cursors);

LeadChoice LeadDefault(const PlayPosition& s, Player player, i16& defaultCursor);
LeadChoice LeadAlgo1(const PlayPosition& s, Player player);
LeadChoice LeadAlgo2(const PlayPosition& s, Player player, i16& algo2Cursor);

// Whether leading his lone Ten or King of side suit `s` sends `p`'s lead-back signal: it is
// his only card of the suit, he holds trump, neither opponent has asked for the suit back
// or trumped it, and no two Aces fell on it. On the game state or a position.
template <class State>
bool SendsLeadBack(const State& g, Player p, Suit s) {
    const KindTable& c = g.KindCounts[p];
    const Suit trump = Suit::OfBase(g.TrumpBase);
    if (s == trump || c[s.kind(2)] + c[s.kind(3)] != 1 || SuitLength(c, s) != 1 || SuitLength(c, trump) == 0) return false;
    if (g.AceOnAceSuit[s] == 1) return false;
    for (Player o : {NextPlayer(p), PreviousPlayer(p)})
        if (g.LeadBackSuit[o] == s.number() || g.TrumpedSuit[s][o] == 1) return false;
    return true;
}

// Cashing an Ace of `suit` is safe for `player`: not trump, nobody else has trumped
// it or asked for it back, no two Aces fell on it.
bool SafeAceSuit(const PlayPosition& s, Suit suit, Player player);
// The highest kind of the suit (Ace, Ten, King, Queen, else the Jack) of which a
// copy is still in another hand.
CardKind SureWinnerKind(const PlayPosition& s, Suit suit, Player player);
// The two non-trump suits other than the player's preferred suit, in suit order; none
// when the preferred suit is not one of the three non-trump suits.
struct TwoSuits {
    std::optional<Suit> first, second;
};
TwoSuits OtherSuits(const PlayPosition& s, Player player);

// ---- Which rule chose the card
// "Default.1 cash Ace" ...: the rule's step and what it does.
const char* LeadRuleName(LeadRule rule);
// The hits of every rule that chose a card at least once, by name.
std::map<std::string, long> LeadRuleHits(const ComputerMemory& m);
// One line a rule, "name: hits", zero counts included.
std::string LeadRuleReport(const ComputerMemory& m);

}  // namespace corvella

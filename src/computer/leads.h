// How a computer player leads: the once-per-hand choice of lead strategy, the
// default strategy with its lead-back signals, and the two strong-hand strategies.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/computer_memory.h"
#include "core/game_state.h"

namespace corvella {

class Program;

// ---- The strategy of a hand
enum class LeadStrategy { Default, Algo1, Algo2 };
// "DEFAULT", "ALGO1", "ALGO2": the texts stored in PlayAlgorithm.
const char* LeadStrategyText(LeadStrategy s);
// Anything but "ALGO1" or "ALGO2" leads by the default strategy.
LeadStrategy LeadStrategyOf(const std::string& text);

// PlayAlgorithm and PreferredSuit of players 2, 3, 4 at the start of play;
// leaves CurrentPlayer = 4.
void ChoosePlayAlgorithms(Program& p);

// ---- Leading. Every lead is called with CurrentPlayer = player = TrickLeader,
// returns the slot (1..20) in the player's hand and leaves the first id of the
// card's kind in PlayedCard. LeadBase is scratch until OpenTrick sets it.

// The lead of `player` by the strategy named in its PlayAlgorithm. Sets
// CurrentPlayer; throws std::logic_error for an empty hand or a strategy that
// found no card it holds, so a fault never reaches the trick as slot 0.
i16 ChooseLead(Program& p, Player player);

i16 LeadDefault(Program& p, Player player);
i16 LeadAlgo1(Program& p, Player player);
i16 LeadAlgo2(Program& p, Player player);

// Cashing an Ace of `suit` is safe for `player`: not trump, nobody else has trumped
// it or asked for it back, no two Aces fell on it.
bool SafeAceSuit(const GameState& g, Suit suit, Player player);
// The highest kind of the suit (Ace, Ten, King, Queen, else the Jack) of which a
// copy is still in another hand. Sets LeadBase to the suit.
CardKind SureWinnerKind(GameState& g, Suit suit, Player player);
// The two non-trump suits other than PreferredSuit(player), in suit order; none
// when PreferredSuit is not one of the three non-trump suits.
struct TwoSuits {
    std::optional<Suit> first, second;
};
TwoSuits OtherSuits(const GameState& g, Player player);

// ---- Which rule chose the card
// "Default.1 cash Ace" ...: the rule's step and what it does.
const char* LeadRuleName(LeadRule rule);
// The hits of every rule that chose a card at least once, by name.
std::map<std::string, long> LeadRuleHits(const Program& p);
// One line a rule, "name: hits", zero counts included.
std::string LeadRuleReport(const Program& p);

}  // namespace corvella

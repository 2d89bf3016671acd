// The card searches every computer strategy ends in: a rank order in a suit
// turned into a hand slot of CurrentPlayer.
#pragma once

#include "core/game_state.h"

namespace corvella {

// The rank order that asks for rank r or the cheapest card at least as good,
// else the weakest card (r 1..5).
const RankOrder& TargetRankOrder(const GameState& g, int r);

// The first slot of CurrentPlayer's hand holding the first kind of `order` held
// in the suit; 0 when none. PlayedCard is left at the kind id tried last.
i16 PickByRankOrder(GameState& g, Suit suit, const RankOrder& order);
// PickByRankOrder in trump / the lead suit by TargetRankOrder(r); for r outside
// 1..5 nothing is picked and `slot` and PlayedCard stay as they were.
void PickTrumpFromRank(GameState& g, int r, i16& slot);
void PickLedFromRank(GameState& g, int r, i16& slot);
// The first slot of player p holding a copy of `kind`; 0 when none.
i16 FindCardOfKind(const GameState& g, CardKind kind, Player p);
// Across the four suits, Clubs first, for each rank of the order in turn.
i16 PickSmearDiscard(GameState& g);   // King, Ten, Jack, Queen, Ace
i16 PickLowestDiscard(GameState& g);  // Jack, Queen, King, Ten, Ace
// Trumps in all four hands, and in CurrentPlayer's.
void CountTrumps(const GameState& g, i16& allTrumps, i16& myTrumps);
// Copies of a kind that player p holds.
inline i16 HeldOfKind(const GameState& g, CardKind kind, Player p) { return g.KindCounts[p][kind]; }

}  // namespace corvella

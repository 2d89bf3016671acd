// The card searches every computer strategy ends in: a rank order in a suit turned into
// a kind of card the player holds. The game puts the first copy of that kind on the table.
#pragma once

#include <optional>

#include "tricks/play_position.h"

namespace corvella {

// A card a search found, by its kind; none when the player holds no card it asks for.
using Pick = std::optional<CardKind>;

// The rules' rank-order tables (RuleTables), by their orders' names.
struct RankOrders {
    RankOrder KTJQA, KJQTA, QJKTA, TAJQK, KTAJQ, QKTAJ, JQKTA, AJQKT, KTQJA;
};
const RankOrders& Orders();

// The rank order that asks for rank r or the cheapest card at least as good, else the
// weakest card (r 1..5; anything else throws).
const RankOrder& TargetRankOrder(int r);

// The first kind of `order` that player p holds in the suit.
Pick PickByRankOrder(const PlayPosition& s, Player p, Suit suit, const RankOrder& order);
// PickByRankOrder in trump / the lead suit by TargetRankOrder(r); nothing for r outside 1..5.
Pick PickTrumpFromRank(const PlayPosition& s, Player p, int r);
Pick PickLedFromRank(const PlayPosition& s, Player p, int r);
// Across the four suits, Clubs first, for each rank of the order in turn.
Pick PickSmearDiscard(const PlayPosition& s, Player p);   // King, Ten, Jack, Queen, Ace
Pick PickLowestDiscard(const PlayPosition& s, Player p);  // Jack, Queen, King, Ten, Ace
// Trumps in all four hands, and in player p's.
void CountTrumps(const PlayPosition& s, Player p, i16& allTrumps, i16& myTrumps);
// Copies of a kind that player p holds.
inline i16 HeldOfKind(const PlayPosition& s, CardKind kind, Player p) { return s.KindCounts[p][kind]; }

// The first slot of player p's hand holding a copy of `kind`; 0 when none: the card the
// game puts on the table for a kind a strategy chose.
i16 FindCardOfKind(const GameState& g, CardKind kind, Player p);

}  // namespace corvella

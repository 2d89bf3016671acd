// A deal the seat imagines, played again: the cards it cannot see dealt as a draw says, and
// every card of the hand so far played again in the order the table saw them by the rules'
// own steps. What only the hidden hands decide comes out of the imagined ones: the others'
// lead strategies, their lead-back signals (as their strategy signals), their Ace cursors
// turned from where they stood when play began.
#pragma once

#include <string>

#include "knowledge/knowledge.h"
#include "tricks/play_position.h"

namespace corvella {

struct ImaginedDeal {
    PlayPosition position;          // at the seat's turn: CurrentPlayer is the seat
    PerPlayer<AceCursors> cursors;  // every player's, after the hand's leads
};

// The position on the deal whose hands now are `now` (copies per kind; the seat's own as
// `k` holds it). `k` must be complete.
ImaginedDeal ReplayPosition(const SeatKnowledge& k, const PerPlayer<KindTable>& now);

// The trick in play as it lies, and nothing hidden: the seat's own hand, and every card on
// the table held by its player alone until he plays it, so that the rules read from it who
// followed, who trumped and what wins. No other hand holds a card.
PlayPosition TrickAsItLies(const SeatKnowledge& k);

// The same deal on a whole game state: `real` with the cards the seat never saw dealt anew
// as `now` says (ids given out in order), the others' appraisal emptied (only their hands
// decided it), their lead strategies from their imagined hands, and the hand played again.
GameState ReplayDeal(const GameState& real, const SeatKnowledge& k, const PerPlayer<KindTable>& now);

// Everything `seat` sees of table `g`, as one text: his own cards, trump and the bidding,
// the meld each player laid out, every card played with who played it and how the trick
// stood before it, the points taken, his own signals.
std::string SeatViewText(const GameState& g, Player seat);

}  // namespace corvella

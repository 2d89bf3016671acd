// What one seat at the table can know of the other hands: its own cards, the meld every
// player laid out, every card played and by whom, what the follow rule showed each player
// not to hold, trump and the bidding; and of itself, its own lead strategy and signals.
// Nothing here looks at a card the seat has not seen, except to count what the meld screen
// showed everybody; nothing reads another seat's lead-back signal, which no card shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "computer/leads.h"
#include "core/computer_memory.h"
#include "core/game_state.h"

namespace corvella {

// A card that fell, in play order.
struct SeenCard {
    i16 card = 0;  // its id
    int8_t player = 0;
    int8_t leadBack = 0;  // the seat's own lead-back signal after its own card; 0 for the others'
};

// A kind set is a bit per kind, bit (kind number - 1).
using KindSet = uint32_t;

struct SeatKnowledge {
    Player seat = Player1;
    std::optional<Suit> trump;  // none while the cards are bid
    int tricksLeft = 20;
    std::optional<Player> leader;  // of the trick in play (none while the cards are bid)
    int onTable = 0;               // cards already in that trick
    PerPlayer<int> handSize{};
    CardTable ownIds{};                // the seat's cards as it holds them (ids, 100 after the last)
    PerPlayer<KindTable> shown{};      // what each player laid out on the meld screen
    PerPlayer<KindTable> played{};     // what each player has played this hand
    PerPlayer<KindTable> held{};       // certainly still in each hand: the seat's own cards, and
                                       // the others' meld cards not yet played
    PerPlayer<KindSet> cannotHold{};   // kinds each player certainly holds no card of
    KindTable unseen{};                // copies the seat cannot place in any hand
    std::vector<SeenCard> cards;       // every card played so far, the trick in play last
    // The bidding as everybody heard it.
    PerPlayer<i16> bids{};
    PerPlayer<BidCall> calls{};
    i16 highBid = 0, highBidder = 0;
    PerPlayer<i16> meld{};  // each player's meld in trump, as the meld screen gave it
    // The seat's own lead strategy for the hand (Player 1's as the rules would choose it).
    SeatStrategy strategy;
    // The options everybody plays by.
    i16 rankPriority = True, aggressive = True, myLeadBacks = True, setBidMinimum = 20;
    // The Ace cursors the seat can know: its own as they are, the others' as the play of
    // the hand began (KnowledgeInPlay with the computer's memory fills them).
    PerPlayer<AceCursors> cursors{};
    // False when the record of play does not account for the cards gone from the hands
    // (a table set up by hand rather than played): nothing can be drawn from it.
    bool complete = true;
};

constexpr KindSet KindBit(CardKind kind) { return KindSet(1) << kind.index(); }
// The kinds of a suit; those of it ranked above `rank` (1 Ace .. 5 Jack).
KindSet KindsOfSuit(Suit suit);
KindSet KindsAbove(Suit suit, int rank);

// What `seat` can know when it is its turn in the trick in play (TrickLeader and the
// cards before its own are on the table).
SeatKnowledge KnowledgeInPlay(const GameState& g, Player seat);
SeatKnowledge KnowledgeInPlay(const GameState& g, const ComputerMemory& m, Player seat);
// What `seat` can know while the cards are bid: its own hand, and that the others hold
// twenty cards each.
SeatKnowledge KnowledgeInBidding(const GameState& g, Player seat);

// Whether four hands (copies per kind, now) could be the table's as far as `k` knows.
bool FitsKnowledge(const SeatKnowledge& k, const PerPlayer<KindTable>& hands);

}  // namespace corvella

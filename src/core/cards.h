// Card identity, the fixed card tables, the deck, the deal and per-kind counts.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/seats.h"

namespace corvella {

class Program;

// ---- Card identity
// Suits in fixed order Clubs, Hearts, Spades, Diamonds; a lower id is a higher card.
// The kinds, suits and players themselves are in core/seats.h.
constexpr i16 ClubsBase = 0, HeartsBase = 20, SpadesBase = 40, DiamondsBase = 60;

namespace detail {
// The rank and suit base of every id up to the placeholder 100, looked up rather than
// worked out: the play asks them for every card it looks at.
struct CardFacts {
    i16 rank[101]{}, suitBase[101]{};
    constexpr CardFacts() {
        for (int id = 0; id <= 100; ++id) {
            rank[id] = i16(((id + 3) / 4 - 1) % 5 + 1);
            suitBase[id] = i16(IsCardId(id) ? (id - 1) / 20 * 20 : 0);
        }
    }
};
inline constexpr CardFacts kCardFacts{};
}  // namespace detail

// Rank position 1 Ace .. 5 Jack.
inline i16 CardRank(int id) {
    return unsigned(id) <= 100u ? detail::kCardFacts.rank[id] : i16(((id + 3) / 4 - 1) % 5 + 1);
}

// 0, 20, 40, 60 for ids 1..80; 0 ("empty") for anything else.
inline i16 SuitBaseOf(int card) { return unsigned(card) <= 100u ? detail::kCardFacts.suitBase[card] : i16(0); }
const char* SuitName(int base);  // "Clubs" .. "Diamonds"; "" for other values
inline const char* SuitName(Suit s) { return SuitName(s.base()); }
// The suit of that name; none for anything else.
std::optional<Suit> SuitOfName(const std::string& name);

// ---- Deck, deal, sort, count
// Shuffles into `deck` (slots 1..80) by rejection sampling, one draw per try.
void ShuffleDeck(std::array<i16, 81>& deck, Program& p);
// Makes the Deck for the next hand. false when a tournament record cannot be read.
bool PrepareDeck(Program& p);
void DealHand(GameState& g);
void SortHand(CardTable& hand);
void CountKinds(const CardTable& hand, KindTable& counts);
// The best rank (1 Ace .. 5 Jack) held of the suit, 0 when void.
inline i16 BestRankHeld(const KindTable& counts, Suit suit) {
    const i16* kinds = &counts[suit.kind(1)];
    for (int rank = 0; rank < 5; ++rank)
        if (kinds[rank] > 0) return i16(rank + 1);
    return 0;
}
// TopTrumpRank of every player from his counts; all 0 while TrumpBase names no suit. On
// the game state or on a position of play (tricks/play_position.h).
template <class State>
void FindTopTrumps(State& g) {
    g.TopTrumpRank = {};
    if (g.TrumpBase != 0 && g.TrumpBase != 20 && g.TrumpBase != 40 && g.TrumpBase != 60) return;
    const Suit trump = Suit::OfBase(g.TrumpBase);
    for (Player pl : AllPlayers) g.TopTrumpRank[pl] = BestRankHeld(g.KindCounts[pl], trump);
}
// Copies held of the suit.
inline int SuitLength(const KindTable& counts, Suit suit) {
    const i16* kinds = &counts[suit.kind(1)];
    return kinds[0] + kinds[1] + kinds[2] + kinds[3] + kinds[4];
}

// Reads record `recordNumber` (from 1) of a tournament file into deck slots 1..80.
// false unless the record exists and is a permutation of 1..80.
bool ReadTournamentRecord(const std::string& path, int recordNumber, std::array<i16, 81>& deck);
bool IsPermutation(const std::array<i16, 81>& deck);
// A King and a Queen of one suit, in a player's KindCounts.
bool HoldsMarriage(const KindTable& counts);
// Whether `dealer` holds a King and Queen of one suit when `deck` is dealt.
bool DealerHoldsMarriage(const std::array<i16, 81>& deck, Player dealer);

// ---- Notation for fixtures and logs: "AC TC KC QC JC AH ..." (rank then suit).
// Copies are told apart by order: the n-th "AC" is id 1, 2, 3, 4 in turn.
// A fixture that mistypes a card must fail, not quietly become another deal.
struct CardNotationError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// Throws CardNotationError, naming the token, for anything that is not a card and
// for a fifth copy of a kind.
std::vector<i16> ParseCards(const std::string& text);
std::string CardName(int id);  // "AC", "TH", ...; "--" for anything else
std::string CardWords(CardKind kind);  // "Ace of Spades"
std::string HandText(const CardTable& hand);
// Copies held of each kind for a hand written in the notation.
KindTable KindCountsOf(const std::string& cards);

}  // namespace corvella

// Players, suits and kinds of card as checked small values: one place for "who plays
// next", "who is my partner" and "which suit is this card". A number from a file, a
// table or a field of the game state becomes one of them through a check, and the
// tables of a value per player, per suit or per kind are indexed by them alone, so a
// suit number cannot index a player's table.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/types.h"

namespace corvella {

// A value outside its range is a programming error: it fails loudly, and the
// handler boundary reports it instead of letting a table be read out of bounds.
// Out of line and cold, so that the checks cost a compare where they are inlined.
[[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(const char* what, int value);

// ---- Players: 1 bottom (the human), 2 left, 3 top, 4 right; play goes 1, 2, 3, 4, 1 ...
class Player {
public:
    // A number outside 1..4 throws.
    constexpr explicit Player(int number) : n_(uint8_t(number)) {
        if (number < 1 || number > 4) OutOfRange("player", number);
    }
    constexpr i16 number() const { return n_; }
    // 0..3: the player's place in a table of four.
    constexpr size_t index() const { return size_t(n_ - 1); }
    constexpr bool operator==(const Player&) const = default;
    // A field that holds a player's number (0 for nobody) against a player.
    constexpr bool operator==(int number) const { return n_ == number; }

private:
    uint8_t n_;
};

inline constexpr Player Player1{1}, Player2{2}, Player3{3}, Player4{4};
// A field that holds a player's number, or 0 (or anything else) for nobody.
constexpr std::optional<Player> PlayerIfAny(int number) {
    return number >= 1 && number <= 4 ? std::optional(Player(number)) : std::nullopt;
}
inline constexpr std::array<Player, 4> AllPlayers{Player1, Player2, Player3, Player4};
inline constexpr std::array<Player, 3> ComputerPlayers{Player2, Player3, Player4};

// The player who plays right after p.
constexpr Player NextPlayer(Player p) { return AllPlayers[(p.index() + 1) & 3]; }
// The player who plays right before p.
constexpr Player PreviousPlayer(Player p) { return AllPlayers[(p.index() + 3) & 3]; }
constexpr Player PartnerOf(Player p) { return AllPlayers[(p.index() + 2) & 3]; }
// The player `steps` turns after p (0 is p himself).
constexpr Player PlayerAfter(Player p, int steps) { return AllPlayers[(p.index() + size_t(steps & 3)) & 3]; }

enum class Team { P13, P24 };
constexpr Team TeamOf(Player p) { return p.index() % 2 == 0 ? Team::P13 : Team::P24; }

// Seat k (1 the leader .. 4) of a trick led by `leader`.
constexpr Player PlayerInSeat(Player leader, int seat) {
    if (seat < 1 || seat > 4) OutOfRange("seat", seat);
    return PlayerAfter(leader, seat - 1);
}
// The seat (1..4) of `player` in a trick led by `leader`.
constexpr int SeatOf(Player leader, Player player) { return int((player.index() - leader.index()) & 3) + 1; }

// ---- Suits: Clubs, Hearts, Spades, Diamonds; bases 0, 20, 40, 60 and numbers 1..4
class CardKind;

class Suit {
public:
    static const Suit Clubs, Hearts, Spades, Diamonds;
    // A base other than 0, 20, 40, 60 throws.
    static constexpr Suit OfBase(int base) {
        if (base != 0 && base != 20 && base != 40 && base != 60) OutOfRange("suit base", base);
        return Suit(uint8_t(base / 20));
    }
    // A number outside 1..4 throws.
    static constexpr Suit OfNumber(int number) {
        if (number < 1 || number > 4) OutOfRange("suit number", number);
        return Suit(uint8_t(number - 1));
    }
    constexpr i16 base() const { return i16(20 * i_); }
    constexpr i16 number() const { return i16(i_ + 1); }
    // 0..3: the suit's place in a table of four.
    constexpr size_t index() const { return i_; }
    // The kind of rank `rank` (1 Ace .. 5 Jack) in this suit; another rank throws.
    constexpr CardKind kind(int rank) const;
    constexpr bool operator==(const Suit&) const = default;

private:
    constexpr explicit Suit(uint8_t index) : i_(index) {}
    uint8_t i_;
};
inline constexpr Suit Suit::Clubs{0}, Suit::Hearts{1}, Suit::Spades{2}, Suit::Diamonds{3};
inline constexpr std::array<Suit, 4> AllSuits{Suit::Clubs, Suit::Hearts, Suit::Spades, Suit::Diamonds};
// A field that holds a suit base, or anything else for none (trump not named yet).
constexpr std::optional<Suit> SuitIfAny(int base) {
    return base == 0 || base == 20 || base == 40 || base == 60 ? std::optional(Suit::OfBase(base)) : std::nullopt;
}

// ---- Cards: ids 1..80, the order of the deck (Clubs Ace first, a lower id a higher card).
// A hand's slot or a field holds one, or 0 or 100 for none.
constexpr bool IsCardId(int value) { return value >= 1 && value <= 80; }
constexpr int CheckedCard(int id) {
    if (!IsCardId(id)) OutOfRange("card id", id);
    return id;
}

class CardId {
public:
    // An id outside 1..80 throws.
    constexpr explicit CardId(int id) : id_(uint8_t(CheckedCard(id))) {}
    constexpr i16 number() const { return id_; }
    // 0..79: the card's place in a table of eighty.
    constexpr size_t index() const { return size_t(id_ - 1); }
    constexpr bool operator==(const CardId&) const = default;

private:
    uint8_t id_;
};
// A field or slot that holds a card's id, or anything else for none.
constexpr std::optional<CardId> CardIfAny(int value) {
    return IsCardId(value) ? std::optional(CardId(value)) : std::nullopt;
}

// ---- Kinds: the four interchangeable copies of a card, 1..20 (Clubs Ace, Ten, King,
// Queen, Jack, then Hearts ...); kind k holds the ids 4k-3 .. 4k.

class CardKind {
public:
    // A number outside 1..20 throws.
    static constexpr CardKind OfNumber(int number) {
        if (number < 1 || number > 20) OutOfRange("card kind", number);
        return CardKind(uint8_t(number));
    }
    // The kind of card `id` (1..80); any other id throws.
    friend constexpr CardKind KindOf(int id) { return CardKind(uint8_t((CheckedCard(id) + 3) / 4)); }
    // The kind a field names by its lowest id (PlayedCard); any other value throws.
    static constexpr CardKind OfFirstId(int id) {
        if (unsigned(id - 1) > 76u || ((id - 1) & 3) != 0) OutOfRange("kind id", id);
        return CardKind(uint8_t((id + 3) / 4));
    }
    constexpr i16 number() const { return k_; }
    // 0..19: the kind's place in a table of twenty.
    constexpr size_t index() const { return size_t(k_ - 1); }
    constexpr Suit suit() const { return AllSuits[index() / 5]; }
    // 1 Ace .. 5 Jack.
    constexpr int rank() const { return int(index() % 5) + 1; }
    // The lowest id of the four copies: the kind as the searches and PlayedCard name it.
    constexpr i16 firstId() const { return i16(4 * k_ - 3); }
    constexpr bool operator==(const CardKind&) const = default;

private:
    friend class Suit;
    constexpr explicit CardKind(uint8_t number) : k_(number) {}
    uint8_t k_;
};

constexpr CardKind Suit::kind(int rank) const {
    if (rank < 1 || rank > 5) OutOfRange("rank", rank);
    return CardKind(uint8_t(5 * i_ + rank));
}

constexpr CardKind KindOf(int id);
constexpr CardKind KindOf(CardId card) { return KindOf(card.number()); }

inline constexpr CardKind QueenOfSpades = Suit::Spades.kind(4), JackOfDiamonds = Suit::Diamonds.kind(5);
namespace detail {
template <size_t... I>
constexpr std::array<CardKind, 20> KindsInOrder(std::index_sequence<I...>) {
    return {CardKind::OfNumber(int(I) + 1)...};
}
template <size_t... I>
constexpr std::array<CardId, 80> CardsInOrder(std::index_sequence<I...>) {
    return {CardId(int(I) + 1)...};
}
}  // namespace detail
// Clubs Ace first, Diamonds Jack last.
inline constexpr std::array<CardKind, 20> AllKinds = detail::KindsInOrder(std::make_index_sequence<20>());
// Every card in the order of the ids.
inline constexpr std::array<CardId, 80> AllCards = detail::CardsInOrder(std::make_index_sequence<80>());

// ---- Tables of a value per player, per suit, per kind, per card, indexed by those alone
// (or by an enum class numbered from 0).
template <class Index, class T, size_t N>
struct IndexedBy {
    std::array<T, N> values{};
    constexpr T& operator[](Index i) { return values[at(i)]; }
    constexpr const T& operator[](Index i) const { return values[at(i)]; }
    constexpr T* begin() { return values.data(); }
    constexpr T* end() { return values.data() + N; }
    constexpr const T* begin() const { return values.data(); }
    constexpr const T* end() const { return values.data() + N; }
    constexpr bool operator==(const IndexedBy&) const = default;
    // Ordered as their values, so that tables can key a map.
    constexpr auto operator<=>(const IndexedBy&) const = default;

private:
    static constexpr size_t at(Index i) {
        if constexpr (std::is_enum_v<Index>) return size_t(i);
        else return i.index();
    }
};
template <class T>
using PerPlayer = IndexedBy<Player, T, 4>;
template <class T>
using PerSuit = IndexedBy<Suit, T, 4>;
template <class T>
using PerKind = IndexedBy<CardKind, T, 20>;
template <class T>
using PerCard = IndexedBy<CardId, T, 80>;
// Copies held (or played, or shown) of each kind.
using KindTable = PerKind<i16>;

}  // namespace corvella

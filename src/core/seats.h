// Seats at the table and the suits, as checked small values: one place for
// "who plays next", "who is my partner" and "which suit is this card".
#pragma once

#include "core/types.h"

namespace corvella {

// A value outside its range is a programming error: it fails loudly, and the
// handler boundary reports it instead of letting a table be read out of bounds.
// Out of line and cold, so that the checks cost a compare where they are inlined.
[[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(const char* what, int value);

// ---- Seats: 1 bottom (the human), 2 left, 3 top, 4 right; play goes 1, 2, 3, 4, 1 ...
constexpr int CheckedPlayer(int p) {
    if (p < 1 || p > 4) OutOfRange("player", p);
    return p;
}
// The player who plays right after p.
constexpr int NextPlayer(int p) { return CheckedPlayer(p) % 4 + 1; }
// The player who plays right before p.
constexpr int PreviousPlayer(int p) { return (CheckedPlayer(p) + 2) % 4 + 1; }
constexpr int PartnerOf(int p) { return (CheckedPlayer(p) + 1) % 4 + 1; }

enum class Team { P13, P24 };
constexpr Team TeamOf(int p) { return CheckedPlayer(p) % 2 == 1 ? Team::P13 : Team::P24; }
constexpr bool SameTeam(int a, int b) { return TeamOf(a) == TeamOf(b); }

// Seat k (1 the leader .. 4) of a trick led by `leader`.
constexpr int PlayerInSeat(int leader, int seat) {
    if (seat < 1 || seat > 4) OutOfRange("seat", seat);
    return (CheckedPlayer(leader) + seat - 2) % 4 + 1;
}
// The seat (1..4) of `player` in a trick led by `leader`.
constexpr int SeatOf(int leader, int player) {
    return (CheckedPlayer(player) - CheckedPlayer(leader) + 4) % 4 + 1;
}

// ---- Suits: bases 0, 20, 40, 60 and numbers 1..4 (Clubs, Hearts, Spades, Diamonds)
constexpr int CheckedSuitBase(int base) {
    if (base != 0 && base != 20 && base != 40 && base != 60) OutOfRange("suit base", base);
    return base;
}
constexpr int SuitNumber(int base) { return CheckedSuitBase(base) / 20 + 1; }
constexpr int SuitBaseOfNumber(int s) {
    if (s < 1 || s > 4) OutOfRange("suit number", s);
    return 20 * (s - 1);
}

constexpr int CheckedCard(int id) {
    if (id < 1 || id > 80) OutOfRange("card id", id);
    return id;
}
// First id of a rank's kind in a suit: rank 1 Ace .. 5 Jack.
constexpr int KindId(int suitBase, int rank) {
    if (rank < 1 || rank > 5) OutOfRange("rank", rank);
    return CheckedSuitBase(suitBase) + 4 * (rank - 1) + 1;
}
// Kind 1..20 of the card (or kind id) `id`.
constexpr int KindOf(int id) { return (CheckedCard(id) + 3) / 4; }

}  // namespace corvella

// A card table in the middle of a hand: the four hands written in card notation
// (any length up to 20, the rest of each hand already played), and cards played
// into the trick by the same steps every play routine takes.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/cards.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"

namespace corvella::table {

inline size_t CountTokens(const std::string& text) {
    std::istringstream in(text);
    std::string tok;
    size_t n = 0;
    while (in >> tok) ++n;
    return n;
}

// Parsed together so that two hands holding "AC" get different copies. A mistyped
// card or a fifth copy fails the test instead of silently shortening a hand.
inline void SetHands(GameState& g, const std::string& h1, const std::string& h2, const std::string& h3,
                     const std::string& h4) {
    const std::string hands[4] = {h1, h2, h3, h4};
    const std::vector<i16> ids = ParseCards(h1 + " " + h2 + " " + h3 + " " + h4);
    if (ids.size() != CountTokens(h1) + CountTokens(h2) + CountTokens(h3) + CountTokens(h4))
        throw std::invalid_argument("a card of the fixture is mistyped or held five times");
    size_t k = 0;
    for (Player p : AllPlayers) {
        const size_t n = CountTokens(hands[p.index()]);
        if (n > 20) throw std::invalid_argument("a hand holds at most 20 cards");
        CardTable& hand = g.HandCards[p];
        hand.fill(100);
        hand[0] = 0;
        for (size_t i = 1; i <= n; ++i) hand[i] = ids[k++];
        SortHand(hand);
        CountKinds(hand, g.KindCounts[p]);
    }
}

inline int CardsHeld(const GameState& g, Player p) {
    int n = 0;
    for (i16 c : g.KindCounts[p]) n += c;
    return n;
}

// The slot of the first copy of `card` ("QS") in player p's hand; 0 when not held.
inline int SlotOf(const GameState& g, Player p, const std::string& card) {
    const CardKind kind = KindOf(ParseCards(card).at(0));
    for (int slot = 1; slot <= 20; ++slot) {
        const int id = g.HandCards[p][size_t(slot)];
        if (id >= 1 && id <= 80 && KindOf(id) == kind) return slot;
    }
    return 0;
}

// Plays `card` for player p as a play routine does: the leader opens the trick.
inline void Play(GameState& g, Player p, const std::string& card) {
    const int slot = SlotOf(g, p, card);
    if (slot == 0) throw std::invalid_argument("player " + std::to_string(p.number()) + " holds no " + card);
    g.CurrentPlayer = p.number();
    g.PlayedCard = g.HandCards[p][size_t(slot)];
    if (p == g.TrickLeader) OpenTrick(g);
    RecordPlayedCard(g, slot);
}

// Cards in seat order from the leader: Trick(g, Player2, {"QH", "JH", "AH"}).
inline void Trick(GameState& g, Player leader, std::initializer_list<std::string> cards) {
    g.TrickLeader = leader.number();
    Player p = leader;
    for (const std::string& c : cards) {
        Play(g, p, c);
        p = NextPlayer(p);
    }
}

// Every card is in exactly one hand or in the played counts; hands stay sorted
// with the placeholders at the back.
inline void ExpectConsistent(const GameState& g) {
    for (CardKind k : AllKinds) {
        int n = g.PlayedKindCounts[k];
        for (Player p : AllPlayers) n += g.KindCounts[p][k];
        EXPECT_LE(n, 4) << "kind " << k.number();
    }
    for (Player p : AllPlayers) {
        const CardTable& hand = g.HandCards[p];
        KindTable counts{};
        CountKinds(hand, counts);
        EXPECT_EQ(counts, g.KindCounts[p]) << p.number();
        for (int slot = 2; slot <= 20; ++slot) EXPECT_LE(hand[size_t(slot - 1)], hand[size_t(slot)]) << p.number();
        for (int slot = CardsHeld(g, p) + 1; slot <= 20; ++slot) EXPECT_EQ(hand[size_t(slot)], 100) << p.number();
    }
}

}  // namespace corvella::table

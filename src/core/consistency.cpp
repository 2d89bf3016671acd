#include "core/consistency.h"

#include <cstdio>
#include <cstdlib>

#include "core/cards.h"
#include "core/program.h"

namespace corvella {

namespace {

constexpr i16 kPlayed = 100;  // the slot of a card that has left the hand

std::string card(int id) { return CardName(id) + " (" + std::to_string(id) + ")"; }
std::string kindName(CardKind kind) { return CardName(kind.firstId()); }
std::string player(int p) { return "Player " + std::to_string(p); }
std::string player(Player p) { return player(p.number()); }

std::string checkDeck(const GameState& g) {
    PerCard<int> slotOf{};
    for (int i = 1; i <= 80; ++i) {
        const int id = g.Deck[size_t(i)];
        if (!IsCardId(id)) return "Deck slot " + std::to_string(i) + " holds " + std::to_string(id) + ", not a card";
        int& slot = slotOf[CardId(id)];
        if (slot)
            return "Deck slots " + std::to_string(slot) + " and " + std::to_string(i) + " both hold " + card(id);
        slot = i;
    }
    return "";
}

// Cards still held by `p`, or a fault in the shape of his hand.
std::string checkHand(const GameState& g, Player p, int& held) {
    const CardTable& h = g.HandCards[p];
    held = 0;
    while (held < 20 && h[size_t(held + 1)] != kPlayed) ++held;
    for (int i = 1; i <= 20; ++i) {
        const int id = h[size_t(i)];
        const std::string slot = player(p) + "'s slot " + std::to_string(i);
        if (i > held) {
            if (id != kPlayed)
                return slot + " holds " + card(id) + " after a played slot; played slots (100) come last";
            continue;
        }
        if (!IsCardId(id)) return slot + " holds " + std::to_string(id) + ", neither a card nor 100";
        if (i > 1 && id <= h[size_t(i - 1)])
            return slot + " holds " + card(id) + " after " + card(h[size_t(i - 1)]) + "; a hand is kept ascending";
    }
    return "";
}

}  // namespace

std::string CheckConsistency(const GameState& g, HandStage stage) {
    if (std::string f = checkDeck(g); !f.empty()) return f;

    PerCard<int> holder{};
    PerKind<int> inHands{};  // all four hands
    for (Player p : AllPlayers) {
        int held = 0;
        if (std::string f = checkHand(g, p, held); !f.empty()) return f;
        KindTable kinds{};
        for (int i = 1; i <= held; ++i) {
            const int id = g.HandCards[p][size_t(i)];
            int& holderOf = holder[CardId(id)];
            if (holderOf) return card(id) + " is held by " + player(holderOf) + " and " + player(p);
            holderOf = p.number();
            ++kinds[KindOf(id)];
        }
        for (CardKind k : AllKinds) {
            inHands[k] += kinds[k];
            const int counted = g.KindCounts[p][k];
            if (counted != kinds[k])
                return player(p) + "'s KindCounts has " + std::to_string(counted) + " of " + kindName(k) +
                       ", his hand holds " + std::to_string(kinds[k]);
        }
        if (stage == HandStage::Dealt) {
            if (held != 20) return player(p) + " holds " + std::to_string(held) + " cards after the deal, not 20";
            for (int i = 1; i <= 20; ++i) {
                const int id = g.HandCards[p][size_t(i)];
                int slot = 1;
                while (g.Deck[size_t(slot)] != id) ++slot;
                const int dealtTo = (slot - 1) / 20 + 1;
                if (p != dealtTo)
                    return player(p) + " holds " + card(id) + ", which Deck slot " + std::to_string(slot) +
                           " deals to " + player(dealtTo);
            }
        } else {
            const int left = g.TricksLeft;
            if (left < 0 || left > 20) return "TricksLeft is " + std::to_string(left) + ", outside 0..20";
            if (held != left && held != left - 1)
                return player(p) + " holds " + std::to_string(held) + " cards with " + std::to_string(left) +
                       " tricks left";
        }
    }
    if (stage == HandStage::InPlay)
        for (CardKind k : AllKinds) {
            const int played = g.PlayedKindCounts[k];
            if (inHands[k] + played != 4)
                return "the hands hold " + std::to_string(inHands[k]) + " of " + kindName(k) +
                       " and PlayedKindCounts has " + std::to_string(played) + " played; together not 4";
        }
    return "";
}

// `where` is put in front of the fault for a listener, but follows "inconsistent" in the printed
// message, so it should read well in both places. After a listener has been told, the caller
// carries on with the faulty state.
void AssertConsistent(const Program& p, HandStage stage, const char* where) {
#ifdef NDEBUG
    if (!p.onInconsistency) return;
#endif
    const std::string fault = CheckConsistency(p.g, stage);
    if (fault.empty()) return;
    if (p.onInconsistency) {
        p.onInconsistency(std::string(where) + ": " + fault);
        return;
    }
    std::fprintf(stderr, "Corvella: the game state is inconsistent %s: %s\n", where, fault.c_str());
    std::abort();
}

}  // namespace corvella

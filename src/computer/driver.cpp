#include "computer/driver.h"

#include "computer/follow.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"

namespace corvella {

i16 ChooseComputerCard(Program& p, Player player) {
    GameState& g = p.g;
    g.CurrentPlayer = player.number();
    if (g.TrickLeader == player) return ChooseLead(p, player);
    const i16 slot = ChooseFollow(g, &p.computer.Follow);
    const CardTable& hand = g.HandCards[player];
    if (slot >= 1 && slot <= 20 && FollowRuleBroken(g, player, hand[size_t(slot)]) == Msg::None) return slot;
    // The computer is held to the rules the human obeys: a strategy fault is counted
    // (self-play fails on it) and the first card the rules allow is played instead.
    ++p.computer.IllegalChoices;
    for (int s = 1; s <= 20; ++s) {
        const int id = hand[size_t(s)];
        if (IsCardId(id) && FollowRuleBroken(g, player, id) == Msg::None) {
            g.PlayedCard = KindOf(id).firstId();
            return i16(s);
        }
    }
    OutOfRange("computer hand without a legal card, player", player.number());
}

}  // namespace corvella

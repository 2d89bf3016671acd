#include "tricks/hand_replay.h"

#include <stdexcept>

#include "core/cards.h"
#include "core/game_log.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

void bid(GameState& g, const HandAction& a) {
    const Player pl(a.seat);
    const i16 before = g.HighBid;
    g.TricksLeft = a.round;
    g.PlayerBid[pl] = a.value;
    g.BidStatus[pl] = a.call;
    g.HighBid = a.value;
    g.HighBidder = a.seat;
    const bool meld = a.call == BidCall::Meld;
    if (pl == Player1) {
        if (meld) g.HumanMeldSignal = MeldSignalOfBid(a.value, before);
    } else {
        g.MeldSignal[pl] = meld && a.round == 1 ? MeldSignalOfBid(a.value, before) : i16(0);
    }
}

void pass(GameState& g, const HandAction& a) {
    const Player pl(a.seat);
    g.TricksLeft = a.round;
    g.BidStatus[pl] = BidCall::Pass;
    if (pl == Player1) return;
    g.MeldSignal[pl] = 0;
    // A computer with nobody left to outbid passes by rule, and the bid falls to the dealer.
    if (a.flags & HandAction::ByRule) g.HighBid = 0;
}

// The slot of card `id` in the player's hand, else of a copy of its kind (a deal of the
// hidden cards made again need not give each copy back to its seat).
int slotOf(const CardTable& hand, int id, Player player) {
    for (int slot = 1; slot <= 20; ++slot)
        if (hand[size_t(slot)] == id) return slot;
    for (int slot = 1; slot <= 20; ++slot)
        if (hand[size_t(slot)] >= 1 && hand[size_t(slot)] <= 80 && KindOf(hand[size_t(slot)]) == KindOf(id)) return slot;
    throw std::out_of_range("the log's card " + CardName(id) + " is not in the hand of player " +
                            std::to_string(player.number()));
}

}  // namespace

void ApplyLoggedAction(GameState& g, const HandAction& a) {
    switch (a.kind) {
        case ActionKind::Bid: bid(g, a); break;
        case ActionKind::Pass: pass(g, a); break;
        case ActionKind::BidWon:
            g.TricksLeft = a.round;
            g.HighBidder = a.seat;
            g.PlayerBid[Player(a.seat)] = a.value;
            g.TrickLeader = a.seat;
            break;
        case ActionKind::Trump:
            g.TrumpBase = a.value;
            if (a.seat == Player1.number()) g.TrumpName = SuitName(a.value);
            break;
        case ActionKind::Meld:
            g.CurrentPlayer = a.seat;
            g.PlayerMeld[Player(a.seat)] = a.value;
            break;
        case ActionKind::Card: {
            const Player pl(a.seat);
            const int slot = slotOf(g.HandCards[pl], a.value, pl);
            g.CurrentPlayer = a.seat;
            // The human's card is the id he clicked; a computer's, the first id of its kind.
            const i16 id = g.HandCards[pl][size_t(slot)];
            g.PlayedCard = pl == Player1 ? id : KindOf(id).firstId();
            if (g.TrickLeader == a.seat) OpenTrick(g);
            RecordPlayedCard(g, slot);
            break;
        }
        case ActionKind::Trick:
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
            break;
        case ActionKind::Scored:
        case ActionKind::ThrowIn: break;
    }
}

void ReplayLogOnState(GameState& g, const HandStart& start, const HandLog& log, size_t upTo) {
    g = start.g;
    bool playing = false;
    for (size_t i = start.logged; i < upTo && i < log.actions.size(); ++i) {
        const HandAction& a = log.actions[i];
        if (a.kind == ActionKind::Card && !playing) {
            // The play begins as StartPlay begins it: twenty tricks, the hand's memory cleared.
            g.TricksLeft = 20;
            ResetHandMemory(g);
            playing = true;
        }
        ApplyLoggedAction(g, a);
    }
}

}  // namespace corvella

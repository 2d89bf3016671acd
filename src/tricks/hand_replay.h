// A hand's log replayed on a game state alone, every seat's action taken as the log has it:
// for a computer that imagines the hidden hands otherwise (deal them again, replay the log)
// and for a check of a log against its table. Nothing is drawn, asked or decided.
#pragma once

#include <cstddef>

#include "core/game_log.h"
#include "core/hand_log.h"

namespace corvella {

// Does to `g` what the action did at the table: a bid or call (the bids, the calls, the
// high bid and bidder, the meld signals, the round), the bid won (the bidder, his bid and
// the first lead), trump, a player's meld, a card (its trick opened by its leader, the card
// recorded through the trick's rules), a trick collected. The play's beginning (twenty
// tricks, the hand's memory cleared) is ReplayLogOnState's, at the first card. What a strategy keeps to itself is not the log's to tell: a computer's bid
// limit, lead strategy and lead-back signal, and the computers' memory.
// A card the player does not hold throws std::out_of_range (a log of another deal).
void ApplyLoggedAction(GameState& g, const HandAction& a);

// `g` as the hand stood just before action `upTo` (at most the log's end): the start's
// state, then the log's actions from the first the start does not hold.
void ReplayLogOnState(GameState& g, const HandStart& start, const HandLog& log, size_t upTo);

}  // namespace corvella

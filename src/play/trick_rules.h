// The rules of a trick: what a follower may play, how each card is resolved
// against the table, who wins, the counters and the per-hand memory of play.
#pragma once

#include "core/game_state.h"

namespace corvella {

class Program;

// Best rank (1 Ace .. 5 Jack) held in the suit, 0 when void.
i16 BestRankInSuit(int suitBase, const CardTable& counts);

// Clears the per-hand memory at the start of play: lead-backs, points, who has
// led, Ace-on-Ace, trumped suits, Aces played, kinds seen, counters; 20 tricks.
void ResetHandMemory(GameState& g);

// The leader's card opens the trick (CurrentPlayer = TrickLeader, PlayedCard set).
void OpenTrick(GameState& g);
// Resolves PlayedCard of CurrentPlayer and takes the card in `slot` out of the hand.
void RecordPlayedCard(GameState& g, int slot);

void MarkTrumpedSuit(GameState& g);
void NoteLeaderAndAces(GameState& g);
void NotePlayedCard(GameState& g);
void MarkAceOnAce(GameState& g);

// The one legality rule for a follower: 0 when `player` may play `card` now,
// else the number of the message that says why not (1..4). The human's click and
// every computer card are held to it.
int FollowRuleBroken(const GameState& g, int player, int card);
// The human's card: IllegalCard -1 with its message, or 0.
void CheckHumanCard(Program& p, int card);

// After the fourth card: the winner leads next and takes the counters (2 more
// for the last trick); Ace-on-Ace is noted.
void ScoreTrick(GameState& g);

}  // namespace corvella

// The rules of a trick: what a follower may play, how each card is resolved
// against the table, who wins, the counters and the per-hand memory of play.
#pragma once

#include "core/cards.h"
#include "core/game_state.h"
#include "core/seats.h"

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
// Inline: the play asks it for every card it considers.
inline int FollowRuleBroken(const GameState& g, int player, int card) {
    const size_t p = size_t(CheckedPlayer(player));
    const int L = g.LeadSuitRank[p], T = g.TopTrumpRank[p], W = g.WinningRank;
    const int r = CardRank(card), s = SuitBaseOf(card);
    if (g.TrickTrumped == 0) {
        if (L > 0) {
            if (s != g.LeadBase) return 2;
            if (g.CardRankPriority == False && g.LeadBase != g.TrumpBase) return 0;
            return L >= W || r < W ? 0 : 1;
        }
        return T == 0 || s == g.TrumpBase ? 0 : 3;
    }
    if (L > 0) return s == g.LeadBase ? 0 : 2;
    if (T == 0) return 0;
    if (s != g.TrumpBase) return 3;
    return T >= W || r < W ? 0 : 4;
}
// The human's card: IllegalCard -1 with its message, or 0.
void CheckHumanCard(Program& p, int card);

// After the fourth card: the winner leads next and takes the counters (2 more
// for the last trick); Ace-on-Ace is noted.
void ScoreTrick(GameState& g);

}  // namespace corvella

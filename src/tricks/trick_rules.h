// The rules of a trick: what a follower may play, how each card is resolved
// against the table, who wins, the counters and the per-hand memory of play.
#pragma once

#include "core/cards.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/seats.h"
#include "tricks/play_position.h"

namespace corvella {

class Program;

// Clears the per-hand memory at the start of play: lead-backs, points, who has
// led, Ace-on-Ace, trumped suits, Aces played, kinds seen, counters; 20 tricks.
void ResetHandMemory(GameState& g);

// The leader's card opens the trick (CurrentPlayer = TrickLeader, PlayedCard set).
void OpenTrick(GameState& g);
void OpenTrick(PlayPosition& s);
// Resolves PlayedCard of CurrentPlayer and takes the card in `slot` out of the hand.
void RecordPlayedCard(GameState& g, int slot);
// The same on a position, whose hands are copies per kind: PlayedCard of CurrentPlayer
// resolved and taken out of his hand.
void RecordPlayedCard(PlayPosition& s);

void MarkTrumpedSuit(GameState& g);
void NoteLeaderAndAces(GameState& g);
void NotePlayedCard(GameState& g);
void MarkAceOnAce(GameState& g);

// The one legality rule for a follower: Msg::None when `player` may play `card` now,
// else the notice that says why not (HigherRank .. HigherTrump). The human's click and
// every computer card are held to it.
// Inline: the play asks it for every card it considers. On the game state or a position.
template <class State>
Msg FollowRuleBroken(const State& g, Player player, int card) {
    const int L = g.LeadSuitRank[player], T = g.TopTrumpRank[player], W = g.WinningRank;
    const int r = CardRank(card), s = SuitBaseOf(card);
    if (g.TrickTrumped == 0) {
        if (L > 0) {
            if (s != g.LeadBase) return Msg::LeadSuit;
            if (g.CardRankPriority == False && g.LeadBase != g.TrumpBase) return Msg::None;
            return L >= W || r < W ? Msg::None : Msg::HigherRank;
        }
        return T == 0 || s == g.TrumpBase ? Msg::None : Msg::Trump;
    }
    if (L > 0) return s == g.LeadBase ? Msg::None : Msg::LeadSuit;
    if (T == 0) return Msg::None;
    if (s != g.TrumpBase) return Msg::Trump;
    return T >= W || r < W ? Msg::None : Msg::HigherTrump;
}
// The human's card: IllegalCard -1 with its message, or 0.
void CheckHumanCard(Program& p, int card);

// After the fourth card: the winner leads next and takes the counters (2 more
// for the last trick); Ace-on-Ace is noted.
void ScoreTrick(GameState& g);
void ScoreTrick(PlayPosition& s);

}  // namespace corvella

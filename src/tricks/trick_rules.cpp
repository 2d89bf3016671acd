#include "tricks/trick_rules.h"

#include <algorithm>

#include "core/cards.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/seats.h"

namespace corvella {

void ResetHandMemory(GameState& g) {
    g.LeadBackSuit = {};
    g.PlayPoints = {};
    g.HasLed = {};
    g.AceOnAceSuit = {};
    g.TrumpedSuit = {};
    g.AcesPlayed = {};
    g.PlayedKindCounts = {};
    g.TrickCounters = 0;
    g.TricksLeft = 20;
}

namespace {

// The rules of a trick, written once for the game state and for a position: both keep the
// same fields under the same names.

template <class State>
void openTrick(State& g) {
    g.WinningRank = CardRank(g.PlayedCard);
    g.TrickWinner = g.CurrentPlayer;
    g.LeadBase = SuitBaseOf(g.PlayedCard);
    const Suit led = Suit::OfBase(g.LeadBase);
    for (Player pl : AllPlayers) g.LeadSuitRank[pl] = BestRankHeld(g.KindCounts[pl], led);
    g.TrumpPlayedRank = {};
    g.TrickTrumped = 0;
    FindTopTrumps(g);
}

template <class State>
void markTrumpedSuit(State& g) {
    g.TrumpedSuit[Suit::OfBase(g.LeadBase)][Player(g.CurrentPlayer)] = 1;
}

template <class State>
inline void noteLeaderAndAces(State& g, int rank) {
    g.HasLed[Player(g.TrickLeader)] = 1;
    if (rank == 1) ++g.AcesPlayed[Suit::OfBase(g.LeadBase)][Player(g.CurrentPlayer)];
}

template <class State>
inline void notePlayedCard(State& g, CardKind kind, int suit) {
    ++g.PlayedKindCounts[kind];
    if (g.CurrentPlayer != g.TrickLeader && suit != g.LeadBase && suit != g.TrumpBase) {
        // A discard shows the player is out of trump: his ruffs and signal are over.
        const Player pl(g.CurrentPlayer);
        for (PerPlayer<i16>& trumped : g.TrumpedSuit) trumped[pl] = 0;
        g.LeadBackSuit[pl] = 0;
    }
}

// PlayedCard of CurrentPlayer against the trick: who wins it, the signals, the notes, the
// counters, and one copy of its kind out of his hand's counts.
template <class State>
void resolveCard(State& g) {
    const Player pl(g.CurrentPlayer);
    const CardKind kind = KindOf(g.PlayedCard);
    const i16 r = CardRank(g.PlayedCard);
    const int suit = SuitBaseOf(g.PlayedCard);
    i16& led = g.LeadSuitRank[pl];
    if (led > 0 && g.TrickTrumped == 0) {
        led = r;
        if (r < g.WinningRank) {
            g.WinningRank = r;
            g.TrickWinner = pl.number();
        }
    }
    if (led == 0 && g.TopTrumpRank[pl] > 0) {
        g.TrumpPlayedRank[pl] = r;
        markTrumpedSuit(g);
        if (g.TrickTrumped == 1) {
            if (r < g.WinningRank) {
                g.WinningRank = r;
                g.TrickWinner = pl.number();
            }
        } else {
            g.WinningRank = r;
            g.TrickTrumped = 1;
            g.TrickWinner = pl.number();
        }
    }
    if (pl == Player1 && g.TrickLeader == Player1 && g.AllowMyLeadBacks == True && g.LeadBase != g.TrumpBase &&
        (led == 2 || led == 3) && SuitLength(g.KindCounts[Player1], Suit::OfBase(g.LeadBase)) == 1)
        g.LeadBackSuit[Player1] = Suit::OfBase(g.LeadBase).number();
    if (g.LeadBase != g.TrumpBase && suit == g.LeadBase && led == 1 && g.TrickTrumped == 0 &&
        g.TrickLeader == PartnerOf(pl) && g.LeadSuitRank[PartnerOf(pl)] == 1)
        g.LeadBackSuit[pl] = Suit::OfBase(g.LeadBase).number();
    noteLeaderAndAces(g, r);
    notePlayedCard(g, kind, suit);
    g.TrickCounters = i16(g.TrickCounters + (r < 4));  // Aces, Tens and Kings
    --g.KindCounts[pl][kind];
}

template <class State>
void markAceOnAce(State& g) {
    if (g.TrickTrumped != 0 || g.LeadBase == g.TrumpBase) return;
    for (Player pl : AllPlayers)
        if (pl != g.TrickWinner && g.LeadSuitRank[pl] == 1) g.AceOnAceSuit[Suit::OfBase(g.LeadBase)] = 1;
}

template <class State>
void scoreTrick(State& g) {
    g.TrickLeader = g.TrickWinner;
    i16& points = g.PlayPoints[Player(g.TrickWinner)];
    points = i16(points + g.TrickCounters + (g.TricksLeft == 1 ? 2 : 0));
    markAceOnAce(g);
}

}  // namespace

void OpenTrick(GameState& g) { openTrick(g); }
void OpenTrick(PlayPosition& s) { openTrick(s); }

void MarkTrumpedSuit(GameState& g) { markTrumpedSuit(g); }

void NoteLeaderAndAces(GameState& g) { noteLeaderAndAces(g, CardRank(g.PlayedCard)); }

void NotePlayedCard(GameState& g) { notePlayedCard(g, KindOf(g.PlayedCard), SuitBaseOf(g.PlayedCard)); }

void RecordPlayedCard(GameState& g, int slot) {
    const Player pl(g.CurrentPlayer);
    CardTable& hand = g.HandCards[pl];
    // Checked before anything is recorded, so a bad slot leaves the trick untouched.
    if (slot < 1 || slot > 20 || !IsCardId(hand[size_t(slot)])) OutOfRange("hand slot", slot);
    const i16 id = hand[size_t(slot)];
    if (KindOf(id) != KindOf(g.PlayedCard)) OutOfRange("played card not in its slot", g.PlayedCard);
    // The card's note: how the trick stood before it (slot 4 x tricks played + seat - 1).
    const unsigned logged = 4u * unsigned(20 - g.TricksLeft) + (unsigned(pl.number() - g.TrickLeader) & 3u);
    const bool noted = g.TrickLeader >= 1 && g.TrickLeader <= 4 && logged < 80;
    const bool rankRule = g.CardRankPriority == True || g.LeadBase == g.TrumpBase;
    PlayedCardNote note{id, int8_t(pl.number()),
                        uint8_t((g.TrickTrumped == 1 ? PlayedCardNote::Trumped : 0) | (rankRule ? PlayedCardNote::RankRule : 0)),
                        int8_t(g.WinningRank), 0};
    resolveCard(g);
    if (noted) {
        note.leadBack = int8_t(g.LeadBackSuit[pl]);
        g.PlayLog[logged] = note;
    }
    // Every hand is dealt sorted and kept so (the consistency check holds it): closing
    // the gap and putting the placeholder last is the re-sort.
    std::move(hand.begin() + slot + 1, hand.end(), hand.begin() + slot);
    hand[20] = 100;
}

void RecordPlayedCard(PlayPosition& s) {
    if (s.KindCounts[Player(s.CurrentPlayer)][KindOf(s.PlayedCard)] <= 0)
        OutOfRange("played card not in the hand", s.PlayedCard);
    resolveCard(s);
}

void CheckHumanCard(Program& p, int card) {
    // Cleared first, so a legal card does not inherit the mark of an earlier refusal.
    p.g.IllegalCard = 0;
    if (const Msg message = FollowRuleBroken(p.g, Player1, card); message != Msg::None) {
        p.g.IllegalCard = True;
        ShowMessage(p, message);
    }
}

void ScoreTrick(GameState& g) { scoreTrick(g); }
void ScoreTrick(PlayPosition& s) { scoreTrick(s); }

void MarkAceOnAce(GameState& g) { markAceOnAce(g); }

}  // namespace corvella

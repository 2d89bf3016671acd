/*
 * Resolves each card of a trick against the table and keeps the hand's memory of play. OpenTrick
 * sets up the trick from the leader's card, then RecordPlayedCard runs for each card, the leader's
 * included, and ScoreTrick closes the trick. Ranks run from 1 for the Ace to 5 for the Jack, so a
 * lower number wins and 0 means none held. The functions share the trick fields of GameState, and
 * FollowRuleBroken only reads them.
 */
#include "play/trick_rules.h"

#include <algorithm>

#include "core/cards.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/seats.h"

namespace corvella {

namespace {

size_t P(int player) { return size_t(CheckedPlayer(player)); }
size_t S(int suitBase) { return size_t(SuitNumber(suitBase)); }

int SuitLength(const CardTable& counts, int suitBase) {
    int n = 0;
    for (int k = suitBase / 4 + 1; k <= suitBase / 4 + 5; ++k) n += counts[size_t(k)];
    return n;
}

}  // namespace

// A suit base of 20 gives Ace kind 20 / 4 + 1 = 6, so the suit is kinds 6 to 10; if the first one
// held is kind 7, the result is 2.
i16 BestRankInSuit(int suitBase, const CardTable& counts) {
    const size_t ace = size_t(CheckedSuitBase(suitBase) / 4 + 1);
    for (size_t rank = 0; rank < 5; ++rank)
        if (counts[ace + rank] > 0) return i16(rank + 1);
    return 0;
}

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

void OpenTrick(GameState& g) {
    g.WinningRank = CardRank(g.PlayedCard);
    g.TrickWinner = g.CurrentPlayer;
    g.LeadBase = SuitBaseOf(g.PlayedCard);
    // Taken while the leader's card is still counted in his hand, so his own entry is never 0.
    // Otherwise leading the last card of a suit would look like a ruff to RecordPlayedCard.
    for (int pl = 1; pl <= 4; ++pl) g.LeadSuitRank[P(pl)] = BestRankInSuit(g.LeadBase, g.KindCounts[P(pl)]);
    g.TrumpPlayedRank = {};
    g.TrickTrumped = 0;
    FindTopTrumps(g);
}

void MarkTrumpedSuit(GameState& g) { g.TrumpedSuit[S(g.LeadBase)][P(g.CurrentPlayer)] = 1; }

void NoteLeaderAndAces(GameState& g) {
    g.HasLed[P(g.TrickLeader)] = 1;
    if (CardRank(g.PlayedCard) == 1) ++g.AcesPlayed[S(g.LeadBase)][P(g.CurrentPlayer)];
}

void NotePlayedCard(GameState& g) {
    ++g.PlayedKindCounts[size_t(KindOf(g.PlayedCard))];
    const int suit = SuitBaseOf(g.PlayedCard);
    if (g.CurrentPlayer != g.TrickLeader && suit != g.LeadBase && suit != g.TrumpBase) {
        // A discard shows the player is out of trump: his ruffs and signal are over.
        for (int s = 1; s <= 4; ++s) g.TrumpedSuit[size_t(s)][P(g.CurrentPlayer)] = 0;
        g.LeadBackSuit[P(g.CurrentPlayer)] = 0;
    }
}

void RecordPlayedCard(GameState& g, int slot) {
    const int pl = CheckedPlayer(g.CurrentPlayer);
    CardTable& hand = g.HandCards[P(pl)];
    // Checked before anything is recorded, so a bad slot leaves the trick untouched.
    if (slot < 1 || slot > 20 || hand[size_t(slot)] < 1 || hand[size_t(slot)] > 80) OutOfRange("hand slot", slot);
    // Kinds are compared, not card numbers, so another copy of the same card passes.
    if (KindOf(hand[size_t(slot)]) != KindOf(g.PlayedCard)) OutOfRange("played card not in its slot", g.PlayedCard);
    const i16 r = CardRank(g.PlayedCard);
    i16& led = g.LeadSuitRank[P(pl)];

    if (led > 0 && g.TrickTrumped == 0) {
        // From here the entry holds the rank played, no longer the best rank held. Equal ranks do
        // not displace the winner, so the first of two Aces wins.
        led = r;
        if (r < g.WinningRank) {
            g.WinningRank = r;
            g.TrickWinner = i16(pl);
        }
    }
    if (led == 0 && g.TopTrumpRank[P(pl)] > 0) {
        g.TrumpPlayedRank[P(pl)] = r;
        MarkTrumpedSuit(g);
        if (g.TrickTrumped == 1) {
            if (r < g.WinningRank) {
                g.WinningRank = r;
                g.TrickWinner = i16(pl);
            }
        } else {
            // The first ruff wins whatever its rank: a Jack on a led Ace moves WinningRank from 1
            // to 5, and a later ruff must then be below 5.
            g.WinningRank = r;
            g.TrickTrumped = 1;
            g.TrickWinner = i16(pl);
        }
    }
    // KindCounts is reduced only further down, so a length of 1 means this Ten or King is his last
    // card of the suit.
    if (pl == 1 && g.TrickLeader == 1 && g.AllowMyLeadBacks == True && g.LeadBase != g.TrumpBase &&
        (led == 2 || led == 3) && SuitLength(g.KindCounts[1], g.LeadBase) == 1)
        g.LeadBackSuit[1] = i16(SuitNumber(g.LeadBase));
    if (g.LeadBase != g.TrumpBase && SuitBaseOf(g.PlayedCard) == g.LeadBase && led == 1 && g.TrickTrumped == 0 &&
        g.TrickLeader == PartnerOf(pl) && g.LeadSuitRank[P(PartnerOf(pl))] == 1)
        g.LeadBackSuit[P(pl)] = i16(SuitNumber(g.LeadBase));
    NoteLeaderAndAces(g);
    NotePlayedCard(g);
    if (r < 4) ++g.TrickCounters;

    --g.KindCounts[P(pl)][size_t(KindOf(hand[size_t(slot)]))];
    // Every hand is dealt sorted and kept so (the consistency check holds it): closing
    // the gap and putting the placeholder last is the re-sort.
    for (size_t i = size_t(slot); i < 20; ++i) hand[i] = hand[i + 1];
    // 100 is above the 80 that the slot check accepts, so an emptied slot cannot be played.
    hand[20] = 100;
}

int FollowRuleBroken(const GameState& g, int player, int card) {
    const int L = g.LeadSuitRank[P(player)], T = g.TopTrumpRank[P(player)], W = g.WinningRank;
    const int r = CardRank(card), s = SuitBaseOf(card);
    if (g.TrickTrumped == 0) {
        if (L > 0) {
            if (s != g.LeadBase) return 2;
            if (g.CardRankPriority == False && g.LeadBase != g.TrumpBase) return 0;
            // He must beat the table only if he can: with W at 3 and an Ace held, a King is
            // refused with 1 while a Ten passes.
            return L >= W || r < W ? 0 : 1;
        }
        return T == 0 || s == g.TrumpBase ? 0 : 3;
    }
    // Once the trick is trumped, a follower of the led suit cannot win, so any rank of it will do.
    if (L > 0) return s == g.LeadBase ? 0 : 2;
    if (T == 0) return 0;
    if (s != g.TrumpBase) return 3;
    return T >= W || r < W ? 0 : 4;
}

void CheckHumanCard(Program& p, int card) {
    p.g.IllegalCard = 0;
    if (int message = FollowRuleBroken(p.g, 1, card)) {
        p.g.IllegalCard = True;
        ShowMessage(p, message);
    }
}

void ScoreTrick(GameState& g) {
    g.TrickLeader = g.TrickWinner;
    g.PlayPoints[P(g.TrickWinner)] = i16(g.PlayPoints[P(g.TrickWinner)] + g.TrickCounters + (g.TricksLeft == 1 ? 2 : 0));
    MarkAceOnAce(g);
}

void MarkAceOnAce(GameState& g) {
    if (g.TrickTrumped != 0 || g.LeadBase == g.TrumpBase) return;
    // Without a ruff these entries are ranks played, so a losing 1 means an Ace fell to an earlier
    // Ace.
    for (int pl = 1; pl <= 4; ++pl)
        if (pl != g.TrickWinner && g.LeadSuitRank[P(pl)] == 1) g.AceOnAceSuit[S(g.LeadBase)] = 1;
}

}  // namespace corvella

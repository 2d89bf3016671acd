#include "tricks/trick_rules.h"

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

i16 BestRankInSuit(int suitBase, const CardTable& counts) {
    return BestRankHeld(counts, size_t(CheckedSuitBase(suitBase) / 4 + 1));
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
    for (size_t pl = 1; pl <= 4; ++pl) g.LeadSuitRank[pl] = BestRankInSuit(g.LeadBase, g.KindCounts[pl]);
    g.TrumpPlayedRank = {};
    g.TrickTrumped = 0;
    FindTopTrumps(g);
}

void MarkTrumpedSuit(GameState& g) { g.TrumpedSuit[S(g.LeadBase)][P(g.CurrentPlayer)] = 1; }

namespace {

// The bodies of NoteLeaderAndAces and NotePlayedCard, given the card's rank and suit:
// RecordPlayedCard runs them for every card played.
inline void noteLeaderAndAces(GameState& g, int rank) {
    g.HasLed[P(g.TrickLeader)] = 1;
    if (rank == 1) ++g.AcesPlayed[S(g.LeadBase)][P(g.CurrentPlayer)];
}

inline void notePlayedCard(GameState& g, int kind, int suit) {
    ++g.PlayedKindCounts[size_t(kind)];
    if (g.CurrentPlayer != g.TrickLeader && suit != g.LeadBase && suit != g.TrumpBase) {
        // A discard shows the player is out of trump: his ruffs and signal are over.
        const size_t pl = P(g.CurrentPlayer);
        for (size_t s = 1; s <= 4; ++s) g.TrumpedSuit[s][pl] = 0;
        g.LeadBackSuit[pl] = 0;
    }
}

}  // namespace

void NoteLeaderAndAces(GameState& g) { noteLeaderAndAces(g, CardRank(g.PlayedCard)); }

void NotePlayedCard(GameState& g) { notePlayedCard(g, KindOf(g.PlayedCard), SuitBaseOf(g.PlayedCard)); }

void RecordPlayedCard(GameState& g, int slot) {
    const int pl = CheckedPlayer(g.CurrentPlayer);
    CardTable& hand = g.HandCards[size_t(pl)];
    // Checked before anything is recorded, so a bad slot leaves the trick untouched.
    if (slot < 1 || slot > 20 || hand[size_t(slot)] < 1 || hand[size_t(slot)] > 80) OutOfRange("hand slot", slot);
    const int kind = CardKind(hand[size_t(slot)]);
    if (kind != KindOf(g.PlayedCard)) OutOfRange("played card not in its slot", g.PlayedCard);
    const i16 r = CardRank(g.PlayedCard);
    const int suit = SuitBaseOf(g.PlayedCard);
    i16& led = g.LeadSuitRank[P(pl)];
    const bool leaderKnown = g.TrickLeader >= 1 && g.TrickLeader <= 4;
    const int logged = leaderKnown ? 4 * (20 - g.TricksLeft) + SeatOf(g.TrickLeader, pl) - 1 : -1;
    PlayedCardNote* note = logged >= 0 && logged < 80 ? &g.PlayLog[size_t(logged)] : nullptr;
    if (note) {
        const bool rankRule = g.CardRankPriority == True || g.LeadBase == g.TrumpBase;
        *note = {hand[size_t(slot)], int8_t(pl),
                 uint8_t((g.TrickTrumped == 1 ? PlayedCardNote::Trumped : 0) | (rankRule ? PlayedCardNote::RankRule : 0)),
                 int8_t(g.WinningRank), 0};
    }

    if (led > 0 && g.TrickTrumped == 0) {
        led = r;
        if (r < g.WinningRank) {
            g.WinningRank = r;
            g.TrickWinner = i16(pl);
        }
    }
    if (led == 0 && g.TopTrumpRank[size_t(pl)] > 0) {
        g.TrumpPlayedRank[size_t(pl)] = r;
        MarkTrumpedSuit(g);
        if (g.TrickTrumped == 1) {
            if (r < g.WinningRank) {
                g.WinningRank = r;
                g.TrickWinner = i16(pl);
            }
        } else {
            g.WinningRank = r;
            g.TrickTrumped = 1;
            g.TrickWinner = i16(pl);
        }
    }
    if (pl == 1 && g.TrickLeader == 1 && g.AllowMyLeadBacks == True && g.LeadBase != g.TrumpBase &&
        (led == 2 || led == 3) && SuitLength(g.KindCounts[1], g.LeadBase) == 1)
        g.LeadBackSuit[1] = i16(SuitNumber(g.LeadBase));
    if (g.LeadBase != g.TrumpBase && suit == g.LeadBase && led == 1 && g.TrickTrumped == 0 &&
        g.TrickLeader == PartnerOf(pl) && g.LeadSuitRank[P(PartnerOf(pl))] == 1)
        g.LeadBackSuit[P(pl)] = i16(SuitNumber(g.LeadBase));
    noteLeaderAndAces(g, r);
    notePlayedCard(g, KindOf(g.PlayedCard), suit);
    if (note) note->leadBack = int8_t(g.LeadBackSuit[P(pl)]);
    g.TrickCounters = i16(g.TrickCounters + (r < 4));  // Aces, Tens and Kings

    --g.KindCounts[size_t(pl)][size_t(kind)];
    // Every hand is dealt sorted and kept so (the consistency check holds it): closing
    // the gap and putting the placeholder last is the re-sort.
    std::move(hand.begin() + slot + 1, hand.end(), hand.begin() + slot);
    hand[20] = 100;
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
    for (int pl = 1; pl <= 4; ++pl)
        if (pl != g.TrickWinner && g.LeadSuitRank[P(pl)] == 1) g.AceOnAceSuit[S(g.LeadBase)] = 1;
}

}  // namespace corvella

/*
 * Counts what a hand melds from its number of copies of each kind. CountMeld does the work without
 * touching the game: it finds the sets of each component, turns them into points and works out
 * which cards must be laid out. EvaluateMeld applies it with the table's trump and can pass the
 * result on to the meld screen, while EvaluateMeldNoTrump values a hand before any trump is
 * assumed.
 */
#include "meld/meld.h"

#include <algorithm>

#include "core/program.h"
#include "meld/meld_screen.h"

namespace corvella {

i16 AroundPoints(MeldComponent c, int n) {
    static const i16 table[][5] = {
        /* Aces */ {0, 10, 100, 150, 200},
        /* Kings */ {0, 8, 80, 120, 160},
        /* Queens */ {0, 6, 60, 90, 120},
        /* Jacks */ {0, 4, 40, 60, 80},
        /* Pinochles */ {0, 4, 30, 45, 300},
    };
    // Both arguments are checked before they index the table, so a component without a row or a
    // count outside 0 to 4 scores 0.
    if (c < Aces || c > Pinochles || n < 0 || n > 4) return 0;
    return table[c - Aces][n];
}

namespace {

// The fewest of the given counts, never more than 100.
i16 fewest(std::initializer_list<i16> v) { return std::min(i16(100), std::min(v)); }

i16 lesser(i16 a, i16 b) { return std::min(a, b); }

void atLeast(KindTable& show, CardKind kind, i16 n) { show[kind] = std::max(show[kind], n); }

// A set around: the fewest copies of rank `rank` (1 Ace .. 5 Jack) in any suit, never
// more than 100.
i16 fewestAround(const KindTable& c, int rank) {
    i16 n = 100;
    for (Suit s : AllSuits) n = std::min(n, c[s.kind(rank)]);
    return n;
}

}  // namespace

MeldCount CountMeld(const KindTable& c, int trumpBase) {
    MeldCount m;
    const std::optional<Suit> trump = SuitIfAny(trumpBase);
    i16 runs = 0, royal = 0;
    if (trump) {
        const Suit t = *trump;
        runs = fewest({c[t.kind(1)], c[t.kind(2)], c[t.kind(3)], c[t.kind(4)], c[t.kind(5)]});
        // A King and Queen used in a run do not score again as a marriage. With one Ace, Ten and
        // Jack of trump and two Kings and Queens, runs is 1 and royal is 2 - 1 = 1, for 15 + 4 =
        // 19 points. Runs cannot exceed either count, so royal is not negative.
        royal = i16(lesser(c[t.kind(3)], c[t.kind(4)]) - runs);
    }
    i16 common = 0;
    for (Suit s : AllSuits) {
        // Trump marriages were counted above. Without a trump the comparison is false for every
        // suit, so all four count as common.
        if (s == trump) continue;
        m.commonBySuit[s] = lesser(c[s.kind(3)], c[s.kind(4)]);
        common = i16(common + m.commonBySuit[s]);
    }
    const i16 aces = fewestAround(c, 1), kings = fewestAround(c, 3), queens = fewestAround(c, 4),
              jacks = fewestAround(c, 5);
    const i16 pinochles = lesser(c[QueenOfSpades], c[JackOfDiamonds]);

    // The order must follow MeldComponent, whose values index this array; the leading 0 fills the
    // unused place.
    m.sets = {0, runs, royal, common, aces, kings, queens, jacks, pinochles};
    m.points[Runs] = i16(runs * 15);
    m.points[RoyalMarriages] = i16(royal * 4);
    m.points[CommonMarriages] = i16(common * 2);
    for (int comp = Aces; comp <= Pinochles; ++comp)
        m.points[size_t(comp)] = AroundPoints(MeldComponent(comp), m.sets[size_t(comp)]);
    for (int comp = 1; comp <= 8; ++comp) m.total = i16(m.total + m.points[size_t(comp)]);

    // Cards to show: per kind, the most copies any one combination needs.
    KindTable& show = m.show;
    if (trump) {
        for (int r = 1; r <= 5; ++r) show[trump->kind(r)] = runs;
        show[trump->kind(3)] = show[trump->kind(4)] = i16(runs + royal);
    }
    // One card can serve several combinations but is laid out once, so the counts are raised to
    // the largest need and not added up. A single Queen of Spades in both a marriage and a
    // pinochle gives 1, not 2.
    for (Suit s : AllSuits) {
        atLeast(show, s.kind(1), aces);
        atLeast(show, s.kind(3), kings);
        atLeast(show, s.kind(4), queens);
        atLeast(show, s.kind(5), jacks);
        atLeast(show, s.kind(3), m.commonBySuit[s]);
        atLeast(show, s.kind(4), m.commonBySuit[s]);
    }
    atLeast(show, QueenOfSpades, pinochles);
    atLeast(show, JackOfDiamonds, pinochles);
    return m;
}

void EvaluateMeld(Program& p, i16& meld, const KindTable& counts, i16 show) {
    MeldCount m = CountMeld(counts, p.g.TrumpBase);
    meld = m.total;
    // The cards go to whichever player CurrentPlayer names, so the caller sets it first; with no
    // valid player the meld is still returned but nothing is drawn.
    if (show != 0)
        if (const std::optional<Player> player = PlayerIfAny(p.g.CurrentPlayer)) ShowMeldOf(p, *player, m);
}

void EvaluateMeldNoTrump(i16& meld, const KindTable& c) {
    int marriages = 0;
    for (Suit s : AllSuits) marriages += std::min(c[s.kind(3)], c[s.kind(4)]);
    MeldCount m = CountMeld(c, -1);  // no trump: only the trump-independent parts
    meld = i16(marriages * 2 + m.points[Aces] + m.points[Kings] + m.points[Queens] + m.points[Jacks] +
               m.points[Pinochles]);
}

}  // namespace corvella

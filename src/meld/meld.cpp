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

i16 lesser(i16 a, i16 b) { return std::min(a, b); }

void atLeast(KindTable& show, CardKind kind, i16 n) { show[kind] = std::max(show[kind], n); }

// A set around: the fewest copies of rank `rank` (1 Ace .. 5 Jack) in any suit, never
// more than 100.
i16 fewestAround(const KindTable& c, int rank) {
    i16 n = 100;
    for (Suit s : AllSuits) n = std::min(n, c[s.kind(rank)]);
    return n;
}

// The sets of each component a hand holds, counted once for its points and its cards to show.
struct Sets {
    i16 runs = 0, royal = 0, common = 0, aces = 0, kings = 0, queens = 0, jacks = 0, pinochles = 0;
    PerSuit<i16> commonBySuit{};  // non-trump marriages
};

Sets setsOf(const KindTable& c, std::optional<Suit> trump) {
    Sets s;
    if (trump) {
        const i16* t = &c[trump->kind(1)];
        s.runs = std::min({i16(100), t[0], t[1], t[2], t[3], t[4]});
        s.royal = i16(lesser(t[2], t[3]) - s.runs);
    }
    for (Suit suit : AllSuits) {
        if (suit == trump) continue;
        s.commonBySuit[suit] = lesser(c[suit.kind(3)], c[suit.kind(4)]);
        s.common = i16(s.common + s.commonBySuit[suit]);
    }
    s.aces = fewestAround(c, 1), s.kings = fewestAround(c, 3), s.queens = fewestAround(c, 4);
    s.jacks = fewestAround(c, 5);
    s.pinochles = lesser(c[QueenOfSpades], c[JackOfDiamonds]);
    return s;
}

}  // namespace

MeldCount CountMeld(const KindTable& c, int trumpBase) {
    MeldCount m;
    const std::optional<Suit> trump = SuitIfAny(trumpBase);
    const Sets s = setsOf(c, trump);
    const i16 runs = s.runs, royal = s.royal, aces = s.aces, kings = s.kings, queens = s.queens,
              jacks = s.jacks, pinochles = s.pinochles;
    m.commonBySuit = s.commonBySuit;
    m.sets = {0, runs, royal, s.common, aces, kings, queens, jacks, pinochles};
    m.points[Runs] = i16(runs * 15);
    m.points[RoyalMarriages] = i16(royal * 4);
    m.points[CommonMarriages] = i16(s.common * 2);
    for (int comp = Aces; comp <= Pinochles; ++comp)
        m.points[size_t(comp)] = AroundPoints(MeldComponent(comp), m.sets[size_t(comp)]);
    for (int comp = 1; comp <= 8; ++comp) m.total = i16(m.total + m.points[size_t(comp)]);

    // Cards to show: per kind, the most copies any one combination needs.
    KindTable& show = m.show;
    if (trump) {
        for (int r = 1; r <= 5; ++r) show[trump->kind(r)] = runs;
        show[trump->kind(3)] = show[trump->kind(4)] = i16(runs + royal);
    }
    for (Suit suit : AllSuits) {
        atLeast(show, suit.kind(1), aces);
        atLeast(show, suit.kind(3), kings);
        atLeast(show, suit.kind(4), queens);
        atLeast(show, suit.kind(5), jacks);
        atLeast(show, suit.kind(3), m.commonBySuit[suit]);
        atLeast(show, suit.kind(4), m.commonBySuit[suit]);
    }
    atLeast(show, QueenOfSpades, pinochles);
    atLeast(show, JackOfDiamonds, pinochles);
    return m;
}

i16 MeldTotal(const KindTable& c, int trumpBase) {
    const Sets s = setsOf(c, SuitIfAny(trumpBase));
    return i16(s.runs * 15 + s.royal * 4 + s.common * 2 + AroundPoints(Aces, s.aces) + AroundPoints(Kings, s.kings) +
               AroundPoints(Queens, s.queens) + AroundPoints(Jacks, s.jacks) + AroundPoints(Pinochles, s.pinochles));
}

void EvaluateMeld(Program& p, i16& meld, const KindTable& counts, i16 show) {
    // The cards to show are counted only where a player will see them laid out.
    const std::optional<Player> player = show != 0 && !p.headless ? PlayerIfAny(p.g.CurrentPlayer) : std::nullopt;
    if (!player) {
        meld = MeldTotal(counts, p.g.TrumpBase);
        return;
    }
    const MeldCount m = CountMeld(counts, p.g.TrumpBase);
    meld = m.total;
    ShowMeldOf(p, *player, m);
}

void EvaluateMeldNoTrump(i16& meld, const KindTable& c) {
    // No trump: every marriage is a common one, and no run or royal marriage counts.
    meld = MeldTotal(c, -1);
}

}  // namespace corvella

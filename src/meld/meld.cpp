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
    if (c < Aces || c > Pinochles || n < 0 || n > 4) return 0;
    return table[c - Aces][n];
}

namespace {

// The fewest of the given counts, never more than 100.
i16 fewest(std::initializer_list<i16> v) { return std::min(i16(100), std::min(v)); }

i16 lesser(i16 a, i16 b) { return std::min(a, b); }

void atLeast(CardTable& show, int kind, i16 n) { show[size_t(kind)] = std::max(show[size_t(kind)], n); }

}  // namespace

MeldCount CountMeld(const CardTable& c, int trumpBase) {
    MeldCount m;
    const int t = trumpBase / 4;
    const bool trumpKnown = trumpBase == 0 || trumpBase == 20 || trumpBase == 40 || trumpBase == 60;
    i16 runs = 0, royal = 0;
    if (trumpKnown) {
        runs = fewest({c[size_t(t + 1)], c[size_t(t + 2)], c[size_t(t + 3)], c[size_t(t + 4)], c[size_t(t + 5)]});
        royal = i16(lesser(c[size_t(t + 3)], c[size_t(t + 4)]) - runs);
    }
    i16 common = 0;
    for (int s = 1; s <= 4; ++s) {
        const int b = (s - 1) * 5;
        if (trumpKnown && (s - 1) * 20 == trumpBase) continue;
        m.commonBySuit[size_t(s)] = lesser(c[size_t(b + 3)], c[size_t(b + 4)]);
        common = i16(common + m.commonBySuit[size_t(s)]);
    }
    const i16 aces = fewest({c[1], c[6], c[11], c[16]});
    const i16 kings = fewest({c[3], c[8], c[13], c[18]});
    const i16 queens = fewest({c[4], c[9], c[14], c[19]});
    const i16 jacks = fewest({c[5], c[10], c[15], c[20]});
    const i16 pinochles = lesser(c[14], c[20]);

    m.sets = {0, runs, royal, common, aces, kings, queens, jacks, pinochles};
    m.points[Runs] = i16(runs * 15);
    m.points[RoyalMarriages] = i16(royal * 4);
    m.points[CommonMarriages] = i16(common * 2);
    for (int comp = Aces; comp <= Pinochles; ++comp)
        m.points[size_t(comp)] = AroundPoints(MeldComponent(comp), m.sets[size_t(comp)]);
    for (int comp = 1; comp <= 8; ++comp) m.total = i16(m.total + m.points[size_t(comp)]);

    // Cards to show: per kind, the most copies any one combination needs.
    CardTable& show = m.show;
    if (trumpKnown) {
        for (int k = t + 1; k <= t + 5; ++k) show[size_t(k)] = runs;
        show[size_t(t + 3)] = show[size_t(t + 4)] = i16(runs + royal);
    }
    for (int b = 0; b < 20; b += 5) {
        atLeast(show, b + 1, aces);
        atLeast(show, b + 3, kings);
        atLeast(show, b + 4, queens);
        atLeast(show, b + 5, jacks);
        atLeast(show, b + 3, m.commonBySuit[size_t(b / 5 + 1)]);
        atLeast(show, b + 4, m.commonBySuit[size_t(b / 5 + 1)]);
    }
    atLeast(show, 14, pinochles);
    atLeast(show, 20, pinochles);
    return m;
}

void EvaluateMeld(Program& p, i16& meld, const CardTable& counts, i16 show) {
    MeldCount m = CountMeld(counts, p.g.TrumpBase);
    meld = m.total;
    if (show != 0) ShowMeldOf(p, p.g.CurrentPlayer, m);
}

void EvaluateMeldNoTrump(i16& meld, const CardTable& c) {
    int marriages = 0;
    for (int s = 0; s < 4; ++s) marriages += std::min(c[size_t(s * 5 + 3)], c[size_t(s * 5 + 4)]);
    MeldCount m = CountMeld(c, -1);  // no trump: only the trump-independent parts
    meld = i16(marriages * 2 + m.points[Aces] + m.points[Kings] + m.points[Queens] + m.points[Jacks] +
               m.points[Pinochles]);
}

}  // namespace corvella

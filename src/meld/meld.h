// Meld of one hand: eight components with fixed values.
#pragma once

#include <array>

#include "core/game_state.h"

namespace corvella {

class Program;

enum MeldComponent { Runs = 1, RoyalMarriages, CommonMarriages, Aces, Kings, Queens, Jacks, Pinochles };

struct MeldCount {
    std::array<i16, 9> sets{};    // 1..8: runs, royal, common, aces .. pinochles (counts of sets)
    std::array<i16, 9> points{};  // 1..8: the points each component scores
    PerSuit<i16> commonBySuit{};  // non-trump marriages
    KindTable show{};             // copies that take part in a scoring combination
    i16 total = 0;
};

// Pure count of a hand for trump `trumpBase` (0, 20, 40, 60; any other value counts
// the parts that need no trump).
MeldCount CountMeld(const KindTable& counts, int trumpBase);
// Its total alone, as CountMeld(counts, trumpBase).total, without the cards to show.
i16 MeldTotal(const KindTable& counts, int trumpBase);

// Points of n sets around (aces, kings, queens, jacks) or pinochles; table values, not a formula.
i16 AroundPoints(MeldComponent c, int n);

// Meld in trump `TrumpBase`; with `show` non-zero it also lays out `CurrentPlayer`'s
// meld cards and fills his column of the meld grids.
void EvaluateMeld(Program& p, i16& meld, const KindTable& counts, i16 show);
// Marriages of all four suits as common marriages, plus the sets around and pinochles.
void EvaluateMeldNoTrump(i16& meld, const KindTable& counts);

}  // namespace corvella

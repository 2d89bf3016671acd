// How each computer player sizes up its hand once after the deal.
#include "bidding/bidding.h"

#include <algorithm>

#include "core/cards.h"
#include "core/program.h"
#include "meld/meld.h"

namespace corvella {

namespace {

// One suit of a hand: copies of each rank.
struct Suit {
    int base = 0;
    i16 A = 0, T = 0, K = 0, Q = 0, J = 0;
    int length() const { return A + T + K + Q + J; }
    bool run() const { return A > 0 && T > 0 && K > 0 && Q > 0 && J > 0; }
    bool marriage() const { return K > 0 && Q > 0; }
};

Suit suitOf(const CardTable& c, int base) {
    const int k = base / 4;  // kinds of the suit are k+1 (Ace) .. k+5 (Jack)
    return {base, c[size_t(k + 1)], c[size_t(k + 2)], c[size_t(k + 3)], c[size_t(k + 4)], c[size_t(k + 5)]};
}

// Longest, then most Aces, Tens, Kings; the earlier suit keeps a full tie.
bool betterTrump(const Suit& a, const Suit& b) {
    if (a.length() != b.length()) return a.length() > b.length();
    if (a.A != b.A) return a.A > b.A;
    if (a.T != b.T) return a.T > b.T;
    return a.K > b.K;
}

// The chosen trump candidate among the suits that pass `eligible`; base -1 when none.
template <class Pred>
Suit chooseSuit(const CardTable& c, Pred eligible) {
    Suit best;
    best.base = -1;
    for (int base = ClubsBase; base <= DiamondsBase; base += 20) {
        Suit s = suitOf(c, base);
        if (!eligible(s)) continue;
        if (best.base < 0 || betterTrump(s, best)) best = s;
    }
    return best;
}

// The longest side suit as a whole; base -1 when every side suit is empty.
Suit longestSide(int trumpBase, const CardTable& c) {
    Suit best;
    best.base = -1;
    for (int base = ClubsBase; base <= DiamondsBase; base += 20) {
        if (base == trumpBase) continue;
        Suit s = suitOf(c, base);
        if (s.length() == 0) continue;
        bool better = best.base < 0 || s.length() > best.length() ||
                      (s.length() == best.length() && (s.A > best.A || (s.A == best.A && s.T > best.T)));
        if (better) best = s;
    }
    return best;
}

i16 classOf(const Suit& t, bool run, int M, int As, int Top, int S, bool AR, int strength) {
    const int L = t.length(), At = t.A, Tt = t.T;
    int cls = 4;
    if (L == 6 && M > 6 && Top > 3 && At >= 1 && Tt >= 1 && As > 1) cls = 2;
    if (L == 6 && M > 5 && Top > 2 && At >= 2 && Tt >= 1 && As >= 1) cls = 2;
    if (L == 7 && M > 4 && Top > 4 && At >= 1 && Tt >= 1 && As >= 1) cls = 2;
    if (L == 8 && M > 4 && Top > 4) cls = (At >= 2 && Tt >= 1 && As >= 1) ? 1 : 2;
    if (L == 9 && M > 3 && Top > 4) cls = (At >= 1 && Tt >= 1 && As >= 1) ? 1 : 2;
    if (L >= 10 && Top > 4) cls = (At >= 1 && Tt >= 1) ? 1 : 2;
    if (cls != 4 || strength <= 12) return i16(cls);

    bool three = false;
    switch (L) {
        case 5: three = (AR && As > 1 && M > 6) || (At > 2 && S >= 3); break;
        case 6:
            three = (run && S >= 3) || (As > 1 && At >= 2 && S >= 3) || (At >= 1 && M > 7 && As > 2) || S > 4 || AR;
            break;
        case 7: three = (At >= 2 && S > 1) || S > 3 || (run && S >= 3); break;
        case 8: three = (At >= 1 && S >= 3) || S > 3 || run; break;
        default: break;
    }
    three = three || (run && L > 8) || (run && S > 3) || (run && AR) || (AR && At >= 2) || (run && M > 6 && S > 1);
    return i16(three ? 3 : 4);
}

}  // namespace

void LongestSideSuit(const GameState& g, const CardTable& counts, std::string& suit, i16& length) {
    const int base = LongestSideSuitBase(g, counts, length);
    suit = base < 0 ? "" : SuitName(base);
}

int LongestSideSuitBase(const GameState& g, const CardTable& counts, i16& length) {
    const Suit s = longestSide(g.TrumpBase, counts);
    length = i16(s.base < 0 ? 0 : s.length());
    return s.base;
}

void ChooseBestSuit(Program& p, int player) {
    if (player < 2 || player > 4) return;
    GameState& g = p.g;
    const size_t pl = size_t(player);
    g.HandClass[pl] = 4;
    g.TrickStrength[pl] = 0;
    g.BestSuit[pl].clear();
    const CardTable c = g.KindCounts[pl];

    bool run = true;
    Suit t = chooseSuit(c, [](const Suit& s) { return s.run(); });
    if (t.base < 0) {
        run = false;
        t = chooseSuit(c, [](const Suit& s) { return s.marriage(); });
    }
    if (t.base < 0) return;

    int allAces = 0;
    bool AR = true;
    for (int base = ClubsBase; base <= DiamondsBase; base += 20) {
        const i16 a = suitOf(c, base).A;
        allAces += a;
        AR = AR && a > 0;
    }
    const int L = t.length();
    const int S = allAces - t.A;
    g.TrumpBase = i16(t.base);
    i16 M = 0;
    const int sideBase = LongestSideSuitBase(g, c, M);
    const Suit side = sideBase < 0 ? Suit{} : suitOf(c, sideBase);
    const int Top = allAces + t.T + side.T;

    const int strength = L < 5 ? 0 : 3 * t.A + 3 * t.T + 2 * t.K + 2 * S + (L - 5);
    g.BestSuit[pl] = SuitName(t.base);
    g.TrickStrength[pl] = i16(strength);
    g.HandClass[pl] = classOf(t, run, M, side.A, Top, S, AR, strength);
}

void EvaluateComputerHands(Program& p) {
    GameState& g = p.g;
    for (int pl = 2; pl <= 4; ++pl) ChooseBestSuit(p, pl);
    for (int pl = 2; pl <= 4; ++pl) {
        const size_t i = size_t(pl);
        const CardTable counts = g.KindCounts[i];
        g.PlayerMeld[i] = 0;
        if (!g.BestSuit[i].empty()) {
            g.TrumpBase = i16(SuitBaseOfName(g.BestSuit[i]));
            EvaluateMeld(p, g.PlayerMeld[i], counts, 0);
        }
        EvaluateMeldNoTrump(g.ShowableMeld[i], counts);
        i16 fewest = 5;
        for (int base = ClubsBase; base <= DiamondsBase; base += 20)
            fewest = std::min(fewest, counts[size_t(base / 4 + 1)]);
        g.AcesAround[i] = fewest == 1 ? "Single" : fewest >= 2 ? "Double" : "";
    }
    for (int pl = 2; pl <= 4; ++pl)
        g.BidLimit[size_t(pl)] = i16(g.PlayerMeld[size_t(pl)] + g.TrickStrength[size_t(pl)] + 5);
}

}  // namespace corvella

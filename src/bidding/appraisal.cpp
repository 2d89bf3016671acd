// How each computer player sizes up its hand once after the deal.
#include "bidding/bidding.h"

#include <algorithm>
#include <optional>

#include "core/cards.h"
#include "core/program.h"
#include "meld/meld.h"

namespace corvella {

namespace {

// One suit of a hand: copies of each rank.
struct Holding {
    std::optional<Suit> suit;  // none: no suit chosen
    i16 A = 0, T = 0, K = 0, Q = 0, J = 0;
    int length() const { return A + T + K + Q + J; }
    bool run() const { return A > 0 && T > 0 && K > 0 && Q > 0 && J > 0; }
    bool marriage() const { return K > 0 && Q > 0; }
};

Holding holdingOf(const KindTable& c, Suit s) {
    return {s, c[s.kind(1)], c[s.kind(2)], c[s.kind(3)], c[s.kind(4)], c[s.kind(5)]};
}

// Longest, then most Aces, Tens, Kings; the earlier suit keeps a full tie.
bool betterTrump(const Holding& a, const Holding& b) {
    if (a.length() != b.length()) return a.length() > b.length();
    if (a.A != b.A) return a.A > b.A;
    if (a.T != b.T) return a.T > b.T;
    return a.K > b.K;
}

// The chosen trump candidate among the suits that pass `eligible`; no suit when none.
template <class Pred>
Holding chooseSuit(const KindTable& c, Pred eligible) {
    Holding best;
    for (Suit suit : AllSuits) {
        Holding s = holdingOf(c, suit);
        if (!eligible(s)) continue;
        if (!best.suit || betterTrump(s, best)) best = s;
    }
    return best;
}

// The longest side suit as a whole; no suit when every side suit is empty.
Holding longestSide(int trumpBase, const KindTable& c) {
    Holding best;
    for (Suit suit : AllSuits) {
        if (suit.base() == trumpBase) continue;
        Holding s = holdingOf(c, suit);
        if (s.length() == 0) continue;
        // Kings do not settle a tie here, unlike in betterTrump.
        bool better = !best.suit || s.length() > best.length() ||
                      (s.length() == best.length() && (s.A > best.A || (s.A == best.A && s.T > best.T)));
        if (better) best = s;
    }
    return best;
}

// Sorts a hand into class 1 to 4 from its trump holding t. M and As are the length and Aces of the
// longest side suit, Top is all Aces plus the Tens of both suits, S the Aces outside trump, and AR
// is true with an Ace in every suit.
i16 classOf(const Holding& t, bool run, int M, int As, int Top, int S, bool AR, int strength) {
    const int L = t.length(), At = t.A, Tt = t.T;
    int cls = 4;
    if (L == 6 && M > 6 && Top > 3 && At >= 1 && Tt >= 1 && As > 1) cls = 2;
    if (L == 6 && M > 5 && Top > 2 && At >= 2 && Tt >= 1 && As >= 1) cls = 2;
    if (L == 7 && M > 4 && Top > 4 && At >= 1 && Tt >= 1 && As >= 1) cls = 2;
    // Class 1 needs at least eight trumps. With L 8, M 5 and Top 5, two trump Aces, a trump Ten
    // and a side Ace give 1; with one trump Ace it is 2.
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

void LongestSideSuit(const GameState& g, const KindTable& counts, std::string& suit, i16& length) {
    const std::optional<Suit> s = LongestSideSuitOf(g, counts, length);
    suit = s ? SuitName(*s) : "";
}

std::optional<Suit> LongestSideSuitOf(const GameState& g, const KindTable& counts, i16& length) {
    return LongestSideSuitOf(g.TrumpBase, counts, length);
}

std::optional<Suit> LongestSideSuitOf(int trumpBase, const KindTable& counts, i16& length) {
    const Holding s = longestSide(trumpBase, counts);
    length = i16(s.suit ? s.length() : 0);
    return s.suit;
}

Appraisal AppraiseHand(const KindTable& c) {
    Appraisal a;
    bool run = true;
    Holding t = chooseSuit(c, [](const Holding& s) { return s.run(); });
    if (!t.suit) {
        run = false;
        t = chooseSuit(c, [](const Holding& s) { return s.marriage(); });
    }
    if (t.suit) {
        int allAces = 0;
        bool AR = true;
        for (Suit suit : AllSuits) {
            const i16 n = c[suit.kind(1)];
            allAces += n;
            AR = AR && n > 0;
        }
        const int L = t.length();
        const int S = allAces - t.A;
        i16 M = 0;
        const std::optional<Suit> sideSuit = LongestSideSuitOf(t.suit->base(), c, M);
        const Holding side = sideSuit ? holdingOf(c, *sideSuit) : Holding{};
        const int Top = allAces + t.T + side.T;
        a.bestSuit = t.suit;
        a.trickStrength = i16(L < 5 ? 0 : 3 * t.A + 3 * t.T + 2 * t.K + 2 * S + (L - 5));
        a.handClass = classOf(t, run, M, side.A, Top, S, AR, a.trickStrength);
        a.meld = MeldTotal(c, t.suit->base());
    }
    EvaluateMeldNoTrump(a.showableMeld, c);
    i16 fewest = 5;
    for (Suit s : AllSuits) fewest = std::min(fewest, c[s.kind(1)]);
    a.acesAround = fewest == 1 ? "Single" : fewest >= 2 ? "Double" : "";
    a.bidLimit = i16(a.meld + a.trickStrength + 5);
    return a;
}

namespace {

// The appraisal's suit, class and strength in the game state; the rules leave the suit in
// TrumpBase.
void WriteBestSuit(GameState& g, Player pl, const Appraisal& a) {
    g.BestSuit[pl] = a.bestSuit ? SuitName(*a.bestSuit) : "";
    g.HandClass[pl] = a.handClass;
    g.TrickStrength[pl] = a.trickStrength;
    if (a.bestSuit) g.TrumpBase = a.bestSuit->base();
}

}  // namespace

void ChooseBestSuit(Program& p, Player pl) {
    if (pl == Player1) return;
    WriteBestSuit(p.g, pl, AppraiseHand(p.g.KindCounts[pl]));
}

void EvaluateComputerHands(Program& p) {
    // Each hand is appraised once: its best suit, its meld and its limit all come of it.
    GameState& g = p.g;
    for (Player pl : ComputerPlayers) {
        const Appraisal a = AppraiseHand(g.KindCounts[pl]);
        WriteBestSuit(g, pl, a);
        g.PlayerMeld[pl] = a.meld;
        g.ShowableMeld[pl] = a.showableMeld;
        g.AcesAround[pl] = a.acesAround;
        g.BidLimit[pl] = a.bidLimit;
    }
}

}  // namespace corvella

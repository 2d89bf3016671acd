#include "computer/follow.h"

#include <algorithm>
#include <sstream>

#include "computer/search.h"
#include "core/cards.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

bool Holds(const PlayPosition& s, Player player, Suit suit, int rank) { return HeldOfKind(s, suit.kind(rank), player) > 0; }

// e(k) of the prediction: the rank seat k played in the lead suit, or the best
// it holds there, 0 when void.
using SeatRanks = std::array<int, 5>;

}  // namespace

// ---- Situation

FollowState FollowerState(const PlayPosition& s, Player player) {
    if (s.LeadSuitRank[player] > 0) return FollowState::F;
    return s.TopTrumpRank[player] > 0 ? FollowState::T : FollowState::N;
}

char StateLetter(FollowState s) { return s == FollowState::F ? 'F' : s == FollowState::T ? 'T' : 'N'; }

namespace {

int StateDigit(char letter) { return letter == 'F' ? 0 : letter == 'T' ? 1 : 2; }

// The row of each combination of the three followers' states, as a base-3 number;
// built once from the table so that the table stays the one source.
const std::array<i16, 27>& RowByStates() {
    static const std::array<i16, 27> rows = [] {
        std::array<i16, 27> r{};
        for (const FollowRow& row : FollowTable())
            r[size_t(9 * StateDigit(row.states[0]) + 3 * StateDigit(row.states[1]) + StateDigit(row.states[2]))] =
                row.code;
        return r;
    }();
    return rows;
}

}  // namespace

i16 ClassifyTrick(const PlayPosition& s) {
    // The states of seats 2, 3 and 4 as a base-3 number, F 0, T 1, N 2.
    auto state = [&s](Player pl) { return s.LeadSuitRank[pl] > 0 ? 0 : s.TopTrumpRank[pl] > 0 ? 1 : 2; };
    const Player leader(s.TrickLeader);
    const int key = 9 * state(PlayerInSeat(leader, 2)) + 3 * state(PlayerInSeat(leader, 3)) + state(PlayerInSeat(leader, 4));
    const i16 code = RowByStates()[size_t(key)];
    if (code == 0) OutOfRange("trick states", key);  // the table holds every combination
    return code;
}

// ---- Helpers of the responses

Prediction PredictTrickWinner(const PlayPosition& g) {
    // e(k) of seats 1..4 in play order from the leader; 0 where void.
    const Player leader(g.TrickLeader);
    SeatRanks e{};
    for (int seat = 1; seat <= 4; ++seat) e[size_t(seat)] = g.LeadSuitRank[PlayerInSeat(leader, seat)];
    int w = 0, best = 6;  // a tie stays with the earlier seat
    for (int k = 1; k <= 4; ++k)
        if (e[size_t(k)] > 0 && e[size_t(k)] < best) w = k, best = e[size_t(k)];
    if (w == 0) return {};
    int q = best;
    if (g.AggressivePlay == True) {
        // Weaken the winner's card while it still wins against everybody's best: an
        // earlier seat's equal card would take the trick, a later seat's would not.
        int weakest = 5;
        for (int k = 1; k <= 4; ++k)
            if (k != w && e[size_t(k)] > 0) weakest = std::min(weakest, k < w ? e[size_t(k)] - 1 : e[size_t(k)]);
        q = std::max(q, weakest);
    }
    return {i16(w), i16(q)};
}

i16 BeatRank(const PlayPosition& g, Player p, Suit suit) {
    if (suit.base() != g.TrumpBase && g.CardRankPriority == False) return 5;
    const int w = g.WinningRank;
    if (w == 1) return 5;
    for (int k = w - 1; k >= 1; --k)
        if (Holds(g, p, suit, k)) return i16(k);
    return 5;
}

i16 SmearRank(const PlayPosition& g, Player p, int r) {
    if (r == 4 || r == 5) {
        const Suit led = Suit::OfBase(g.LeadBase);
        if (Holds(g, p, led, 3)) return 3;
        if (Holds(g, p, led, 2)) return 2;
    }
    return i16(r);
}

Pick ChooseTrumpCard(const PlayPosition& g, Player p) {
    const Player o = NextPlayer(p);
    const Suit trump = Suit::OfBase(g.TrumpBase);
    const int mine = g.TopTrumpRank[p], theirs = g.TopTrumpRank[o];
    if (theirs < mine) return PickByRankOrder(g, p, trump, Orders().JQKTA);  // cannot beat o: ruff low

    const int target = theirs;
    int count = 0;
    if (!Holds(g, o, trump, 5) && !Holds(g, o, trump, 4)) ++count;
    for (Player x : {PartnerOf(p), PartnerOf(o)})
        if (g.LeadSuitRank[x] <= 3) ++count;
    const bool tenHeld = Holds(g, p, trump, 2), kingHeld = Holds(g, p, trump, 3);

    bool high = false;  // play a trump of o's best rank or better
    switch (count) {
        case 3: high = true; break;
        case 2: high = (target == 2 && tenHeld) || (target == 3 && (kingHeld || tenHeld)); break;
        case 1: high = target >= 3 && kingHeld; break;
        default: break;
    }
    if (!high) return PickByRankOrder(g, p, trump, Orders().QJKTA);  // Queen, else Jack, King, Ten, Ace
    return PickTrumpFromRank(g, p, target);
}

// ---- Card actions

const char* ActionName(CardAction a) {
    switch (a) {
        case CardAction::NoAction: return "none";
        case CardAction::LowLed: return "LowLed";
        case CardAction::SmearLed: return "SmearLed";
        case CardAction::BeatLed: return "BeatLed";
        case CardAction::BeatSmearLed: return "BeatSmearLed";
        case CardAction::WinLed: return "WinLed";
        case CardAction::WinSmearLed: return "WinSmearLed";
        case CardAction::RuffKing: return "RuffKing";
        case CardAction::RuffLow: return "RuffLow";
        case CardAction::RuffChoose: return "RuffChoose";
        case CardAction::Overtrump: return "Overtrump";
        case CardAction::DiscardLow: return "DiscardLow";
        case CardAction::DiscardSmear: return "DiscardSmear";
    }
    return "?";
}

Pick PerformAction(const PlayPosition& g, Player p, CardAction a) {
    const Suit led = Suit::OfBase(g.LeadBase), trump = Suit::OfBase(g.TrumpBase);
    const RankOrders& o = Orders();
    switch (a) {
        case CardAction::NoAction: return std::nullopt;
        case CardAction::LowLed: return PickByRankOrder(g, p, led, o.JQKTA);
        case CardAction::SmearLed: return PickByRankOrder(g, p, led, o.KTJQA);
        case CardAction::BeatLed: return PickLedFromRank(g, p, BeatRank(g, p, led));
        case CardAction::BeatSmearLed: return PickLedFromRank(g, p, SmearRank(g, p, BeatRank(g, p, led)));
        case CardAction::WinLed: return PickLedFromRank(g, p, PredictTrickWinner(g).rank);
        case CardAction::WinSmearLed: return PickLedFromRank(g, p, SmearRank(g, p, PredictTrickWinner(g).rank));
        case CardAction::RuffKing: return PickByRankOrder(g, p, trump, o.KJQTA);
        case CardAction::RuffLow: return PickByRankOrder(g, p, trump, o.JQKTA);
        case CardAction::RuffChoose:
            return g.AggressivePlay == True ? ChooseTrumpCard(g, p) : PickByRankOrder(g, p, trump, o.JQKTA);
        case CardAction::Overtrump: return PickTrumpFromRank(g, p, BeatRank(g, p, trump));
        case CardAction::DiscardLow: return PickLowestDiscard(g, p);
        case CardAction::DiscardSmear: return PickSmearDiscard(g, p);
    }
    return std::nullopt;
}

// ---- The situation table

namespace {

using enum CardAction;
using Kind = FollowCell::Kind;

constexpr FollowCell Do(CardAction a) { return {Kind::Fixed, {a, NoAction, NoAction, NoAction, NoAction}}; }
// By the predicted winner seat 1..4; NoAction where that seat cannot win.
constexpr FollowCell Predict(CardAction w1, CardAction w2, CardAction w3, CardAction w4) {
    return {Kind::Predict, {NoAction, w1, w2, w3, w4}};
}
constexpr FollowCell Compare(CardAction seat3Higher, CardAction otherwise) {
    return {Kind::Compare, {seat3Higher, otherwise, NoAction, NoAction, NoAction}};
}
constexpr FollowCell HumanLeads(CardAction humanLeads, CardAction otherwise) {
    return {Kind::HumanLeads, {humanLeads, otherwise, NoAction, NoAction, NoAction}};
}

// Partner going to win: give a counter; opponents going to win: play low; the
// predicted winner wins as cheaply as the options allow; the first to trump uses
// a King when nobody after it can trump, else a low or chosen trump; a later
// trumper over-trumps.
constexpr std::array<FollowRow, 27> kTable{{
    //  code states  seat 2                                          seat 3                                        seat 4
    {1, "FFF", {Predict(LowLed, WinLed, BeatLed, BeatSmearLed), Predict(SmearLed, LowLed, WinLed, BeatLed), Predict(LowLed, SmearLed, LowLed, WinLed)}},
    {2, "FFT", {Do(BeatSmearLed), Do(BeatLed), Do(RuffKing)}},
    {3, "FFN", {Predict(LowLed, WinLed, BeatLed, NoAction), Predict(SmearLed, LowLed, WinLed, NoAction), Predict(DiscardLow, DiscardSmear, DiscardLow, NoAction)}},
    {4, "FTF", {Do(BeatLed), Do(RuffKing), Do(LowLed)}},
    {5, "FNF", {Predict(LowLed, WinLed, NoAction, BeatSmearLed), Predict(DiscardSmear, DiscardLow, NoAction, DiscardLow), Predict(LowLed, SmearLed, NoAction, WinLed)}},
    {6, "FTT", {Do(BeatLed), Do(RuffChoose), Do(Overtrump)}},
    {7, "FNT", {Do(BeatSmearLed), Do(DiscardLow), Do(RuffKing)}},
    {8, "FTN", {Do(BeatLed), Do(RuffKing), Do(DiscardLow)}},
    {9, "FNN", {Predict(LowLed, WinLed, NoAction, NoAction), Predict(DiscardSmear, DiscardLow, NoAction, NoAction), Predict(DiscardLow, DiscardSmear, NoAction, NoAction)}},
    {10, "TFF", {Do(RuffKing), Do(LowLed), Do(SmearLed)}},
    {11, "TFT", {Do(RuffLow), Do(LowLed), Do(Overtrump)}},
    {12, "TFN", {Do(RuffKing), Do(LowLed), Do(DiscardSmear)}},
    {13, "TTF", {HumanLeads(RuffLow, RuffChoose), Do(Overtrump), Compare(LowLed, SmearLed)}},
    {14, "TNF", {Do(RuffKing), Do(DiscardLow), Do(SmearLed)}},
    {15, "TTT", {Do(RuffLow), Do(Overtrump), Do(Overtrump)}},
    {16, "TTN", {Do(RuffChoose), Do(Overtrump), Compare(DiscardLow, DiscardSmear)}},
    {17, "TNT", {Do(RuffLow), Do(DiscardLow), Do(Overtrump)}},
    {18, "TNN", {Do(RuffKing), Do(DiscardLow), Do(DiscardSmear)}},
    {19, "NFF", {Predict(DiscardLow, NoAction, DiscardLow, DiscardSmear), Predict(SmearLed, NoAction, WinLed, BeatLed), Predict(LowLed, NoAction, LowLed, WinLed)}},
    {20, "NFT", {Do(DiscardSmear), Do(BeatLed), Do(RuffKing)}},
    {21, "NFN", {Do(DiscardLow), Predict(SmearLed, NoAction, WinSmearLed, NoAction), Do(DiscardLow)}},
    {22, "NTF", {Do(DiscardLow), Do(RuffKing), Do(LowLed)}},
    {23, "NNF", {Predict(DiscardLow, NoAction, NoAction, DiscardSmear), Predict(DiscardSmear, NoAction, NoAction, DiscardLow), Predict(LowLed, NoAction, NoAction, WinLed)}},
    {24, "NTT", {Do(DiscardLow), Do(RuffChoose), Do(Overtrump)}},
    {25, "NTN", {Do(DiscardLow), Do(RuffKing), Do(DiscardLow)}},
    {26, "NNT", {Do(DiscardSmear), Do(DiscardLow), Do(RuffKing)}},
    {27, "NNN", {Do(DiscardLow), Do(DiscardSmear), Do(DiscardLow)}},
}};

bool Smears(CardAction a) {
    return a == SmearLed || a == BeatSmearLed || a == WinSmearLed || a == DiscardSmear;
}

// The branch of a cell that applies to the trick as it stands.
int Branch(const PlayPosition& g, const FollowCell& cell) {
    switch (cell.kind) {
        case Kind::Fixed: return 0;
        case Kind::Predict: return PredictTrickWinner(g).seat;
        case Kind::Compare: {
            const Player leader(g.TrickLeader);
            return g.TrumpPlayedRank[PlayerInSeat(leader, 3)] < g.TrumpPlayedRank[PlayerInSeat(leader, 2)] ? 0 : 1;
        }
        case Kind::HumanLeads: return g.TrickLeader == Player1 ? 0 : 1;
    }
    return 0;
}

bool Legal(const PlayPosition& g, Player p, const Pick& kind) {
    return kind && FollowRuleBroken(g, p, kind->firstId()) == Msg::None;
}

// The first kind of the hand the rule allows; the last resort of a mend.
Pick FirstLegalCard(const PlayPosition& g, Player p) {
    for (CardKind kind : AllKinds)
        if (g.KindCounts[p][kind] > 0 && FollowRuleBroken(g, p, kind.firstId()) == Msg::None) return kind;
    return std::nullopt;
}

// A card the rule forbids never comes from the table in play (every cell was
// checked against the rule); it can come from a code that does not fit the trick.
// The mend keeps the cell's intent (give a counter or keep it) and takes the
// search the rule calls for: a beat search where the rank rule binds, a card of
// the lead suit, a low trump, an over-trump once the trick is trumped, a discard.
Pick Mend(const PlayPosition& g, Player p, CardAction intended) {
    const bool smear = Smears(intended);
    CardAction demanded = NoAction;
    switch (FollowerState(g, p)) {
        case FollowState::F:
            if (g.TrickTrumped == 0 && (g.CardRankPriority == True || g.LeadBase == g.TrumpBase))
                demanded = smear ? BeatSmearLed : BeatLed;
            else
                demanded = smear ? SmearLed : LowLed;
            break;
        case FollowState::T: demanded = g.TrickTrumped == 1 ? Overtrump : RuffLow; break;
        case FollowState::N: demanded = smear ? DiscardSmear : DiscardLow; break;
    }
    const Pick kind = PerformAction(g, p, demanded);
    return Legal(g, p, kind) ? kind : FirstLegalCard(g, p);  // a hand the searches cannot serve: any legal card
}

}  // namespace

const std::array<FollowRow, 27>& FollowTable() { return kTable; }

FollowChoice FollowSituation(const PlayPosition& g, Player player, int code) {
    if (code < 1 || code > 27) OutOfRange("situation", code);
    const int seat = SeatOf(Player(g.TrickLeader), player);
    if (seat == 1) OutOfRange("following seat", seat);
    const FollowCell& cell = kTable[size_t(code - 1)].seats[size_t(seat - 2)];
    const int branch = Branch(g, cell);
    FollowChoice c;
    c.code = code;
    c.seat = seat;
    c.branch = branch >= 0 && branch <= 4 ? branch : 0;
    c.action = branch >= 0 && branch <= 4 ? cell.act[size_t(branch)] : NoAction;
    if (c.action == NoAction) c.action = FollowerState(g, player) == FollowState::F ? LowLed : DiscardLow;
    c.kind = PerformAction(g, player, c.action);
    c.mended = !Legal(g, player, c.kind);
    if (c.mended) c.kind = Mend(g, player, c.action);
    return c;
}

FollowChoice ChooseFollow(const PlayPosition& s, Player p) { return FollowSituation(s, p, ClassifyTrick(s)); }

void CountFollow(FollowStats& stats, int code, int seat, int branch, bool mended) {
    const Situation situation(code);
    ++stats.rows[situation];
    ++stats.cells[situation][size_t(seat)][size_t(branch)];
    if (mended) ++stats.mends[situation][size_t(seat)];
}

// ---- Stats

namespace {

struct BranchName {
    int seat, branch;
    std::string name;
};

std::vector<BranchName> Branches(const FollowRow& row) {
    std::vector<BranchName> out;
    for (int seat = 2; seat <= 4; ++seat) {
        const FollowCell& c = row.seats[size_t(seat - 2)];
        const std::string head = std::to_string(row.code) + " " + row.states + " seat " + std::to_string(seat) + " ";
        switch (c.kind) {
            case Kind::Fixed: out.push_back({seat, 0, head + ActionName(c.act[0])}); break;
            case Kind::Predict:
                for (int w = 1; w <= 4; ++w)
                    if (c.act[size_t(w)] != NoAction)
                        out.push_back({seat, w, head + "w=" + std::to_string(w) + " " + ActionName(c.act[size_t(w)])});
                break;
            case Kind::Compare:
                out.push_back({seat, 0, head + "seat 3 trumped higher " + ActionName(c.act[0])});
                out.push_back({seat, 1, head + "seat 2 trumped higher or equal " + ActionName(c.act[1])});
                break;
            case Kind::HumanLeads:
                out.push_back({seat, 0, head + "player 1 leads " + ActionName(c.act[0])});
                out.push_back({seat, 1, head + "a computer leads " + ActionName(c.act[1])});
                break;
        }
    }
    return out;
}

}  // namespace

int MendCount(const FollowStats& s) {
    int n = 0;
    for (const auto& row : s.mends)
        for (int m : row) n += m;
    return n;
}

std::string FollowReport(const FollowStats& s) {
    std::ostringstream out;
    for (const FollowRow& row : kTable) {
        const Situation situation(row.code);
        out << row.code << " " << row.states << ": " << s.rows[situation] << "\n";
        for (const BranchName& b : Branches(row))
            out << "  " << b.name << ": " << s.cells[situation][size_t(b.seat)][size_t(b.branch)] << "\n";
        for (int seat = 2; seat <= 4; ++seat)
            if (int m = s.mends[situation][size_t(seat)])
                out << "  " << row.code << " " << row.states << " seat " << seat << " mended: " << m << "\n";
    }
    return out.str();
}

std::vector<std::string> NeverFired(const FollowStats& s) {
    std::vector<std::string> out;
    for (const FollowRow& row : kTable)
        for (const BranchName& b : Branches(row))
            if (s.cells[Situation(row.code)][size_t(b.seat)][size_t(b.branch)] == 0) out.push_back(b.name);
    return out;
}

}  // namespace corvella

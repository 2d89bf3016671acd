#include "computer/leads.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "bidding/bidding.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"

namespace corvella {

namespace {

constexpr int kAce = 1, kTen = 2, kKing = 3, kQueen = 4, kJack = 5;

size_t P(int player) { return size_t(CheckedPlayer(player)); }

constexpr std::array<std::string_view, 27> kRuleNames = {
    "Default.1 cash Ace",
    "Default.2 trump Ace by pattern",
    "Default.3.1 partner's lead, both opponents led",
    "Default.3.2 partner's lead, previous opponent led",
    "Default.3.3a partner's lead, next opponent led",
    "Default.3.3b partner's lead, partner holds every Ace",
    "Default.3.4a partner's lead, nobody led, three Aces played",
    "Default.3.4b partner's lead, nobody led, two Aces played",
    "Default.4 feed partner's ruff",
    "Default.5 answer lead-back",
    "Default.7 send lead-back",
    "Default.8 through to next opponent's ruff",
    "Default.9 long suit low",
    "Default.10 side suit low",
    "Default.11 low trump",
    "Default.12 side counter",
    "Default.13 lowest trump",
    "Algo1.2 safe side Ace",
    "Algo1.3 draw trump",
    "Algo1.4 sure winner",
    "Algo1.5 weakest trump",
    "Algo2.2 safe Ace",
    "Algo2.3 short suit low",
    "Algo2.4 preferred suit low",
    "Algo2.5 draw trump",
    "Algo2.6 sure winner",
    "Algo2.7 weakest trump",
};
static_assert(kRuleNames.size() <= std::tuple_size_v<decltype(ComputerMemory::RuleHits)>);

// A rule by its name, checked and numbered when the program is compiled, so that a
// hit is counted without looking the name up at every lead.
struct Rule {
    int index;
    consteval Rule(const char* name) : index(-1) {
        for (size_t i = 0; i < kRuleNames.size(); ++i)
            if (kRuleNames[i] == name) index = int(i);
        if (index < 0) throw "not a lead rule";
    }
};


// One lead being chosen: the first rule that finds a card ends the search.
struct Lead {
    Program& prog;
    GameState& g;
    int p;
    i16 slot = 0;

    Lead(Program& program, int player) : prog(program), g(program.g), p(CheckedPlayer(player)) {
        g.CurrentPlayer = i16(p);
    }

    bool take(i16 found, Rule rule) {
        if (found == 0) return false;
        slot = found;
        ++prog.computer.RuleHits[size_t(rule.index)];
        return true;
    }
    // The first copy of a kind, by its first id.
    bool kind(int kindId, Rule rule) {
        i16 found = FindCardOfKind(g, kindId, p);
        if (found) g.PlayedCard = i16(kindId);
        return take(found, rule);
    }
    bool rank(int suitBase, int r, Rule rule) { return kind(KindId(suitBase, r), rule); }
    bool order(int suitBase, const RankOrder& o, Rule rule) { return take(PickByRankOrder(g, suitBase, o), rule); }
    bool lowest(int suitBase, Rule rule) { return order(suitBase, g.RankOrderJQKTA, rule); }
    bool kingFirst(int suitBase, Rule rule) { return order(suitBase, g.RankOrderKTQJA, rule); }
    // The weakest card of the suit that no card left in another hand can beat.
    bool sure(int suitBase, Rule rule) {
        const int k = SureWinnerKind(g, suitBase, p);
        return order(suitBase, TargetRankOrder(g, CardRank(k)), rule);
    }
};

i16 Held(const GameState& g, int player, int suitBase, int rank) {
    if (rank < 1 || rank > 5) OutOfRange("rank", rank);
    return g.KindCounts[P(player)][size_t(CheckedSuitBase(suitBase) / 4 + rank)];
}

// The three side suits (or four, trump unknown), in suit order, without a list on the heap.
struct SideSuits {
    std::array<int, 4> base{};
    int n = 0;
    explicit SideSuits(const GameState& g) {
        for (int s = 0; s <= 60; s += 20)
            if (s != g.TrumpBase) base[size_t(n++)] = s;
    }
    const int* begin() const { return base.data(); }
    const int* end() const { return base.data() + n; }
};



int SuitLength(const GameState& g, int player, int suitBase) {
    int n = 0;
    for (int r = 1; r <= 5; ++r) n += Held(g, player, suitBase, r);
    return n;
}

bool HoldsEveryAce(const GameState& g, int player) {
    for (int base = 0; base <= 60; base += 20)
        if (Held(g, player, base, kAce) == 0) return false;
    return true;
}

bool IsTrump(const GameState& g, int suitBase) { return suitBase == g.TrumpBase; }

i16 Trumped(const GameState& g, int suitBase, int player) {
    return g.TrumpedSuit[size_t(SuitNumber(suitBase))][P(player)];
}
i16 AcesPlayed(const GameState& g, int suitBase, int player) {
    return g.AcesPlayed[size_t(SuitNumber(suitBase))][P(player)];
}

// Advances a cursor one suit (Diamonds wraps to Clubs) and returns the suit bases
// from it on, cyclically.
std::array<int, 4> Rotate(i16& cursor) {
    cursor = i16(cursor + 20);
    if (cursor >= 80 || cursor < 0 || cursor % 20 != 0) cursor = 0;
    std::array<int, 4> bases{};
    for (int i = 0; i < 4; ++i) bases[size_t(i)] = (cursor + 20 * i) % 80;
    return bases;
}

bool TrumpAceByPattern(const GameState& g, int player) {
    const int a = Held(g, player, g.TrumpBase, kAce);
    if (a == 0) return false;
    const int b = SuitLength(g, player, g.TrumpBase);
    int c = 0;
    for (int q = 1; q <= 4; ++q) c += Held(g, q, g.TrumpBase, kAce);
    for (int row = 1; row <= 10; ++row) {
        const auto& t = g.TrumpAcePatterns[size_t(row)];
        if (t[1] == a && t[2] == b && t[3] == c) return true;
    }
    return false;
}

// Leads a low card so that the partner may win the trick and lead.
bool GivePartnerTheLead(Lead& l) {
    const GameState& g = l.g;
    const int p = l.p, prev = PreviousPlayer(p), next = NextPlayer(p), partner = PartnerOf(p);
    if (HoldsEveryAce(g, next)) return false;
    auto C = [&](int s) { return !IsTrump(g, s) && Trumped(g, s, prev) != 1 && Trumped(g, s, next) != 1; };
    auto firstHeld = [&](auto&& test, Rule rule) {
        for (int s = 0; s <= 60; s += 20)
            if (C(s) && test(s) && SuitLength(g, p, s) > 0) return l.lowest(s, rule);
        return false;
    };
    const bool prevLed = g.HasLed[P(prev)] == 1, nextLed = g.HasLed[P(next)] == 1,
               partnerLed = g.HasLed[P(partner)] == 1;
    if (partnerLed) return false;
    if (prevLed && nextLed)
        return firstHeld([&](int s) { return AcesPlayed(g, s, prev) + AcesPlayed(g, s, p) + AcesPlayed(g, s, next) != 4; },
                         "Default.3.1 partner's lead, both opponents led");
    if (prevLed)
        return HoldsEveryAce(g, partner) &&
               firstHeld([&](int s) { return AcesPlayed(g, s, prev) + AcesPlayed(g, s, p) == 3; },
                         "Default.3.2 partner's lead, previous opponent led");
    if (nextLed) {
        if (HoldsEveryAce(g, prev) &&
            firstHeld([&](int s) { return AcesPlayed(g, s, p) + AcesPlayed(g, s, next) != 3; },
                      "Default.3.3a partner's lead, next opponent led"))
            return true;
        return HoldsEveryAce(g, partner) &&
               firstHeld([](int) { return true; }, "Default.3.3b partner's lead, partner holds every Ace");
    }
    if (HoldsEveryAce(g, partner) && firstHeld([&](int s) { return AcesPlayed(g, s, p) == 3; },
                                               "Default.3.4a partner's lead, nobody led, three Aces played"))
        return true;
    return HoldsEveryAce(g, partner) && HoldsEveryAce(g, prev) &&
           firstHeld([&](int s) { return AcesPlayed(g, s, p) == 2; },
                     "Default.3.4b partner's lead, nobody led, two Aces played");
}

// Draws trump while another hand still holds one and the player has two or more.
bool DrawTrumps(Lead& l, Rule rule) {
    i16 all = 0, mine = 0;
    CountTrumps(l.g, all, mine);
    return all != mine && mine > 1 && l.sure(l.g.TrumpBase, rule);
}

// Sure winners in the two other side suits, then in the preferred suit.
bool SureSideLeads(Lead& l, Rule rule) {
    int o1 = -1, o2 = -1;
    OtherSuits(l.g, l.p, o1, o2);
    const int preferred = SuitBaseOfName(l.g.PreferredSuit[P(l.p)]);
    for (int s : {o1, o2, preferred})
        if (s >= 0 && l.sure(s, rule)) return true;
    return false;
}

}  // namespace

// ---- The strategy of a hand

const char* LeadStrategyText(LeadStrategy s) {
    switch (s) {
        case LeadStrategy::Algo1: return "ALGO1";
        case LeadStrategy::Algo2: return "ALGO2";
        default: return "DEFAULT";
    }
}

LeadStrategy LeadStrategyOf(const std::string& text) {
    // Read at every lead: "ALGO" and its digit, without comparing whole texts.
    if (text.size() != 5 || text.compare(0, 4, "ALGO") != 0) return LeadStrategy::Default;
    return text[4] == '1' ? LeadStrategy::Algo1 : text[4] == '2' ? LeadStrategy::Algo2 : LeadStrategy::Default;
}

void ChoosePlayAlgorithms(Program& prog) {
    GameState& g = prog.g;
    for (int p = 2; p <= 4; ++p) {
        g.CurrentPlayer = i16(p);
        const CardTable& counts = g.KindCounts[P(p)];
        i16 allTrumps = 0, trumps = 0;
        CountTrumps(g, allTrumps, trumps);
        const int trumpAces = Held(g, p, g.TrumpBase, kAce), trumpTens = Held(g, p, g.TrumpBase, kTen);
        i16 sideLength = 0;
        const int side = LongestSideSuitBase(g, counts, sideLength);
        int sideAces = 0, sideTens = 0;
        if (side >= 0) {
            g.PreferredSuit[P(p)] = SuitName(side);
            sideAces = Held(g, p, side, kAce);
            sideTens = Held(g, p, side, kTen);
        }
        int aces = 0;
        for (int base = 0; base <= 60; base += 20) aces += Held(g, p, base, kAce);
        const int strength = aces + trumpTens + sideTens;
        const bool strongCore = trumpAces >= 2 && trumpTens >= 1 && sideAces >= 1;
        const bool fairCore = trumpAces >= 1 && trumpTens >= 1 && sideAces >= 1;

        LeadStrategy s = LeadStrategy::Default;
        if (trumps == 6 && sideLength > 5 && strength > 2 && strongCore) s = LeadStrategy::Algo2;
        if (trumps == 7 && sideLength > 4 && strength > 4 && fairCore) s = LeadStrategy::Algo2;
        if (trumps == 8 && sideLength > 4 && strength > 4) s = strongCore ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
        if (trumps == 9 && sideLength > 3 && strength > 4) s = fairCore ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
        if (trumps >= 10 && strength > 4)
            s = trumpTens > 0 && trumpAces > 0 ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
        g.PlayAlgorithm[P(p)] = LeadStrategyText(s);
    }
}

// ---- Shared tests

bool SafeAceSuit(const GameState& g, int suit, int player) {
    const int base = SuitBaseOfNumber(suit);
    if (IsTrump(g, base)) return false;
    const auto& trumped = g.TrumpedSuit[size_t(suit)];
    for (size_t q = 1; q <= 4; ++q) {
        if (int(q) == player) continue;
        if (trumped[q] == 1 || g.LeadBackSuit[q] == suit) return false;
    }
    return g.AceOnAceSuit[size_t(suit)] != 1;
}

i16 SureWinnerKind(GameState& g, int suitBase, int player) {
    g.LeadBase = i16(CheckedSuitBase(suitBase));
    for (int r = kAce; r <= kQueen; ++r) {
        const int k = KindOf(KindId(suitBase, r));
        if (g.KindCounts[P(player)][size_t(k)] + g.PlayedKindCounts[size_t(k)] != 4) return i16(KindId(suitBase, r));
    }
    return i16(KindId(suitBase, kJack));
}

void OtherSuits(const GameState& g, int player, int& first, int& second) {
    first = second = -1;
    const int preferred = SuitBaseOfName(g.PreferredSuit[P(player)]);
    if (preferred < 0 || IsTrump(g, preferred)) return;
    for (int s = 0; s <= 60; s += 20) {
        if (IsTrump(g, s) || s == preferred) continue;
        (first < 0 ? first : second) = s;
    }
}

// ---- The strategies

i16 LeadDefault(Program& prog, int player) {
    Lead l(prog, player);
    GameState& g = l.g;
    const int p = l.p, prev = PreviousPlayer(p), next = NextPlayer(p), partner = PartnerOf(p);
    const int trump = g.TrumpBase;
    const SideSuits sideSuits(g);

    // 1. Cash an Ace; the starting suit turns with every lead of the player.
    for (int s : Rotate(prog.computer.DefaultAceCursor[P(p)]))
        if (SafeAceSuit(g, SuitNumber(s), p) && l.rank(s, kAce, "Default.1 cash Ace")) return l.slot;
    // 2. The trump Ace, when the player holds fewer trumps than there are trump Aces.
    if (TrumpAceByPattern(g, p) && l.rank(trump, kAce, "Default.2 trump Ace by pattern")) return l.slot;
    // 3.
    if (GivePartnerTheLead(l)) return l.slot;
    // 4. Feed the partner's ruff, King first.
    if (SuitLength(g, partner, trump) > 0)
        for (int s : sideSuits)
            if (Trumped(g, s, partner) == 1 && Trumped(g, s, next) == 0 && Trumped(g, s, prev) == 0 &&
                l.kingFirst(s, "Default.4 feed partner's ruff"))
                return l.slot;
    // 5. Answer the partner's signal.
    if (int s = g.LeadBackSuit[P(partner)]; s >= 1 && s <= 4) {
        const int base = SuitBaseOfNumber(s);
        if (Trumped(g, base, next) != 1 && Trumped(g, base, prev) != 1 &&
            l.kingFirst(base, "Default.5 answer lead-back"))
            return l.slot;
    }
    // 6.
    FindTopTrumps(g);
    // 7. A singleton Ten or King, led while holding trump, asks the partner to lead
    // the suit back once the player can trump it.
    for (int s : sideSuits) {
        const int n = SuitNumber(s);
        if (g.TopTrumpRank[P(p)] > 0 && g.LeadBackSuit[P(next)] != n && g.LeadBackSuit[P(prev)] != n &&
            Trumped(g, s, next) != 1 && Trumped(g, s, prev) != 1 && g.AceOnAceSuit[size_t(n)] != 1 &&
            Held(g, p, s, kTen) + Held(g, p, s, kKing) == 1 && SuitLength(g, p, s) == 1 &&
            l.kingFirst(s, "Default.7 send lead-back")) {
            g.LeadBackSuit[P(p)] = i16(n);
            return l.slot;
        }
    }
    // 8. Lead low through the next opponent when he would ruff and the partner would not.
    for (int s = 0; s <= 60; s += 20)
        if (((!IsTrump(g, s) && Held(g, p, s, kQueen) > 0) || Held(g, p, s, kJack) > 0) && Trumped(g, s, next) == 1 &&
            Trumped(g, s, partner) == 0 && l.lowest(s, "Default.8 through to next opponent's ruff"))
            return l.slot;
    // 9. The long suit's Queen or Jack.
    {
        i16 length = 0;
        if (const int s = LongestSideSuitBase(g, g.KindCounts[P(p)], length); s >= 0)
            if (l.rank(s, kQueen, "Default.9 long suit low") || l.rank(s, kJack, "Default.9 long suit low"))
                return l.slot;
    }
    // 10.
    for (int s : sideSuits)
        if (l.rank(s, kQueen, "Default.10 side suit low") || l.rank(s, kJack, "Default.10 side suit low"))
            return l.slot;
    // 11.
    if (l.rank(trump, kJack, "Default.11 low trump") || l.rank(trump, kQueen, "Default.11 low trump")) return l.slot;
    // 12. Side counters, the cheapest kind first.
    for (int r : {kKing, kTen, kAce})
        for (int s : sideSuits)
            if (l.rank(s, r, "Default.12 side counter")) return l.slot;
    // 13. Only trump Kings, Tens and Aces are left.
    l.lowest(trump, "Default.13 lowest trump");
    return l.slot;
}

i16 LeadAlgo1(Program& prog, int player) {
    Lead l(prog, player);
    GameState& g = l.g;
    const int preferred = SuitBaseOfName(g.PreferredSuit[P(l.p)]);
    // 2. Safe side Aces, keeping the preferred suit's Ace.
    for (int s = 0; s <= 60; s += 20)
        if (s != preferred && SafeAceSuit(g, SuitNumber(s), l.p) && l.rank(s, kAce, "Algo1.2 safe side Ace"))
            return l.slot;
    if (DrawTrumps(l, "Algo1.3 draw trump")) return l.slot;
    if (SureSideLeads(l, "Algo1.4 sure winner")) return l.slot;
    l.lowest(g.TrumpBase, "Algo1.5 weakest trump");
    return l.slot;
}

i16 LeadAlgo2(Program& prog, int player) {
    Lead l(prog, player);
    GameState& g = l.g;
    const int preferred = SuitBaseOfName(g.PreferredSuit[P(l.p)]);
    // 2. Safe Aces, the starting suit turning with every lead; the preferred suit too.
    for (int s : Rotate(prog.computer.Algo2AceCursor[P(l.p)]))
        if (SafeAceSuit(g, SuitNumber(s), l.p) && l.rank(s, kAce, "Algo2.2 safe Ace")) return l.slot;
    // 3. Rid the short side suits of their Queens and Jacks.
    for (int s = 0; s <= 60; s += 20)
        if (!IsTrump(g, s) && s != preferred &&
            (l.rank(s, kQueen, "Algo2.3 short suit low") || l.rank(s, kJack, "Algo2.3 short suit low")))
            return l.slot;
    // 4. Then the preferred suit's, Jack first.
    if (preferred >= 0 && (l.rank(preferred, kJack, "Algo2.4 preferred suit low") ||
                           l.rank(preferred, kQueen, "Algo2.4 preferred suit low")))
        return l.slot;
    if (DrawTrumps(l, "Algo2.5 draw trump")) return l.slot;
    if (SureSideLeads(l, "Algo2.6 sure winner")) return l.slot;
    l.lowest(g.TrumpBase, "Algo2.7 weakest trump");
    return l.slot;
}

i16 ChooseLead(Program& prog, int player) {
    GameState& g = prog.g;
    const int p = CheckedPlayer(player);
    const CardTable& hand = g.HandCards[P(p)];
    int slot = 1;
    while (slot <= 20 && (hand[size_t(slot)] < 1 || hand[size_t(slot)] > 80)) ++slot;
    if (slot > 20) throw std::logic_error("player " + std::to_string(p) + " has no card to lead");

    switch (LeadStrategyOf(g.PlayAlgorithm[P(p)])) {
        case LeadStrategy::Algo1: slot = LeadAlgo1(prog, p); break;
        case LeadStrategy::Algo2: slot = LeadAlgo2(prog, p); break;
        case LeadStrategy::Default: slot = LeadDefault(prog, p); break;
    }
    const int id = slot >= 1 && slot <= 20 ? hand[size_t(slot)] : 0;
    if (id < 1 || id > 80 || g.PlayedCard < 1 || g.PlayedCard > 80 || KindOf(id) != KindOf(g.PlayedCard))
        throw std::logic_error("the lead of player " + std::to_string(p) + " found no card it holds");
    return slot;
}

// ---- Which rule chose the card

const std::vector<std::string>& LeadRuleNames() {
    static const std::vector<std::string> names(kRuleNames.begin(), kRuleNames.end());
    return names;
}

std::map<std::string, long> LeadRuleHits(const Program& p) {
    std::map<std::string, long> hits;
    for (size_t i = 0; i < kRuleNames.size(); ++i)
        if (long n = p.computer.RuleHits[i]) hits.emplace(kRuleNames[i], n);
    return hits;
}

std::string LeadRuleReport(const Program& p) {
    std::string out;
    for (size_t i = 0; i < kRuleNames.size(); ++i)
        out += std::string(kRuleNames[i]) + ": " + std::to_string(p.computer.RuleHits[i]) + "\n";
    return out;
}

}  // namespace corvella

#include "computer/leads.h"

#include <array>
#include <stdexcept>

#include "bidding/bidding.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/seats.h"

namespace corvella {

namespace {

// Ranks count downwards in strength, 1 the strongest and 5 the weakest. SureWinnerKind walks them
// in this order, and TargetRankOrder switches on the same numbers.
constexpr int kAce = 1, kTen = 2, kKing = 3, kQueen = 4, kJack = 5;

struct NamedRule {
    LeadRule rule;
    const char* name;
};
// The numbers in the names match the step comments in the strategy functions. Default has no 6
// because that step only calls FindTopTrumps and never picks a card.
constexpr std::array<NamedRule, kLeadRules> kRuleNames{{
    {LeadRule::DefaultCashAce, "Default.1 cash Ace"},
    {LeadRule::DefaultTrumpAceByPattern, "Default.2 trump Ace by pattern"},
    {LeadRule::DefaultPartnerLeadBothLed, "Default.3.1 partner's lead, both opponents led"},
    {LeadRule::DefaultPartnerLeadPreviousLed, "Default.3.2 partner's lead, previous opponent led"},
    {LeadRule::DefaultPartnerLeadNextLed, "Default.3.3a partner's lead, next opponent led"},
    {LeadRule::DefaultPartnerLeadEveryAce, "Default.3.3b partner's lead, partner holds every Ace"},
    {LeadRule::DefaultPartnerLeadThreeAces, "Default.3.4a partner's lead, nobody led, three Aces played"},
    {LeadRule::DefaultPartnerLeadTwoAces, "Default.3.4b partner's lead, nobody led, two Aces played"},
    {LeadRule::DefaultFeedPartnersRuff, "Default.4 feed partner's ruff"},
    {LeadRule::DefaultAnswerLeadBack, "Default.5 answer lead-back"},
    {LeadRule::DefaultSendLeadBack, "Default.7 send lead-back"},
    {LeadRule::DefaultThroughToRuff, "Default.8 through to next opponent's ruff"},
    {LeadRule::DefaultLongSuitLow, "Default.9 long suit low"},
    {LeadRule::DefaultSideSuitLow, "Default.10 side suit low"},
    {LeadRule::DefaultLowTrump, "Default.11 low trump"},
    {LeadRule::DefaultSideCounter, "Default.12 side counter"},
    {LeadRule::DefaultLowestTrump, "Default.13 lowest trump"},
    {LeadRule::Algo1SafeSideAce, "Algo1.2 safe side Ace"},
    {LeadRule::Algo1DrawTrump, "Algo1.3 draw trump"},
    {LeadRule::Algo1SureWinner, "Algo1.4 sure winner"},
    {LeadRule::Algo1WeakestTrump, "Algo1.5 weakest trump"},
    {LeadRule::Algo2SafeAce, "Algo2.2 safe Ace"},
    {LeadRule::Algo2ShortSuitLow, "Algo2.3 short suit low"},
    {LeadRule::Algo2PreferredSuitLow, "Algo2.4 preferred suit low"},
    {LeadRule::Algo2DrawTrump, "Algo2.5 draw trump"},
    {LeadRule::Algo2SureWinner, "Algo2.6 sure winner"},
    {LeadRule::Algo2WeakestTrump, "Algo2.7 weakest trump"},
}};
// LeadRuleName indexes the table by the enum value, so a row out of place would report hits under
// another rule's name.
static_assert(InLeadRuleOrder(kRuleNames), "the names are in the rules' order");

// One lead being chosen: the first rule that finds a card ends the search.
struct Lead {
    const PlayPosition& g;
    Player p;
    std::optional<LeadChoice> found;

    Lead(const PlayPosition& position, Player player) : g(position), p(player) {}

    bool take(Pick kind, LeadRule rule) {
        if (!kind) return false;
        found = LeadChoice{*kind, rule, std::nullopt};
        return true;
    }
    // The first copy of a kind.
    bool kind(CardKind k, LeadRule rule) { return take(HeldOfKind(g, k, p) > 0 ? Pick(k) : std::nullopt, rule); }
    bool rank(Suit suit, int r, LeadRule rule) { return kind(suit.kind(r), rule); }
    bool order(Suit suit, const RankOrder& o, LeadRule rule) { return take(PickByRankOrder(g, p, suit, o), rule); }
    bool lowest(Suit suit, LeadRule rule) { return order(suit, Orders().JQKTA, rule); }
    bool kingFirst(Suit suit, LeadRule rule) { return order(suit, Orders().KTQJA, rule); }
    // The weakest card of the suit that no card left in another hand can beat.
    bool sure(Suit suit, LeadRule rule) {
        return order(suit, TargetRankOrder(SureWinnerKind(g, suit, p).rank()), rule);
    }
    LeadChoice result() const { return found.value(); }
};

i16 Held(const PlayPosition& g, Player player, Suit suit, int rank) { return g.KindCounts[player][suit.kind(rank)]; }

// The three side suits (or four, trump unknown), in suit order, without a list on the heap.
struct SideSuits {
    std::array<Suit, 4> suits = AllSuits;
    int n = 0;
    explicit SideSuits(const PlayPosition& g) {
        for (Suit s : AllSuits)
            if (s.base() != g.TrumpBase) suits[size_t(n++)] = s;
    }
    const Suit* begin() const { return suits.data(); }
    const Suit* end() const { return suits.data() + n; }
};

int SuitLength(const PlayPosition& g, Player player, Suit suit) { return SuitLength(g.KindCounts[player], suit); }

bool HoldsEveryAce(const PlayPosition& g, Player player) {
    for (Suit s : AllSuits)
        if (Held(g, player, s, kAce) == 0) return false;
    return true;
}

bool IsTrump(const PlayPosition& g, Suit suit) { return suit.base() == g.TrumpBase; }

i16 Trumped(const PlayPosition& g, Suit suit, Player player) { return g.TrumpedSuit[suit][player]; }
i16 AcesPlayed(const PlayPosition& g, Suit suit, Player player) { return g.AcesPlayed[suit][player]; }

std::optional<Suit> Preferred(const PlayPosition& g, Player player) { return g.PreferredSuit[player]; }

// Advances a cursor one suit (Diamonds wraps to Clubs) and returns the suits from it
// on, cyclically.
void Advance(i16& cursor) {
    cursor = i16(cursor + 20);
    if (cursor >= 80 || cursor < 0 || cursor % 20 != 0) cursor = 0;
}

std::array<Suit, 4> Rotate(i16& cursor) {
    Advance(cursor);
    std::array<Suit, 4> suits = AllSuits;
    for (size_t i = 0; i < 4; ++i) suits[i] = AllSuits[(size_t(cursor / 20) + i) % 4];
    return suits;
}

Suit TrumpOf(const PlayPosition& g) { return Suit::OfBase(g.TrumpBase); }

bool TrumpAceByPattern(const PlayPosition& g, Player player) {
    const Suit trump = TrumpOf(g);
    const int a = Held(g, player, trump, kAce);
    if (a == 0) return false;
    const int b = SuitLength(g, player, trump);
    int c = 0;
    for (Player q : AllPlayers) c += Held(g, q, trump, kAce);
    for (int row = 1; row <= 10; ++row) {
        const auto& t = RuleTables::TrumpAcePatterns[size_t(row)];
        if (t[1] == a && t[2] == b && t[3] == c) return true;
    }
    return false;
}

// Leads a low card so that the partner may win the trick and lead.
bool GivePartnerTheLead(Lead& l) {
    const PlayPosition& g = l.g;
    const Player p = l.p, prev = PreviousPlayer(p), next = NextPlayer(p), partner = PartnerOf(p);
    if (HoldsEveryAce(g, next)) return false;
    auto C = [&](Suit s) { return !IsTrump(g, s) && Trumped(g, s, prev) != 1 && Trumped(g, s, next) != 1; };
    auto firstHeld = [&](auto&& test, LeadRule rule) {
        for (Suit s : AllSuits)
            if (C(s) && test(s) && SuitLength(g, p, s) > 0) return l.lowest(s, rule);
        return false;
    };
    const bool prevLed = g.HasLed[prev] == 1, nextLed = g.HasLed[next] == 1, partnerLed = g.HasLed[partner] == 1;
    if (partnerLed) return false;
    using enum LeadRule;
    if (prevLed && nextLed)
        return firstHeld(
            [&](Suit s) { return AcesPlayed(g, s, prev) + AcesPlayed(g, s, p) + AcesPlayed(g, s, next) != 4; },
            DefaultPartnerLeadBothLed);
    if (prevLed)
        return HoldsEveryAce(g, partner) &&
               firstHeld([&](Suit s) { return AcesPlayed(g, s, prev) + AcesPlayed(g, s, p) == 3; },
                         DefaultPartnerLeadPreviousLed);
    if (nextLed) {
        if (HoldsEveryAce(g, prev) &&
            firstHeld([&](Suit s) { return AcesPlayed(g, s, p) + AcesPlayed(g, s, next) != 3; },
                      DefaultPartnerLeadNextLed))
            return true;
        return HoldsEveryAce(g, partner) && firstHeld([](Suit) { return true; }, DefaultPartnerLeadEveryAce);
    }
    if (HoldsEveryAce(g, partner) &&
        firstHeld([&](Suit s) { return AcesPlayed(g, s, p) == 3; }, DefaultPartnerLeadThreeAces))
        return true;
    return HoldsEveryAce(g, partner) && HoldsEveryAce(g, prev) &&
           firstHeld([&](Suit s) { return AcesPlayed(g, s, p) == 2; }, DefaultPartnerLeadTwoAces);
}

// Draws trump while another hand still holds one and the player has two or more.
bool DrawTrumps(Lead& l, LeadRule rule) {
    i16 all = 0, mine = 0;
    CountTrumps(l.g, l.p, all, mine);
    return all != mine && mine > 1 && l.sure(TrumpOf(l.g), rule);
}

// Sure winners in the two other side suits, then in the preferred suit.
bool SureSideLeads(Lead& l, LeadRule rule) {
    // OtherSuits yields nothing when the preferred suit is missing or is trump, so the loop has to
    // skip empty entries.
    const TwoSuits other = OtherSuits(l.g, l.p);
    for (std::optional<Suit> s : {other.first, other.second, Preferred(l.g, l.p)})
        if (s && l.sure(*s, rule)) return true;
    return false;
}

}  // namespace

// ---- The strategy of a hand

SeatStrategy StrategyForHand(const KindTable& c, Suit trump, std::optional<Suit> preferred) {
    const int trumps = SuitLength(c, trump);
    const int trumpAces = c[trump.kind(kAce)], trumpTens = c[trump.kind(kTen)];
    i16 sideLength = 0;
    const std::optional<Suit> side = LongestSideSuitOf(trump.base(), c, sideLength);
    int sideAces = 0, sideTens = 0;
    if (side) {
        preferred = side;
        sideAces = c[side->kind(kAce)];
        sideTens = c[side->kind(kTen)];
    }
    int aces = 0;
    for (Suit s : AllSuits) aces += c[s.kind(kAce)];
    const int strength = aces + trumpTens + sideTens;
    const bool strongCore = trumpAces >= 2 && trumpTens >= 1 && sideAces >= 1;
    const bool fairCore = trumpAces >= 1 && trumpTens >= 1 && sideAces >= 1;

    LeadStrategy s = LeadStrategy::Default;
    if (trumps == 6 && sideLength > 5 && strength > 2 && strongCore) s = LeadStrategy::Algo2;
    if (trumps == 7 && sideLength > 4 && strength > 4 && fairCore) s = LeadStrategy::Algo2;
    if (trumps == 8 && sideLength > 4 && strength > 4) s = strongCore ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
    if (trumps == 9 && sideLength > 3 && strength > 4) s = fairCore ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
    if (trumps >= 10 && strength > 4) s = trumpTens > 0 && trumpAces > 0 ? LeadStrategy::Algo1 : LeadStrategy::Algo2;
    return {s, preferred};
}

void ChoosePlayAlgorithms(GameState& g) {
    const Suit trump = TrumpSuit(g);
    for (Player p : ComputerPlayers) {
        const SeatStrategy s = StrategyForHand(g.KindCounts[p], trump, g.PreferredSuit[p]);
        if (s.preferred) g.PreferredSuit[p] = s.preferred;
        g.PlayAlgorithm[p] = s.strategy;
    }
    g.CurrentPlayer = Player4.number();
}

void TurnCursors(LeadStrategy strategy, AceCursors& cursors) {
    if (strategy == LeadStrategy::Default) Advance(cursors.defaultAce);
    if (strategy == LeadStrategy::Algo2) Advance(cursors.algo2);
}

// ---- Shared tests

bool SafeAceSuit(const PlayPosition& g, Suit suit, Player player) {
    if (IsTrump(g, suit)) return false;
    for (Player q : AllPlayers) {
        if (q == player) continue;
        if (g.TrumpedSuit[suit][q] == 1 || g.LeadBackSuit[q] == suit.number()) return false;
    }
    return g.AceOnAceSuit[suit] != 1;
}

CardKind SureWinnerKind(const PlayPosition& g, Suit suit, Player player) {
    for (int r = kAce; r <= kQueen; ++r) {
        const CardKind k = suit.kind(r);
        if (g.KindCounts[player][k] + g.PlayedKindCounts[k] != 4) return k;
    }
    return suit.kind(kJack);
}

TwoSuits OtherSuits(const PlayPosition& g, Player player) {
    TwoSuits other;
    const std::optional<Suit> preferred = Preferred(g, player);
    if (!preferred || IsTrump(g, *preferred)) return other;
    for (Suit s : AllSuits) {
        if (IsTrump(g, s) || s == *preferred) continue;
        (other.first ? other.second : other.first) = s;
    }
    return other;
}

// ---- The strategies

LeadChoice LeadDefault(const PlayPosition& g, Player player, i16& defaultCursor) {
    Lead l(g, player);
    const Player p = l.p, prev = PreviousPlayer(p), next = NextPlayer(p), partner = PartnerOf(p);
    const Suit trump = TrumpOf(g);
    const SideSuits sideSuits(g);
    using enum LeadRule;

    // 1. Cash an Ace; the starting suit turns with every lead of the player.
    for (Suit s : Rotate(defaultCursor))
        if (SafeAceSuit(g, s, p) && l.rank(s, kAce, DefaultCashAce)) return l.result();
    // 2. The trump Ace, when the player holds fewer trumps than there are trump Aces.
    if (TrumpAceByPattern(g, p) && l.rank(trump, kAce, DefaultTrumpAceByPattern)) return l.result();
    // 3.
    if (GivePartnerTheLead(l)) return l.result();
    // 4. Feed the partner's ruff, King first.
    if (SuitLength(g, partner, trump) > 0)
        for (Suit s : sideSuits)
            if (Trumped(g, s, partner) == 1 && Trumped(g, s, next) == 0 && Trumped(g, s, prev) == 0 &&
                l.kingFirst(s, DefaultFeedPartnersRuff))
                return l.result();
    // 5. Answer the partner's signal.
    if (int n = g.LeadBackSuit[partner]; n >= 1 && n <= 4) {
        const Suit s = Suit::OfNumber(n);
        if (Trumped(g, s, next) != 1 && Trumped(g, s, prev) != 1 && l.kingFirst(s, DefaultAnswerLeadBack))
            return l.result();
    }
    // 6, 7. A singleton Ten or King, led while holding trump (his top trump as it stands
    // now), asks the partner to lead the suit back once the player can trump it.
    for (Suit s : sideSuits)
        if (SendsLeadBack(g, p, s) && l.kingFirst(s, DefaultSendLeadBack)) {
            l.found->leadBack = s.number();
            return l.result();
        }
    // 8. Lead low through the next opponent when he would ruff and the partner would not.
    for (Suit s : AllSuits)
        if (((!IsTrump(g, s) && Held(g, p, s, kQueen) > 0) || Held(g, p, s, kJack) > 0) && Trumped(g, s, next) == 1 &&
            Trumped(g, s, partner) == 0 && l.lowest(s, DefaultThroughToRuff))
            return l.result();
    // 9. The long suit's Queen or Jack.
    {
        i16 length = 0;
        if (const std::optional<Suit> s = LongestSideSuitOf(g.TrumpBase, g.KindCounts[p], length))
            if (l.rank(*s, kQueen, DefaultLongSuitLow) || l.rank(*s, kJack, DefaultLongSuitLow)) return l.result();
    }
    // 10.
    for (Suit s : sideSuits)
        if (l.rank(s, kQueen, DefaultSideSuitLow) || l.rank(s, kJack, DefaultSideSuitLow)) return l.result();
    // 11.
    if (l.rank(trump, kJack, DefaultLowTrump) || l.rank(trump, kQueen, DefaultLowTrump)) return l.result();
    // 12. Side counters, the cheapest kind first.
    for (int r : {kKing, kTen, kAce})
        for (Suit s : sideSuits)
            if (l.rank(s, r, DefaultSideCounter)) return l.result();
    // 13. Only trump Kings, Tens and Aces are left.
    l.lowest(trump, DefaultLowestTrump);
    return l.result();
}

LeadChoice LeadAlgo1(const PlayPosition& g, Player player) {
    Lead l(g, player);
    const std::optional<Suit> preferred = Preferred(g, l.p);
    using enum LeadRule;
    // 2. Safe side Aces, keeping the preferred suit's Ace.
    for (Suit s : AllSuits)
        if (s != preferred && SafeAceSuit(g, s, l.p) && l.rank(s, kAce, Algo1SafeSideAce)) return l.result();
    if (DrawTrumps(l, Algo1DrawTrump)) return l.result();
    if (SureSideLeads(l, Algo1SureWinner)) return l.result();
    l.lowest(TrumpOf(g), Algo1WeakestTrump);
    return l.result();
}

LeadChoice LeadAlgo2(const PlayPosition& g, Player player, i16& algo2Cursor) {
    Lead l(g, player);
    const std::optional<Suit> preferred = Preferred(g, l.p);
    using enum LeadRule;
    // 2. Safe Aces, the starting suit turning with every lead; the preferred suit too.
    for (Suit s : Rotate(algo2Cursor))
        if (SafeAceSuit(g, s, l.p) && l.rank(s, kAce, Algo2SafeAce)) return l.result();
    // 3. Rid the short side suits of their Queens and Jacks.
    for (Suit s : AllSuits)
        if (!IsTrump(g, s) && s != preferred &&
            (l.rank(s, kQueen, Algo2ShortSuitLow) || l.rank(s, kJack, Algo2ShortSuitLow)))
            return l.result();
    // 4. Then the preferred suit's, Jack first.
    if (preferred &&
        (l.rank(*preferred, kJack, Algo2PreferredSuitLow) || l.rank(*preferred, kQueen, Algo2PreferredSuitLow)))
        return l.result();
    if (DrawTrumps(l, Algo2DrawTrump)) return l.result();
    if (SureSideLeads(l, Algo2SureWinner)) return l.result();
    l.lowest(TrumpOf(g), Algo2WeakestTrump);
    return l.result();
}

LeadChoice ChooseLead(const PlayPosition& g, Player p, AceCursors& cursors) {
    int held = 0;
    for (i16 c : g.KindCounts[p]) held += c;
    if (held == 0) throw std::logic_error("player " + std::to_string(p.number()) + " has no card to lead");
    // A strategy whose last step finds nothing has a fault: it must not reach the trick.
    try {
        switch (g.PlayAlgorithm[p]) {
            case LeadStrategy::Algo1: return LeadAlgo1(g, p);
            case LeadStrategy::Algo2: return LeadAlgo2(g, p, cursors.algo2);
            case LeadStrategy::Default: break;
        }
        return LeadDefault(g, p, cursors.defaultAce);
    } catch (const std::bad_optional_access&) {
        throw std::logic_error("the lead of player " + std::to_string(p.number()) + " found no card it holds");
    }
}

// ---- Which rule chose the card

const char* LeadRuleName(LeadRule rule) { return kRuleNames[size_t(rule)].name; }

std::map<std::string, long> LeadRuleHits(const ComputerMemory& m) {
    std::map<std::string, long> hits;
    for (LeadRule rule : AllLeadRules)
        if (long n = m.RuleHits[rule]) hits.emplace(LeadRuleName(rule), n);
    return hits;
}

std::string LeadRuleReport(const ComputerMemory& m) {
    std::string out;
    for (LeadRule rule : AllLeadRules)
        out += std::string(LeadRuleName(rule)) + ": " + std::to_string(m.RuleHits[rule]) + "\n";
    return out;
}

}  // namespace corvella

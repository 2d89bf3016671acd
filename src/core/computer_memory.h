// What the computer players remember for the whole run of the program, beyond a
// single hand: where each one's Ace search starts, and how often each of their
// rules chose a card (printed by self-play runs, so a rule that never fires shows).
#pragma once

#include <array>
#include <utility>

#include "core/seats.h"
#include "core/types.h"

namespace corvella {

// A follow situation (computer/follow.h): what seats 2, 3 and 4 can do with the lead,
// coded 1..27 as the follow table's rows.
class Situation {
public:
    // A code outside 1..27 throws.
    constexpr explicit Situation(int code) : c_(uint8_t(code)) {
        if (code < 1 || code > 27) OutOfRange("situation", code);
    }
    constexpr i16 code() const { return c_; }
    // 0..26: the situation's place in a table of them.
    constexpr size_t index() const { return size_t(c_ - 1); }
    constexpr bool operator==(const Situation&) const = default;

private:
    uint8_t c_;
};
inline constexpr size_t kSituations = 27;
template <class T>
using PerSituation = IndexedBy<Situation, T, kSituations>;
namespace detail {
template <size_t... I>
constexpr std::array<Situation, kSituations> SituationsInOrder(std::index_sequence<I...>) {
    return {Situation(int(I) + 1)...};
}
}  // namespace detail
// Every situation in the order of its code, for the reports.
inline constexpr std::array<Situation, kSituations> AllSituations =
    detail::SituationsInOrder(std::make_index_sequence<kSituations>());

// How often each row, each cell branch and each mend fired: a self-play run
// prints it (computer/follow.h) to see a row that never fires. Owned by the caller.
struct FollowStats {
    PerSituation<int> rows{};
    PerSituation<std::array<std::array<int, 5>, 5>> cells{};  // [situation][seat][branch]
    PerSituation<std::array<int, 5>> mends{};                 // [situation][seat]
    bool operator==(const FollowStats&) const = default;
};

// Every lead rule, in the order the strategies try them; the numbers are those of the
// strategies' steps, and LeadRuleName (computer/leads.h) gives each one's name.
enum class LeadRule : uint8_t {
    DefaultCashAce,                 // Default.1
    DefaultTrumpAceByPattern,       // Default.2
    DefaultPartnerLeadBothLed,      // Default.3.1: both opponents have led
    DefaultPartnerLeadPreviousLed,  // Default.3.2: the previous opponent has led
    DefaultPartnerLeadNextLed,      // Default.3.3a: the next opponent has led
    DefaultPartnerLeadEveryAce,     // Default.3.3b: the partner holds every Ace
    DefaultPartnerLeadThreeAces,    // Default.3.4a: nobody has led, three Aces played
    DefaultPartnerLeadTwoAces,      // Default.3.4b: nobody has led, two Aces played
    DefaultFeedPartnersRuff,        // Default.4
    DefaultAnswerLeadBack,          // Default.5
    DefaultSendLeadBack,            // Default.7
    DefaultThroughToRuff,           // Default.8
    DefaultLongSuitLow,             // Default.9
    DefaultSideSuitLow,             // Default.10
    DefaultLowTrump,                // Default.11
    DefaultSideCounter,             // Default.12
    DefaultLowestTrump,             // Default.13
    Algo1SafeSideAce,               // Algo1.2
    Algo1DrawTrump,                 // Algo1.3
    Algo1SureWinner,                // Algo1.4
    Algo1WeakestTrump,              // Algo1.5
    Algo2SafeAce,                   // Algo2.2
    Algo2ShortSuitLow,              // Algo2.3
    Algo2PreferredSuitLow,          // Algo2.4
    Algo2DrawTrump,                 // Algo2.5
    Algo2SureWinner,                // Algo2.6
    Algo2WeakestTrump,              // Algo2.7
};
inline constexpr size_t kLeadRules = size_t(LeadRule::Algo2WeakestTrump) + 1;
template <class T>
using PerLeadRule = IndexedBy<LeadRule, T, kLeadRules>;
// Whether a table of entries with a `rule` member lists the rules in their order, one each.
template <class Table>
constexpr bool InLeadRuleOrder(const Table& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].rule != LeadRule(i)) return false;
    return true;
}
// Every rule in order, for the reports.
inline constexpr std::array<LeadRule, kLeadRules> AllLeadRules = [] {
    std::array<LeadRule, kLeadRules> rules{};
    for (size_t i = 0; i < kLeadRules; ++i) rules[i] = LeadRule(i);
    return rules;
}();

struct ComputerMemory {
    // A suit base per player (1..4): advanced on every default / ALGO2 lead and
    // never reset, not between hands and not between games.
    PerPlayer<i16> DefaultAceCursor{};
    PerPlayer<i16> Algo2AceCursor{};
    // Both as the play of the hand in progress began: what a seat that sees only the table
    // can know of the other players' cursors (their leads since turned them as their hands
    // decide).
    PerPlayer<i16> DefaultAceCursorAtPlay{};
    PerPlayer<i16> Algo2AceCursorAtPlay{};
    // Hits per lead rule (LeadRuleHits in computer/leads.h gives them by name).
    PerLeadRule<long> RuleHits{};
    FollowStats Follow;
    // Cards a strategy chose against the follow rule (replaced by a legal one).
    long IllegalChoices = 0;
    bool operator==(const ComputerMemory&) const = default;
};

}  // namespace corvella

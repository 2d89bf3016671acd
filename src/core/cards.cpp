#include "core/cards.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cctype>
#include <sstream>
#include <string_view>

#include "core/data_folders.h"
#include "core/files.h"
#include "core/program.h"

namespace corvella {

const char* SuitName(int base) {
    switch (base) {
        case ClubsBase: return "Clubs";
        case HeartsBase: return "Hearts";
        case SpadesBase: return "Spades";
        case DiamondsBase: return "Diamonds";
        default: return "";
    }
}

std::optional<Suit> SuitOfName(const std::string& name) {
    // The strategies read their suits by name at every lead: the first letter tells
    // which name it can only be.
    if (name.empty()) return std::nullopt;
    // Compared by length first, without counting the literal's letters each time: every
    // computer decision reads the four players' preferred suits.
    auto only = [&name](std::string_view full, Suit s) {
        return name.size() == full.size() && std::equal(full.begin(), full.end(), name.begin()) ? std::optional(s)
                                                                                                : std::nullopt;
    };
    switch (name[0]) {
        case 'C': return only("Clubs", Suit::Clubs);
        case 'H': return only("Hearts", Suit::Hearts);
        case 'S': return only("Spades", Suit::Spades);
        case 'D': return only("Diamonds", Suit::Diamonds);
        default: return std::nullopt;
    }
}

void ShuffleDeck(std::array<i16, 81>& deck, Program& p) {
    // One well-seeded generator serves every deck; re-seeding from a coarse clock
    // before each shuffle would repeat decks.
    deck[0] = 0;
    std::array<bool, 81> used{};
    platform::Random& random = p.os.random;
    for (size_t i = 1; i <= 80; ++i) {
        int id = 0;
        do id = int(80 * random.next() + 1);
        while (!IsCardId(id) || used[size_t(id)]);
        used[size_t(id)] = true;
        deck[i] = i16(id);
    }
}

bool IsPermutation(const std::array<i16, 81>& deck) {
    PerCard<bool> seen{};
    for (int i = 1; i <= 80; ++i) {
        const std::optional<CardId> card = CardIfAny(deck[size_t(i)]);
        if (!card || seen[*card]) return false;
        seen[*card] = true;
    }
    return true;
}

bool ReadTournamentRecord(const std::string& path, int recordNumber, std::array<i16, 81>& deck) {
    if (recordNumber < 1) return false;
    const size_t end = size_t(160) * size_t(recordNumber);
    const FileRead file = ReadFileWhole(path, end);
    if (file.text.size() < end) return false;
    const unsigned char* buf = reinterpret_cast<const unsigned char*>(file.text.data()) + (end - 160);
    std::array<i16, 81> d{};
    for (int i = 0; i < 80; ++i) d[size_t(i + 1)] = i16(uint16_t(buf[2 * i] | (buf[2 * i + 1] << 8)));
    if (!IsPermutation(d)) return false;
    deck = d;
    return true;
}

bool HoldsMarriage(const KindTable& counts) {
    for (Suit s : AllSuits)
        if (counts[s.kind(3)] > 0 && counts[s.kind(4)] > 0) return true;
    return false;
}

bool DealerHoldsMarriage(const std::array<i16, 81>& deck, Player dealer) {
    CardTable hand{};
    KindTable counts{};
    // The same block DealHand would give him: index 2 takes slots 41..60. The hand stays unsorted,
    // which makes no difference to counting.
    std::copy_n(deck.begin() + 1 + 20 * dealer.index(), 20, hand.begin() + 1);
    CountKinds(hand, counts);
    return HoldsMarriage(counts);
}

bool PrepareDeck(Program& p) {
    GameState& g = p.g;
    if (g.RegularGame == True) ShuffleDeck(g.Deck, p);
    if (g.TournamentGame == True) {
        std::string path = ResolveNoCase(DataFolderPath(g.DataPath, DataFolder::Tournaments), g.TournamentName);
        std::array<i16, 81> deck{};
        if (!ReadTournamentRecord(path, g.HandNumber + 1, deck)) return false;
        // Every hand of a tournament gives its dealer a marriage; a record that does not
        // would be thrown in and redealt unchanged for ever.
        if (g.HandNumber < 0 || !DealerHoldsMarriage(deck, PlayerAfter(Player1, g.HandNumber))) return false;
        g.Deck = deck;
    }
    return true;
}

void DealHand(GameState& g) {
    // Each player gets his block of the Deck, sorted. When the Deck holds 80 different
    // cards (every deck a game deals) that is one pass over the ids in order.
    std::array<uint8_t, 81> owner{};  // by id: the player's index + 1
    bool distinct = true;
    for (size_t pl = 0; pl < 4 && distinct; ++pl)
        for (size_t k = 1; k <= 20 && distinct; ++k) {
            const int id = g.Deck[20 * pl + k];
            distinct = IsCardId(id) && owner[size_t(id)] == 0;
            if (distinct) owner[size_t(id)] = uint8_t(pl + 1);
        }
    if (distinct) {
        PerPlayer<size_t> held{};
        g.KindCounts = {};
        for (CardKind kind : AllKinds)
            for (int id = kind.firstId(); id < kind.firstId() + 4; ++id) {
                const Player pl = AllPlayers[owner[size_t(id)] - 1u];
                g.HandCards[pl][++held[pl]] = i16(id);
                ++g.KindCounts[pl][kind];
            }
        return;
    }
    for (Player pl : AllPlayers) {
        std::copy_n(g.Deck.begin() + 1 + 20 * pl.index(), 20, g.HandCards[pl].begin() + 1);
        SortHand(g.HandCards[pl]);
        CountKinds(g.HandCards[pl], g.KindCounts[pl]);
    }
}

// Ascending order groups the suits with the best card of each first, and moves played slots, which
// hold 100, to the end.
void SortHand(CardTable& hand) { std::sort(hand.begin() + 1, hand.end()); }

void CountKinds(const CardTable& hand, KindTable& counts) {
    counts = {};
    for (int i = 1; i <= 20; ++i)
        if (const int id = hand[size_t(i)]; IsCardId(id)) ++counts[KindOf(id)];
}

// Position carries the meaning: rank - 1 indexes this string and suit base / 20 the next, so id
// 45, rank 2 of base 40, is "TS". ParseCards reads the same positions backwards and takes the suit
// from AllSuits, so the suit letters must stay in that order.
static const char kRanks[] = "ATKQJ";
static const char kSuits[] = "CHSD";

std::string CardName(int id) {
    if (!IsCardId(id)) return "--";
    std::string s;
    s += kRanks[CardRank(id) - 1];
    s += kSuits[SuitBaseOf(id) / 20];
    return s;
}

std::string CardWords(CardKind kind) {
    static const char* const ranks[] = {"Ace", "Ten", "King", "Queen", "Jack"};
    return std::string(ranks[kind.rank() - 1]) + " of " + SuitName(kind.suit());
}

std::vector<i16> ParseCards(const std::string& text) {
    std::vector<i16> out;
    PerKind<int> used{};
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        const std::string where = "card " + std::to_string(out.size() + 1) + " \"" + tok + "\"";
        const char* r = tok.size() == 2 ? std::strchr(kRanks, std::toupper((unsigned char)tok[0])) : nullptr;
        const char* s = tok.size() == 2 ? std::strchr(kSuits, std::toupper((unsigned char)tok[1])) : nullptr;
        // strchr also finds the zero that ends the string, so the tests of *r and *s refuse a
        // token containing a zero byte.
        if (!r || !s || !*r || !*s)
            throw CardNotationError(where + " is not a card (rank A T K Q J, then suit C H S D)");
        const CardKind kind = AllSuits[size_t(s - kSuits)].kind(int(r - kRanks) + 1);
        if (used[kind] >= 4) throw CardNotationError(where + " is a fifth copy; the deck holds four");
        // The copies seen so far pick the id: the first "KH" is 29, the second 30.
        out.push_back(i16(kind.firstId() + used[kind]++));
    }
    return out;
}

KindTable KindCountsOf(const std::string& cards) {
    KindTable c{};
    for (i16 id : ParseCards(cards)) ++c[KindOf(id)];
    return c;
}

std::string HandText(const CardTable& hand) {
    std::string s;
    for (int i = 1; i <= 20; ++i) {
        if (!s.empty()) s += ' ';
        s += CardName(hand[size_t(i)]);
    }
    return s;
}

}  // namespace corvella

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

#include "core/cards.h"
#include "fakes/fake_platform.h"

using namespace corvella;

TEST(Cards, KindTableAndSuitBase) {
    const std::array<i16, 81>& t = RuleTables::KindOfCard;
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[4], 1);
    EXPECT_EQ(t[5], 2);
    EXPECT_EQ(t[80], 20);
    for (int id = 1; id <= 80; ++id) EXPECT_EQ(t[size_t(id)], KindOf(id).number());
    EXPECT_EQ(SuitBaseOf(20), 0);
    EXPECT_EQ(SuitBaseOf(21), 20);
    EXPECT_EQ(SuitBaseOf(80), 60);
    EXPECT_EQ(SuitBaseOf(0), 0);
    EXPECT_EQ(SuitBaseOf(100), 0);
    EXPECT_EQ(CardRank(1), 1);
    EXPECT_EQ(CardRank(20), 5);
    EXPECT_EQ(CardRank(53), 4);  // Queen of Spades
}

TEST(Cards, RankOrdersAndTrumpAcePatterns) {
    const GameState g;
    EXPECT_EQ(g.RankOrderKTJQA, (RankOrder{0, 9, 5, 17, 13, 1}));
    EXPECT_EQ(g.RankOrderKTQJA, (RankOrder{0, 9, 5, 13, 17, 1}));
    EXPECT_EQ(g.RankOrderAJQKT, (RankOrder{0, 1, 17, 13, 9, 5}));
    const int expected[11][3] = {{}, {1, 3, 4}, {1, 2, 4}, {1, 1, 4}, {1, 2, 3}, {1, 1, 3},
                                 {1, 1, 2}, {2, 3, 4}, {2, 2, 4}, {2, 2, 3}, {3, 3, 4}};
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.TrumpAcePatterns[size_t(r)][size_t(c)], expected[r][c - 1]) << r;
}

TEST(Cards, ShuffleIsAPermutationAndDecksDiffer) {
    fake::TestProgram t;
    t.g().RegularGame = True;
    ASSERT_TRUE(PrepareDeck(t.p()));
    EXPECT_TRUE(IsPermutation(t.g().Deck));
    auto first = t.g().Deck;
    ASSERT_TRUE(PrepareDeck(t.p()));
    EXPECT_TRUE(IsPermutation(t.g().Deck));
    EXPECT_NE(first, t.g().Deck);
}

TEST(Cards, DealSortsBlocksAndCounts) {
    fake::TestProgram t;
    for (int i = 1; i <= 80; ++i) t.g().Deck[size_t(i)] = i16(81 - i);
    t.deal();
    for (Player pl : AllPlayers) {
        const CardTable& h = t.g().HandCards[pl];
        EXPECT_TRUE(std::is_sorted(h.begin() + 1, h.end()));
        EXPECT_EQ(h[1], 81 - 20 * pl.number());
        EXPECT_EQ(h[20], 100 - 20 * pl.number());
        const KindTable& c = t.g().KindCounts[pl];
        EXPECT_EQ(std::accumulate(c.begin(), c.end(), 0), 20);
    }
    EXPECT_EQ(t.g().KindCounts[Player4][Suit::Clubs.kind(1)], 4);  // ids 1..4: the four Aces of Clubs
}

TEST(Cards, CountKindsSkipsPlayedSlots) {
    CardTable hand{};
    for (int i = 1; i <= 20; ++i) hand[size_t(i)] = i16(i);
    // Slots 3 and 7 held an Ace and a Ten of Clubs. As 100 is above every id, sorting moves played
    // slots behind the cards still held.
    hand[3] = 100;
    hand[7] = 100;
    SortHand(hand);
    EXPECT_EQ(hand[19], 100);
    EXPECT_EQ(hand[20], 100);
    KindTable counts{};
    CountKinds(hand, counts);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 18);
    EXPECT_EQ(counts[Suit::Clubs.kind(1)], 3);
}

TEST(Cards, FindTopTrumps) {
    fake::TestProgram t;
    // Spades trump: Player 1 holds a Ten and a Jack but no Ace, Player 2 an Ace, Player 4 no Spade.
    t.setHands("TS JS  TC TC TC KC KC QC QC JC  TH TH KH QH JH  TD TD KD QD JD",
               "AS  AC AC AC AC TC KC QC JC JC  AH AH AH AH TH KH  AD AD AD AD",
               "AS AS AS TS TS TS KS KS KS KS QS QS QS QS JS JS JS  JC TH JH",
               "KC QC  QH KH KH QH QH JH JH  TD TD KD KD KD QD QD QD JD JD JD");
    t.deal();
    t.g().TrumpBase = SpadesBase;
    FindTopTrumps(t.g());
    EXPECT_EQ(t.g().TopTrumpRank, (PerPlayer<i16>{{2, 1, 1, 0}}));
    t.g().TrumpBase = 7;
    FindTopTrumps(t.g());
    EXPECT_EQ(t.g().TopTrumpRank, (PerPlayer<i16>{{0, 0, 0, 0}}));
}

TEST(Cards, Notation) {
    // Repeated names take successive copies, so the second AC is id 2; JD is 60 + 17 = 77.
    auto ids = ParseCards("AC AC TC JD QS");
    EXPECT_EQ(ids, (std::vector<i16>{1, 2, 5, 77, 53}));
    // Case and the kind of white space do not matter, and copies are numbered afresh in each call,
    // so AC is 1 again.
    EXPECT_EQ(ParseCards(" ac\tqS\n"), (std::vector<i16>{1, 53}));
    EXPECT_EQ(CardName(53), "QS");
    EXPECT_EQ(CardName(77), "JD");
    EXPECT_EQ(CardName(100), "--");
    CardTable hand{};
    // 4 * i is the last copy of kind i, so the text runs through kinds 1 to 18 and shows that the
    // copy number leaves no trace in a name.
    for (int i = 1; i <= 20; ++i) hand[size_t(i)] = i16(i <= 18 ? 4 * i : 100);
    EXPECT_EQ(HandText(hand), "AC TC KC QC JC AH TH KH QH JH AS TS KS QS JS AD TD KD -- --");
}

TEST(Cards, NotationRefusesWhatIsNotACardAndAFifthCopy) {
    // Positions count from 1 over all cards, so the JD makes the fifth Queen card 6. The message
    // quotes the token as typed, although "qs" counts as a copy of QS.
    const struct { const char* text; const char* message; } cases[] = {
        {"AC 1C KC", "card 2 \"1C\" is not a card (rank A T K Q J, then suit C H S D)"},
        {"AC KX", "card 2 \"KX\" is not a card (rank A T K Q J, then suit C H S D)"},
        {"ACE", "card 1 \"ACE\" is not a card (rank A T K Q J, then suit C H S D)"},
        {"AC,KC", "card 1 \"AC,KC\" is not a card (rank A T K Q J, then suit C H S D)"},
        {"QS QS JD QS QS qs", "card 6 \"qs\" is a fifth copy; the deck holds four"},
    };
    for (const auto& c : cases) {
        try {
            ParseCards(c.text);
            // Reached only when ParseCards returns without throwing; otherwise a wrongly accepted
            // text would pass unnoticed.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const CardNotationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
    EXPECT_THROW(KindCountsOf("KS QS KS QS KS QS KS QS KS"), CardNotationError);
}

TEST(Cards, DeckOfHandsFillsOnlyWhereAsked) {
    // Hands ending in "..." take the lowest cards nobody named, in player order.
    const auto deck = fake::DeckOfHands({"JD ...", "...", "...", "..."});
    // JD takes its lowest copy, 77, and the filling then starts at id 1 in slot 2, so the ids
    // trail the slots by one.
    EXPECT_EQ(deck[1], 77);
    for (int i = 2; i <= 20; ++i) EXPECT_EQ(deck[size_t(i)], i - 1) << i;
    EXPECT_EQ(deck[21], 20);
    EXPECT_EQ(deck[77], 76);
    // Id 77 is already dealt, so the filling jumps from 76 to 78 and slot and id agree from here
    // on.
    EXPECT_EQ(deck[78], 78);
    EXPECT_EQ(deck[80], 80);
    // The copies of a kind are numbered in the order the hands name them.
    const auto aces = fake::DeckOfHands({"AC ...", "AC AC ...", "...", "..."});
    // Named cards are set aside before any filling; otherwise Player 1's "..." would take ids 2
    // and 3, which Player 2 names.
    EXPECT_EQ(aces[1], 1);
    EXPECT_EQ(aces[21], 2);
    EXPECT_EQ(aces[22], 3);
    EXPECT_TRUE(IsPermutation(aces));
}

TEST(Cards, DeckOfHandsRefusesABadFixture) {
    const std::string fifthAce = "AC AC AC AC AC";
    // Faults within one hand name the player and count from that hand's start, while copies are
    // counted over all four hands: three Aces in the first and two in the third make the fifth
    // card the extra one.
    const struct { std::array<std::string, 4> hands; const char* message; } cases[] = {
        {{"AC KC", "...", "...", "..."},
         "Player 1's hand: 2 cards; give all 20, or end it with \"...\" to fill it up"},
        {{"...", "AC XC ...", "...", "..."},
         "Player 2's hand: card 2 \"XC\" is not a card (rank A T K Q J, then suit C H S D)"},
        {{"AC AC AC ...", "...", "AC AC ...", "..."},
         "the four hands together: card 5 \"AC\" is a fifth copy; the deck holds four"},
        {{"... AC", "...", "...", "..."}, "Player 1's hand: \"...\" must be its last token"},
        {{"...", "...", "...", "AC AC TC TC KC KC QC QC JC JC AH AH TH TH KH KH QH QH JH JH AS"},
         "Player 4's hand: 21 cards; a hand holds 20"},
    };
    for (const auto& c : cases) {
        try {
            fake::DeckOfHands(c.hands);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    fake::TestProgram t;
    EXPECT_THROW(t.setHands("AC", "", "", ""), std::invalid_argument);
    EXPECT_THROW(t.setDeck("AC TC"), std::invalid_argument);
}

namespace {
// Writes each deck as 80 two-byte numbers, low byte first, without slot 0 or any header, so a
// record takes 160 bytes and the second starts at byte 160.
void writeTournament(const std::string& path, const std::vector<std::array<i16, 81>>& decks) {
    // Binary mode matters because id 10 is also the newline byte, which text mode on Windows would
    // write as two bytes.
    std::ofstream out(path, std::ios::binary);
    for (const auto& d : decks)
        for (int i = 1; i <= 80; ++i) {
            uint16_t v = uint16_t(d[size_t(i)]);
            out.put(char(v & 0xFF)).put(char(v >> 8));
        }
}
}  // namespace

TEST(Cards, TournamentDeckReadsRecordOfTheHand) {
    fake::TestProgram t;
    std::filesystem::create_directories(t.folder + "/Tournaments");
    std::array<i16, 81> a{}, b{};
    // Both decks deal every player one whole suit, so the dealer has a marriage whoever deals and
    // no record is refused for lacking one.
    for (int i = 1; i <= 80; ++i) a[size_t(i)] = i16(i), b[size_t(i)] = i16(81 - i);
    writeTournament(t.folder + "/Tournaments/Tournament.2", {a, b});
    t.g().TournamentGame = True;
    t.g().TournamentName = "TOURNAMENT.2";  // names match without regard to case
    // HandNumber is one less than the record read: 0 reads the first deck and 1 the second.
    // PrepareDeck leaves it alone, which is why a redeal gets the same cards.
    t.g().HandNumber = 0;
    ASSERT_TRUE(PrepareDeck(t.p()));
    EXPECT_EQ(t.g().Deck, a);
    t.g().HandNumber = 1;
    ASSERT_TRUE(PrepareDeck(t.p()));
    EXPECT_EQ(t.g().Deck, b);
    ASSERT_TRUE(PrepareDeck(t.p()));  // a redeal reads the same record again
    EXPECT_EQ(t.g().Deck, b);
    t.g().HandNumber = 2;  // past the end
    EXPECT_FALSE(PrepareDeck(t.p()));
}

TEST(Cards, DamagedTournamentRecordIsRefused) {
    fake::TestProgram t;
    std::filesystem::create_directories(t.folder + "/Tournaments");
    std::array<i16, 81> d{};
    for (int i = 1; i <= 80; ++i) d[size_t(i)] = i16(i);
    // The record keeps its full length and every id stays in range; only a check for repeats can
    // notice that 1 appears twice and 80 is gone.
    d[80] = 1;  // a duplicate
    writeTournament(t.folder + "/Tournaments/Tournament.1", {d});
    std::array<i16, 81> deck{};
    // Records count from 1 here, unlike HandNumber.
    EXPECT_FALSE(ReadTournamentRecord(t.folder + "/Tournaments/Tournament.1", 1, deck));
    EXPECT_FALSE(ReadTournamentRecord(t.folder + "/Tournaments/missing", 1, deck));
}

TEST(Cards, TournamentRecordWithoutAMarriageForItsDealerIsRefused) {
    fake::TestProgram t;
    std::filesystem::create_directories(t.folder + "/Tournaments");
    // Player 1 deals hand 1 and would hold the sixteen Aces and four Tens of Clubs.
    t.setHands("AC AC AC AC AH AH AH AH AS AS AS AS AD AD AD AD TC TC TC TC", "...", "...", "...");
    EXPECT_FALSE(DealerHoldsMarriage(t.g().Deck, Player1));
    // The filling gives Player 2 ids 9 to 20 and 25 to 32, which include Kings and Queens of
    // Clubs.
    EXPECT_TRUE(DealerHoldsMarriage(t.g().Deck, Player2));
    writeTournament(t.folder + "/Tournaments/Tournament.1", {t.g().Deck});
    t.g().TournamentGame = True;
    t.g().TournamentName = "Tournament.1";
    // This deck is a full permutation, so the refusal comes from the dealer's missing marriage and
    // not from damage.
    EXPECT_FALSE(PrepareDeck(t.p()));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

#include "core/cards.h"
#include "fakes/fake_platform.h"

using namespace corvella;

TEST(Cards, KindTableAndSuitBase) {
    std::array<i16, 81> t{};
    FillKindTable(t);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[4], 1);
    EXPECT_EQ(t[5], 2);
    EXPECT_EQ(t[80], 20);
    for (int id = 1; id <= 80; ++id) EXPECT_EQ(t[size_t(id)], CardKind(id));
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
    GameState g;
    FillRankOrders(g);
    FillTrumpAcePatterns(g);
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
    t.fillTables();
    for (int i = 1; i <= 80; ++i) t.g().Deck[size_t(i)] = i16(81 - i);
    DealHand(t.g());
    for (int pl = 1; pl <= 4; ++pl) {
        const CardTable& h = t.g().HandCards[size_t(pl)];
        EXPECT_TRUE(std::is_sorted(h.begin() + 1, h.end()));
        EXPECT_EQ(h[1], 81 - 20 * pl);
        EXPECT_EQ(h[20], 100 - 20 * pl);
        const CardTable& c = t.g().KindCounts[size_t(pl)];
        EXPECT_EQ(std::accumulate(c.begin() + 1, c.end(), 0), 20);
    }
    EXPECT_EQ(t.g().KindCounts[4][1], 4);  // ids 1..4: the four Aces of Clubs
}

TEST(Cards, CountKindsSkipsPlayedSlots) {
    CardTable hand{};
    for (int i = 1; i <= 20; ++i) hand[size_t(i)] = i16(i);
    hand[3] = 100;
    hand[7] = 100;
    SortHand(hand);
    EXPECT_EQ(hand[19], 100);
    EXPECT_EQ(hand[20], 100);
    CardTable counts{};
    CountKinds(hand, counts);
    EXPECT_EQ(std::accumulate(counts.begin() + 1, counts.end(), 0), 18);
    EXPECT_EQ(counts[1], 3);
}

TEST(Cards, FindTopTrumps) {
    fake::TestProgram t;
    t.setHands("TS JS", "AS", "", "");
    DealHand(t.g());
    // Remove every other spade from player 3 and 4 so one has none.
    t.g().TrumpBase = SpadesBase;
    for (int k = 11; k <= 15; ++k) t.g().KindCounts[4][size_t(k)] = 0;
    FindTopTrumps(t.g());
    EXPECT_EQ(t.g().TopTrumpRank[1], 2);
    EXPECT_EQ(t.g().TopTrumpRank[2], 1);
    EXPECT_EQ(t.g().TopTrumpRank[4], 0);
    t.g().TrumpBase = 7;
    FindTopTrumps(t.g());
    EXPECT_EQ(t.g().TopTrumpRank[1], 0);
}

TEST(Cards, Notation) {
    auto ids = ParseCards("AC AC TC JD QS");
    EXPECT_EQ(ids, (std::vector<i16>{1, 2, 5, 77, 53}));
    EXPECT_EQ(CardName(53), "QS");
    EXPECT_EQ(CardName(77), "JD");
    EXPECT_EQ(CardName(100), "--");
}

namespace {
void writeTournament(const std::string& path, const std::vector<std::array<i16, 81>>& decks) {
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
    for (int i = 1; i <= 80; ++i) a[size_t(i)] = i16(i), b[size_t(i)] = i16(81 - i);
    writeTournament(t.folder + "/Tournaments/Tournament.2", {a, b});
    t.g().TournamentGame = True;
    t.g().TournamentName = "TOURNAMENT.2";  // names match without regard to case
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
    d[80] = 1;  // a duplicate
    writeTournament(t.folder + "/Tournaments/Tournament.1", {d});
    std::array<i16, 81> deck{};
    EXPECT_FALSE(ReadTournamentRecord(t.folder + "/Tournaments/Tournament.1", 1, deck));
    EXPECT_FALSE(ReadTournamentRecord(t.folder + "/Tournaments/missing", 1, deck));
}

TEST(Cards, TournamentRecordWithoutAMarriageForItsDealerIsRefused) {
    fake::TestProgram t;
    std::filesystem::create_directories(t.folder + "/Tournaments");
    // Player 1 deals hand 1 and would hold the sixteen Aces and four Tens of Clubs.
    t.setHands("AC AC AC AC AH AH AH AH AS AS AS AS AD AD AD AD TC TC TC TC", "", "", "");
    EXPECT_FALSE(DealerHoldsMarriage(t.g().Deck, 1));
    EXPECT_TRUE(DealerHoldsMarriage(t.g().Deck, 2));
    writeTournament(t.folder + "/Tournaments/Tournament.1", {t.g().Deck});
    t.g().TournamentGame = True;
    t.g().TournamentName = "Tournament.1";
    EXPECT_FALSE(PrepareDeck(t.p()));
}

// The typed players, suits and kinds: the seat steps every rule leans on, the numbering
// the files and tables use, and the checks where a number comes in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/seats.h"

namespace corvella {
namespace {

TEST(Seats, StepsRoundTheTable) {
    struct Row {
        Player player, next, previous, partner;
        Team team;
    };
    const Row rows[] = {
        {Player1, Player2, Player4, Player3, Team::P13},
        {Player2, Player3, Player1, Player4, Team::P24},
        {Player3, Player4, Player2, Player1, Team::P13},
        {Player4, Player1, Player3, Player2, Team::P24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.player.number());
        EXPECT_EQ(NextPlayer(r.player), r.next);
        EXPECT_EQ(PreviousPlayer(r.player), r.previous);
        EXPECT_EQ(PartnerOf(r.player), r.partner);
        EXPECT_EQ(TeamOf(r.player), r.team);
        EXPECT_EQ(PlayerAfter(r.player, 4), r.player);
        EXPECT_EQ(PlayerAfter(r.player, 7), r.previous);
    }
}

TEST(Seats, SeatsOfATrickFollowThePlay) {
    for (Player leader : AllPlayers) {
        Player expected = leader;
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(PlayerInSeat(leader, seat), expected);
            EXPECT_EQ(SeatOf(leader, expected), seat);
            expected = NextPlayer(expected);
        }
    }
}

TEST(Seats, KindsNumberTheCardsAsTheFilesDo) {
    EXPECT_EQ(QueenOfSpades.number(), 14);
    EXPECT_EQ(QueenOfSpades.suit(), Suit::Spades);
    EXPECT_EQ(QueenOfSpades.rank(), 4);
    EXPECT_EQ(JackOfDiamonds.firstId(), 77);
    EXPECT_EQ(Suit::OfBase(40), Suit::Spades);
    EXPECT_EQ(Suit::OfNumber(4).base(), 60);
    for (int id = 1; id <= 80; ++id) {
        const CardKind k = KindOf(id);
        EXPECT_LE(k.firstId(), id);
        EXPECT_GT(k.firstId() + 4, id);
        EXPECT_EQ(k, CardKind::OfFirstId(k.firstId()));
        EXPECT_EQ(k.suit().kind(k.rank()), k);
        EXPECT_EQ(AllKinds[k.index()], k);
        EXPECT_EQ(KindOf(CardId(id)), k);
        EXPECT_EQ(AllCards[CardId(id).index()].number(), id);
    }
}

TEST(Seats, ANumberOutOfRangeIsRefused) {
    EXPECT_THROW(Player(0), std::out_of_range);
    EXPECT_THROW(Player(5), std::out_of_range);
    EXPECT_THROW(Suit::OfBase(10), std::out_of_range);
    EXPECT_THROW(Suit::OfNumber(0), std::out_of_range);
    EXPECT_THROW(Suit::Clubs.kind(6), std::out_of_range);
    EXPECT_THROW(CardKind::OfNumber(21), std::out_of_range);
    EXPECT_THROW(CardKind::OfFirstId(2), std::out_of_range);  // not the lowest id of its kind
    EXPECT_THROW(KindOf(0), std::out_of_range);
    EXPECT_THROW(KindOf(81), std::out_of_range);
    EXPECT_THROW(CardId(0), std::out_of_range);
    EXPECT_THROW(CardId(81), std::out_of_range);
    EXPECT_THROW(PlayerInSeat(Player1, 5), std::out_of_range);
    // A field that may hold nobody or no suit yet reads as none.
    EXPECT_FALSE(PlayerIfAny(0));
    EXPECT_EQ(PlayerIfAny(3), Player3);
    EXPECT_FALSE(SuitIfAny(-1));
    EXPECT_EQ(SuitIfAny(20), Suit::Hearts);
    // A hand's slot holds a card, or 0 or 100 for none.
    EXPECT_FALSE(CardIfAny(0));
    EXPECT_FALSE(CardIfAny(100));
    EXPECT_EQ(CardIfAny(80), CardId(80));
}

}  // namespace
}  // namespace corvella

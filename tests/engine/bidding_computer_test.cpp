/*
 * Checks what one computer player does in one bidding turn, without dealing cards or playing a
 * whole hand. Each table row describes a position; the parameterized test writes it straight into
 * a fresh program's game state, calls ComputerBidTurn once and compares status, limit, high bid,
 * panel and bid table with the row's expected half. The position has to be complete before the
 * call, because the turn reads the game state and then overwrites parts of it. A separate test at
 * the end covers a player who has already passed, whose turn must leave no trace.
 */
#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "fakes/fake_platform.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// One computer turn from a chosen position: who bids, under which dealer, in which
// round, over what, with what appraisal, and what the others have said.
struct ConventionCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the suite and
    // hold only characters gtest accepts there. The rows use designated initializers, which must
    // follow declaration order, so moving a member here breaks them.
    const char* name;
    // One of the computer seats, 2 to 4: the checks ask for the player's bid panel, and Player 1
    // has none.
    Player player;
    // A highBid of 0 means nobody has bid yet; the test then leaves the high bidder at 0 as well.
    int dealer, round, highBid;
    // In these rows a class 4 hand either shows meld or passes, while classes 1 to 3 answer with
    // an inquiry, a jump or a pass.
    i16 handClass;
    const char* suit;
    // The showable meld decides the size of a class 4 bid: 35 over a high bid of 51 goes three
    // steps up, to 54.
    i16 strength, showable;
    // Empty, "Single" or "Double". Single Aces with 10 of meld open at 51; double Aces over 57 bid
    // 59.
    const char* acesAround;
    // The limit before the turn, which the partner's message can raise before it is compared with
    // a bid. It does not hold back a meld bid: with a limit of 20 the hand still opens at 52.
    i16 limit;
    // Slot 0 is a dummy, filled by the ST macro, so that a player's number can serve as the index.
    // The player's own slot matters too: in round 2 it holds what he said the first time.
    std::array<const char*, 5> status;  // players 1..4 before the turn
    i16 partnerShowable = 0;             // Players 2 and 4 read their partner's meld
    i16 humanSignal = 0;                 // Player 3 reads Player 1's bid
    // Expected
    const char* newStatus = "Pass";
    // The amount after it has been made legal, so one step over 60 is expected as 65, not 61. The
    // value also chooses which group of checks runs, so a row that leaves it out expects a pass.
    int bid = 0;         // the amount bid, 0 for a pass
    // Independent of the bid: a hand can raise its limit and still pass. With limit 36 and a
    // partner's meld of 20 the new limit is 56, one short of the 57 a jump over 55 needs.
    int newLimit = -1;   // -1: unchanged
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ConventionCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; the test body builds its own program for each row, so nothing carries over
// between rows.
struct Convention : ::testing::TestWithParam<ConventionCase> {};

// Appraisals are written directly instead of being worked out from cards, which lets a row sit
// exactly on a limit or a meld edge.
TEST_P(Convention, Turn) {
    const ConventionCase& c = GetParam();
    fake::TestProgram t;
    GameState& g = t.g();
    const Player me = c.player;
    g.Dealer = i16(c.dealer);
    // During the bidding TricksLeft carries the number of the round, so this selects which round's
    // conventions apply.
    g.TricksLeft = i16(c.round);
    g.HighBid = i16(c.highBid);
    // The high bidder is simply the next seat, whatever the statuses say. It must not be the
    // player himself, or the later check that he became high bidder could succeed on the old
    // value.
    g.HighBidder = c.highBid ? NextPlayer(c.player).number() : i16(0);
    for (Player pl : AllPlayers) g.BidStatus[pl] = c.status[size_t(pl.number())];
    g.HandClass[me] = c.handClass;
    g.BestSuit[me] = c.suit;
    g.TrickStrength[me] = c.strength;
    g.ShowableMeld[me] = c.showable;
    g.AcesAround[me] = c.acesAround;
    g.BidLimit[me] = c.limit;
    const Player partner = PartnerOf(c.player);
    // Player 3's partner is the human, whose meld reaches him through the signal set below, so no
    // showable meld is written for Player 1.
    if (partner != Player1) g.ShowableMeld[partner] = c.partnerShowable;
    g.HumanMeldSignal = c.humanSignal;
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    // A blank cell is a single space, not an empty string; the pass check compares with exactly
    // that.
    b.grdTable.fill(1, 1, 4, 9, " ");
    // Labels in seat order make the row number equal the player's number, which the cell checks
    // below depend on. After a real deal the rows start with the seat after the dealer instead.
    for (int r = 1; r <= 4; ++r) b.grdTable.cell(r, 0) = "Player " + std::to_string(r);

    ComputerBidTurn(t.p(), c.player);

    EXPECT_EQ(g.BidStatus[me], c.newStatus);
    // Checked for passes as well as bids, since the partner's message may have been added either
    // way.
    EXPECT_EQ(g.BidLimit[me], c.newLimit < 0 ? c.limit : c.newLimit);
    // Exactly one wait also shows that the call did not go on to play another seat's turn.
    EXPECT_EQ(t.events.timerWaits["Timer2"], 1);  // every turn that acts pauses first
    ui::Panel& panel = b.bidPanel(c.player.number());
    if (c.bid > 0) {
        // High bid, high bidder and the player's own bid have to change together; the end of the
        // bidding relies on all three.
        EXPECT_EQ(g.HighBid, c.bid);
        EXPECT_EQ(g.HighBidder, c.player);
        EXPECT_EQ(g.PlayerBid[me], c.bid);
        EXPECT_EQ(panel.caption, "Bids " + std::to_string(c.bid));
        // The first bid written lands in column 1 even in a round 2 row, because the table starts
        // blank: bids fill the row from the left and are not placed by round.
        EXPECT_EQ(b.grdTable.cell(c.player.number(), 1), std::to_string(c.bid));
    } else {
        // A pass leaves the high bid alone and is shown on the panel, but nothing is written in
        // the table.
        EXPECT_EQ(g.HighBid, c.highBid);
        EXPECT_EQ(panel.caption, "Pass");
        EXPECT_EQ(b.grdTable.cell(c.player.number(), 1), " ");
    }
}

// The statuses "" mean "not yet spoken".
#define ST(a, b, c, d) std::array<const char*, 5>{"", a, b, c, d}

// Many rows come in pairs on either side of an edge. With nothing bid, limit 55 jumps to 60 while
// 54 inquires at 50. In round 2 over 55, limit 37 plus the partner's 20 reaches 57 and jumps,
// while 36 plus 20 stops at 56 and passes. For class 3, 40 plus 16 just allows 56, and 39 plus 16
// does not. When a convention changes, move both rows of its pair.
INSTANTIATE_TEST_SUITE_P(
    Bidding, Convention,
    ::testing::Values(
        // Opening: Player 2 under Dealers 1 and 4, Player 3 under 1, Player 4 under 2.
        ConventionCase{.name = "JumpsTo60WithLimit55", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 2, .suit = "Clubs", .strength = 20, .showable = 0, .acesAround = "", .limit = 55,
                       .status = ST("", "", "", ""), .newStatus = "Jump", .bid = 60},
        ConventionCase{.name = "Limit54InquiresAt50", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 2, .suit = "Clubs", .strength = 20, .showable = 0, .acesAround = "", .limit = 54,
                       .status = ST("", "", "", ""), .newStatus = "Inquiry", .bid = 50},
        ConventionCase{.name = "JumpsTo59Over58", .player = Player2, .dealer = 1, .round = 1, .highBid = 58,
                       .handClass = 2, .suit = "Clubs", .strength = 20, .showable = 0, .acesAround = "", .limit = 70,
                       .status = ST("", "", "", ""), .newStatus = "Jump", .bid = 59},
        ConventionCase{.name = "JumpOver60IsMadeLegalAs65", .player = Player2, .dealer = 1, .round = 1, .highBid = 60,
                       .handClass = 2, .suit = "Clubs", .strength = 20, .showable = 0, .acesAround = "", .limit = 70,
                       .status = ST("", "", "", ""), .newStatus = "Jump", .bid = 65},
        ConventionCase{.name = "Limit57StillInquiresAt59Over58", .player = Player2, .dealer = 1, .round = 1,
                       .highBid = 58, .handClass = 2, .suit = "Clubs", .strength = 20, .showable = 0, .acesAround = "",
                       .limit = 57, .status = ST("", "", "", ""), .newStatus = "Inquiry", .bid = 59},
        ConventionCase{.name = "OpponentsJumpBlocksTheInquiry", .player = Player2, .dealer = 4, .round = 1,
                       .highBid = 60, .handClass = 2, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 70, .status = ST("Jump", "", "", "")},
        ConventionCase{.name = "Player2OpensMeld19At52", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 19, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 52},
        ConventionCase{.name = "Player4OpensMeld19At52", .player = Player4, .dealer = 2, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 19, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 52},
        ConventionCase{.name = "Player3PassesMeld19", .player = Player3, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 19, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", "")},
        ConventionCase{.name = "SingleAcesOpen51", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 10, .acesAround = "Single",
                       .limit = 20, .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 51},
        // The meld bands' edges: 29 is about 20, 39 about 30, 40 is 40 or more.
        ConventionCase{.name = "Meld29Opens52", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 29, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 52},
        ConventionCase{.name = "Meld39Opens53", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 39, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 53},
        ConventionCase{.name = "Meld40Opens54", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 40, .acesAround = "", .limit = 20,
                       .status = ST("", "", "", ""), .newStatus = "Meld", .bid = 54},
        ConventionCase{.name = "NoMeldBidOver59", .player = Player2, .dealer = 4, .round = 1, .highBid = 59,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 35, .acesAround = "", .limit = 20,
                       .status = ST("Meld", "", "", "")},
        ConventionCase{.name = "Meld30RaisesThree", .player = Player2, .dealer = 4, .round = 1, .highBid = 51,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 35, .acesAround = "", .limit = 20,
                       .status = ST("Meld", "", "", ""), .newStatus = "Meld", .bid = 54},
        ConventionCase{.name = "DoubleAcesBid59Over57", .player = Player2, .dealer = 4, .round = 1, .highBid = 57,
                       .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 35, .acesAround = "Double",
                       .limit = 20, .status = ST("Inquiry", "", "", ""), .newStatus = "Meld", .bid = 59},
        // Over 58 double Aces no longer show as 59: the meld band's three steps stand (61, made 65).
        ConventionCase{.name = "DoubleAcesOver58KeepTheBandBid", .player = Player2, .dealer = 4, .round = 1,
                       .highBid = 58, .handClass = 4, .suit = "Clubs", .strength = 0, .showable = 35,
                       .acesAround = "Double", .limit = 20, .status = ST("Meld", "", "", ""), .newStatus = "Meld",
                       .bid = 65},
        ConventionCase{.name = "Class3InquiresAbove44", .player = Player2, .dealer = 1, .round = 1, .highBid = 0,
                       .handClass = 3, .suit = "Clubs", .strength = 14, .showable = 0, .acesAround = "", .limit = 45,
                       .status = ST("", "", "", ""), .newStatus = "Inquiry", .bid = 50},
        // Responding in round 1.
        ConventionCase{.name = "PartnersJumpMakesTheResponderPass", .player = Player4, .dealer = 1, .round = 1,
                       .highBid = 60, .handClass = 1, .suit = "Spades", .strength = 30, .showable = 0, .acesAround = "",
                       .limit = 90, .status = ST("", "Jump", "Pass", "")},
        ConventionCase{.name = "PartnersInquiryAddsTen", .player = Player4, .dealer = 1, .round = 1, .highBid = 50,
                       .handClass = 2, .suit = "Spades", .strength = 10, .showable = 0, .acesAround = "", .limit = 35,
                       .status = ST("", "Inquiry", "Pass", ""), .newStatus = "Inquiry", .bid = 51, .newLimit = 45},
        ConventionCase{.name = "PartnersMeldAddsHisMeld", .player = Player4, .dealer = 1, .round = 1, .highBid = 52,
                       .handClass = 2, .suit = "Spades", .strength = 10, .showable = 0, .acesAround = "", .limit = 30,
                       .status = ST("", "Meld", "Pass", ""), .partnerShowable = 12, .newStatus = "Inquiry", .bid = 53,
                       .newLimit = 42},
        ConventionCase{.name = "HumanSignal116RaisesPlayer3", .player = Player3, .dealer = 3, .round = 1, .highBid = 59,
                       .handClass = 2, .suit = "Hearts", .strength = 10, .showable = 0, .acesAround = "", .limit = 30,
                       .status = ST("Meld", "Pass", "", "Pass"), .humanSignal = 116, .newStatus = "Inquiry", .bid = 60,
                       .newLimit = 146},
        ConventionCase{.name = "ResponderJumpsOverPartnersInquiry", .player = Player3, .dealer = 4, .round = 1,
                       .highBid = 50, .handClass = 1, .suit = "Hearts", .strength = 25, .showable = 0, .acesAround = "",
                       .limit = 50, .status = ST("Inquiry", "Pass", "", ""), .newStatus = "Jump", .bid = 60,
                       .newLimit = 60},
        // Round 2.
        ConventionCase{.name = "SecondRoundJumpAfterPartnersMeld", .player = Player2, .dealer = 1, .round = 2,
                       .highBid = 55, .handClass = 2, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 50, .status = ST("Inquiry", "Inquiry", "Pass", "Meld"), .partnerShowable = 20,
                       .newStatus = "Jump", .bid = 57, .newLimit = 70},
        ConventionCase{.name = "SecondRoundJumpAtItsLimit", .player = Player2, .dealer = 1, .round = 2, .highBid = 55,
                       .handClass = 2, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "", .limit = 37,
                       .status = ST("Inquiry", "Inquiry", "Pass", "Meld"), .partnerShowable = 20, .newStatus = "Jump",
                       .bid = 57, .newLimit = 57},
        ConventionCase{.name = "SecondRoundJumpOneShortPasses", .player = Player2, .dealer = 1, .round = 2,
                       .highBid = 55, .handClass = 2, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 36, .status = ST("Inquiry", "Inquiry", "Pass", "Meld"), .partnerShowable = 20,
                       .newLimit = 56},
        ConventionCase{.name = "SecondRoundPartnerStillInClass3Passes", .player = Player4, .dealer = 1, .round = 2,
                       .highBid = 55, .handClass = 3, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 90, .status = ST("Inquiry", "Inquiry", "Pass", "Inquiry")},
        // Speaking first after the partner's "Meld", a class 3 hand adds that meld and inquires one up.
        ConventionCase{.name = "SecondRoundClass3AddsPartnersMeldAndInquiresAtItsLimit", .player = Player2, .dealer = 1,
                       .round = 2, .highBid = 55, .handClass = 3, .suit = "Clubs", .strength = 10, .showable = 0,
                       .acesAround = "", .limit = 40, .status = ST("Inquiry", "Inquiry", "Pass", "Meld"),
                       .partnerShowable = 16, .newStatus = "Inquiry", .bid = 56, .newLimit = 56},
        ConventionCase{.name = "SecondRoundClass3OneShortPasses", .player = Player2, .dealer = 1, .round = 2,
                       .highBid = 55, .handClass = 3, .suit = "Clubs", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 39, .status = ST("Inquiry", "Inquiry", "Pass", "Meld"), .partnerShowable = 16,
                       .newLimit = 55},
        ConventionCase{.name = "SecondRoundClass3Player3AddsTheHumanSignal", .player = Player3, .dealer = 2, .round = 2,
                       .highBid = 60, .handClass = 3, .suit = "Hearts", .strength = 10, .showable = 0, .acesAround = "",
                       .limit = 30, .status = ST("Meld", "Pass", "Inquiry", "Pass"), .humanSignal = 40,
                       .newStatus = "Inquiry", .bid = 65, .newLimit = 70},
        // Round 3 and later: only with the partner out.
        ConventionCase{.name = "LaterRoundPartnerStillInPasses", .player = Player2, .dealer = 1, .round = 3,
                       .highBid = 60, .handClass = 1, .suit = "Clubs", .strength = 30, .showable = 0, .acesAround = "",
                       .limit = 100, .status = ST("Pass", "Inquiry", "Inquiry", "Inquiry")},
        ConventionCase{.name = "LaterRoundPartnerOutRaises", .player = Player2, .dealer = 1, .round = 3, .highBid = 60,
                       .handClass = 1, .suit = "Clubs", .strength = 30, .showable = 0, .acesAround = "", .limit = 100,
                       .status = ST("Inquiry", "Inquiry", "Inquiry", "Pass"), .newStatus = "Inquiry", .bid = 65}),
    [](const ::testing::TestParamInfo<ConventionCase>& info) { return std::string(info.param.name); });

// A player who is out must be skipped without a pause or a second announcement, unlike a player
// who passes during his turn.
TEST(Bidding, PassedPlayerReturnsAtOnceInLaterRounds) {
    fake::TestProgram t;
    t.g().Dealer = 1;
    // Round 2 and the later rounds follow different conventions, so the early return is tried in
    // both.
    for (int round : {2, 3}) {
        t.g().TricksLeft = i16(round);
        // Four entries for Players 1 to 4 with no dummy slot, so the second one is Player 2's. All
        // are set again each time round, so the second pass does not depend on what the first left
        // behind.
        t.g().BidStatus = {{"Inquiry", "Pass", "Inquiry", "Inquiry"}};
        // Class 1 with a limit of 100 is a hand strong enough to bid, so the silence can't be put
        // down to weak cards.
        t.g().HandClass[Player2] = 1;
        t.g().BidLimit[Player2] = 100;
        ComputerBidTurn(t.p(), Player2);
        EXPECT_EQ(t.g().BidStatus[Player2], "Pass");
        // Still empty rather than "Pass": the turn ended before anything was announced.
        EXPECT_EQ(t.p().frmBidScreen.panelP2Bid.caption, "");
    }
    // Both rounds share one program, so a single count after the loop covers the two calls.
    EXPECT_EQ(t.events.timerWaits["Timer2"], 0);
}

}  // namespace

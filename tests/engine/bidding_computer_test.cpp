#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "fakes/fake_platform.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// One computer turn from a chosen position: who bids, under which dealer, in which
// round, over what, with what appraisal, and what the others have said.
struct ConventionCase {
    const char* name;
    int player, dealer, round, highBid;
    i16 handClass;
    const char* suit;
    i16 strength, showable;
    const char* acesAround;
    i16 limit;
    std::array<const char*, 5> status;  // players 1..4 before the turn
    i16 partnerShowable = 0;             // Players 2 and 4 read their partner's meld
    i16 humanSignal = 0;                 // Player 3 reads Player 1's bid
    // Expected
    const char* newStatus = "Pass";
    int bid = 0;         // the amount bid, 0 for a pass
    int newLimit = -1;   // -1: unchanged
};

void PrintTo(const ConventionCase& c, std::ostream* os) { *os << c.name; }

struct Convention : ::testing::TestWithParam<ConventionCase> {};

TEST_P(Convention, Turn) {
    const ConventionCase& c = GetParam();
    fake::TestProgram t;
    GameState& g = t.g();
    const size_t me = size_t(c.player);
    g.Dealer = i16(c.dealer);
    g.TricksLeft = i16(c.round);
    g.HighBid = i16(c.highBid);
    g.HighBidder = c.highBid ? i16(c.player % 4 + 1) : i16(0);
    for (int pl = 1; pl <= 4; ++pl) g.BidStatus[size_t(pl)] = c.status[size_t(pl)];
    g.HandClass[me] = c.handClass;
    g.BestSuit[me] = c.suit;
    g.TrickStrength[me] = c.strength;
    g.ShowableMeld[me] = c.showable;
    g.AcesAround[me] = c.acesAround;
    g.BidLimit[me] = c.limit;
    const int partner = c.player == 2 ? 4 : c.player == 4 ? 2 : 1;
    if (partner != 1) g.ShowableMeld[size_t(partner)] = c.partnerShowable;
    g.HumanMeldSignal = c.humanSignal;
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    b.grdTable.fill(1, 1, 4, 9, " ");
    for (int r = 1; r <= 4; ++r) b.grdTable.cell(r, 0) = "Player " + std::to_string(r);

    ComputerBidTurn(t.p(), c.player);

    EXPECT_EQ(g.BidStatus[me], c.newStatus);
    EXPECT_EQ(g.BidLimit[me], c.newLimit < 0 ? c.limit : c.newLimit);
    EXPECT_EQ(t.events.timerWaits["Timer2"], 1);  // every turn that acts pauses first
    ui::Panel& panel = b.bidPanel(c.player);
    if (c.bid > 0) {
        EXPECT_EQ(g.HighBid, c.bid);
        EXPECT_EQ(g.HighBidder, c.player);
        EXPECT_EQ(g.PlayerBid[me], c.bid);
        EXPECT_EQ(panel.caption, "Bids " + std::to_string(c.bid));
        EXPECT_EQ(b.grdTable.cell(c.player, 1), std::to_string(c.bid));
    } else {
        EXPECT_EQ(g.HighBid, c.highBid);
        EXPECT_EQ(panel.caption, "Pass");
        EXPECT_EQ(b.grdTable.cell(c.player, 1), " ");
    }
}

// The statuses "" mean "not yet spoken".
#define ST(a, b, c, d) std::array<const char*, 5>{"", a, b, c, d}

INSTANTIATE_TEST_SUITE_P(
    Bidding, Convention,
    ::testing::Values(
        // Opening: Player 2 under Dealers 1 and 4, Player 3 under 1, Player 4 under 2.
        ConventionCase{"JumpsTo60WithLimit55", 2, 1, 1, 0, 2, "Clubs", 20, 0, "", 55, ST("", "", "", ""),
                       0, 0, "Jump", 60},
        ConventionCase{"Limit54InquiresAt50", 2, 1, 1, 0, 2, "Clubs", 20, 0, "", 54, ST("", "", "", ""),
                       0, 0, "Inquiry", 50},
        ConventionCase{"JumpsTo59Over58", 2, 1, 1, 58, 2, "Clubs", 20, 0, "", 70, ST("", "", "", ""),
                       0, 0, "Jump", 59},
        ConventionCase{"JumpOver60IsMadeLegalAs65", 2, 1, 1, 60, 2, "Clubs", 20, 0, "", 70, ST("", "", "", ""),
                       0, 0, "Jump", 65},
        ConventionCase{"Limit57StillInquiresAt59Over58", 2, 1, 1, 58, 2, "Clubs", 20, 0, "", 57,
                       ST("", "", "", ""), 0, 0, "Inquiry", 59},
        ConventionCase{"OpponentsJumpBlocksTheInquiry", 2, 4, 1, 60, 2, "Clubs", 10, 0, "", 70,
                       ST("Jump", "", "", ""), 0, 0, "Pass", 0},
        ConventionCase{"Player2OpensMeld19At52", 2, 1, 1, 0, 4, "Clubs", 0, 19, "", 20, ST("", "", "", ""),
                       0, 0, "Meld", 52},
        ConventionCase{"Player4OpensMeld19At52", 4, 2, 1, 0, 4, "Clubs", 0, 19, "", 20, ST("", "", "", ""),
                       0, 0, "Meld", 52},
        ConventionCase{"Player3PassesMeld19", 3, 1, 1, 0, 4, "Clubs", 0, 19, "", 20, ST("", "", "", ""),
                       0, 0, "Pass", 0},
        ConventionCase{"SingleAcesOpen51", 2, 1, 1, 0, 4, "Clubs", 0, 10, "Single", 20, ST("", "", "", ""),
                       0, 0, "Meld", 51},
        // The meld bands' edges: 29 is about 20, 39 about 30, 40 is 40 or more.
        ConventionCase{"Meld29Opens52", 2, 1, 1, 0, 4, "Clubs", 0, 29, "", 20, ST("", "", "", ""), 0, 0, "Meld", 52},
        ConventionCase{"Meld39Opens53", 2, 1, 1, 0, 4, "Clubs", 0, 39, "", 20, ST("", "", "", ""), 0, 0, "Meld", 53},
        ConventionCase{"Meld40Opens54", 2, 1, 1, 0, 4, "Clubs", 0, 40, "", 20, ST("", "", "", ""), 0, 0, "Meld", 54},
        ConventionCase{"NoMeldBidOver59", 2, 4, 1, 59, 4, "Clubs", 0, 35, "", 20, ST("Meld", "", "", ""), 0, 0,
                       "Pass", 0},
        ConventionCase{"Meld30RaisesThree", 2, 4, 1, 51, 4, "Clubs", 0, 35, "", 20, ST("Meld", "", "", ""),
                       0, 0, "Meld", 54},
        ConventionCase{"DoubleAcesBid59Over57", 2, 4, 1, 57, 4, "Clubs", 0, 35, "Double", 20,
                       ST("Inquiry", "", "", ""), 0, 0, "Meld", 59},
        // Over 58 double Aces no longer show as 59: the meld band's three steps stand (61, made 65).
        ConventionCase{"DoubleAcesOver58KeepTheBandBid", 2, 4, 1, 58, 4, "Clubs", 0, 35, "Double", 20,
                       ST("Meld", "", "", ""), 0, 0, "Meld", 65},
        ConventionCase{"Class3InquiresAbove44", 2, 1, 1, 0, 3, "Clubs", 14, 0, "", 45, ST("", "", "", ""),
                       0, 0, "Inquiry", 50},
        // Responding in round 1.
        ConventionCase{"PartnersJumpMakesTheResponderPass", 4, 1, 1, 60, 1, "Spades", 30, 0, "", 90,
                       ST("", "Jump", "Pass", ""), 0, 0, "Pass", 0},
        ConventionCase{"PartnersInquiryAddsTen", 4, 1, 1, 50, 2, "Spades", 10, 0, "", 35,
                       ST("", "Inquiry", "Pass", ""), 0, 0, "Inquiry", 51, 45},
        ConventionCase{"PartnersMeldAddsHisMeld", 4, 1, 1, 52, 2, "Spades", 10, 0, "", 30,
                       ST("", "Meld", "Pass", ""), 12, 0, "Inquiry", 53, 42},
        ConventionCase{"HumanSignal116RaisesPlayer3", 3, 3, 1, 59, 2, "Hearts", 10, 0, "", 30,
                       ST("Meld", "Pass", "", "Pass"), 0, 116, "Inquiry", 60, 146},
        ConventionCase{"ResponderJumpsOverPartnersInquiry", 3, 4, 1, 50, 1, "Hearts", 25, 0, "", 50,
                       ST("Inquiry", "Pass", "", ""), 0, 0, "Jump", 60, 60},
        // Round 2.
        ConventionCase{"SecondRoundJumpAfterPartnersMeld", 2, 1, 2, 55, 2, "Clubs", 10, 0, "", 50,
                       ST("Inquiry", "Inquiry", "Pass", "Meld"), 20, 0, "Jump", 57, 70},
        ConventionCase{"SecondRoundJumpAtItsLimit", 2, 1, 2, 55, 2, "Clubs", 10, 0, "", 37,
                       ST("Inquiry", "Inquiry", "Pass", "Meld"), 20, 0, "Jump", 57, 57},
        ConventionCase{"SecondRoundJumpOneShortPasses", 2, 1, 2, 55, 2, "Clubs", 10, 0, "", 36,
                       ST("Inquiry", "Inquiry", "Pass", "Meld"), 20, 0, "Pass", 0, 56},
        ConventionCase{"SecondRoundPartnerStillInClass3Passes", 4, 1, 2, 55, 3, "Clubs", 10, 0, "", 90,
                       ST("Inquiry", "Inquiry", "Pass", "Inquiry"), 0, 0, "Pass", 0},
        // Speaking first after the partner's "Meld", a class 3 hand adds that meld and inquires one up.
        ConventionCase{"SecondRoundClass3AddsPartnersMeldAndInquiresAtItsLimit", 2, 1, 2, 55, 3, "Clubs", 10, 0, "",
                       40, ST("Inquiry", "Inquiry", "Pass", "Meld"), 16, 0, "Inquiry", 56, 56},
        ConventionCase{"SecondRoundClass3OneShortPasses", 2, 1, 2, 55, 3, "Clubs", 10, 0, "", 39,
                       ST("Inquiry", "Inquiry", "Pass", "Meld"), 16, 0, "Pass", 0, 55},
        ConventionCase{"SecondRoundClass3Player3AddsTheHumanSignal", 3, 2, 2, 60, 3, "Hearts", 10, 0, "", 30,
                       ST("Meld", "Pass", "Inquiry", "Pass"), 0, 40, "Inquiry", 65, 70},
        // Round 3 and later: only with the partner out.
        ConventionCase{"LaterRoundPartnerStillInPasses", 2, 1, 3, 60, 1, "Clubs", 30, 0, "", 100,
                       ST("Pass", "Inquiry", "Inquiry", "Inquiry"), 0, 0, "Pass", 0},
        ConventionCase{"LaterRoundPartnerOutRaises", 2, 1, 3, 60, 1, "Clubs", 30, 0, "", 100,
                       ST("Inquiry", "Inquiry", "Inquiry", "Pass"), 0, 0, "Inquiry", 65}),
    [](const ::testing::TestParamInfo<ConventionCase>& info) { return std::string(info.param.name); });

TEST(Bidding, PassedPlayerReturnsAtOnceInLaterRounds) {
    fake::TestProgram t;
    t.g().Dealer = 1;
    for (int round : {2, 3}) {
        t.g().TricksLeft = i16(round);
        t.g().BidStatus = {"", "Inquiry", "Pass", "Inquiry", "Inquiry"};
        t.g().HandClass[2] = 1;
        t.g().BidLimit[2] = 100;
        ComputerBidTurn(t.p(), 2);
        EXPECT_EQ(t.g().BidStatus[2], "Pass");
        EXPECT_EQ(t.p().frmBidScreen.panelP2Bid.caption, "");
    }
    EXPECT_EQ(t.events.timerWaits["Timer2"], 0);
}

}  // namespace

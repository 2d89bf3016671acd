#include <gtest/gtest.h>

#include <sstream>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "game/hand_cycle.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// Four hands as card tokens, so a fixture can trade single cards between seats.
struct Deal {
    std::array<std::vector<std::string>, 5> hands;

    // Gives `ca` from seat a to seat b and `cb` from seat b to seat a.
    Deal swap(int a, const std::string& ca, int b, const std::string& cb) const {
        Deal d = *this;
        auto take = [](std::vector<std::string>& h, const std::string& c) {
            auto it = std::find(h.begin(), h.end(), c);
            if (it == h.end()) throw std::runtime_error("no " + c + " to trade");
            h.erase(it);
        };
        take(d.hands[size_t(a)], ca);
        take(d.hands[size_t(b)], cb);
        d.hands[size_t(a)].push_back(cb);
        d.hands[size_t(b)].push_back(ca);
        return d;
    }
    std::string text(int seat) const {
        std::string s;
        for (const std::string& c : hands[size_t(seat)]) s += c + " ";
        return s;
    }
};

std::vector<std::string> fours(std::initializer_list<const char*> cards) {
    std::vector<std::string> h;
    for (const char* c : cards)
        for (int i = 0; i < 4; ++i) h.push_back(c);
    return h;
}

// Nobody holds a King and a Queen of one suit: no marriage, no run, no bid.
Deal deadDeal() {
    Deal d;
    d.hands[1] = fours({"KD", "QC", "AC", "TC", "JC"});
    d.hands[2] = fours({"KC", "QH", "AH", "TH", "JH"});
    d.hands[3] = fours({"KH", "QS", "AS", "TS", "JS"});
    d.hands[4] = fours({"KS", "QD", "AD", "TD", "JD"});
    return d;
}
// Player 1 gains a Clubs marriage; Player 2 stays without one.
Deal withHumanMarriage(const Deal& d) { return d.swap(1, "KD", 2, "KC"); }
// Player 2 gains a Clubs marriage (a weak hand); Player 1 stays without one.
Deal withPlayer2Marriage(const Deal& d) { return d.swap(1, "QC", 2, "QH"); }
// Player 3 gets a long Spades run (class 1, limit 76); Player 4 stays dead.
Deal withStrongPlayer3(const Deal& d) { return d.swap(3, "KH", 4, "KS").swap(3, "KH", 4, "KS"); }

struct BidTable : ::testing::Test {
    fake::TestProgram t;
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    int bidWaits = 0;                // waits on the bid timer
    std::vector<int> bidIntervals;   // their intervals
    bool screenEnabledAtLongWait = true, busyAtLongWait = false;

    BidTable() {
        t.events.duringWait = [this](const ui::Timer& timer) {
            if (&timer != &b.Timer2) return;
            ++bidWaits;
            bidIntervals.push_back(timer.interval);
            if (timer.interval == 1000) screenEnabledAtLongWait = b.enabled, busyAtLongWait = t.events.busy;
        };
    }

    void setDeal(const Deal& d) { t.setHands(d.text(1), d.text(2), d.text(3), d.text(4)); }

    // Deals `d` by `dealer` through the hand cycle, which runs the opening turns.
    void deal(int dealer, const Deal& d) {
        t.g().RegularGame = False;  // keep the chosen deck
        t.g().TournamentGame = False;
        t.g().Dealer = i16((dealer + 2) % 4 + 1);  // the hand cycle advances it once
        setDeal(d);
        StartNewHand(t.p());
    }

    void bid(int amount) {
        ASSERT_TRUE(b.cmdBid.enabled);
        for (int i = 0; i < 40 && b.SSPanel3.caption != std::to_string(amount); ++i) b.SpinButton1.onUp();
        ASSERT_EQ(b.SSPanel3.caption, std::to_string(amount));
        b.cmdBid.onClick();
    }
    void pass() {
        ASSERT_TRUE(b.cmdPass.enabled);
        b.cmdPass.onClick();
    }

    // The bids written in the player's row of the bid table, blank-separated.
    std::string row(int player) {
        for (int r = 1; r <= 4; ++r) {
            if (b.grdTable.cell(r, 0) != "Player " + std::to_string(player)) continue;
            std::string s;
            for (int c = 1; c <= 9; ++c)
                if (b.grdTable.cell(r, c) != " ") s += (s.empty() ? "" : " ") + b.grdTable.cell(r, c);
            return s;
        }
        return "?";
    }
    std::vector<std::string> messages() const { return t.dialogs.texts(); }
    GameState& g() { return t.g(); }
};

const std::string kMessage6Dealer1 = "Player  1 has no Marriage.\r\nDealing a new hand!";
const std::string kMessage6Dealer2 = "Player  2 has no Marriage.\r\nDealing a new hand!";
const std::string kMessage8 = "You cannot Bid without a Marriage!";

}  // namespace

// ---- Whole biddings through the hand cycle

TEST_F(BidTable, ForcedPassWithoutMarriageThenTheComputersBidAlone) {
    deal(4, withStrongPlayer3(deadDeal()));
    ASSERT_EQ(g().BidLimit[Player3], 76);
    ASSERT_EQ(g().HandClass[Player3], 1);
    EXPECT_EQ(messages(), std::vector<std::string>{kMessage8});
    EXPECT_EQ(g().BidStatus[Player1], "Pass");
    EXPECT_FALSE(b.cmdBid.enabled || b.cmdPass.enabled || b.SpinButton1.enabled);
    EXPECT_EQ(row(1), "");  // the forced pass is neither spoken nor written

    EXPECT_EQ(b.panelP2Bid.caption, "Pass");
    EXPECT_EQ(b.panelP2Bid.foreColor, RGB(128, 0, 0));
    EXPECT_EQ(b.panelP3Bid.caption, "Bids 60");
    EXPECT_EQ(b.panelP3Bid.foreColor, RGB(0, 128, 0));
    EXPECT_EQ(g().BidStatus[Player3], "Jump");
    EXPECT_EQ(row(3), "60");

    // Player 3 wins: trump from his suit, the summary filled, the meld screen open.
    EXPECT_EQ(g().HighBidder, 3);
    EXPECT_EQ(g().TrickLeader, 3);
    EXPECT_EQ(b.panelSummaryPlayer.caption, "3");
    EXPECT_EQ(b.panelSummaryBid.caption, "60");
    EXPECT_EQ(b.panelSummarySuit.caption, "Spades");
    EXPECT_EQ(g().TrumpBase, SpadesBase);
    EXPECT_TRUE(b.mnuMeldScreen().enabled);
    EXPECT_FALSE(b.SSPanel2.visible);
    // Three computer turns, then the one-second pause with the screen disabled.
    EXPECT_EQ(bidIntervals, (std::vector<int>{500, 500, 500, 1000}));
    EXPECT_FALSE(screenEnabledAtLongWait);
    EXPECT_TRUE(busyAtLongWait);
    EXPECT_EQ(b.Timer2.interval, 500);
    EXPECT_TRUE(b.enabled);
    EXPECT_FALSE(t.events.busy);
}

TEST_F(BidTable, DealerOneTakesTheDefaultBidWithAMarriage) {
    deal(1, withHumanMarriage(deadDeal()));
    EXPECT_EQ(messages(), std::vector<std::string>{"The Bid has defaulted to Player  1"});
    EXPECT_EQ(g().HighBidder, 1);
    EXPECT_EQ(g().PlayerBid[Player1], 50);
    EXPECT_EQ(g().TrickLeader, 1);
    EXPECT_TRUE(b.SSPanel2.visible);
    EXPECT_EQ(b.txtText1.caption, "You have won the Bid!\r\nSelect the Trump Suit!");
    EXPECT_FALSE(b.cmdBid.enabled || b.cmdPass.enabled || b.SpinButton1.enabled);
    EXPECT_FALSE(b.mnuMeldScreen().enabled);  // not before trump is named
    for (int pl = 2; pl <= 4; ++pl) {
        EXPECT_EQ(b.bidPanel(pl).caption, "Pass") << pl;
        EXPECT_EQ(row(pl), "") << pl;
    }
    EXPECT_THROW(b.bidPanel(1), std::out_of_range);  // the human has no bid panel, not Player 4's
    EXPECT_EQ(bidWaits, 3);
}

TEST_F(BidTable, DealerOneWithoutMarriageRedealsWithTheSameDealer) {
    // The thrown-in hand is followed by one that Player 1 can take by default.
    t.dialogs.onBox = [this](const fake::Box& box) {
        if (box.text == kMessage6Dealer1) setDeal(withHumanMarriage(deadDeal()));
    };
    deal(1, deadDeal());
    EXPECT_EQ(messages(), (std::vector<std::string>{kMessage6Dealer1, "The Bid has defaulted to Player  1"}));
    EXPECT_EQ(g().Dealer, 1);
    EXPECT_EQ(g().KeepDealer, False);
    EXPECT_EQ(g().KindCounts[Player1][Suit::Clubs.kind(3)], 1);  // the new hand's King of Clubs
    EXPECT_TRUE(b.SSPanel2.visible);
    EXPECT_EQ(bidWaits, 6);  // three computer turns in each deal, none resumed after the redeal
}

TEST_F(BidTable, ComputerDealerTakesTheDefaultBid) {
    deal(2, withPlayer2Marriage(deadDeal()));
    ASSERT_EQ(g().BestSuit[Player2], "Clubs");
    EXPECT_EQ(messages(), (std::vector<std::string>{kMessage8, "The Bid has defaulted to Player  2"}));
    EXPECT_EQ(g().HighBidder, 2);
    EXPECT_EQ(g().HighBid, 0);
    EXPECT_EQ(g().PlayerBid[Player2], 50);
    EXPECT_EQ(b.panelSummaryPlayer.caption, "2");
    EXPECT_EQ(b.panelSummaryBid.caption, "50");
    EXPECT_EQ(b.panelSummarySuit.caption, "Clubs");
    EXPECT_EQ(g().TrumpBase, ClubsBase);
    EXPECT_TRUE(b.mnuMeldScreen().enabled);
    // The dealer still had his turn, but with everybody out nothing was shown.
    EXPECT_EQ(b.panelP2Bid.caption, "");
    EXPECT_EQ(b.panelP3Bid.caption, "Pass");
    EXPECT_EQ(bidWaits, 4);
}

TEST_F(BidTable, ComputerDealerWithoutMarriageRedeals) {
    t.dialogs.onBox = [this](const fake::Box& box) {
        if (box.text == kMessage6Dealer2) setDeal(withHumanMarriage(deadDeal()));
    };
    deal(2, deadDeal());
    EXPECT_EQ(messages(), (std::vector<std::string>{kMessage8, kMessage6Dealer2}));
    EXPECT_EQ(g().Dealer, 2);
    // The new hand waits for Player 1's opening bid.
    EXPECT_TRUE(b.cmdBid.enabled);
    EXPECT_EQ(b.SSPanel3.caption, "50");
    EXPECT_EQ(g().HighBidder, 0);
    EXPECT_EQ(b.panelSummaryPlayer.caption, "");
}

// Player 1 holds a Clubs marriage, Player 3 a strong Spades hand, 2 and 4 nothing.
struct DealerCase {
    const char* name;
    int dealer;
    std::vector<int> humanActions;  // amounts in turn order, 0 = pass
    const char* firstStatus;        // Player 1's status after his first action
    int winner, highBid, bidWaits;
    std::array<const char*, 5> rows;  // bid table, players 1..4
};
void PrintTo(const DealerCase& c, std::ostream* os) { *os << c.name; }


struct ByDealer : BidTable, ::testing::WithParamInterface<DealerCase> {};

TEST_P(ByDealer, TurnsRoundsAndEnd) {
    const DealerCase& c = GetParam();
    deal(c.dealer, withStrongPlayer3(withHumanMarriage(deadDeal())));
    for (size_t i = 0; i < c.humanActions.size(); ++i) {
        if (c.humanActions[i] > 0) bid(c.humanActions[i]);
        else pass();
        if (i == 0) {
            EXPECT_EQ(g().BidStatus[Player1], c.firstStatus);
        }
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(g().HighBidder, c.winner);
    EXPECT_EQ(g().HighBid, c.highBid);
    EXPECT_EQ(g().PlayerBid[Player(c.winner)], c.highBid);
    EXPECT_EQ(bidWaits, c.bidWaits);
    for (int pl = 1; pl <= 4; ++pl) EXPECT_EQ(row(pl), c.rows[size_t(pl)]) << "Player " << pl;
    EXPECT_EQ(b.SSPanel2.visible, c.winner == 1);
    EXPECT_EQ(b.mnuMeldScreen().enabled, c.winner != 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bidding, ByDealer,
    ::testing::Values(
        // P2, P3 (opens with a jump), P4, then Player 1 jumps over his partner, who passes.
        DealerCase{.name = "Dealer1", .dealer = 1, .humanActions = {65}, .firstStatus = "Jump", .winner = 1,
                   .highBid = 65, .bidWaits = 4, .rows = {"", "65", "", "60", ""}},
        // P3 jumps, P4 is blocked; Player 1 passes, the dealer P2 passes.
        DealerCase{.name = "Dealer2", .dealer = 2, .humanActions = {0}, .firstStatus = "Pass", .winner = 3,
                   .highBid = 60, .bidWaits = 4, .rows = {"", "", "", "60", ""}},
        // P4 passes; Player 1 shows 20 of meld with 52, P3 jumps, Player 1 then passes.
        DealerCase{.name = "Dealer3", .dealer = 3, .humanActions = {52, 0}, .firstStatus = "Meld", .winner = 3,
                   .highBid = 60, .bidWaits = 4, .rows = {"", "52", "", "60", ""}},
        // Player 1 opens with an inquiry, P3 jumps over it, Player 1 passes in round 2.
        DealerCase{.name = "Dealer4", .dealer = 4, .humanActions = {50, 0}, .firstStatus = "Inquiry", .winner = 3,
                   .highBid = 60, .bidWaits = 4, .rows = {"", "50", "", "60", ""}}),
    [](const ::testing::TestParamInfo<DealerCase>& info) { return std::string(info.param.name); });

// ---- Computer players bidding among themselves, with appraisals set by hand

struct LongBidding {
    int dealer;
    const char* row2;
    const char* row3;
    int winner, highBid, bidWaits;
    int lastRound;
};
void PrintTo(const LongBidding& c, std::ostream* os) { *os << "Dealer " << c.dealer; }


struct Duel : BidTable, ::testing::WithParamInterface<LongBidding> {};

// Player 1 has no marriage; Players 2 and 3 are class 3 hands with limits 57 and 60,
// Player 4 has nothing. They raise one step at a time while their partners are out.
TEST_P(Duel, RoundsAlternateUntilALimitIsPassed) {
    const LongBidding& c = GetParam();
    GameState& s = g();
    s.Dealer = i16(c.dealer);
    s.TricksLeft = 1;
    for (int r = 1; r <= 4; ++r)
        b.grdTable.cell(r, 0) = "Player " + std::to_string((c.dealer + r - 1) % 4 + 1);
    b.grdTable.fill(1, 1, 4, 9, " ");
    const struct { const char* suit; i16 cls, limit; } seats[5] = {
        {}, {}, {"Hearts", 3, 57}, {"Spades", 3, 60}, {"", 4, 5}};
    for (int pl = 2; pl <= 4; ++pl) {
        s.BestSuit[Player(pl)] = seats[pl].suit;
        s.HandClass[Player(pl)] = seats[pl].cls;
        s.BidLimit[Player(pl)] = seats[pl].limit;
    }
    RunOpeningTurns(t.p());
    EXPECT_EQ(messages(), std::vector<std::string>{kMessage8});
    EXPECT_EQ(row(2), c.row2);
    EXPECT_EQ(row(3), c.row3);
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(s.HighBidder, c.winner);
    EXPECT_EQ(s.HighBid, c.highBid);
    EXPECT_EQ(b.panelP2Bid.caption, "Pass");
    // Every turn that acted paused once; the final pause is the one-second one.
    EXPECT_EQ(bidWaits, c.bidWaits);
    EXPECT_EQ(bidIntervals.back(), 1000);
    EXPECT_EQ(s.TricksLeft, c.lastRound);
}

INSTANTIATE_TEST_SUITE_P(Bidding, Duel,
                         ::testing::Values(LongBidding{1, "50 52 54 56", "51 53 55 57", 3, 57, 11, 5},
                                           LongBidding{2, "51 53 55 57", "50 52 54 56 58", 3, 58, 12, 6},
                                           LongBidding{3, "50 52 54 56", "51 53 55 57", 3, 57, 11, 5},
                                           LongBidding{4, "50 52 54 56", "51 53 55 57", 3, 57, 11, 5},
                                           // A dealer out of range (a damaged file) still ends.
                                           LongBidding{0, "50 52 54 56", "51 53 55 57", 3, 57, 11, 5}),
                         [](const ::testing::TestParamInfo<LongBidding>& info) {
                             return "Dealer" + std::to_string(info.param.dealer);
                         });

// ---- Player 1's bid and what it tells his partner

struct HumanBidCase {
    const char* name;
    int round, highBid, amount;
    const char* status;
    int signal;
};
void PrintTo(const HumanBidCase& c, std::ostream* os) { *os << c.name; }


struct HumanStatus : BidTable, ::testing::WithParamInterface<HumanBidCase> {};

TEST_P(HumanStatus, BidSetsStatusAndSignal) {
    const HumanBidCase& c = GetParam();
    deal(4, withHumanMarriage(deadDeal()));
    ASSERT_TRUE(b.cmdBid.enabled);
    g().TricksLeft = i16(c.round);
    g().HighBid = i16(c.highBid);
    g().HighBidder = c.highBid ? 2 : 0;
    b.SSPanel3.caption = std::to_string(c.amount);
    b.cmdBid.onClick();
    EXPECT_EQ(g().BidStatus[Player1], c.status);
    EXPECT_EQ(g().HumanMeldSignal, c.signal);
    EXPECT_EQ(g().PlayerBid[Player1], c.amount);
    EXPECT_EQ(row(1), std::to_string(c.amount));
}

INSTANTIATE_TEST_SUITE_P(
    Bidding, HumanStatus,
    ::testing::Values(HumanBidCase{"Opening50", 1, 0, 50, "Inquiry", 0},
                      HumanBidCase{"Opening51ShowsAces", 1, 0, 51, "Meld", 10},
                      HumanBidCase{"Opening52", 1, 0, 52, "Meld", 20},
                      HumanBidCase{"Opening53", 1, 0, 53, "Meld", 30},
                      HumanBidCase{"Opening54", 1, 0, 54, "Meld", 40},
                      HumanBidCase{"Opening55", 1, 0, 55, "Inquiry", 0},
                      HumanBidCase{"OneOver50", 1, 50, 51, "Inquiry", 0},
                      HumanBidCase{"ThreeOver51", 1, 51, 54, "Meld", 30},
                      HumanBidCase{"FiftyNineIsDoubleAces", 1, 0, 59, "Meld", 116},
                      HumanBidCase{"SixtyOver55Jumps", 1, 55, 60, "Jump", 0},
                      HumanBidCase{"SixtyOver56ShowsMeld", 1, 56, 60, "Meld", 40},
                      HumanBidCase{"SixtyFiveInRoundOneJumps", 1, 0, 65, "Jump", 0},
                      HumanBidCase{"RoundTwoOneOver", 2, 55, 56, "Inquiry", 0},
                      HumanBidCase{"RoundTwoTwoOver", 2, 55, 57, "Jump", 0},
                      HumanBidCase{"RoundTwoOverSixty", 2, 60, 65, "Jump", 0}),
    [](const ::testing::TestParamInfo<HumanBidCase>& info) { return std::string(info.param.name); });

TEST_F(BidTable, PassIsSpokenNotWrittenAndDisablesTheControls) {
    deal(4, withStrongPlayer3(withHumanMarriage(deadDeal())));
    pass();
    EXPECT_EQ(g().BidStatus[Player1], "Pass");
    EXPECT_EQ(b.SSPanel3.caption, "");
    EXPECT_EQ(row(1), "");
    EXPECT_FALSE(b.cmdBid.enabled || b.cmdPass.enabled || b.SpinButton1.enabled);
    // A click on the disabled buttons does nothing more.
    const GameState before = g();
    b.cmdBid.onClick();
    b.cmdPass.onClick();
    EXPECT_EQ(g().HighBid, before.HighBid);
    EXPECT_EQ(g().BidStatus, before.BidStatus);
}

// ---- The spin button

struct SpinCase {
    const char* name;
    int highBid;
    const char* proposal;
    std::vector<char> presses;  // 'u' up, 'd' down
    const char* shown;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }


struct Spin : BidTable, ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, ProposalAndBounds) {
    const SpinCase& c = GetParam();
    deal(4, withHumanMarriage(deadDeal()));
    g().TricksLeft = 2;
    g().HighBid = i16(c.highBid);
    HumanBidTurn(t.p());
    EXPECT_EQ(b.SSPanel3.caption, c.proposal);
    for (char k : c.presses) k == 'u' ? b.SpinButton1.onUp() : b.SpinButton1.onDown();
    EXPECT_EQ(b.SSPanel3.caption, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bidding, Spin,
    ::testing::Values(SpinCase{"NothingBid", 0, "50", {'d'}, "50"},
                      SpinCase{"OneStepUpToSixtyThenFives", 57, "58", {'u', 'u', 'u'}, "65"},
                      SpinCase{"Over59", 59, "60", {'d'}, "60"},
                      SpinCase{"Over60", 60, "65", {'d', 'u'}, "70"},
                      SpinCase{"DownStopsAtTheProposal", 55, "56", {'u', 'u', 'u', 'u', 'u', 'd', 'd', 'd', 'd', 'd', 'd'}, "56"},
                      SpinCase{"DownInFivesAboveSixty", 60, "65", {'u', 'u', 'd'}, "70"},
                      SpinCase{"UpStopsAt195", 185, "190", {'u', 'u', 'u'}, "195"}),
    [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST_F(BidTable, DownArrowStopsAtFifty) {
    deal(4, withHumanMarriage(deadDeal()));
    ASSERT_EQ(b.SSPanel3.caption, "50");
    b.SpinButton1.onUp();
    b.SpinButton1.onUp();
    b.SpinButton1.onDown();
    b.SpinButton1.onDown();
    b.SpinButton1.onDown();
    EXPECT_EQ(b.SSPanel3.caption, "50");
}

// ---- Legal amounts and the bid table

TEST(Bidding, NextBidValue) {
    const int cases[][2] = {{50, 50}, {59, 59}, {60, 60}, {61, 65}, {64, 65}, {65, 65}, {66, 70}, {196, 200}};
    for (auto& c : cases) EXPECT_EQ(NextBidValue(c[0]), c[1]) << c[0];
}

TEST_F(BidTable, ComputerAmountIsMadeLegal) {
    deal(4, withHumanMarriage(deadDeal()));
    g().HighBid = 60;
    EndComputerTurn(t.p(), Player2, 61);
    EXPECT_EQ(g().HighBid, 65);
    EXPECT_EQ(g().PlayerBid[Player2], 65);
    EXPECT_EQ(g().HighBidder, 2);
    EXPECT_EQ(b.panelP2Bid.caption, "Bids 65");
    EXPECT_EQ(row(2), "65");
}

TEST_F(BidTable, AloneInTheBiddingTheDealerDoesNotBid) {
    deal(4, withHumanMarriage(deadDeal()));
    for (Player pl : {Player1, Player2, Player3}) g().BidStatus[pl] = "Pass";
    EndComputerTurn(t.p(), Player4, 52);
    EXPECT_EQ(g().BidStatus[Player4], "Pass");
    EXPECT_EQ(g().HighBid, 0);
    EXPECT_EQ(g().HighBidder, 0);
    EXPECT_EQ(b.panelP4Bid.caption, "");
    EXPECT_EQ(row(4), "");
}

TEST_F(BidTable, PassesAreNotWrittenAndNineBidsFillARow) {
    deal(4, withHumanMarriage(deadDeal()));
    g().BidStatus[Player3] = "Pass";
    g().PlayerBid[Player3] = 50;
    RecordBid(t.p(), Player3);
    EXPECT_EQ(row(3), "");
    g().BidStatus[Player3] = "Inquiry";
    for (int k = 1; k <= 10; ++k) {
        g().PlayerBid[Player3] = i16(50 + k);
        RecordBid(t.p(), Player3);
    }
    EXPECT_EQ(row(3), "51 52 53 54 55 56 57 58 59");
}

#include <gtest/gtest.h>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "game/hand_cycle.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {

// The two texts differ only by the space before the exclamation mark; Clubs has its own wording,
// so one constant cannot serve both.
const char* const kRefusedClubs = "Please select a suit with a Marriage!";
const char* const kRefused = "Please select a suit with a Marriage !";

std::string x4(const char* card) { return std::string(card) + " " + card + " " + card + " " + card + " "; }

struct Trump : ::testing::Test {
    fake::TestProgram t;
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    GameState& g = t.g();
};

}  // namespace

// Player 1 takes the bid by default and holds a marriage only in Spades.
TEST_F(Trump, OnlyASuitWithAMarriageIsAccepted) {
    g.RegularGame = g.TournamentGame = False;
    g.Dealer = 4;  // Player 1 deals next
    // Player 1 has three Queens of Clubs but no King, three Kings of Diamonds but no Queen, and no
    // Heart, so the refusals cover either half missing and both.
    t.setHands("KS QS " + x4("AC") + x4("TC") + x4("JC") + "KD KD KD QC QC QC",
               x4("KC") + x4("QH") + x4("AH") + x4("TH") + x4("JH"),
               x4("KH") + "KD QS QS QS " + x4("AS") + x4("TS") + x4("JS"),
               "KS KS KS QC " + x4("QD") + x4("AD") + x4("TD") + x4("JD"));
    StartNewHand(t.p());
    ASSERT_EQ(t.dialogs.texts(), std::vector<std::string>{"The Bid has defaulted to Player  1"});
    ASSERT_TRUE(b.SSPanel2.visible);

    b.btnClubs.onClick();
    EXPECT_EQ(b.txtText1.caption, kRefusedClubs);
    for (ui::Button* refused : {&b.btnHearts, &b.btnDiamonds}) {
        refused->onClick();
        EXPECT_EQ(b.txtText1.caption, kRefused) << refused->name;
        EXPECT_FALSE(b.mnuMeldScreen().enabled);
        EXPECT_EQ(b.panelSummarySuit.caption, "");
    }
    b.btnSpades.onClick();
    EXPECT_EQ(b.txtText1.caption, "Select the Meld Screen to Proceed.");
    EXPECT_EQ(g.TrumpBase, SpadesBase);
    EXPECT_EQ(g.TrumpName, "Spades");
    EXPECT_EQ(b.panelSummaryPlayer.caption, "1");
    EXPECT_EQ(b.panelSummaryBid.caption, "50");
    EXPECT_EQ(b.panelSummarySuit.caption, "Spades");
    EXPECT_TRUE(b.mnuMeldScreen().enabled);
    EXPECT_TRUE(b.enabled);
    EXPECT_FALSE(t.events.busy);
}

TEST_F(Trump, ChangingOneMindAndARefusalAfterwards) {
    g.KindCounts[Player1] = {};
    // Kinds run five to a suit, so 8 = 5 + 3 is the King of Hearts and 9 its Queen.
    for (int kind : {8, 9, 18, 19}) g.KindCounts[Player1][CardKind::OfNumber(kind)] = 1;  // Hearts and Diamonds marriages
    g.HighBidder = 1;
    g.PlayerBid[Player1] = 55;
    b.SSPanel2.visible = true;

    b.btnHearts.onClick();
    EXPECT_EQ(g.TrumpBase, HeartsBase);
    EXPECT_TRUE(b.mnuMeldScreen().enabled);

    b.btnClubs.onClick();
    EXPECT_EQ(b.txtText1.caption, kRefusedClubs);
    // A refusal keeps the earlier trump and summary, yet disables the Meld Screen until a valid
    // suit is clicked.
    EXPECT_EQ(g.TrumpBase, HeartsBase);
    EXPECT_EQ(g.TrumpName, "Hearts");
    EXPECT_EQ(b.panelSummarySuit.caption, "Hearts");
    EXPECT_EQ(b.panelSummaryBid.caption, "55");
    EXPECT_FALSE(b.mnuMeldScreen().enabled);

    b.btnDiamonds.onClick();
    EXPECT_EQ(b.txtText1.caption, "Select the Meld Screen to Proceed");  // no full stop on this one
    EXPECT_EQ(g.TrumpBase, DiamondsBase);
    EXPECT_EQ(b.panelSummarySuit.caption, "Diamonds");
    EXPECT_TRUE(b.mnuMeldScreen().enabled);
}

TEST_F(Trump, ButtonsDoNothingWhileThePanelIsHidden) {
    // The marriage is there so that only the hidden panel can stop the click.
    g.KindCounts[Player1][Suit::Spades.kind(3)] = g.KindCounts[Player1][Suit::Spades.kind(4)] = 1;
    g.TrumpBase = ClubsBase;
    b.btnSpades.onClick();
    EXPECT_EQ(g.TrumpBase, ClubsBase);
    EXPECT_EQ(b.txtText1.caption, "");
}

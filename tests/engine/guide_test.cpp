// What the front end asks of the game for the keyboard, the turn marker and the
// accessible names: checked against whole hands as the table plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bidding/bidding.h"
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/guide.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// The seat the marker stands beside on a screen, 0 for none.
int MarkedSeat(const Program& p, const ui::Form& f) {
    const ui::Control* c = TurnMarkBeside(p, f);
    if (!c) return 0;
    for (int pl = 1; pl <= 4; ++pl)
        if (c->name == "lblPlayer" + std::to_string(pl)) return pl;
    return -1;
}

std::set<int> ShownTrickCards(const Program& p) {
    std::set<int> shown;
    for (int pl = 1; pl <= 4; ++pl)
        if (p.frmPlayScreen.imgObject[20 + pl].picture.kind != ui::Picture::None) shown.insert(pl);
    return shown;
}

struct Guide : ::testing::Test {
    fake::TestProgram t;
    Program& p = t.p();
    Guide() { EXPECT_TRUE(t.startUp()); }
};

}  // namespace

// The marker waits beside the seat whose card comes next: at every pause of the play the
// next card to appear is that player's, and at the human's turn it is his, with exactly
// the cards the follow rule allows.
TEST_F(Guide, TheTurnMarkerNamesTheNextCardsPlayer) {
    fake::HandDriver d(t, 7);
    int checkedComputerCards = 0, humanTurns = 0;
    int expected = 0;
    std::set<int> before;
    auto seeCard = [&] {
        const std::set<int> now = ShownTrickCards(p);
        if (expected && now.size() == before.size() + 1) {
            int added = 0;
            for (int pl : now)
                if (!before.count(pl)) added = pl;
            EXPECT_EQ(added, expected);
            ++checkedComputerCards;
        }
    };
    t.events.duringWait = [&](const ui::Timer& timer) {
        if (&timer != &p.frmPlayScreen.Timer2) return;
        seeCard();
        before = ShownTrickCards(p);
        expected = MarkedSeat(p, p.frmPlayScreen);
    };
    d.afterTrick = [&] {
        seeCard();
        expected = 0;
        if (p.g.TricksLeft == 0) return;
        ++humanTurns;
        EXPECT_EQ(MarkedSeat(p, p.frmPlayScreen), 1);
        EXPECT_EQ(PlayableSlots(p), d.legalSlots());
        const CardRow row = KeyboardCardRow(p, p.frmPlayScreen);
        EXPECT_EQ(row.cards.size(), 20u);
        EXPECT_EQ(row.playable.size(), d.legalSlots().size());
        // Dimmed: exactly the cards he holds and may not play.
        EXPECT_EQ(row.dimmed.size(), size_t(p.g.TricksLeft) - row.playable.size());
        for (const ui::Control* c : row.dimmed)
            EXPECT_EQ(std::count(row.playable.begin(), row.playable.end(), c), 0);
        p.settings.dim = false;
        EXPECT_TRUE(KeyboardCardRow(p, p.frmPlayScreen).dimmed.empty());
        p.settings.dim = true;
    };
    t.events.duringWait = [&, rules = t.events.duringWait](const ui::Timer& timer) {
        rules(timer);
        EXPECT_TRUE(KeyboardCardRow(p, p.frmPlayScreen).dimmed.empty()) << "nothing is dimmed but at his turn";
    };
    for (int hand = 0; hand < 3; ++hand) {
        ASSERT_TRUE(hand == 0 ? (d.click(p.frmGameScreen.cmdStartRegularGame.onClick), true) : d.nextHand());
        ASSERT_TRUE(d.playHand());
        EXPECT_EQ(MarkedSeat(p, p.frmPlayScreen), 0) << "nobody is to play once the hand is over";
        EXPECT_TRUE(PlayableSlots(p).empty());
    }
    EXPECT_GT(checkedComputerCards, 100);
    EXPECT_EQ(humanTurns, 3 * 20);
}

// During the bidding the marker stands beside the computer player whose turn is running,
// beside Player 1 while his bid or his trump is awaited, and nowhere once it is over;
// the next step is the menu that leads on, on each screen in turn.
TEST_F(Guide, BiddingMarkerAndTheNextStepMenus) {
    fake::HandDriver d(t, 3);
    const ui::FrmBidScreen& b = p.frmBidScreen;
    std::set<int> markedAtWaits;
    t.events.duringWait = [&](const ui::Timer& timer) {
        if (&timer != &b.Timer2 || timer.interval == 1000) return;
        // The deal's announcements wait on the bid timer too, with nobody to act.
        const int seat = MarkedSeat(p, b);
        if (seat == 0) return;
        markedAtWaits.insert(seat);
        EXPECT_NE(p.g.BidStatus[Player(seat)], "Pass") << "a player who has passed has no turn";
    };
    bool sawHumanTurn = false, sawTrumpTurn = false;
    for (int hand = 0; hand < 6; ++hand) {
        d.click(hand == 0 ? p.frmGameScreen.cmdStartRegularGame.onClick : p.frmPlayScreen.findMenu("mnuNextHand")->onClick);
        for (int guard = 0; guard < 60 && !b.findMenu("mnuMeldScreen")->enabled; ++guard) {
            if (b.cmdPass.enabled) {
                sawHumanTurn = true;
                EXPECT_EQ(MarkedSeat(p, b), 1);
                EXPECT_EQ(AccessibleNameOf(p, b.SpinButton1), "Bid amount");  // its value the amount
                EXPECT_EQ(NextStepMenu(p, b), nullptr);
                d.click(d.pick(2) && b.cmdBid.enabled && p.g.HighBid < 60 ? b.cmdBid.onClick : b.cmdPass.onClick);
            } else if (b.SSPanel2.visible) {
                sawTrumpTurn = true;
                EXPECT_EQ(MarkedSeat(p, b), 1);
                ASSERT_TRUE(d.bid());
            } else {
                break;
            }
        }
        ASSERT_TRUE(b.findMenu("mnuMeldScreen")->enabled);
        EXPECT_EQ(MarkedSeat(p, b), 0);
        EXPECT_EQ(NextStepMenu(p, b), b.findMenu("mnuMeldScreen"));
        d.click(p.frmBidScreen.findMenu("mnuMeldScreen")->onClick);
        EXPECT_EQ(NextStepMenu(p, p.frmMeldScreen), p.frmMeldScreen.findMenu("mnuPlayScreen"));
        EXPECT_EQ(NextStepMenu(p, b), nullptr) << "a hidden screen has no next step";
        d.click(p.frmMeldScreen.findMenu("mnuPlayScreen")->onClick);
        EXPECT_EQ(NextStepMenu(p, p.frmPlayScreen), nullptr) << "Next Hand waits for the end of the hand";
        ASSERT_TRUE(d.play());
        if (!p.frmPlayScreen.findMenu("mnuNextHand")->enabled) break;  // the game is over
        EXPECT_EQ(NextStepMenu(p, p.frmPlayScreen), p.frmPlayScreen.findMenu("mnuNextHand"));
    }
    EXPECT_TRUE(sawHumanTurn);
    EXPECT_TRUE(sawTrumpTurn);
    EXPECT_EQ(markedAtWaits, (std::set<int>{2, 3, 4}));
}

// Paging the bid amount moves it by ten through the arrows' own legal values and stops
// at the arrows' bounds: 195 above, the lowest legal bid below.
TEST_F(Guide, PagingTheBidAmount) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    struct Case {
        int highBid;
        std::string shown;
        bool up;
        std::string after;
    };
    const Case cases[] = {
        {0, "50", true, "60"},   {0, "55", true, "65"},   {0, "60", true, "70"},   {0, "190", true, "195"},
        {0, "195", true, "195"}, {0, "70", false, "60"},  {0, "60", false, "50"},  {0, "53", false, "50"},
        {55, "60", false, "56"}, {55, "56", false, "56"}, {60, "80", false, "70"}, {60, "70", false, "65"},
    };
    b.SpinButton1.enabled = true;
    for (const Case& c : cases) {
        p.g.HighBid = i16(c.highBid);
        b.SSPanel3.caption = c.shown;
        (c.up ? SpinButtonPageUp : SpinButtonPageDown)(p);
        EXPECT_EQ(b.SSPanel3.caption, c.after) << c.shown << (c.up ? " up" : " down") << " over " << c.highBid;
    }
    b.SSPanel3.caption.clear();
    SpinButtonPageUp(p);
    EXPECT_EQ(b.SSPanel3.caption, "");
    b.SSPanel3.caption = "50";
    b.SpinButton1.enabled = false;
    SpinButtonPageUp(p);
    EXPECT_EQ(b.SSPanel3.caption, "50") << "a disabled spin does not move";
}

TEST_F(Guide, AccessibleNamesOfCardsPilesAndBidPanels) {
    EXPECT_EQ(CardKindName(1), "Ace of Clubs");
    EXPECT_EQ(CardKindName(9), "Queen of Hearts");
    EXPECT_EQ(CardKindName(14), "Queen of Spades");
    EXPECT_EQ(CardKindName(20), "Jack of Diamonds");
    EXPECT_EQ(CardKindName(0), "");
    EXPECT_EQ(CardKindName(21), "");

    fake::HandDriver d(t, 5);
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    ASSERT_TRUE(d.bid());
    d.meld();
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    // Those who have played to the first trick hold 19.
    auto left = [&](int player) { return std::to_string(ShownTrickCards(p).count(player) ? 19 : 20) + " left"; };
    EXPECT_EQ(AccessibleNameOf(p, s.imgbkg[0]), "Player 2's cards, " + left(2));
    EXPECT_EQ(AccessibleNameOf(p, s.imgbkg[4]), "Player 3's cards, " + left(3));
    EXPECT_EQ(AccessibleNameOf(p, s.imgbkg[11]), "Player 4's cards, " + left(4));
    d.click(s.imgObject[d.legalSlots().front()].onClick);
    EXPECT_EQ(AccessibleNameOf(p, s.imgObject[1]), CardKindName(s.imgObject[1].picture.cardKind));
    EXPECT_EQ(AccessibleNameOf(p, s.imgObject[20]), "") << "an empty slot";

    ui::FrmBidScreen& b = p.frmBidScreen;
    b.panelP2Bid.caption = "Bids 60";
    b.panelP3Bid.caption = "Pass";
    b.panelP4Bid.caption = "";
    EXPECT_EQ(AccessibleNameOf(p, b.panelP2Bid), "Player 2: Bids 60");
    EXPECT_EQ(AccessibleNameOf(p, b.panelP3Bid), "Player 3: Pass");
    EXPECT_EQ(AccessibleNameOf(p, b.panelP4Bid), "Player 4");
    EXPECT_EQ(AccessibleNameOf(p, b.cmdBid), "") << "a button's caption names it";
}

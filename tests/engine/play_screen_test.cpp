// Where everything lies on the play screen in both screen modes, as the human
// sees it once play has started.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "play/play_flow.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

using Get = std::function<ui::Control&(ui::FrmPlayScreen&)>;

// One expected placement. The control is kept as a function of the screen, not as a pointer,
// because the table is static while each test builds its own programs and screens. x and y are
// compared for each row that is checked; a row that leaves out width, height or points keeps the
// default, which makes ExpectLayout skip that comparison.
struct LayoutRow {
    const char* element;
    const char* mode;
    Get control;
    int x, y;
    int width = -1, height = -1;  // -1: the size is not fixed by the layout
    double points = 0;            // 0: no font size to check
};

// The index is captured by value because the function lives on in kLayout after this call has
// returned. The spelled-out return type matters too: without it the lambda would return a copy,
// not the screen's own control. Slots 1 to 20 are the human's hand and 21 to 24 the trick cards of
// players 1 to 4.
Get Slot(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgObject[i]; };
}
// Counted from 0, four backs to a pile: player 2 starts at 0, player 3 at 4 and player 4 at 8.
Get Back(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgbkg[i]; };
}
// Counted from 0 by player, so player 1's card is 0, unlike PlayerLabel, which takes the player's
// number itself.
Get LastTrickCard(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgLastTrick[i]; };
}
Get PlayerLabel(int p) {
    return [p](ui::FrmPlayScreen& s) -> ui::Control& { return s.playerLabel(p); };
}
// M is deduced from the member pointer, so panels, labels and shapes of different types all fit
// one Get, as long as the member converts to ui::Control&.
template <class M>
Get Member(M ui::FrmPlayScreen::*m) {
    return [m](ui::FrmPlayScreen& s) -> ui::Control& { return s.*m; };
}

// These strings do two jobs: they start the test program in that mode, and ExpectLayout matches
// them against the mode of each row.
const char* const Big = "1024x768";
const char* const Small = "800x600";

const LayoutRow kLayout[] = {
    {.element = "Winning Bid Summary panel", .mode = Big, .control = Member(&ui::FrmPlayScreen::SSPanel6), .x = 34,
     .y = 8, .width = 247, .height = 175},
    {.element = "Winning Bid Summary panel", .mode = Small, .control = Member(&ui::FrmPlayScreen::SSPanel6), .x = 26,
     .y = 6, .width = 193, .height = 140},
    {.element = "Game Statistics panel", .mode = Big, .control = Member(&ui::FrmPlayScreen::SSPanel1), .x = 706, .y = 8,
     .width = 285, .height = 159},
    {.element = "Game Statistics panel", .mode = Small, .control = Member(&ui::FrmPlayScreen::SSPanel1), .x = 551,
     .y = 6, .width = 222, .height = 135},
    {.element = "Player 1 label", .mode = Big, .control = PlayerLabel(1), .x = 454, .y = 474, .width = 125,
     .height = 35, .points = 16},
    {.element = "Player 2 label", .mode = Big, .control = PlayerLabel(2), .x = 238, .y = 229, .width = 125,
     .height = 35, .points = 16},
    {.element = "Player 3 label", .mode = Big, .control = PlayerLabel(3), .x = 454, .y = 12, .width = 125, .height = 35,
     .points = 16},
    {.element = "Player 4 label", .mode = Big, .control = PlayerLabel(4), .x = 672, .y = 229, .width = 125,
     .height = 35, .points = 16},
    {.element = "Player 1 label", .mode = Small, .control = PlayerLabel(1), .x = 352, .y = 329, .width = 97,
     .points = 12},
    {.element = "Player 2 label", .mode = Small, .control = PlayerLabel(2), .x = 182, .y = 150, .width = 97,
     .points = 12},
    {.element = "Player 3 label", .mode = Small, .control = PlayerLabel(3), .x = 352, .y = 1, .width = 97, .points = 12},
    {.element = "Player 4 label", .mode = Small, .control = PlayerLabel(4), .x = 526, .y = 150, .width = 97,
     .points = 12},
    {.element = "Trick card of player 1", .mode = Big, .control = Slot(21), .x = 477, .y = 373, .width = 71,
     .height = 96},
    {.element = "Trick card of player 2", .mode = Big, .control = Slot(22), .x = 401, .y = 273, .width = 71,
     .height = 96},
    {.element = "Trick card of player 3", .mode = Big, .control = Slot(23), .x = 477, .y = 173, .width = 71,
     .height = 96},
    {.element = "Trick card of player 4", .mode = Big, .control = Slot(24), .x = 553, .y = 273, .width = 71,
     .height = 96},
    {.element = "Trick card of player 1", .mode = Small, .control = Slot(21), .x = 365, .y = 231, .width = 71,
     .height = 96},
    {.element = "Trick card of player 2", .mode = Small, .control = Slot(22), .x = 275, .y = 181, .width = 71,
     .height = 96},
    {.element = "Trick card of player 3", .mode = Small, .control = Slot(23), .x = 365, .y = 132, .width = 71,
     .height = 96},
    {.element = "Trick card of player 4", .mode = Small, .control = Slot(24), .x = 455, .y = 181, .width = 71,
     .height = 96},
    // The hand row starts at (width - 641) / 2 - 15 with 20 cards, 30 apart.
    {.element = "Human's first card", .mode = Big, .control = Slot(1), .x = 177, .y = 510, .width = 71, .height = 96},
    {.element = "Human's last card", .mode = Big, .control = Slot(20), .x = 177 + 19 * 30, .y = 510, .width = 71,
     .height = 96},
    {.element = "Human's first card", .mode = Small, .control = Slot(1), .x = 65, .y = 358, .width = 71, .height = 96},
    {.element = "Human's last card", .mode = Small, .control = Slot(20), .x = 65 + 19 * 30, .y = 358, .width = 71,
     .height = 96},
    {.element = "First card back of player 2", .mode = Big, .control = Back(0), .x = 256, .y = 275, .width = 71,
     .height = 96},
    {.element = "First card back of player 3", .mode = Big, .control = Back(4), .x = 472, .y = 58, .width = 71,
     .height = 96},
    {.element = "First card back of player 4", .mode = Big, .control = Back(8), .x = 689, .y = 275, .width = 71,
     .height = 96},
    // Ours on the small table: the piles clear of the trick and its ring (the rules' 191,184;
    // 360,33; 532,184).
    {.element = "First card back of player 2", .mode = Small, .control = Back(0), .x = 185, .y = 184, .width = 71,
     .height = 96},
    {.element = "First card back of player 3", .mode = Small, .control = Back(4), .x = 360, .y = 29, .width = 71,
     .height = 96},
    {.element = "First card back of player 4", .mode = Small, .control = Back(8), .x = 538, .y = 184, .width = 71,
     .height = 96},
    {.element = "Last-trick frame", .mode = Big, .control = Member(&ui::FrmPlayScreen::ShapeLastTrick), .x = 38,
     .y = 242, .width = 169, .height = 217},
    {.element = "Last-trick frame", .mode = Small, .control = Member(&ui::FrmPlayScreen::ShapeLastTrick), .x = 25,
     .y = 166, .width = 147, .height = 189},
    {.element = "Last Trick label", .mode = Big, .control = Member(&ui::FrmPlayScreen::lblLastTrick), .x = 72, .y = 219,
     .points = 14},
    {.element = "Last Trick label", .mode = Small, .control = Member(&ui::FrmPlayScreen::lblLastTrick), .x = 56,
     .y = 148, .points = 10},
    {.element = "Last-trick card of player 1", .mode = Big, .control = LastTrickCard(0), .x = 87, .y = 358},
    {.element = "Last-trick card of player 2", .mode = Big, .control = LastTrickCard(1), .x = 45, .y = 311},
    {.element = "Last-trick card of player 3", .mode = Big, .control = LastTrickCard(2), .x = 87, .y = 249},
    {.element = "Last-trick card of player 4", .mode = Big, .control = LastTrickCard(3), .x = 128, .y = 311},
    {.element = "Last-trick card of player 1", .mode = Small, .control = LastTrickCard(0), .x = 64, .y = 255},
    {.element = "Last-trick card of player 2", .mode = Small, .control = LastTrickCard(1), .x = 31, .y = 219},
    {.element = "Last-trick card of player 3", .mode = Small, .control = LastTrickCard(2), .x = 64, .y = 170},
    {.element = "Last-trick card of player 4", .mode = Small, .control = LastTrickCard(3), .x = 96, .y = 219},
};

// A program in `mode` whose play has just started, the human leading.
struct Started : fake::TestProgram {
    explicit Started(const char* mode) : fake::TestProgram(mode) {
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor. A failed start is recorded and the set-up goes on.
        EXPECT_TRUE(startUp());
        g().RegularGame = True;
        setHands("...", "...", "...", "...");
        DealHand(g());
        // Bid, trump and leader are written straight into the game state, so no bidding has to be
        // run. They must be in place before StartPlay. With player 1 as trick leader, a test can
        // click a hand card at once.
        g().HighBidder = g().TrickLeader = 1;
        g().PlayerBid[Player1] = 50;
        g().TrumpBase = HeartsBase;
        g().TrumpName = "Hearts";
        RunHandler(p(), [this] { StartPlay(p()); });
    }
};

// The rows of `mode` whose element begins with `only` (all rows for "").
void ExpectLayout(ui::FrmPlayScreen& s, const char* mode, const char* when, const std::string& only = "") {
    for (const LayoutRow& row : kLayout) {
        // Both sides are compared as text, not as pointers. rfind with position 0 can match only
        // at the very start, so a result other than 0 means the element does not begin with the
        // wanted words. An empty string is found at 0 in any text, which keeps all rows of the
        // mode.
        if (std::string(row.mode) != mode || std::string(row.element).rfind(only, 0) != 0) continue;
        // The comparisons below are the same lines for all rows, so the trace is what tells which
        // element, mode and moment failed.
        SCOPED_TRACE(std::string(row.element) + " at " + mode + " " + when);
        const ui::Control& c = row.control(s);
        EXPECT_EQ(c.rect.left, row.x);
        EXPECT_EQ(c.rect.top, row.y);
        // A negative size means not fixed. The 800x600 player labels, for example, give a width of
        // 97 and no height, so their width and font are checked and their height is not.
        if (row.width >= 0) {
            EXPECT_EQ(c.rect.width, row.width);
        }
        if (row.height >= 0) {
            EXPECT_EQ(c.rect.height, row.height);
        }
        if (row.points > 0) {
            EXPECT_EQ(c.font.points, row.points);
        }
    }
}

}  // namespace

TEST(PlayScreen, EveryElementLiesWhereTheLayoutPutsIt) {
    for (const char* mode : {Big, Small}) {
        // A fresh program for each mode, gone at the end of the pass, so the trick played in one
        // mode cannot affect the other.
        Started t(mode);
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        ASSERT_TRUE(s.visible);
        ExpectLayout(s, mode, "when play starts");
        // Each card is put at its seat's place as it is played: after a trick and
        // the next one's opening, the table lies as laid out (the hand row has moved on).
        const int slot = 1;  // the human leads: any card
        RunHandler(t.p(), s.imgObject[slot].onClick);
        // A hand of 20 cards gives 20 tricks, so 19 left means one whole trick was played. Without
        // this the cards might never have moved, and the check below would prove nothing.
        ASSERT_EQ(t.g().TricksLeft, 19);
        // The match is case-sensitive and from the start, so this takes the four "Trick card" rows
        // of the mode and leaves out the "Last-trick card" rows.
        ExpectLayout(s, mode, "after a trick", "Trick card");
    }
}

TEST(PlayScreen, WindowPilesAndHandFollowTheScreen) {
    for (const char* mode : {Big, Small}) {
        SCOPED_TRACE(mode);
        Started t(mode);
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        const GameState& g = t.g();
        EXPECT_EQ(s.caption, "Corvella - Play Screen");
        EXPECT_TRUE(s.maximised);
        EXPECT_EQ(s.rect.left, 10);
        EXPECT_EQ(s.rect.top, 50);
        EXPECT_EQ(s.rect.width, g.FullScreenWidth);
        EXPECT_EQ(s.rect.height, g.FullScreenHeight + 19);
        // Each pile: four backs from its first, each 2 right and 2 up and in front of the one before.
        for (Player pl : ComputerPlayers)
            for (int k = 1; k < 4; ++k) {
                // index() counts from 0 with the human first, so player 2 has index 1 and a pile
                // starting at 4 * 0 = 0; player 4's last back is 4 * 2 + 3 = 11. The table fixes
                // the first back of each pile and this loop the other three from it: at 1024x768
                // player 2's last back lies at 256 + 6 = 262, 275 - 6 = 269.
                const ui::Image& prev = s.imgbkg[4 * (pl.index() - 1) + size_t(k) - 1];
                const ui::Image& back = s.imgbkg[4 * (pl.index() - 1) + size_t(k)];
                EXPECT_EQ(back.rect.left, prev.rect.left + 2);
                EXPECT_EQ(back.rect.top, prev.rect.top - 2);
                EXPECT_GT(back.z, prev.z);
                EXPECT_TRUE(back.visible);
                EXPECT_EQ(back.picture, ui::Picture::back());
            }
        // The hand overlaps: 30 apart, faces in hand order.
        for (int i = 2; i <= 20; ++i) {
            // The loop starts at 2 because each card is measured from the one before it; the table
            // fixes where card 1 lies.
            EXPECT_EQ(s.imgObject[i].rect.left, s.imgObject[i - 1].rect.left + 30);
            EXPECT_EQ(s.imgObject[i].rect.top, s.imgObject[1].rect.top);
            // Hand and slots are both counted from 1, so slot i shows card i with no shift.
            EXPECT_EQ(s.imgObject[i].picture, ui::Picture::face(KindOf(g.HandCards[Player1][size_t(i)]).number()));
        }
        // The blank at the end here, and the one at the start of the grid's name below, are part
        // of the expected text.
        EXPECT_EQ(s.playerLabel(4).caption, "Player 4 ");
        EXPECT_EQ(s.Grid1.cell(1, 0), " Player 1");
        EXPECT_EQ(s.Grid1.cell(0, 3), "Points");
        // The frame is still hidden when play starts, though the table already finds it in its
        // place: position is checked whether or not a control is visible.
        EXPECT_FALSE(s.ShapeLastTrick.visible);
    }
}

namespace {

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}
// The gap between two rectangles that do not overlap, in pixels along the nearer axis.
int Gap(const ui::Rect& a, const ui::Rect& b) {
    const int dx = std::max({0, b.left - a.right(), a.left - b.right()});
    const int dy = std::max({0, b.top - a.bottom(), a.top - b.bottom()});
    return std::max(dx, dy);
}

}  // namespace

// The finished trick's caption stands by the winner's card, clear of every other card, pile,
// seat name, panel and the last-trick view, in both modes; the text leans towards the card.
TEST(PlayScreen, TheTrickCaptionStandsByTheWinnersCardAndTouchesNothing) {
    for (const char* mode : {Big, Small}) {
        Started t(mode);
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        s.ShapeLastTrick.visible = true;
        const ui::PlayTable& table = ui::PlayTableFor(t.g().ScreenMode);
        for (int winner = 1; winner <= 4; ++winner) {
            SCOPED_TRACE(std::string(mode) + " Player " + std::to_string(winner));
            ui::PlaceTrickCaption(s, t.g().ScreenMode, winner);
            const ui::Rect caption = s.lblTrickResult.rect;
            const ui::Rect card{table.trick[winner].x, table.trick[winner].y, 71, 96};
            EXPECT_LE(Gap(caption, card), 8);
            EXPECT_EQ(s.lblTrickResult.align, caption.left < card.left ? ui::Align::Right : ui::Align::Left);
            std::vector<const ui::Control*> others = {&s.SSPanel6, &s.SSPanel1, &s.ShapeLastTrick, &s.lblLastTrick,
                                                      &s.lblPoints13, &s.lblPoints24};
            for (int p = 1; p <= 4; ++p) others.push_back(&s.playerLabel(p));
            for (int p = 1; p <= 4; ++p) others.push_back(&s.trickCard(p));
            for (int i = 0; i <= 11; ++i) others.push_back(&s.imgbkg[i]);
            for (int i = 1; i <= 20; ++i) others.push_back(&s.imgObject[i]);
            for (const ui::Control* c : others) EXPECT_FALSE(Overlap(caption, c->rect)) << c->name;
            EXPECT_LE(caption.right(), t.g().FullScreenWidth);
        }
    }
}

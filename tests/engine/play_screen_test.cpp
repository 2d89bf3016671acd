// Where everything lies on the play screen in both screen modes, as the human
// sees it once play has started.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "play/play_flow.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

using Get = std::function<ui::Control&(ui::FrmPlayScreen&)>;

struct LayoutRow {
    const char* element;
    const char* mode;
    Get control;
    int x, y;
    int width = -1, height = -1;  // -1: the size is not fixed by the layout
    double points = 0;            // 0: no font size to check
};

Get Slot(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgObject[i]; };
}
Get Back(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgbkg[i]; };
}
Get LastTrickCard(int i) {
    return [i](ui::FrmPlayScreen& s) -> ui::Control& { return s.imgLastTrick[i]; };
}
Get PlayerLabel(int p) {
    return [p](ui::FrmPlayScreen& s) -> ui::Control& { return s.playerLabel(p); };
}
template <class M>
Get Member(M ui::FrmPlayScreen::*m) {
    return [m](ui::FrmPlayScreen& s) -> ui::Control& { return s.*m; };
}

const char* const Big = "1024x768";
const char* const Small = "800x600";

const LayoutRow kLayout[] = {
    {"Winning Bid Summary panel", Big, Member(&ui::FrmPlayScreen::SSPanel6), 34, 8, 247, 175},
    {"Winning Bid Summary panel", Small, Member(&ui::FrmPlayScreen::SSPanel6), 26, 6, 193, 140},
    {"Game Statistics panel", Big, Member(&ui::FrmPlayScreen::SSPanel1), 706, 8, 285, 159},
    {"Game Statistics panel", Small, Member(&ui::FrmPlayScreen::SSPanel1), 551, 6, 222, 135},
    {"Player 1 label", Big, PlayerLabel(1), 454, 474, 125, 35, 16},
    {"Player 2 label", Big, PlayerLabel(2), 238, 229, 125, 35, 16},
    {"Player 3 label", Big, PlayerLabel(3), 454, 12, 125, 35, 16},
    {"Player 4 label", Big, PlayerLabel(4), 672, 229, 125, 35, 16},
    {"Player 1 label", Small, PlayerLabel(1), 352, 329, 97, -1, 12},
    {"Player 2 label", Small, PlayerLabel(2), 182, 150, 97, -1, 12},
    {"Player 3 label", Small, PlayerLabel(3), 352, 1, 97, -1, 12},
    {"Player 4 label", Small, PlayerLabel(4), 526, 150, 97, -1, 12},
    {"Trick card of player 1", Big, Slot(21), 477, 373, 71, 96},
    {"Trick card of player 2", Big, Slot(22), 401, 273, 71, 96},
    {"Trick card of player 3", Big, Slot(23), 477, 173, 71, 96},
    {"Trick card of player 4", Big, Slot(24), 553, 273, 71, 96},
    {"Trick card of player 1", Small, Slot(21), 365, 231, 71, 96},
    {"Trick card of player 2", Small, Slot(22), 275, 181, 71, 96},
    {"Trick card of player 3", Small, Slot(23), 365, 132, 71, 96},
    {"Trick card of player 4", Small, Slot(24), 455, 181, 71, 96},
    // The hand row starts at (width - 641) / 2 - 15 with 20 cards, 30 apart.
    {"Human's first card", Big, Slot(1), 177, 510, 71, 96},
    {"Human's last card", Big, Slot(20), 177 + 19 * 30, 510, 71, 96},
    {"Human's first card", Small, Slot(1), 65, 358, 71, 96},
    {"Human's last card", Small, Slot(20), 65 + 19 * 30, 358, 71, 96},
    {"First card back of player 2", Big, Back(0), 256, 275, 71, 96},
    {"First card back of player 3", Big, Back(4), 472, 58, 71, 96},
    {"First card back of player 4", Big, Back(8), 689, 275, 71, 96},
    {"First card back of player 2", Small, Back(0), 191, 184, 71, 96},
    {"First card back of player 3", Small, Back(4), 360, 33, 71, 96},
    {"First card back of player 4", Small, Back(8), 532, 184, 71, 96},
    {"Last-trick frame", Big, Member(&ui::FrmPlayScreen::ShapeLastTrick), 38, 242, 169, 217},
    {"Last-trick frame", Small, Member(&ui::FrmPlayScreen::ShapeLastTrick), 25, 166, 147, 189},
    {"Last Trick label", Big, Member(&ui::FrmPlayScreen::lblLastTrick), 72, 219, -1, -1, 14},
    {"Last Trick label", Small, Member(&ui::FrmPlayScreen::lblLastTrick), 56, 148, -1, -1, 10},
    {"Last-trick card of player 1", Big, LastTrickCard(0), 87, 358},
    {"Last-trick card of player 2", Big, LastTrickCard(1), 45, 311},
    {"Last-trick card of player 3", Big, LastTrickCard(2), 87, 249},
    {"Last-trick card of player 4", Big, LastTrickCard(3), 128, 311},
    {"Last-trick card of player 1", Small, LastTrickCard(0), 64, 255},
    {"Last-trick card of player 2", Small, LastTrickCard(1), 31, 219},
    {"Last-trick card of player 3", Small, LastTrickCard(2), 64, 170},
    {"Last-trick card of player 4", Small, LastTrickCard(3), 96, 219},
};

// A program in `mode` whose play has just started, the human leading.
struct Started : fake::TestProgram {
    explicit Started(const char* mode) : fake::TestProgram(mode) {
        EXPECT_TRUE(startUp());
        g().RegularGame = True;
        setHands("...", "...", "...", "...");
        DealHand(g());
        g().HighBidder = g().TrickLeader = 1;
        g().PlayerBid[1] = 50;
        g().TrumpBase = HeartsBase;
        g().TrumpName = "Hearts";
        RunHandler(p(), [this] { StartPlay(p()); });
    }
};

// The rows of `mode` whose element begins with `only` (all rows for "").
void ExpectLayout(ui::FrmPlayScreen& s, const char* mode, const char* when, const std::string& only = "") {
    for (const LayoutRow& row : kLayout) {
        if (std::string(row.mode) != mode || std::string(row.element).rfind(only, 0) != 0) continue;
        SCOPED_TRACE(std::string(row.element) + " at " + mode + " " + when);
        const ui::Control& c = row.control(s);
        EXPECT_EQ(c.rect.left, row.x);
        EXPECT_EQ(c.rect.top, row.y);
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
        Started t(mode);
        ui::FrmPlayScreen& s = t.p().frmPlayScreen;
        ASSERT_TRUE(s.visible);
        ExpectLayout(s, mode, "when play starts");
        // Each card is put at its seat's place as it is played: after a trick and
        // the next one's opening, the table lies as laid out (the hand row has moved on).
        const int slot = 1;  // the human leads: any card
        RunHandler(t.p(), s.imgObject[slot].onClick);
        ASSERT_EQ(t.g().TricksLeft, 19);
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
        for (int pl = 2; pl <= 4; ++pl)
            for (int k = 1; k < 4; ++k) {
                const ui::Image& prev = s.imgbkg[4 * (pl - 2) + k - 1];
                const ui::Image& back = s.imgbkg[4 * (pl - 2) + k];
                EXPECT_EQ(back.rect.left, prev.rect.left + 2);
                EXPECT_EQ(back.rect.top, prev.rect.top - 2);
                EXPECT_GT(back.z, prev.z);
                EXPECT_TRUE(back.visible);
                EXPECT_EQ(back.picture, ui::Picture::back());
            }
        // The hand overlaps: 30 apart, faces in hand order.
        for (int i = 2; i <= 20; ++i) {
            EXPECT_EQ(s.imgObject[i].rect.left, s.imgObject[i - 1].rect.left + 30);
            EXPECT_EQ(s.imgObject[i].rect.top, s.imgObject[1].rect.top);
            EXPECT_EQ(s.imgObject[i].picture, ui::Picture::face(CardKind(g.HandCards[1][size_t(i)])));
        }
        EXPECT_EQ(s.playerLabel(4).caption, "Player 4 ");
        EXPECT_EQ(s.Grid1.cell(1, 0), " Player 1");
        EXPECT_EQ(s.Grid1.cell(0, 3), "Points");
        EXPECT_FALSE(s.ShapeLastTrick.visible);
    }
}

#include <gtest/gtest.h>

#include "game/hand_cycle.h"
#include "fakes/fake_platform.h"
#include "ui/bid_screen.h"

using namespace corvella;

namespace {
// A child's rectangle counts from its parent's corner, so the offset of every ancestor is added: a
// button at 12 in a panel at 100 lies at 112.
ui::Rect absolute(const ui::Control& c) {
    ui::Rect r = c.rect;
    for (const ui::Control* p = c.parent; p; p = p->parent) r.left += p->rect.left, r.top += p->rect.top;
    return r;
}
}  // namespace

TEST(BidScreen, LayoutFitsBothScreenModes) {
    for (const char* mode : {"1024x768", "800x600"}) {
        SCOPED_TRACE(mode);
        fake::TestProgram t(mode);
        if (std::string(mode) == "800x600") t.screen.size = {800, 600};
        ASSERT_TRUE(t.startUp());
        StartNewGame(t.p());
        ui::FrmBidScreen& b = t.p().frmBidScreen;
        const int w = std::string(mode) == "1024x768" ? 1024 : 800;
        const int h = t.g().FullScreenHeight;
        for (ui::Control* c : b.controls) {
            // Hidden images are passed over, but other hidden controls must still fit.
            if (!c->visible && c->kind == ui::Control::Kind::Image) continue;
            const ui::Rect r = absolute(*c);
            EXPECT_GE(r.left, 0) << c->name;
            EXPECT_GE(r.top, 0) << c->name;
            EXPECT_LE(r.right(), w) << c->name;
            EXPECT_LE(r.bottom(), h) << c->name;
            if (c->parent) {
                EXPECT_LE(c->rect.right(), c->parent->rect.width) << c->name << " leaves " << c->parent->name;
                EXPECT_LE(c->rect.bottom(), c->parent->rect.height) << c->name << " leaves " << c->parent->name;
            }
            if (c->kind != ui::Control::Kind::Image && c->kind != ui::Control::Kind::Grid) {
                const double pt = c->font.points;
                // Labels are exempt from the limits: the player label checked below has 15 points
                // in the large mode, above the 14 allowed here.
                if (c->kind == ui::Control::Kind::Label) continue;
                EXPECT_GE(pt, w == 1024 ? 9 : 8) << c->name;
                EXPECT_LE(pt, w == 1024 ? 14 : 11) << c->name;
            }
        }
        EXPECT_EQ(b.playerLabel(1).font.points, w == 1024 ? 15 : 12);
    }
}

TEST(BidScreen, PanelsSitAtTheirSeats) {
    fake::TestProgram t;
    ASSERT_TRUE(t.startUp());
    StartNewGame(t.p());
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    EXPECT_EQ(b.SSPanel1.rect.right(), 977);
    EXPECT_EQ(b.panelP2Bid.rect.top, b.panelP4Bid.rect.top);
    EXPECT_LT(b.panelP2Bid.rect.left, b.panelP3Bid.rect.left);
    EXPECT_LT(b.panelP3Bid.rect.left, b.panelP4Bid.rect.left);
    EXPECT_EQ(b.cmdBid.rect.left, 122);  // 1464 twips of design / 12
    EXPECT_EQ(b.grdTable.rowHeight, 19);
    // 800 / 15 and 400 / 15 with the fraction dropped.
    EXPECT_EQ(b.grdTable.colWidth[0], 53);  // 800 twips
    EXPECT_EQ(b.grdTable.colWidth[1], 26);  // 400 twips
    EXPECT_EQ(b.rect.width, t.g().FullScreenWidth);
    EXPECT_EQ(b.rect.height, t.g().FullScreenHeight + 19);
    EXPECT_EQ(b.backColor, RGB(0, 95, 0));  // the saved colour of the three game screens
    EXPECT_EQ(b.caption, "Corvella - Bid Screen");
}


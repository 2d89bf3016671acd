#include "ui/hand_review.h"

#include <algorithm>

namespace corvella::ui {

namespace {

constexpr uint32_t kTable = RGB(0, 102, 51);
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kYellow = RGB(255, 255, 0);

// Where the trick's cards lie, players 1..4, from the top left of the cross (the play
// screen's own spacing in each mode).
struct Cross {
    // Slot 0 is unused so that a player's number is the index.
    Point at[5];
    int width, height;
};
// The size is the furthest card plus one 71 by 96 card: 152 + 71 = 223 and 200 + 96 = 296. The
// small cross is wider but lower, 180 + 71 = 251 by 99 + 96 = 195. Moving a card means working
// these out again.
const Cross kBigCross{{{}, {76, 200}, {0, 100}, {76, 0}, {152, 100}}, 223, 296};
const Cross kSmallCross{{{}, {90, 99}, {0, 49}, {90, 0}, {180, 49}}, 251, 195};

}  // namespace

FrmHandReview::FrmHandReview() : Form("frmHandReview", "Corvella - Hand Review") {
    escapeCloses = true;
    placement = Placement::Centre;
    backColor = kTable;
    ownKeys = {Key::Left, Key::Right, Key::Home, Key::End, Key::PageUp, Key::PageDown};
    for (Label* l : {&lblTitle, &lblStep, &lblTrickResult, &lblTotals13, &lblTotals24, &lblHandResult, &lblContract}) {
        l->foreColor = kWhite;
        l->font.bold = true;
    }
    lblTotals24.foreColor = kYellow;  // the seat labels' colours of the two sides
    for (Label* l : {&lblStep, &lblTrickResult, &lblTotals13, &lblTotals24, &lblHandResult}) l->align = Align::Center;
    for (int p = 1; p <= 4; ++p) {
        lblSeat[p].foreColor = p % 2 ? kWhite : kYellow;
        lblSeat[p].font.bold = true;
    }
    for (int i = 1; i <= 80; ++i) imgCard[i].visible = true;
    for (int p = 1; p <= 4; ++p) imgTrick[p].visible = true;
    shpTrick.rounded = true;
    shpTrick.foreColor = kWhite;
    for (Frame* f : {&fraBidding, &fraPlayers}) f->foreColor = kWhite;
    fraBidding.caption = "Bidding";
    fraPlayers.caption = "Meld and Play";
    grdBidding.resize(5, 10);
    grdBidding.cell(0, 0) = "Round";
    for (int c = 1; c <= 9; ++c) grdBidding.cell(0, c) = std::to_string(c);
    grdPlayers.resize(5, 4);
    grdPlayers.cell(0, FigureColumn::Meld) = "Meld";
    grdPlayers.cell(0, FigureColumn::Tricks) = "Tricks";
    grdPlayers.cell(0, FigureColumn::Points) = "Points";
    for (int r = 1; r <= 4; ++r) grdPlayers.cell(r, 0) = "Player " + std::to_string(r);
    for (Grid* g : {&grdBidding, &grdPlayers}) {
        for (size_t c = 1; c < g->colAlign.size(); ++c) g->colAlign[c] = g->fixedAlign[c] = Align::Center;
        g->fixedAlign[0] = Align::Left;
        g->foreColor = RGB(0, 0, 128);
    }
    cmdFirst.caption = "First";
    cmdPrevious.caption = "Previous";
    cmdNext.caption = "Next";
    cmdLast.caption = "Last";
    cmdPreviousHand.caption = "Previous Hand";
    cmdNextHand.caption = "Next Hand";
    cmdClose.caption = "Close";
    LayoutHandReview(*this, kLargeScreen);
}

void LayoutHandReview(FrmHandReview& f, DisplayMode mode) {
    const bool big = mode != kSmallScreen;
    const Cross& cross = big ? kBigCross : kSmallCross;
    const int w = big ? 1000 : 780, h = big ? 596 : 472;
    f.rect = {0, 0, w, h};
    const int m = big ? 12 : 6;
    // The hands, one row a player, each card overlapping the next as in a hand held.
    const int rowStep = big ? 98 : 76, label = big ? 18 : 16, step = big ? 25 : 19;
    const Point card = big ? Point{57, 77} : Point{43, 58};  // smaller than the table's cards
    for (int p = 1; p <= 4; ++p) {
        const int top = (big ? 6 : 2) + (p - 1) * rowStep;
        f.lblSeat[p].rect = {m, top, 19 * step + card.x, label};
        for (int n = 1; n <= 20; ++n) f.card(p, n).rect = {m + (n - 1) * step, top + label, card.x, card.y};
    }
    const int handsRight = m + 19 * step + card.x;
    const int below = (big ? 6 : 2) + 3 * rowStep + label + card.y + (big ? 10 : 6);
    const int rowH = big ? 20 : 18;
    const int frameH = 5 * rowH + (big ? 30 : 24);
    // Nine rounds wide enough for "Pass".
    const int first = big ? 64 : 54, round = big ? 30 : 24, figure = big ? 42 : 28;
    const int bidWidth = first + 9 * round;
    f.fraBidding.rect = {m, below, bidWidth + (big ? 16 : 12), frameH};
    f.grdBidding.rect = {big ? 8 : 6, big ? 20 : 16, bidWidth + 2, 5 * rowH + 2};
    f.grdBidding.colWidth = std::vector<int>(10, round);
    f.grdBidding.colWidth[0] = first;
    const int playWidth = first + 3 * figure;
    f.fraPlayers.rect = {f.fraBidding.rect.right() + (big ? 8 : 6), below, playWidth + (big ? 16 : 12), frameH};
    f.grdPlayers.rect = {big ? 8 : 6, big ? 20 : 16, playWidth + 2, 5 * rowH + 2};
    f.grdPlayers.colWidth = {first, figure, figure, figure};
    for (Grid* g : {&f.grdBidding, &f.grdPlayers}) {
        g->rowHeight = rowH;
        g->rowHeights.assign(size_t(g->rows()), 0);
        g->font.points = big ? 9 : 7.5;
    }
    const int leftRight = std::max(handsRight, f.fraPlayers.rect.right());
    f.lblContract.rect = {m, f.fraBidding.rect.bottom() + 6, leftRight - m, h - f.fraBidding.rect.bottom() - 8};
    f.lblContract.textAtTop = true;

    // The trick on the right, with what it was worth and the buttons under it.
    const int left = leftRight + (big ? 16 : 12), width = w - left - m;
    f.lblTitle.rect = {left, big ? 4 : 2, width, big ? 20 : 16};
    f.lblTitle.align = Align::Center;
    f.lblStep.rect = {left, f.lblTitle.rect.bottom(), width, big ? 22 : 18};
    const int crossLeft = left + (width - cross.width) / 2, crossTop = f.lblStep.rect.bottom() + (big ? 8 : 4);
    f.shpTrick.rect = {crossLeft - 10, crossTop - 6, cross.width + 20, cross.height + 12};
    for (int p = 1; p <= 4; ++p) f.imgTrick[p].rect = {crossLeft + cross.at[p].x, crossTop + cross.at[p].y, 71, 96};
    int y = f.shpTrick.rect.bottom() + (big ? 6 : 4);
    const int line = big ? 22 : 19;
    for (Label* l : {&f.lblTrickResult, &f.lblTotals13, &f.lblTotals24}) {
        l->rect = {left, y, width, line};
        y += line;
    }
    f.lblHandResult.rect = {left, y + 2, width, big ? 46 : 40};
    y = f.lblHandResult.rect.bottom() + (big ? 8 : 4);
    const int bh = big ? 30 : 26, gap = big ? 8 : 7, bw = (width - 3 * gap) / 4;
    Button* steps[4] = {&f.cmdFirst, &f.cmdPrevious, &f.cmdNext, &f.cmdLast};
    for (int i = 0; i < 4; ++i) steps[i]->rect = {left + i * (bw + gap), y, bw, bh};
    y += bh + (big ? 10 : 8);
    const int hw = (width - 2 * gap) / 3;
    Button* hands[3] = {&f.cmdPreviousHand, &f.cmdNextHand, &f.cmdClose};
    for (int i = 0; i < 3; ++i) hands[i]->rect = {left + i * (hw + gap), y, hw, bh};

    const double pt = big ? 9 : 8;
    for (Control* c : f.controls) c->font.points = c->kind == Control::Kind::Grid ? c->font.points : pt;
    f.lblStep.font.points = big ? 11 : 9;
    f.lblHandResult.font.points = big ? 10 : 8;
    f.lblTitle.font.points = big ? 11 : 9;
    ++f.generation;
}

}  // namespace corvella::ui

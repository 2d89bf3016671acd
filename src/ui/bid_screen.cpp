#include "ui/bid_screen.h"

#include <cmath>

#include "ui/screen_values.h"

namespace corvella::ui {

namespace {

// Child positions are design values in twips at 12 twips a pixel.
Rect design(int left, int top, int width, int height) {
    // Each value is rounded by itself, halves away from zero: design(150, 870, 1003, 306) gives
    // 12.5, 72.5, 83.58 and 25.5, so {13, 73, 84, 26}.
    auto px = [](int v) { return int(std::lround(v / 12.0)); };
    return {px(left), px(top), px(width), px(height)};
}

void setCaption(Panel& p, const char* text) { p.caption = text; }

}  // namespace

FrmBidScreen::FrmBidScreen() : Form("frmBidScreen", "Corvella - Bid Screen") {
    maximised = true;
    backColor = RGB(0, 102, 51);
    statusBar.visible = true;

    addMenu("mnuExit", "E&xit");
    addMenu("mnuGameSelection", "&Game Selection");
    addMenu("mnuMeldChart", "Meld &Chart");
    addMenu("mnuMeldScreen", "&Meld Screen").enabled = false;
    addMenu("mnuOptions", "&Options");
    addMenu("mnuScorePad", "&Score Pad");
    AddUndoMenu(*this);
    AddHintMenu(*this);
    AddHelpMenu(*this);

    setCaption(SSPanel4, "Winning Bid Summary");
    setCaption(SSPanel5, "Player");
    setCaption(SSPanel8, "Bid");
    setCaption(SSPanel7, "Trump is");
    panelSummaryPlayer.labelledBy = &SSPanel5;
    panelSummaryBid.labelledBy = &SSPanel8;
    panelSummarySuit.labelledBy = &SSPanel7;
    setCaption(SSPanel1, "Bidding History");
    setCaption(SSPanel2, "Name the Trump Suit!");
    for (Panel* p : {&SSPanel4, &SSPanel1, &SSPanel2, &SSPanel6}) {
        p->align = Align::Center;
        p->font.bold = true;
    }
    for (Panel* p : {&panelSummaryPlayer, &panelSummaryBid, &panelSummarySuit, &SSPanel3}) {
        p->inset = true;
        p->backColor = RGB(255, 255, 255);
        p->foreColor = RGB(0, 0, 128);
        p->font.bold = true;
    }
    for (Panel* p : {&panelP2Bid, &panelP3Bid, &panelP4Bid}) {
        p->foreColor = RGB(192, 192, 192);
        p->font.bold = true;
    }
    SSPanel2.visible = false;
    cmdBid.caption = "Bid";
    cmdPass.caption = "Pass";
    SpinButton1.enterPresses = &cmdBid;
    SpinButton1.shows = &SSPanel3;
    btnClubs.caption = "Clubs";
    btnHearts.caption = "Hearts";
    btnSpades.caption = "Spades";
    btnDiamonds.caption = "Diamonds";
    txtText1.multiLine = true;
    txtText1.align = Align::Center;
    txtText1.backColor = RGB(192, 192, 192);
    txtText1.foreColor = RGB(0, 128, 0);
    txtText1.font = {"Arial", 10, true, false};
    for (int p = 1; p <= 4; ++p) {
        Label& l = playerLabel(p);
        l.caption = "Player " + std::to_string(p);
        l.font = {"Arial", 15, true, true};
        l.foreColor = (p % 2 == 1) ? RGB(255, 255, 255) : RGB(255, 255, 0);
        l.align = Align::Center;
    }
    grdTable.resize(5, 10);
    grdTable.fixedRows = 1;
    grdTable.fixedCols = 1;
    for (int i = 0; i <= 79; ++i) imgBkg[i].picture = Picture::back();
    for (int i = 1; i <= 20; ++i) imgObject[i].rect = {0, 0, 71, 96};
    for (int i = 0; i <= 79; ++i) imgBkg[i].rect = {0, 0, 71, 96};

    panelBidHint.caption = "Bid Hint";
    panelBidHint.font.bold = true;
    panelBidHint.visible = false;
    lblBidHint.align = Align::Center;
    lblBidHint.font.bold = true;
    lblBidHint.foreColor = RGB(0, 0, 128);
    lblBidHintMeld.align = Align::Center;
    lblBidHintMeld.foreColor = RGB(0, 0, 128);
    cmdBidHintCancel.caption = "Cancel";
    prgBidHint.visible = cmdBidHintCancel.visible = cmdBidHintUse.visible = false;
}

void LayoutBidScreen(FrmBidScreen& f, DisplayMode mode, int fullWidth, int fullHeight) {
    f.rect = {10, 50, fullWidth, fullHeight + 19};
    const bool big = mode == kLargeScreen;
    if (!big && mode != kSmallScreen) return;
    struct Place { Control* c; Rect r1024, r800; };
    const Place places[] = {
        {&f.SSPanel4, {51, 7, 239, 111}, {31, 4, 187, 83}},
        {&f.SSPanel1, {729, 7, 248, 165}, {570, 5, 194, 138}},
        {&f.SSPanel6, {370, 436, 285, 51}, {289, 315, 223, 40}},
        {&f.panelP2Bid, {194, 354, 125, 33}, {151, 282, 98, 25}},
        {&f.panelP3Bid, {450, 166, 125, 33}, {351, 137, 98, 25}},
        {&f.panelP4Bid, {706, 354, 125, 33}, {551, 282, 98, 25}},
        // Ours: the trump panel under the partner's bid panel, which the rules' place covers.
        {&f.SSPanel2, {390, 206, 245, 176}, {304, 165, 191, 119}},
        {&f.lblPlayer1, {412, 389, 200, 41}, {322, 287, 156, 24}},
        {&f.lblPlayer2, {156, 193, 200, 43}, {122, 148, 156, 24}},
        {&f.lblPlayer3, {412, 5, 200, 43}, {322, 5, 156, 24}},
        {&f.lblPlayer4, {668, 193, 200, 43}, {522, 148, 156, 24}},
    };
    for (const Place& p : places) p.c->rect = big ? p.r1024 : p.r800;
    for (int pl = 1; pl <= 4; ++pl) f.playerLabel(pl).font.points = big ? 15 : 12;

    const double panelPt = big ? 10 : 8;
    for (Control* c : f.controls)
        if (c->kind != Control::Kind::Label && c->kind != Control::Kind::Image) c->font.points = panelPt;
    f.SSPanel3.font.points = big ? 12 : 10;
    f.txtText1.font.points = big ? 10 : 8;
    for (Panel* p : {&f.panelP2Bid, &f.panelP3Bid, &f.panelP4Bid}) p->font.points = big ? 12 : 9;

    if (big) {
        f.SSPanel3.rect = design(96, 72, 924, 468);
        f.SpinButton1.rect = design(1080, 96, 324, 420);
        f.cmdBid.rect = design(1464, 96, 900, 420);
        f.cmdPass.rect = design(2376, 96, 900, 420);
        f.txtText1.rect = design(216, 480, 2535, 585);
        f.btnClubs.rect = design(192, 1140, 1284, 408);
        f.btnHearts.rect = design(192, 1560, 1284, 408);
        f.btnSpades.rect = design(1488, 1140, 1284, 408);
        f.btnDiamonds.rect = design(1488, 1560, 1284, 408);
        f.grdTable.rect = design(144, 384, 2700, 1476);
        f.grdTable.rowHeight = int(std::lround(230 / 12.0));
        // Summary: three caption/value pairs in rows below the title.
        f.SSPanel5.rect = design(180, 312, 1000, 276);
        f.panelSummaryPlayer.rect = design(1250, 312, 1500, 276);
        f.SSPanel8.rect = design(180, 636, 1000, 276);
        f.panelSummaryBid.rect = design(1250, 636, 1500, 276);
        f.SSPanel7.rect = design(180, 960, 1000, 276);
        f.panelSummarySuit.rect = design(1250, 960, 1500, 276);
    } else {
        f.SSPanel3.rect = design(72, 60, 722, 375);
        f.SpinButton1.rect = design(844, 76, 253, 337);
        f.cmdBid.rect = design(1144, 74, 703, 337);
        f.cmdPass.rect = design(1856, 74, 703, 337);
        // A little closer than the rules' design, for the panel to fit under the partner's.
        f.txtText1.rect = design(169, 300, 1980, 480);
        f.btnClubs.rect = design(150, 792, 1003, 306);
        f.btnHearts.rect = design(150, 1092, 1003, 306);
        f.btnSpades.rect = design(1162, 792, 1003, 306);
        f.btnDiamonds.rect = design(1162, 1092, 1003, 306);
        f.grdTable.rect = design(112, 288, 2109, 1280);
        f.grdTable.rowHeight = int(std::lround(197 / 12.0));
        f.SSPanel5.rect = design(120, 240, 800, 216);
        f.panelSummaryPlayer.rect = design(970, 240, 1130, 216);
        f.SSPanel8.rect = design(120, 492, 800, 216);
        f.panelSummaryBid.rect = design(970, 492, 1130, 216);
        f.SSPanel7.rect = design(120, 744, 800, 216);
        f.panelSummarySuit.rect = design(970, 744, 1130, 216);
    }
    for (Panel* p : {&f.SSPanel5, &f.SSPanel8, &f.SSPanel7}) p->align = Align::Left;

    // The bid hint, centred under the hand: its words, then the bar and Cancel while it
    // runs, or "Use" once it stands.
    if (big) {
        f.panelBidHint.rect = {222, 606, 580, 82};
        f.lblBidHint.rect = {10, 20, 560, 18};
        f.lblBidHintMeld.rect = {10, 38, 560, 16};
        f.prgBidHint.rect = {10, 59, 460, 18};
        f.cmdBidHintCancel.rect = {480, 56, 90, 24};
        f.cmdBidHintUse.rect = {205, 56, 170, 24};
    } else {
        f.panelBidHint.rect = {160, 461, 480, 68};
        f.lblBidHint.rect = {8, 16, 464, 16};
        f.lblBidHintMeld.rect = {8, 31, 464, 14};
        f.prgBidHint.rect = {8, 48, 380, 16};
        f.cmdBidHintCancel.rect = {396, 46, 76, 21};
        f.cmdBidHintUse.rect = {160, 46, 160, 21};
    }
    f.lblBidHint.font.points = big ? 10 : 8;
    f.lblBidHintMeld.font.points = big ? 9 : 7;
    ++f.generation;
}

}  // namespace corvella::ui

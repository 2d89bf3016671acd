#include "ui/play_screen.h"

#include "ui/screen_values.h"

namespace corvella::ui {

namespace {

// Entry i belongs to labels[i] and values[i] in the constructor.
const char* const kSummaryCaptions[5] = {"Winning Bid", "Team", "Trump Suit", "Team Meld", "Points to Save Meld"};

}  // namespace

FrmPlayScreen::FrmPlayScreen() : Form("frmPlayScreen", "Corvella - Play Screen") {
    maximised = true;
    backColor = RGB(0, 102, 51);
    statusBar.visible = true;
    addMenu("mnuExit", "E&xit");
    addMenu("mnuGameSelection", "&Game Selection");
    addMenu("mnuLastTrick", "&Last Trick");
    addMenu("mnuNextHand", "&Next Hand").enabled = false;
    addMenu("mnuOptions", "&Options");
    addMenu("mnuReplay", "&Replay").enabled = false;
    addMenu("mnuScorePad", "&Score Pad");
    AddUndoMenu(*this);
    AddHintMenu(*this);
    // Ours: the hand just played, card by card (enabled once it has ended).
    addMenu("mnuHandReview", "Hand Re&view").enabled = false;
    AddHelpMenu(*this);

    SSPanel6.caption = "Winning Bid Summary";
    SSPanel1.caption = "Game Statistics";
    for (Panel* p : {&SSPanel6, &SSPanel1}) p->font.bold = true;
    Panel* labels[5] = {&SSPanel12, &SSPanel10, &SSPanel11, &SSPanel13, &SSPanel14};
    Panel* values[5] = {&SSPanel15, &SSPanel16, &SSPanel17, &SSPanel18, &SSPanel19};
    for (int i = 0; i < 5; ++i) {
        labels[i]->caption = kSummaryCaptions[i];
        labels[i]->align = Align::Left;
        labels[i]->font.bold = true;
        values[i]->inset = true;
        values[i]->labelledBy = labels[i];
        values[i]->backColor = RGB(255, 255, 255);
        values[i]->foreColor = RGB(0, 0, 128);
        values[i]->font.bold = true;
    }

    Grid1.resize(5, 4);
    Grid1.fill(1, FigureColumn::Meld, 4, FigureColumn::Points, " ");
    Grid1.cell(0, FigureColumn::Meld) = "Meld";
    Grid1.cell(0, FigureColumn::Tricks) = "Tricks";
    Grid1.cell(0, FigureColumn::Points) = "Points";
    for (int r = 1; r <= 4; ++r) Grid1.cell(r, 0) = " Player " + std::to_string(r);
    Grid1.colAlign = {Align::Left, Align::Center, Align::Center, Align::Center};
    Grid1.fixedAlign = {Align::Left, Align::Center, Align::Center, Align::Center};
    Grid1.foreColor = RGB(0, 0, 128);
    Grid1.font.bold = true;

    for (int p = 1; p <= 4; ++p) {
        Label& l = playerLabel(p);
        l.caption = p == 4 ? "Player 4 " : "Player " + std::to_string(p);
        l.font = {"Arial", 16, true, true};
        l.foreColor = (p % 2 == 1) ? RGB(255, 255, 255) : RGB(255, 255, 0);
        l.align = Align::Center;
        // Player 1's name lies just over his cards: the card the keyboard raises needs
        // the room under the text.
        l.textAtTop = true;
    }

    ShapeLastTrick.rounded = true;
    ShapeLastTrick.foreColor = RGB(255, 255, 255);
    ShapeLastTrick.visible = false;
    lblLastTrick.caption = "Last Trick";
    lblLastTrick.font = {"Arial", 14, true, false};
    lblLastTrick.foreColor = RGB(255, 255, 255);
    lblLastTrick.visible = false;
    TimerTrickResult.endsOnInput = true;
    for (Label* l : {&lblTrickResult, &lblPoints13, &lblPoints24, &lblHandResult}) {
        l->font = {"Arial", 12, true, false};
        l->foreColor = RGB(255, 255, 255);
        l->visible = false;
    }
    lblTrickResult.textAtTop = true;  // a caption of two lines starts level with the card
    lblPoints24.foreColor = RGB(255, 255, 0);  // the seat labels' colours of the two sides
    lblPoints13.align = Align::Right;
    lblHandResult.align = Align::Center;
    for (int i = 1; i <= 24; ++i) imgObject[i].rect = {0, 0, 71, 96};
    for (int i = 0; i <= 11; ++i) {
        imgbkg[i].rect = {0, 0, 71, 96};
        imgbkg[i].picture = Picture::back();
    }
    for (int i = 0; i <= 3; ++i) imgLastTrick[i].rect = {0, 0, 71, 96};
}

namespace {
// The captions: Player 1's right of his card, under Player 4's; Player 4's under his card;
// Player 3's right of his card (left of it and over it on the small table, where the
// statistics and Player 4's name leave no room); Player 2's under his card, towards it.
constexpr PlayTable kBigTable{{{}, {477, 373}, {401, 273}, {477, 173}, {553, 273}},
                              {{}, {}, {256, 275}, {472, 58}, {689, 275}},
                              {{}, {87, 358}, {45, 311}, {87, 249}, {128, 311}},
                              510,
                              {{}, {556, 432, 330, 26}, {222, 374, 250, 46}, {556, 196, 330, 26}, {553, 374, 330, 26}}};
constexpr PlayTable kSmallTable{{{}, {365, 231}, {275, 181}, {365, 132}, {455, 181}},
                                // Ours: the piles clear of the trick, its ring included: the side
                                // ones 6 further out than the rules', Player 3's 4 higher.
                                {{}, {}, {185, 184}, {360, 29}, {538, 184}},
                                {{}, {64, 255}, {31, 219}, {64, 170}, {96, 219}},
                                358,
                                {{}, {442, 305, 270, 22}, {176, 283, 170, 40}, {222, 92, 136, 40}, {455, 280, 270, 22}}};
}  // namespace

// Any mode other than Small gets the big table. The reference is to a constant, so callers may
// keep it.
const PlayTable& PlayTableFor(DisplayMode screenMode) {
    return screenMode.value() == DisplayMode::Value::Small ? kSmallTable : kBigTable;
}

void PlaceTrickCaption(FrmPlayScreen& f, DisplayMode screenMode, int winner) {
    if (winner < 1 || winner > 4) return;
    const PlayTable& t = PlayTableFor(screenMode);
    Label& l = f.lblTrickResult;
    l.rect = t.trickCaption[winner];
    l.align = l.rect.left < t.trick[winner].x ? Align::Right : Align::Left;
}

void LayoutPlayScreen(FrmPlayScreen& f, DisplayMode mode, int fullWidth, int fullHeight) {
    f.rect = {10, 50, fullWidth, fullHeight + 19};
    const bool big = mode == kLargeScreen;
    if (!big && mode != kSmallScreen) return;
    const PlayTable& t = PlayTableFor(mode);

    f.SSPanel6.rect = big ? Rect{34, 8, 247, 175} : Rect{26, 6, 193, 140};
    f.SSPanel1.rect = big ? Rect{706, 8, 285, 159} : Rect{551, 6, 222, 135};
    // Inside the summary: five caption/value rows under the title strip.
    Panel* labels[5] = {&f.SSPanel12, &f.SSPanel10, &f.SSPanel11, &f.SSPanel13, &f.SSPanel14};
    Panel* values[5] = {&f.SSPanel15, &f.SSPanel16, &f.SSPanel17, &f.SSPanel18, &f.SSPanel19};
    for (int i = 0; i < 5; ++i) {
        if (big) {
            labels[i]->rect = {8, 26 + 29 * i, 138, 25};
            values[i]->rect = {150, 26 + 29 * i, 89, 25};
        } else {
            labels[i]->rect = {6, 20 + 23 * i, 108, 20};
            values[i]->rect = {117, 20 + 23 * i, 70, 20};
        }
    }
    const double panelPt = big ? 9 : 7;
    for (Panel* p : {&f.SSPanel6, &f.SSPanel1}) p->font.points = big ? 10 : 8;
    for (int i = 0; i < 5; ++i) labels[i]->font.points = values[i]->font.points = panelPt;

    ui::Grid& g = f.Grid1;
    g.font.points = big ? 10 : 8;
    if (big) {
        g.rect = {8, 26, 269, 125};
        g.colWidth = {95, 58, 58, 58};
        g.rowHeight = 25;
    } else {
        g.rect = {6, 20, 210, 106};
        g.colWidth = {75, 45, 45, 45};
        g.rowHeight = 21;
    }
    g.rowHeights.assign(5, 0);

    static const Point label1024[5] = {{}, {454, 474}, {238, 229}, {454, 12}, {672, 229}};
    static const Point label800[5] = {{}, {352, 329}, {182, 150}, {352, 1}, {526, 150}};
    for (int p = 1; p <= 4; ++p) {
        const Point at = big ? label1024[p] : label800[p];
        Label& l = f.playerLabel(p);
        l.rect = big ? Rect{at.x, at.y, 125, 35} : Rect{at.x, at.y, 97, 27};
        l.font.points = big ? 16 : 12;
        f.trickCard(p).move(t.trick[p].x, t.trick[p].y);
        f.imgLastTrick[p - 1].move(t.lastTrick[p].x, t.lastTrick[p].y);
    }
    for (int p = 2; p <= 4; ++p)
        for (int k = 0; k < 4; ++k) f.imgbkg[4 * (p - 2) + k].move(t.firstBack[p].x + 2 * k, t.firstBack[p].y - 2 * k);
    f.ShapeLastTrick.rect = big ? Rect{38, 242, 169, 217} : Rect{25, 166, 147, 189};
    f.lblLastTrick.rect = big ? Rect{72, 219, 110, 24} : Rect{56, 148, 90, 18};
    f.lblLastTrick.font.points = big ? 14 : 10;
    // The trick's caption moves to each winner's card; the totals lie under the hand.
    PlaceTrickCaption(f, mode, 1);
    f.lblPoints13.rect = big ? Rect{12, 618, 485, 26} : Rect{6, 482, 374, 22};
    f.lblPoints24.rect = big ? Rect{527, 618, 485, 26} : Rect{420, 482, 374, 22};
    f.lblHandResult.rect = big ? Rect{12, 618, 1000, 26} : Rect{6, 482, 788, 22};
    for (Label* l : {&f.lblTrickResult, &f.lblPoints13, &f.lblPoints24, &f.lblHandResult})
        l->font.points = big ? 12 : 10;
    ++f.generation;
}

}  // namespace corvella::ui

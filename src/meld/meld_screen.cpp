#include "meld/meld_screen.h"

#include <charconv>
#include <string>

#include "core/cards.h"
#include "core/hand_events.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/table_events.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"

namespace corvella {

namespace {

struct Point {
    int x, y;
    constexpr bool operator==(const Point&) const = default;
};

// Where each player's meld cards start, and the steps between them.
constexpr PerPlayer<Point> kOrigin1024{{{{264, 365}, {33, 255}, {264, 48}, {497, 255}}}};
constexpr PerPlayer<Point> kOrigin800{{{{206, 273}, {26, 202}, {206, 35}, {388, 202}}}};

constexpr int kCardsPerPlayer = 20;

// Hands out a player's twenty images in order; each placed card uses up one copy of
// its kind's count to show, which is what keeps a run's Ace out of the Aces column.
class CardPlacer {
public:
    // Player index 0 gets images 1 to 20 and index 3 gets 61 to 80, together the eighty that
    // ShowMeld blanks.
    CardPlacer(ui::FrmMeldScreen& f, Player player, const KindTable& toShow)
        : f_(f), first_(kCardsPerPlayer * int(player.index()) + 1), left_(toShow) {}

    void place(CardKind kind, int x, int y) {
        if (used_ >= kCardsPerPlayer) return;  // never into another player's images
        ui::Image& img = f_.imgobject[first_ + used_++];
        img.picture = ui::Picture::face(kind.number());
        img.move(x, y);
        img.visible = true;
        // Neighbouring cards may overlap, so the one placed later lies on top.
        img.bringToFront();
        --left_[kind];
    }
    bool stillToShow(CardKind kind) const { return left_[kind] > 0; }

private:
    ui::FrmMeldScreen& f_;
    int first_;
    int used_ = 0;
    KindTable left_;
};

void layOutCards(Program& p, Player player, const MeldCount& m) {
    const bool small = p.g.ScreenMode == kSmallScreen;
    const Point origin = (small ? kOrigin800 : kOrigin1024)[player];
    const int dx = small ? 20 : 25, dy = small ? 26 : 33;
    const int y0 = origin.y, yMax = y0 + 5 * dy;  // yMax: the sixth row
    CardPlacer cards(p.frmMeldScreen, player, m.show);
    int x = origin.x, y = y0;

    if (const std::optional<Suit> trump = SuitIfAny(p.g.TrumpBase)) {
        for (int r = 0; r < m.sets[Runs]; ++r) {
            for (int k = 1; k <= 5; ++k) cards.place(trump->kind(k), x, y0 + (k - 1) * dy);
            x += dx;
        }
        for (int r = 0; r < m.sets[RoyalMarriages]; ++r) {
            cards.place(trump->kind(3), x, y);
            cards.place(trump->kind(4), x + dx, y);
            y += dy;
        }
    }
    for (Suit s : AllSuits) {
        for (int i = 0; i < m.commonBySuit[s]; ++i) {
            cards.place(s.kind(3), x, y);
            cards.place(s.kind(4), x + dx, y);
            if (y == yMax) {
                x += 3 * dx;
                y = y0;
            } else {
                y += dy;
            }
        }
    }
    // The marriages' two columns are still open unless a wrap has just begun a new one.
    if (y != y0) x += 2 * dx;

    struct Set { MeldComponent component; int rank; };  // rank 1 Ace .. 5 Jack
    for (const Set set : {Set{Aces, 1}, Set{Kings, 3}, Set{Queens, 4}, Set{Jacks, 5}}) {
        for (int i = 0; i < m.sets[size_t(set.component)]; ++i) {
            y = y0;
            for (Suit s : AllSuits) {
                const CardKind kind = s.kind(set.rank);
                if (!cards.stillToShow(kind)) continue;
                cards.place(kind, x, y);
                y += dy;
            }
            if (y != y0) x += dx;
        }
    }

    y = y0;
    for (int i = 0; i < m.sets[Pinochles]; ++i) {
        int lastRow = -1;
        for (CardKind kind : {JackOfDiamonds, QueenOfSpades}) {
            if (!cards.stillToShow(kind)) continue;
            cards.place(kind, x, y);
            lastRow = y;
            y += dy;
        }
        if (lastRow == yMax) {
            x += dx;
            y = y0;
        }
    }
}

}  // namespace

void ShowMeldOf(Program& p, Player player, const MeldCount& m) {
    if (p.headless) return;
    layOutCards(p, player, m);
    ui::FrmMeldScreen& f = p.frmMeldScreen;
    ui::Grid& grid = f.gridOf(player.number());
    const int col = ui::FrmMeldScreen::columnOf(player.number());
    for (int c = Runs; c <= Pinochles; ++c)
        if (m.points[size_t(c)] != 0) grid.cell(c - 1, col) = std::to_string(m.points[size_t(c)]);
    if (m.total != 0) grid.cell(ui::FrmMeldScreen::kTotalRow, col) = std::to_string(m.total);
}

void ClearMeldCards(Program& p) {
    if (p.headless) return;
    p.frmMeldScreen.imgobject.forEach(0, 80, [](int, ui::Image& img) {
        img.picture = {};
        img.visible = false;
    });
}

void ClearMeldGrids(Program& p) {
    if (p.headless) return;
    for (ui::Grid* g : {&p.frmMeldScreen.Grid1, &p.frmMeldScreen.Grid2}) g->fill(0, 1, ui::FrmMeldScreen::kTotalRow, 2, "");
}

void LeaveBidScreenForMeld(Program& p) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    CloseSoundDevice(p);
    NoteHandMoment(p, HandMoment::BiddingEnded);
    // Starts at row 1, column 1, so the table's first row and column survive into the next hand.
    b.grdTable.fill(1, 1, b.grdTable.rows() - 1, b.grdTable.cols() - 1, " ");
    for (ui::Control* c : {static_cast<ui::Control*>(&b.txtText1), static_cast<ui::Control*>(&b.panelSummaryPlayer),
                           static_cast<ui::Control*>(&b.panelSummaryBid), static_cast<ui::Control*>(&b.panelSummarySuit),
                           static_cast<ui::Control*>(&b.SSPanel3)})
        c->caption = " ";
    for (Player pl : ComputerPlayers) b.bidPanel(pl.number()).caption = " ";
    ShowMeld(p);
}

void ShowMeld(Program& p) {
    GameState& g = p.g;
    ui::FrmMeldScreen& f = p.frmMeldScreen;
    f.enabled = false;
    SetBusy(p, true);
    ClearMeldCards(p);
    if (!f.loaded)
        LayoutMeldScreen(f, g.ScreenMode, g.FullScreenWidth, g.FullScreenHeight, p.os.screen.twipsPerPixel());
    // Components worth 0 are not written, so last hand's values must go first.
    ClearMeldGrids(p);
    f.showActivated();
    p.frmBidScreen.hide();
    for (Player pl : AllPlayers) {
        g.CurrentPlayer = pl.number();
        EvaluateMeld(p, g.PlayerMeld[pl], g.KindCounts[pl], True);
        LogAction(p, {ActionKind::Meld, int8_t(pl.number()), g.PlayerMeld[pl], {}, 0, 0});
    }
    TeamMeldSummary(p);
    NoteSaid(p, "Select the Play Screen to Proceed.");
    Announce(p, 0, Spoken::ClickPlayScreen);
    f.enabled = true;
    SetBusy(p, false);
}

void TeamMeldSummary(Program& p) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::FrmMeldScreen& f = p.frmMeldScreen;
    ui::Panel& summary = f.SSPanel2;
    summary.caption.clear();
    summary.visible = true;
    const std::optional<Player> bidder = PlayerIfAny(g.HighBidder);
    if (!bidder) return;  // no bid winner: nothing to state

    const bool team13 = TeamOf(*bidder) == Team::P13;
    const ui::Grid& grid = team13 ? f.Grid2 : f.Grid1;
    const int bid = g.PlayerBid[*bidder];
    const int total = ui::FrmMeldScreen::kTotalRow;
    const int teamMeld = CellNumber(grid.cell(total, 1)) + CellNumber(grid.cell(total, 2));
    const int needed = PointsToSaveMeld(bid, teamMeld, g.SetBidMinimum);
    std::string& s = summary.caption;  // written in place: it keeps its room from hand to hand
    s = "With a Bid of ";
    s += std::to_string(bid);
    s += team13 ? ", Players 1 and 3 declare " : ", Players 2 and 4 declare ";
    s += SuitName(g.TrumpBase);
    s += " as Trump.  The Team Meld of ";
    s += WithLeadingBlank(teamMeld);
    s += " Points, requires ";
    s += WithLeadingBlank(needed);
    s += " Play Points to Save Meld.";
}

// The handler keeps a reference to the program, so the program must outlive any click on the menu.
void WireMeldScreen(Program& p) {
    // The menu is disabled until trump is known; a stray click must not open the screen early.
    p.frmBidScreen.mnuMeldScreen().onClick = [&p] {
        if (p.frmBidScreen.mnuMeldScreen().enabled) LeaveBidScreenForMeld(p);
    };
}

}  // namespace corvella

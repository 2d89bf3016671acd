#include "game/hand_cycle.h"

#include <array>
#include <cmath>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/consistency.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/waits.h"
#include "game/navigation.h"
#include "knowledge/expert.h"
#include "sound/sound.h"
#include "storage/recovery.h"
#include "storage/unfinished_hand.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

// Replaces the last of eight characters with the seat digit, so seat 3 gives "Player 3". There is
// room for one digit, which is enough for seats 1 to 4.
std::string playerName(Player p) {
    std::string name = "Player  ";  // written in place: a hand writes eight of them
    name.back() = char('0' + p.number());
    return name;
}

struct RowStart {
    int x, y;
    constexpr bool operator==(const RowStart&) const = default;
};

// First back of each row of the deal.
PerPlayer<RowStart> dealRows(DisplayMode mode) {
    if (mode == kLargeScreen) return {{{{382, 501}, {126, 241}, {382, 53}, {638, 241}}}};
    if (mode == kSmallScreen) return {{{{270, 358}, {70, 175}, {270, 30}, {470, 175}}}};
    return {};
}

// imgBkg index of the first back of each player's row.
constexpr PerPlayer<int> kRowFirst{{60, 40, 0, 20}};

void resetBidScreen(Program& p) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    b.imgBkg.forEach(0, 79, [](int, ui::Image& img) { img.visible = false; });
    b.imgObject.forEach(1, 20, [](int, ui::Image& img) { img.visible = false; });
    for (Player pl : ComputerPlayers) {
        b.bidPanel(pl.number()).foreColor = RGB(192, 192, 192);
        b.bidPanel(pl.number()).caption.clear();
    }
    b.cmdBid.enabled = b.cmdPass.enabled = b.SpinButton1.enabled = false;
    b.mnuHint().enabled = false;
    b.panelBidHint.visible = false;
    b.txtText1.caption.clear();
    b.SSPanel3.caption.clear();
    b.SSPanel2.visible = false;
    b.mnuMeldScreen().enabled = false;
    b.panelSummaryBid.caption.clear();
    b.panelSummaryPlayer.caption.clear();
    b.panelSummarySuit.caption.clear();
}

void resetPlayScreen(Program& p) {
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    s.Grid1.fill(1, 1, s.Grid1.rows() - 1, s.Grid1.cols() - 1, " ");
    s.ShapeLastTrick.visible = false;
    s.lblLastTrick.visible = false;
    for (int i = 0; i <= 3; ++i) s.imgLastTrick[i].picture = {};
    for (int i = 21; i <= 24; ++i) s.imgObject[i].picture = {};
}

void resetBidTable(Program& p) {
    ui::Grid& t = p.frmBidScreen.grdTable;
    const int twips = p.os.screen.twipsPerPixel();
    // Widths are given in twips and divided down to whole pixels: at 15 twips a pixel, 800 gives
    // 53 and 400 gives 26.
    t.colWidth[0] = 800 / twips;
    for (int c = 1; c <= 9; ++c) {
        t.colWidth[size_t(c)] = 400 / twips;
        t.colAlign[size_t(c)] = ui::Align::Center;
        t.fixedAlign[size_t(c)] = ui::Align::Center;
    }
    t.fill(1, 1, 4, 9, " ");
    t.cell(0, 0) = "Round";
    // Rows follow the turn order from the player after the dealer, so g.Dealer must be settled
    // before this runs. The hand record later reads the seat back from the text after "Player ",
    // so the wording matters.
    for (int r = 1; r <= 4; ++r) t.cell(r, 0) = playerName(PlayerAfter(DealerSeat(p.g), r));
    for (int c = 1; c <= 9; ++c) t.cell(0, c) = std::to_string(c);
}

void showHumanCards(Program& p) {
    const GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    int x0 = 0, y = 0;
    if (g.ScreenMode == kLargeScreen) x0 = HandOriginX(g.FullScreenWidth), y = 501;
    else if (g.ScreenMode == kSmallScreen) x0 = HandOriginX(g.FullScreenWidth), y = 358;
    for (int i = 1; i <= 20; ++i) {
        ui::Image& img = b.imgObject[i];
        img.move(x0 + 30 * (i - 1), y);
        img.picture = ui::Picture::face(g.KindOfCard[size_t(g.HandCards[Player1][size_t(i)])]);
        img.visible = true;
        img.bringToFront();
    }
}

}  // namespace

void StartNewGame(Program& p) {
    GameState& g = p.g;
    Pause(p, 50);
    CloseSoundDevice(p);
    p.frmGameScreen.hide();
    p.frmGameScreen.mnuClose().enabled = false;
    g.GameTotal13 = g.GameTotal24 = 0;
    g.HandNumber = 0;
    p.unsavedHands = p.saveDeclined = false;
    DropRecoveryCopy(p);
    // A fresh pad of 20 rows, whatever the last game grew it to.
    ui::ResetScorePad(p.frmScorePad);
    SetGameResults(p, {});
    g.RegularGame = True;
    g.TournamentGame = False;
    g.KeepDealer = False;
    p.frmScorePad.mnuViewScorePad().enabled = false;
    p.frmScorePad.mnuSaveGame().enabled = true;
    StartNewHand(p);
}

void LoadBidScreen(Program& p) {
    const GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    // Laid out at its first load, also for a resumed game with more hands behind it:
    // the models have no other positions to fall back on.
    if (!b.loaded) LayoutBidScreen(b, g.ScreenMode, g.FullScreenWidth, g.FullScreenHeight);
    b.loaded = true;
    b.enabled = false;
    SetBusy(p, true);
    UpdateStatusBars(p);
}

void StartNewHand(Program& p) {
    GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    LoadBidScreen(p);
    if (!PrepareDeck(p)) {
        // A tournament record that is missing or not a deck: say so and go back.
        SetBusy(p, false);
        b.enabled = true;
        Warn(p, "The next hand of this tournament cannot be read from\r\n" + g.TournamentName +
                    ".\r\n\r\nThe tournament file is missing or damaged.");
        b.hide();
        p.frmMeldScreen.hide();
        p.frmPlayScreen.hide();
        g.TournamentGame = False;
        g.KeepDealer = False;
        p.frmGameScreen.mnuClose().enabled = false;  // no game to go back to
        ShowGameSelection(p);
        return;
    }
    DealHand(g);
    AssertConsistent(p, HandStage::Dealt, "after the deal");
    PrepareBidding(p);
    BeginHandLog(p);
    KeepComputerSamplers(p);
    KeepTournamentHand(p);  // its cards are about to be seen
    ShowDeal(p);
    RunOpeningTurns(p);
}

void PrepareBidding(Program& p) {
    GameState& g = p.g;
    EvaluateComputerHands(p);
    g.TricksLeft = 1;
    g.HighBidder = 0;
    g.HighBid = 0;
    g.PlayerBid = {};
    g.BidStatus = {};
    g.HumanMeldSignal = 0;
    // A dealer outside 1..4 (a damaged saved game) would leave the table without the
    // bidders' rows; he is seated where the rotation would have him.
    if (g.KeepDealer != 0) {
        g.KeepDealer = False;
        g.Dealer = DealerSeat(g).number();
    } else {
        g.Dealer = NextPlayer(DealerSeat(g)).number();
    }
}

void ShowDeal(Program& p) {
    const GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    resetPlayScreen(p);
    resetBidScreen(p);
    resetBidTable(p);
    for (Player pl : AllPlayers)
        b.playerLabel(pl.number()).caption = playerName(pl) + (pl == g.Dealer ? " is Dealer" : "");
    b.show();
    ++b.generation;
    p.frmPlayScreen.hide();
    Announce(p, g.Dealer, Spoken::Deals);
    // The shuffle sounds during the deal, not over an empty table before it; a deal cut
    // short by a click, or at the fast pace, cuts it short too.
    PlayShuffleSound(p);
    const bool cut = AnimateDeal(p);
    showHumanCards(p);
    if (cut || p.settings.speed == GameSpeed::Fast) CutShuffleSound(p);
    else EndShuffleSound(p);
    Announce(p, NextPlayer(DealerSeat(g)).number(), Spoken::StartsTheBidding);
    OpenNumbersFile(p);
    WaitPlayTimer(p);
    SetBusy(p, false);
    b.enabled = true;
}

bool AnimateDeal(Program& p) {
    if (p.headless) return false;
    ui::FrmBidScreen& b = p.frmBidScreen;
    // Ours: a click or a key ends the deal at once, the rest of it laid without its waits.
    bool cut = false;
    auto wait = [&p, &cut](ui::Timer& timer) {
        if (cut) return;
        const bool ends = timer.endsOnInput;
        timer.endsOnInput = true;
        WaitTimer(p, timer);
        timer.endsOnInput = ends;
        cut = timer.cut;
    };
    const DisplayMode mode = p.g.ScreenMode;
    b.Timer1.interval = 10;
    // The eighty backs, found once.
    std::array<ui::Image*, 80> back{};
    const ui::Picture picture = b.imgBkg[0].picture;
    b.imgBkg.forEach(0, 79, [&](int i, ui::Image& img) {
        back[size_t(i)] = &img;
        if (i > 0) img.picture = picture;
    });
    const auto rows = dealRows(mode);
    for (int i = 0; i <= 19; ++i) {
        for (Player pl : AllPlayers) {
            ui::Image& img = *back[size_t(kRowFirst[pl] + i)];
            img.move(rows[pl].x + 10 * i, rows[pl].y);
            img.visible = true;
            img.bringToFront();
        }
        wait(b.Timer1);
    }
    wait(p.frmPlayScreen.Timer2);
    for (int n = 19; n >= 0; --n) {
        for (Player pl : {Player2, Player3, Player4, Player1}) back[size_t(kRowFirst[pl] + n)]->visible = false;
        wait(b.Timer1);
    }
    const bool big = mode == kLargeScreen;
    const RowStart piles[3] = {big ? RowStart{216, 241} : RowStart{160, 180},
                               big ? RowStart{472, 53} : RowStart{360, 35},
                               big ? RowStart{728, 241} : RowStart{560, 180}};
    for (int pile = 0; pile < 3; ++pile)
        for (int k = 0; k < 4; ++k) {
            ui::Image& img = b.imgBkg[pile * 4 + k];
            if (big || mode == kSmallScreen) img.move(piles[pile].x + 2 * k, piles[pile].y - 2 * k);
            else img.move(2 * k, -2 * k);
            img.visible = true;
            img.bringToFront();
        }
    return cut;
}

void Redeal(Program& p) {
    CloseSoundDevice(p);
    // Must be set before StartNewHand, which reads it to keep the dealer and then clears it.
    p.g.KeepDealer = True;
    PrepareDeck(p);
    DealHand(p.g);
    AssertConsistent(p, HandStage::Dealt, "after the redeal");
    StartNewHand(p);
}

}  // namespace corvella

#include "scoring/scoring.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/hand_events.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_rows.h"
#include "core/screens.h"
#include "core/waits.h"
#include "scoring/score_pad.h"
#include "sound/sound.h"
#include "storage/recovery.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

// A tricks cell holds a count of at most 20, or the " " it was cleared to (no trick yet).
int tricksOf(const ui::Grid& stats, int player) {
    if (player >= stats.rows() || stats.cols() <= ui::FigureColumn::Tricks) return 0;
    return std::clamp<int>(CellNumber(stats.cell(player, ui::FigureColumn::Tricks)), 0, 20);
}

// What only the eye reads of a scored hand, left out with nobody at the table: the pad's
// chart, and the table's own line on the hand, which the pad opens over and says too.
void drawHandOnPad(Program& p, const HandResult& r) {
    if (p.headless) return;
    const GameState& g = p.g;
    UpdateScorePadChart(p);
    ui::Label& line = p.frmScorePad.lblHandResult;
    line.caption.clear();
    for (const SideResult& t : r.side)
        if (t.bidding)
            line.caption = "Hand " + std::to_string(g.HandNumber) + ": " +
                           ContractResultText(&t == &r.side[0] ? "Players 1 && 3" : "Players 2 && 4", t.bid,
                                              PointsToSaveMeld(t.bid, t.meld, g.SetBidMinimum), t.points, t.score);
    line.visible = g.ShowPointTotals == True && !line.caption.empty();
}

// The bid screen's timer, once at 500 ms, with the play screen held still meanwhile.
void pauseBeforeNextHand(Program& p) {
    ui::Timer& timer = p.frmBidScreen.Timer2;
    const int saved = timer.interval;
    struct Restore {
        ui::Timer& t;
        int interval;
        ~Restore() { t.interval = interval; }
    } restore{timer, saved};
    p.frmPlayScreen.enabled = false;
    timer.interval = 500;
    WaitBidTimer(p);
    p.frmPlayScreen.enabled = true;
}

void closeHandCommon(Program& p) {
    CloseSoundDevice(p);
    p.frmPlayScreen.enabled = true;
    SetBusy(p, false);
    ScoreHand(p);
    UpdateStatusBars(p);
    ShowScorePad(p);
}

}  // namespace

std::optional<HandResult> ScoreHand(Program& p) {
    GameState& g = p.g;
    EnsureScorePadLoaded(p);
    ui::Grid& pad = p.frmScorePad.grdScorePad;
    // Only a crafted saved game gets this far; its hands stay as they are, and are saved so.
    if (g.HandNumber == std::numeric_limits<i16>::max()) {
        Warn(p, "The score pad is full: it holds " + std::to_string(g.HandNumber) +
                    " hands.\r\nThis hand is not counted. Start a new game to play on.");
        return std::nullopt;
    }
    g.HandNumber = i16(g.HandNumber + 1);
    // One row more per hand after the tenth; a replayed hand already has its row.
    if (g.HandNumber > 10 && pad.rows() < 10 + g.HandNumber) pad.appendRow(" ");

    const ui::Grid& stats = p.frmPlayScreen.Grid1;
    HandResult r;
    r.handNumber = g.HandNumber;
    auto sideOf = [&r](Player pl) -> SideResult& { return r.side[TeamOf(pl) == Team::P13 ? 0 : 1]; };
    for (Player pl : AllPlayers) {
        SideResult& t = sideOf(pl);
        t.tricks = i16(t.tricks + tricksOf(stats, pl.number()));
        t.meld += g.PlayerMeld[pl];
        t.points += g.PlayPoints[pl];
    }
    // Without a bid winner (a state the flow never leaves behind) both sides score as defenders.
    if (const std::optional<Player> bidder = PlayerIfAny(g.HighBidder)) {
        SideResult& t = sideOf(*bidder);
        t.bidding = true;
        t.bid = g.PlayerBid[*bidder];
    }
    for (SideResult& t : r.side) {
        if (t.bidding) {
            t.needed = PointsToSaveMeld(t.bid, t.meld, g.SetBidMinimum);
            t.set = t.points < t.needed;
            t.score = BiddingTeamScore(t.bid, t.meld, t.points, g.SetBidMinimum);
        } else {
            t.set = t.points == 0;
            t.score = t.set ? 0 : t.meld + t.points;
        }
    }
    g.GameTotal13 += r.side[0].score;
    g.GameTotal24 += r.side[1].score;
    r.side[0].gameTotal = g.GameTotal13;
    r.side[1].gameTotal = g.GameTotal24;

    ScorePadRow row = ReadScorePadRow(pad, g.HandNumber);
    WriteResultCells(r, row);  // the defenders' Bid cell keeps its " "
    WriteScorePadRow(pad, g.HandNumber, std::move(row));
    drawHandOnPad(p, r);
    NoteHandScored(p, r);
    return r;
}

std::string ContractResultText(const std::string& team, int bid, int needed, int took, int score) {
    std::string text = team + " bid " + std::to_string(bid) + ", needed " + std::to_string(needed) + ", took " +
                       std::to_string(took);
    return score < 0 ? text + ", set: " + std::to_string(score) : text + ": +" + std::to_string(score);
}

HandEnd FinishHand(Program& p) {
    GameState& g = p.g;
    closeHandCommon(p);
    // From its row on, the hand outlives the session, whatever is asked next.
    KeepRecoveryCopy(p, g.Dealer);
    NoteHandMoment(p, HandMoment::HandScored);
    if (g.TournamentGame == True) return HandEnd::TournamentSave;

    if (g.GameTotal13 < g.GameOverPoints && g.GameTotal24 < g.GameOverPoints) {
        g.SavedDealer = g.Dealer;
        pauseBeforeNextHand(p);
        return HandEnd::GameGoesOn;
    }
    // Past the game total the higher total wins, whether or not both sides reached it.
    if (g.GameTotal13 > g.GameTotal24) return Confirm(p, Ask::GameWon13) ? HandEnd::GameOverSave : HandEnd::GameOver;
    if (g.GameTotal24 > g.GameTotal13) return Confirm(p, Ask::GameWon24) ? HandEnd::GameOver : HandEnd::GameOverStay;
    // A tie plays on, so a game saved now resumes with the next dealer in turn.
    g.SavedDealer = g.Dealer;
    ShowMessage(p, Msg::GameTied);
    return HandEnd::TieGoesOn;
}

bool FinishTournamentHand(Program& p) {
    if (p.g.TournamentHands == p.g.HandNumber) {
        ShowMessage(p, Msg::TournamentGameComplete);
        return true;
    }
    pauseBeforeNextHand(p);
    return false;
}

}  // namespace corvella

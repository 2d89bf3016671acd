#include "scoring/scoring.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/hand_events.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_rows.h"
#include "core/screens.h"
#include "core/waits.h"
#include "scoring/score_pad.h"
#include "sound/sound.h"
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

struct TeamFigures {
    int tricks = 0, meld = 0, points = 0, bid = 0, subTotal = 0;
    bool bidding = false, set = false;
};

// What only the eye reads of a scored hand, left out with nobody at the table: the pad's
// chart, and the table's own line on the hand, which the pad opens over and says too.
void drawHandOnPad(Program& p, const TeamFigures (&team)[2]) {
    if (p.headless) return;
    const GameState& g = p.g;
    UpdateScorePadChart(p);
    ui::Label& line = p.frmScorePad.lblHandResult;
    line.caption.clear();
    for (const TeamFigures& t : team)
        if (t.bidding)
            line.caption = "Hand " + std::to_string(g.HandNumber) + ": " +
                           ContractResultText(&t == &team[0] ? "Players 1 && 3" : "Players 2 && 4", t.bid,
                                              PointsToSaveMeld(t.bid, t.meld, g.SetBidMinimum), t.points, t.subTotal);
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

void ScoreHand(Program& p) {
    GameState& g = p.g;
    EnsureScorePadLoaded(p);
    ui::Grid& pad = p.frmScorePad.grdScorePad;
    // Only a crafted saved game gets this far; its hands stay as they are, and are saved so.
    if (g.HandNumber == std::numeric_limits<i16>::max()) {
        Warn(p, "The score pad is full: it holds " + std::to_string(g.HandNumber) +
                    " hands.\r\nThis hand is not counted. Start a new game to play on.");
        return;
    }
    g.HandNumber = i16(g.HandNumber + 1);
    // One row more per hand after the tenth; a replayed hand already has its row.
    if (g.HandNumber > 10 && pad.rows() < 10 + g.HandNumber) pad.appendRow(" ");

    const ui::Grid& stats = p.frmPlayScreen.Grid1;
    TeamFigures team[2];  // [0] players 1 and 3, [1] players 2 and 4
    auto teamOf = [&team](Player pl) -> TeamFigures& { return team[TeamOf(pl) == Team::P13 ? 0 : 1]; };
    for (Player pl : AllPlayers) {
        TeamFigures& t = teamOf(pl);
        t.tricks += tricksOf(stats, pl.number());
        t.meld += g.PlayerMeld[pl];
        t.points += g.PlayPoints[pl];
    }
    // Without a bid winner (a state the flow never leaves behind) both sides score as defenders.
    if (const std::optional<Player> bidder = PlayerIfAny(g.HighBidder)) {
        TeamFigures& t = teamOf(*bidder);
        t.bidding = true;
        t.bid = g.PlayerBid[*bidder];
    }
    for (TeamFigures& t : team) {
        if (t.bidding) {
            t.set = t.points < PointsToSaveMeld(t.bid, t.meld, g.SetBidMinimum);
            t.subTotal = BiddingTeamScore(t.bid, t.meld, t.points, g.SetBidMinimum);
        } else {
            t.set = t.points == 0;
            t.subTotal = t.set ? 0 : t.meld + t.points;
        }
    }
    g.GameTotal13 += team[0].subTotal;
    g.GameTotal24 += team[1].subTotal;

    ScorePadRow row = ReadScorePadRow(pad, g.HandNumber);
    row.HandNo = std::to_string(g.HandNumber);
    const i32 totals[2] = {g.GameTotal13, g.GameTotal24};
    ScorePadRow::Team* cells[2] = {&row.team13, &row.team24};
    for (int i = 0; i < 2; ++i) {
        const TeamFigures& t = team[i];
        ScorePadRow::Team& c = *cells[i];
        c.TricksWon = std::to_string(t.tricks);
        if (t.bidding) c.Bid = std::to_string(t.bid);  // the defenders' cell keeps its " "
        c.Meld = std::to_string(t.meld);
        c.Points = std::to_string(t.points);
        c.SetBid = t.set ? "Yes" : "";
        c.SubTotal = std::to_string(t.subTotal);
        c.GameTotal = std::to_string(totals[i]);
    }
    WriteScorePadRow(pad, g.HandNumber, std::move(row));
    drawHandOnPad(p, team);
}

std::string ContractResultText(const std::string& team, int bid, int needed, int took, int score) {
    std::string text = team + " bid " + std::to_string(bid) + ", needed " + std::to_string(needed) + ", took " +
                       std::to_string(took);
    return score < 0 ? text + ", set: " + std::to_string(score) : text + ": +" + std::to_string(score);
}

HandEnd FinishHand(Program& p) {
    GameState& g = p.g;
    closeHandCommon(p);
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

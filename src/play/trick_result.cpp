#include "play/trick_result.h"

#include "core/program.h"
#include "core/settings.h"
#include "core/waits.h"
#include "play/point_totals.h"
#include "ui/play_screen.h"
#include "ui/trick_view.h"

namespace corvella {

namespace {

// With nobody at the table the marks are not drawn and the pause is not waited for (WaitTimer).
bool shown(const Program& p) { return p.settings.trickPause > 0; }

}  // namespace

void MarkTrickLeader(Program& p) {
    if (p.headless) return;
    ui::TrickResult t;
    if (shown(p)) t.leader = p.g.TrickLeader;
    ui::ShowTrickResult(t, p.frmPlayScreen.trickCards(), p.frmPlayScreen.lblTrickResult);
}

void MarkTrickResult(Program& p) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::TrickResult t;
    // Before the trick is scored: the leader is still its leader, and the last trick is
    // the one played with one card left in each hand.
    const int points = g.TrickCounters + (g.TricksLeft == 1 ? 2 : 0);
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    if (shown(p)) t = {g.TrickLeader, g.TrickWinner, points};
    // By the card that takes the trick, where the eye goes.
    ui::PlaceTrickCaption(s, g.ScreenMode, g.TrickWinner);
    ui::ShowTrickResult(t, s.trickCards(), s.lblTrickResult);
    // The totals count the trick as its caption says what it is worth.
    ShowPointTotals(p, {g.TrickWinner, points});
}

void WaitTrickResult(Program& p) {
    if (!shown(p)) return;
    ui::Timer& timer = p.frmPlayScreen.TimerTrickResult;
    timer.interval = p.settings.trickPause;
    WaitTimer(p, timer);
}

void MarkLastTrick(Program& p) {
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    for (int pl = 1; pl <= 4; ++pl) {
        s.imgLastTrick[pl - 1].ringed = s.trickCard(pl).ringed;
        s.imgLastTrick[pl - 1].cornerMark = s.trickCard(pl).cornerMark;
    }
}

}  // namespace corvella

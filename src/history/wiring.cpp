#include "core/program.h"
#include "history/history.h"
#include "history/review.h"
#include "history/statistics.h"
#include "ui/game_screens.h"
#include "ui/game_summary.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

void WireHistory(Program& p) {
    p.onHandMoment = [&p](HandMoment m) { RecordHandMoment(p, m); };
    p.frmPlayScreen.mnuHandReview().onClick = [&p] { OpenHandReview(p); };
    p.frmScorePad.mnuHandReview().onClick = [&p] { OpenHandReview(p); };
    p.frmGameScreen.mnuStatistics().onClick = [&p] { OpenStatistics(p); };

    ui::FrmHandReview& r = p.frmHandReview;
    r.cmdFirst.onClick = [&p] { ShowReviewStep(p, 0); };
    r.cmdPrevious.onClick = [&p] { ShowReviewStep(p, p.frmHandReview.step - 1); };
    r.cmdNext.onClick = [&p] { ShowReviewStep(p, p.frmHandReview.step + 1); };
    r.cmdLast.onClick = [&p] { ShowReviewStep(p, 20); };
    r.cmdPreviousHand.onClick = [&p] { ShowReviewHand(p, -1); };
    r.cmdNextHand.onClick = [&p] { ShowReviewHand(p, 1); };
    r.onKey = [&p](ui::Form::Key k) {
        using Key = ui::Form::Key;
        const int step = p.frmHandReview.step;
        switch (k) {
            case Key::Left: ShowReviewStep(p, step - 1); break;
            case Key::Right: ShowReviewStep(p, step + 1); break;
            case Key::Home: ShowReviewStep(p, 0); break;
            case Key::End: ShowReviewStep(p, 20); break;
            case Key::PageUp: ShowReviewHand(p, -1); break;
            case Key::PageDown: ShowReviewHand(p, 1); break;
        }
    };
    r.cmdClose.onClick = r.onUserClose = [&p] { p.frmHandReview.unload(); };

    ui::FrmStatistics& s = p.frmStatistics;
    s.cmdReset.onClick = [&p] { ResetStatisticsClick(p); };
    s.cmdClose.onClick = s.onUserClose = [&p] { p.frmStatistics.unload(); };

    // Put away, the summary lets the game go on to its game-over box.
    ui::FrmGameSummary& g = p.frmGameSummary;
    g.cmdOK.onClick = g.onUserClose = [&p] { p.frmGameSummary.hide(); };
}

}  // namespace corvella

// Every screen of the program, made together. The program holds them and hands each one
// out by reference (core/program.h), so a file sees only the screens whose headers it
// includes; this header is for whoever makes them.
#pragma once

#include <vector>

#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/game_summary.h"
#include "ui/hand_review.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"
#include "ui/statistics_window.h"
#include "ui/tournament_results.h"

namespace corvella::ui {

struct ScreenSet {
    FrmCVLTitle frmCVLTitle;
    FrmGameScreen frmGameScreen;
    FrmBidScreen frmBidScreen;
    FrmMeldScreen frmMeldScreen;
    FrmPlayScreen frmPlayScreen;
    FrmScorePad frmScorePad;
    FrmOptions frmOptions;
    FrmMeldChart frmMeldChart;
    FrmAboutCorvella frmAboutCorvella;
    FrmTournamentResults frmTournamentResults;
    FrmPlayersList frmPlayersList;
    FrmHandReview frmHandReview;
    FrmStatistics frmStatistics;
    FrmGameSummary frmGameSummary;

    // Every screen, in the order the front end creates their views.
    std::vector<Form*> forms() {
        return {&frmGameScreen,  &frmBidScreen,     &frmMeldScreen, &frmPlayScreen,        &frmScorePad,
                &frmOptions,     &frmMeldChart,     &frmTournamentResults, &frmPlayersList, &frmAboutCorvella,
                &frmHandReview,  &frmStatistics,    &frmGameSummary, &frmCVLTitle};
    }
};

}  // namespace corvella::ui

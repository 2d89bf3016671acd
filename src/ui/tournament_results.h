// The tournament results window: the players of one tournament side by side in four
// categories, with the leader of each.
#pragma once

#include "ui/common_menus.h"
#include "ui/controls.h"

namespace corvella::ui {

// Player table: name, completed hands, then the four categories.
inline constexpr int kResultsColumns = 6;
// The heading row and ten players; more players add rows.
inline constexpr int kResultsRows = 11;

struct FrmTournamentResults : Form {
    FrmTournamentResults();
    Panel panelTournamentTitle{*this, nullptr, "panelTournamentTitle"};
    TextBox txtTournamentName1{*this, nullptr, "txtTournamentName1"};
    FileList filTournamentName1{*this, nullptr, "filTournamentName1"};
    Panel panelSelectPlayer{*this, nullptr, "panelSelectPlayer"};
    FileList filPlayersNames{*this, nullptr, "filPlayersNames"};
    OptionButton optMultiPlayer{*this, nullptr, "optMultiPlayer"};
    OptionButton optSinglePlayer{*this, nullptr, "optSinglePlayer"};
    Button cmdShowResults{*this, nullptr, "cmdShowResults"};
    Grid Grid1{*this, nullptr, "Grid1"};
    Panel SSPanel1{*this, nullptr, "SSPanel1"};
    Grid Grid2{*this, &SSPanel1, "Grid2"};

    // -1 the single-player view, 0 the multi-player view.
    int16_t SinglePlayerMode = 0;
    MenuItem& mnuPrint() { return menu(mnuPrint_, "mnuPrint"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuPrint_ = nullptr;
};

// Both tables blank below their headings, with the heading texts; Grid1 back to
// `rows` rows (at least the heading and ten players).
void BlankResultsTables(FrmTournamentResults& f, int rows = kResultsRows);

}  // namespace corvella::ui

// A tournament player's file: any bytes are read whole or refused with a reason, what is
// read is written back to the same rows, and Start Game with it, and the results summed
// over it and printed, never fail unexpectedly (a sum that overflows is a finding).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/score_pad_file.h"
#include "fakes/fake_platform.h"
#include "tournament/tournament_players.h"
#include "ui/game_screens.h"
#include "ui/tournament_results.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fake::TestProgram* t = [] {
        auto* t = new fake::TestProgram;
        // A damaged file that leaves the game state inconsistent is a finding.
        t->p().onInconsistency = [](const std::string&) { std::abort(); };
        t->startUp();
        ui::FrmGameScreen& gs = t->p().frmGameScreen;
        for (int i = 0; i < 6; ++i) RunHandler(t->p(), gs.spinNumberOfHands.onUp);
        RunHandler(t->p(), gs.cmdCreateTournament.onClick);
        RunHandler(t->p(), gs.mnuTournamentResults().onClick);
        return t;
    }();
    Program& p = t->p();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScorePadFileRead read = ParseScorePadFile(text, false);
    if (read.file == std::nullopt && read.error.empty()) std::abort();
    if (read.file) {
        const ScorePadFileRead again = ParseScorePadFile(ScorePadFileText(read.file->rows, std::nullopt), false);
        if (!again.file || again.file->rows != read.file->rows) std::abort();
    }
    std::ofstream(t->folder + "/TournamentPlayers/Fuzz.6", std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(size));
    p.frmGameScreen.txtTournamentName.caption = "Tournament.6";
    p.frmGameScreen.txtPlayersNames.caption = "Fuzz.6";
    t->dialogs.boxes.clear();
    RunHandler(p, p.frmGameScreen.cmdStart.onClick);
    ui::FrmTournamentResults& results = p.frmTournamentResults;
    results.filTournamentName1.listIndex = 0;
    RunHandler(p, results.filTournamentName1.onClick);
    RunHandler(p, results.cmdShowResults.onClick);
    RunHandler(p, results.mnuPrint().onClick);
    t->printer.lines.clear();
    for (const fake::Box& b : t->dialogs.boxes)
        if (b.text.find("unexpected problem") != std::string::npos) std::abort();
    return 0;
}

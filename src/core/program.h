// The program object: the game state, every screen model and the outside world.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/computer_memory.h"
#include "core/flow.h"
#include "core/game_state.h"
#include "core/hand_record.h"
#include "core/undo_point.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "platform/platform.h"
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

namespace corvella {

// Thrown out of a wait when the program has ended while the wait ran, so the game
// code that was waiting unwinds; caught at the handler boundary (RunHandler).
struct ProgramEnded {};

class FairComputer;  // src/knowledge
enum class HandMoment;  // core/hand_events.h

class Program {
public:
    Program(platform::Services services, std::string appPath);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Services os;
    GameState g;
    // Lives as long as the program: a new game rebuilds no part of it.
    ComputerMemory computer;
    // Player 1's turns of the hand in play that Undo can go back to, the latest last
    // (regular games only; emptied when a hand's play starts and when it ends).
    UndoPoints undoPoints;
    // Our own settings (core/settings.h), beside the options the rules keep in `g`.
    Settings settings;
    // Computer seats that play and bid from what their seat can know (src/knowledge) instead
    // of seeing every hand; all off, the game plays as the rules' computers do. `fair` is
    // made at their first card and reused; set it to choose its seed.
    PerPlayer<bool> fairComputer{};
    std::shared_ptr<FairComputer> fair;
    // Whether `player`'s cards and bids come from the fair computer: his seat's switch, in
    // regular games. Every player of a tournament meets the same computers, the rules' own,
    // whose cards follow from the deal and his play alone.
    bool playsFair(int player) const {
        return fairComputer[size_t(player)] && g.TournamentGame != True;
    }
    // The record of each hand of the game in progress, and the figures across games
    // (src/history, beyond the rules); told of each moment of a hand through onHandMoment,
    // which the game flow wires.
    // A run with nobody at the table (the benchmarks): no card can be taken back and no
    // hand looked back over, so no undo points and no hand record are kept.
    bool headless = false;
    HandHistory history;
    KeptStatistics statistics;
    std::function<void(HandMoment)> onHandMoment;
    // Each sound file's path as found on disk, so its case-insensitive search runs once.
    std::map<std::string, std::string> soundFiles;

    ui::FrmCVLTitle frmCVLTitle;
    ui::FrmGameScreen frmGameScreen;
    ui::FrmBidScreen frmBidScreen;
    ui::FrmMeldScreen frmMeldScreen;
    ui::FrmPlayScreen frmPlayScreen;
    ui::FrmScorePad frmScorePad;
    ui::FrmOptions frmOptions;
    ui::FrmMeldChart frmMeldChart;
    ui::FrmAboutCorvella frmAboutCorvella;
    ui::FrmTournamentResults frmTournamentResults;
    ui::FrmPlayersList frmPlayersList;
    ui::FrmHandReview frmHandReview;
    ui::FrmStatistics frmStatistics;
    ui::FrmGameSummary frmGameSummary;

    // Every screen, in the order the front end creates their views.
    std::vector<ui::Form*> forms();

    // Told of a fault the consistency check finds (core/consistency.h); the tests
    // listen, a program without a listener checks only in debug builds.
    std::function<void(const std::string&)> onInconsistency;

    // True once the last screen has been unloaded: the program is over.
    bool ended = false;

    // Ends the program from inside game code: every screen unloaded, waits return.
    void end();
    // Throws ProgramEnded when the program has ended (called after every wait).
    void checkEnded() const {
        if (ended) throw ProgramEnded{};
    }

    // A game action (a new game, a new hand) asked for while another one is waiting
    // inside its handler runs once that one has returned, never in the middle of it.
    // Asking again for one already waiting changes nothing.
    void runWhenIdle(const std::string& key, std::function<void()> action);
    // Runs `action` once the running handler has returned (at once outside any
    // handler). A new deal goes this way, never by re-entering the hand cycle.
    void afterHandler(const std::string& key, std::function<void()> action);
    int handlerDepth = 0;
    bool draining = false;
    std::vector<std::pair<std::string, std::function<void()>>> deferred;

    // Set by the game flow (src/game) when it wires the screens.
    std::function<void(FlowStep)> flow;
    // Set by the game flow: whether the game in progress may be left (MayLeaveGame).
    std::function<bool()> mayLeaveGame;

    // A hand of the regular game in progress has been scored since the game was last
    // saved or opened (set by the play, cleared by Save Game and a new or opened game).
    bool unsavedHands = false;
    // The user said No to saving them on his way to the game selection screen; asked
    // again once he is back in the game.
    bool saveDeclined = false;
    // The question is up: a close box that reaches the program meanwhile waits for it.
    bool askingToSave = false;
};

// The boundary between a user event and the game code: runs `handler`, lets an
// unwinding ProgramEnded stop there. Every view calls handlers through it.
// Shows an unexpected failure of game code and lets the program go on.
void ReportFailure(Program& p, const char* what);

template <class F>
void RunHandler(Program& p, F&& handler) {
    if (p.ended) return;
    ++p.handlerDepth;
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const std::exception& e) {
        ReportFailure(p, e.what());
    } catch (...) {
        ReportFailure(p, "unknown error");
    }
    if (--p.handlerDepth > 0 || p.draining) return;
    // One loop at the outermost level runs what was deferred, so a chain of deals
    // (throw-in after throw-in) runs one after another at constant stack depth.
    p.draining = true;
    while (!p.deferred.empty() && !p.ended) {
        auto next = std::move(p.deferred.front().second);
        p.deferred.erase(p.deferred.begin());
        RunHandler(p, next);
    }
    p.draining = false;
}

}  // namespace corvella

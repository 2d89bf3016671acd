// The program object: the game state, every screen model and the outside world.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"

namespace corvella {

// Thrown out of a wait when the program has ended while the wait ran, so the game
// code that was waiting unwinds; caught at the handler boundary (RunHandler).
struct ProgramEnded {};

class FairComputer;    // src/knowledge
class ExpertComputer;  // src/knowledge
struct HandHistory;     // src/history
struct KeptStatistics;  // src/history
struct GameLog;        // core/game_log.h
struct ComputerMemory;  // core/computer_memory.h
struct Settings;        // core/settings.h
enum class ComputerKind : unsigned char;  // core/settings.h
enum class FlowStep : unsigned char;      // core/flow.h
struct HandAction;
class SoundFiles;    // src/sound
enum class HandMoment;  // core/hand_events.h
struct TableEvent;      // core/table_events.h

// The screens (src/ui): a file that touches one includes its header.
namespace ui {
class Form;
struct ScreenSet;
struct FrmCVLTitle;
struct FrmGameScreen;
struct FrmBidScreen;
struct FrmMeldScreen;
struct FrmPlayScreen;
struct FrmScorePad;
struct FrmOptions;
struct FrmMeldChart;
struct FrmAboutCorvella;
struct FrmTournamentResults;
struct FrmPlayersList;
struct FrmHandReview;
struct FrmStatistics;
struct FrmGameSummary;
}  // namespace ui

class Program {
    // Made first: the screens and the log below are its members.
    std::unique_ptr<ui::ScreenSet> screens_;
    std::unique_ptr<GameLog> log_;
    std::unique_ptr<ComputerMemory> computer_;
    std::unique_ptr<Settings> settings_, settingsAsRead_;

public:
    Program(platform::Services services, std::string appPath);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Services os;
    GameState g;
    // The record of the hand in play and of the game's scored hands (core/hand_log.h): the
    // rules' procedures append to it as they act, and onAction hears each action.
    GameLog& log;
    std::function<void(const HandAction&)> onAction;
    // Lives as long as the program: a new game rebuilds no part of it (core/computer_memory.h).
    ComputerMemory& computer;
    // Our own settings (core/settings.h), beside the options the rules keep in `g`.
    Settings& settings;
    // The settings as this run last read or wrote the file: a save writes only the keys
    // that differ from them.
    Settings& settingsAsRead;
    // How each computer seat plays and bids: as the rules' computers, seeing every hand
    // (all, by default), or from what its seat can know (src/knowledge), as the fair
    // computer or the Expert. `fair` and `expert` are made at their first card and reused;
    // set them to choose their seeds (and the Expert's threads).
    PerPlayer<ComputerKind> computerKind{};
    std::shared_ptr<FairComputer> fair;
    std::shared_ptr<ExpertComputer> expert;
    // How `player`'s cards and bids come: his seat's kind, in regular games. Every player of
    // a tournament meets the same computers, the rules' own, whose cards follow from the deal
    // and his play alone.
    ComputerKind kindOf(Player player) const;
    // Whether `player` reads only what his seat can know.
    bool playsFair(Player player) const;
    // Before an Expert's bidding turn: its limit and suit from its play of the auction
    // (src/knowledge, wired by the game flow).
    std::function<void(Program&, Player)> expertBidding;
    // A run with nobody at the table (the benchmarks, the bench signature's run): no card
    // can be taken back and no hand looked back over, so no undo points and no hand record
    // are kept; no timer is waited for; and nothing is drawn that only a player reads (the
    // cards on the table and in hand, the deal's animation, the trick's marks and its pause,
    // the point totals, the score chart, the status bars, the meld laid out and its tables,
    // the game selection screen's lists of files, the hint menu, the Undo menu). What the
    // rules read back from a screen (the play screen's grid, the score pad, the bid table) is
    // still written, and the hand's log is kept, though told to no listener (onAction).
    bool headless = false;
    // The run's other switches, on in a player's run. Statistics are counted and written
    // after every hand, save in the engine's benchmarks and long rule runs (PlaySeededHands,
    // RunSelfPlay, bench_play, bench_fair), where a file flushed to the disk every hand would
    // be most of what they time. Files written wait for the disk (WriteFileAtomic), save
    // where nothing written is looked at after a kill (self-play).
    bool countsStatistics = true;
    bool syncsToDisk = true;
    // A hand played again from its log (game/replay.h): the same procedures on the same
    // screens, quietly: no wait, no event, no sound played, no box, nobody told.
    bool replaying = false;
    // The record of each hand of the game in progress, and the figures across games
    // (src/history, beyond the rules: HistoryOf, StatisticsOf), made at their first use; told
    // of each moment of a hand through onHandMoment, which the game flow wires.
    std::shared_ptr<HandHistory> history;
    std::shared_ptr<KeptStatistics> statistics;
    std::function<void(HandMoment)> onHandMoment;
    // Told of each bid, card, trick and word of the game as it happens (core/table_events.h);
    // the game flow wires the announcer to it.
    std::function<void(const TableEvent&)> onTableEvent;
    // Says a sentence through the screen reader, when the front end has one to speak through.
    std::function<void(const std::string&)> announce;
    // What the sound procedures remember of the Sound folder (src/sound), made at the first sound.
    std::shared_ptr<SoundFiles> soundFiles;

    ui::FrmCVLTitle& frmCVLTitle;
    ui::FrmGameScreen& frmGameScreen;
    ui::FrmBidScreen& frmBidScreen;
    ui::FrmMeldScreen& frmMeldScreen;
    ui::FrmPlayScreen& frmPlayScreen;
    ui::FrmScorePad& frmScorePad;
    ui::FrmOptions& frmOptions;
    ui::FrmMeldChart& frmMeldChart;
    ui::FrmAboutCorvella& frmAboutCorvella;
    ui::FrmTournamentResults& frmTournamentResults;
    ui::FrmPlayersList& frmPlayersList;
    ui::FrmHandReview& frmHandReview;
    ui::FrmStatistics& frmStatistics;
    ui::FrmGameSummary& frmGameSummary;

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
    // How deep handlers run inside one another (RunHandler), and how many actions wait
    // for the outermost one to return.
    int handlerDepth() const { return handlerDepth_; }
    size_t waitingActions() const { return deferred_.size(); }

    // Set by the game flow (src/game) when it wires the screens.
    std::function<void(FlowStep)> flow;
    // Set by the game flow: run once the outermost handler and what waited for it have
    // returned, when the program waits for the user again (the Undo menus follow his turn).
    std::function<void()> onIdle;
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
    // The game's copy for the next start (storage/recovery.h) could not be written; told once.
    bool recoveryWriteFailed = false;
    // This run holds the data folder's lock (taken by whoever builds the program): no other
    // copy of the program writes there, so what killed saves left behind may go.
    bool holdsDataFolder = false;

private:
    template <class F>
    friend void RunHandler(Program& p, F&& handler);
    // A handler begins; one ends, and the outermost runs what waits for it.
    void enterHandler() { ++handlerDepth_; }
    void leaveHandler();
    // Queues `action` under `key` unless one under that key is waiting already.
    void defer(const std::string& key, std::function<void()> action);

    int handlerDepth_ = 0;
    bool draining_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> deferred_;
};

// The boundary between a user event and the game code: runs `handler`, lets an
// unwinding ProgramEnded stop there. Every view calls handlers through it.
// Shows an unexpected failure of game code and lets the program go on.
void ReportFailure(Program& p, const char* what);

template <class F>
void RunHandler(Program& p, F&& handler) {
    if (p.ended) return;
    p.enterHandler();
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const std::exception& e) {
        ReportFailure(p, e.what());
    } catch (...) {
        ReportFailure(p, "unknown error");
    }
    p.leaveHandler();
}

}  // namespace corvella

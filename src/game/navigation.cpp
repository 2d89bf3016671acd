#include "game/navigation.h"

#include <filesystem>
#include <system_error>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/data_folders.h"
#include "core/files.h"
#include "core/flow.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/program_folders.h"
#include "core/waits.h"
#include "game/announcer.h"
#include "game/hand_cycle.h"
#include "game/hint_screens.h"
#include "game/resume.h"
#include "game/table_reading.h"
#include "game/save_prompt.h"
#include "game/undo.h"
#include "history/history.h"
#include "meld/meld_screen.h"
#include "options/options.h"
#include "play/play_flow.h"
#include "play/point_totals.h"
#include "scoring/score_pad.h"
#include "sound/sound.h"
#include "storage/recovery.h"
#include "storage/saved_games.h"
#include "storage/unfinished_hand.h"
#include "tournament/tournament_players.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace fs = std::filesystem;

namespace corvella {

DisplayMode ScreenModeFor(int width, int height) {
    if (width == 1024 && height == 768) return kLargeScreen;
    if (width == 800 && height == 600) return kSmallScreen;
    return {};
}

namespace {

// Folder creation errors are ignored (an existing folder is the normal case), but a
// folder for the player's files that cannot be written is worth one clear notice.
void prepareFolders(Program& p) {
    std::error_code ec;
    fs::create_directories(p.g.DataPath, ec);
    for (const DataFolder folder : kDataFolders) fs::create_directories(DataFolderPath(p.g.DataPath, folder), ec);
    // Another copy of the program on this folder may be saving right now: only the copy
    // that holds the folder's lock clears what killed saves left behind.
    if (p.holdsDataFolder) {
        for (const DataFolder folder : kDataFolders) RemoveAbandonedTemporaryFiles(DataFolderPath(p.g.DataPath, folder));
        RemoveAbandonedTemporaryFiles(p.g.DataPath);  // the options' own
    }
    if (!FolderIsWritable(p.g.DataPath)) {
        const std::string note = "The folder for your games and settings cannot be written:\r\n" + p.g.DataPath +
                                 "\r\n\r\nSaved games, tournaments and your settings will not be kept.";
        Warn(p, note);
    }
}

// The game selection screen's lists, read from the disk for a player to choose from; with
// nobody at the table, not at all.
void listFilesToChoose(Program& p) {
    if (p.headless) return;
    ui::FrmGameScreen& s = p.frmGameScreen;
    for (ui::FileList* l : {&s.filPlayersNames, &s.filTournamentName, &s.filRegularGame}) RefreshFileList(*l);
}

void dropTrailingSeparator(std::string& path) {
    const char sep = char(fs::path::preferred_separator);
    // Removes one separator and leaves a path of a single character alone, so a root "/" does not
    // become empty.
    if (path.size() > 1 && (path.back() == sep || path.back() == '/')) path.pop_back();
}

}  // namespace

bool Main(Program& p) {
    GameState& g = p.g;
    const platform::Size screen = p.os.screen.screenSize();
    g.ScreenMode = ScreenModeFor(screen.width, screen.height);
    if (g.ScreenMode.empty()) {
        ShowMessage(p, Msg::ScreenResolution);
        p.end();
        return false;
    }
    // The About window is 5172 x 3312 twips, or 5190 x 3330 in the small mode.
    if (g.ScreenMode == kSmallScreen) p.frmAboutCorvella.rect = {0, 0, 340, 196};
    const platform::Size full = p.os.screen.maximisedClientSize();
    g.FullScreenWidth = i16(full.width);
    g.FullScreenHeight = i16(full.height);
    const char sep = char(fs::path::preferred_separator);
    // Whoever builds the program may have placed the shipped files and the player's
    // elsewhere (an installed program); otherwise both are the executable's folder.
    for (std::string* path : {&g.AppPath, &g.SharePath, &g.DataPath}) dropTrailingSeparator(*path);
    if (g.SharePath.empty()) g.SharePath = g.AppPath;
    if (g.DataPath.empty()) g.DataPath = g.AppPath;
    prepareFolders(p);
    g.SoundPath = JoinPath(g.SharePath, "Sound") + sep;
    try {
        LoadOptions(p);
    } catch (...) {
        RestoreOptions(p);
    }
    ProbeSoundDevice(p);
    if (g.SoundCapability != WaveCapability::None) g.SoundCapability = WaveCapability::Bit8;
    if (g.SoundCapability == WaveCapability::None) SuspendSoundSettings(p);
    if (p.os.wave.isOpen()) p.os.wave.close();
    CheckSoundFiles(p);
    CheckSoundDevice(p);
    g.Dealer = i16(int(4 * p.os.random.next() + 1));
    if (g.Dealer < 1 || g.Dealer > 4) g.Dealer = 1;

    p.frmCVLTitle.show();
    WaitTitleTimer(p);
    p.frmCVLTitle.unload();
    ShowGameSelection(p);
    OfferRecoveredGame(p);
    return true;
}

void ActivateGameScreen(Program& p) {
    ui::FrmGameScreen& s = p.frmGameScreen;
    s.NumberOfHands = 0;
    s.panelNumberOfHands.caption = "0";
    s.panelGameOver.caption = std::to_string(p.g.GameOverPoints);
    s.txtRegularGame.caption.clear();
    s.txtTournamentName.caption.clear();
    s.txtPlayersNames.caption.clear();
    const std::string sep(1, char(fs::path::preferred_separator));
    s.filPlayersNames.path = DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers) + sep;
    s.filPlayersNames.pattern = "*.*";
    s.filTournamentName.path = DataFolderPath(p.g.DataPath, DataFolder::Tournaments) + sep;
    s.filTournamentName.pattern = "*.*";
    s.filRegularGame.path = DataFolderPath(p.g.DataPath, DataFolder::RegularGames) + sep;
    s.filRegularGame.pattern = "*.CVL";
    for (ui::FileList* l : {&s.filPlayersNames, &s.filTournamentName, &s.filRegularGame}) l->listIndex = -1;
    listFilesToChoose(p);
}

void ShowGameSelection(Program& p) { p.frmGameScreen.showActivated(); }

void OpenHelp(Program& p, const std::string& page) {
    const std::string file = JoinPath(p.g.SharePath, "Corvelle.Hlp");
    const bool shown = page.empty() ? p.os.help.showContents(ResolveNoCase(file))
                                    : p.os.help.showTopic(ResolveNoCase(file), page);
    if (!shown)
        Warn(p, "The help file cannot be opened:\r\n" + file);
}

void QuitHelp(Program& p) { p.os.help.quit(); }

void CloseAllScreens(Program& p) {
    // Nothing has been closed yet at this point, so a false answer leaves the program running as
    // it was.
    if (!OfferToSaveGame(p)) return;
    CloseSoundDevice(p);
    QuitHelp(p);
    p.end();
}

void KeepGameForSession(Program& p) {
    if (p.ended) return;
    // While a decided game's end is asked, the copy its last hand wrote holds it (the
    // dealer to go on from is that hand's, not yet the saved one).
    const GameState& g = p.g;
    const bool decided = (g.GameTotal13 >= g.GameOverPoints || g.GameTotal24 >= g.GameOverPoints) &&
                         g.GameTotal13 != g.GameTotal24;
    // A hand in play goes on from its last action, also in a game saved before it.
    const bool inPlay = g.RegularGame == True && HandUnfinished(p);
    if ((GameHasUnsavedHands(p) || inPlay) && !decided) KeepRecoveryCopy(p, g.SavedDealer, false);
    if (inPlay) WriteUnfinishedHand(p, RecoveryHandPath(p));
    KeepTournamentHand(p);
    SaveOptions(p);
}

void EndWithSession(Program& p) {
    if (p.ended) return;
    KeepGameForSession(p);
    CloseSoundDevice(p);
    QuitHelp(p);
    p.end();
}

void ExitProgram(Program& p) {
    if (!Confirm(p, Ask::Exit) || !OfferToSaveGame(p)) return;
    CloseSoundDevice(p);
    if (!SaveOptions(p))
        Warn(p, "Your settings could not be saved in\r\n" + JoinPath(p.g.DataPath, "Options"));
    QuitHelp(p);
    p.end();
}

namespace {

void on(ui::Form& f, const char* menu, std::function<void()> action) {
    // A menu name the form lacks is passed over, which lets wireCommonMenus run one list over
    // every form.
    if (ui::MenuItem* m = f.findMenu(menu)) m->onClick = std::move(action);
}

void wireCommonMenus(Program& p, ui::Form& f) {
    on(f, "mnuExit", [&p] { ExitProgram(p); });
    on(f, "mnuGameSelection", [&p] {
        // Without a hand in progress the selection opens with no question; starting a regular game
        // from there asks for itself.
        if (HandInProgress(p) && !OfferToSaveGame(p)) return;
        p.frmGameScreen.mnuClose().enabled = true;
        ShowGameSelection(p);
    });
    on(f, "mnuOptions", [&p] { p.frmOptions.showActivated(); });
    on(f, "mnuMeldChart", [&p] { p.frmMeldChart.showActivated(); });
    on(f, "mnuScorePad", [&p] { ShowScorePad(p); });
    on(f, "mnuRulesGamePlay", [&p] { OpenHelp(p); });
    on(f, "mmnRulesGamePlay", [&p] { OpenHelp(p); });
    on(f, "mnuKeyboardHelp", [&p] { OpenHelp(p, "keyboard"); });
    on(f, "mnuAbout", [&p] { p.frmAboutCorvella.showActivated(); });
}

}  // namespace

void WireScreens(Program& p) {
    p.flow = [&p](FlowStep step) {
        switch (step) {
            case FlowStep::Redeal: Redeal(p); break;
            case FlowStep::NextHand: StartNewHand(p); break;
            case FlowStep::GameSelection: ShowGameSelection(p); break;
            case FlowStep::ResumeHand: ResumeUnfinishedHand(p); break;
        }
    };
    p.mayLeaveGame = [&p] { return OfferToSaveGame(p); };
    for (ui::Form* f : p.forms()) wireCommonMenus(p, *f);
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmGameScreen), static_cast<ui::Form*>(&p.frmBidScreen),
                        static_cast<ui::Form*>(&p.frmMeldScreen), static_cast<ui::Form*>(&p.frmPlayScreen)})
        f->onUserClose = [&p] { CloseAllScreens(p); };
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmOptions), static_cast<ui::Form*>(&p.frmMeldChart),
                        static_cast<ui::Form*>(&p.frmAboutCorvella)})
        f->onUserClose = [f] { f->unload(); };
    p.frmAboutCorvella.cmdOK.onClick = [&p] { p.frmAboutCorvella.unload(); };
    p.frmCVLTitle.onUserClose = [] {};

    ui::FrmGameScreen& gs = p.frmGameScreen;
    gs.onActivate = [&p] { ActivateGameScreen(p); };
    gs.mnuClose().onClick = [&p] {
        p.saveDeclined = false;  // back in the game: its hands are worth a question again
        UpdateStatusBars(p);
        p.frmGameScreen.mnuClose().enabled = false;
        p.frmGameScreen.hide();
    };
    gs.cmdStartRegularGame.onClick = [&p] {
        if (OfferToSaveGame(p)) p.runWhenIdle("StartNewGame", [&p] { StartNewGame(p); });
    };
    gs.filRegularGame.onClick = [&gs] { gs.txtRegularGame.caption = gs.filRegularGame.fileName(); };
    gs.filTournamentName.onClick = [&gs] { gs.txtTournamentName.caption = gs.filTournamentName.fileName(); };
    gs.filPlayersNames.onClick = [&gs] { gs.txtPlayersNames.caption = gs.filPlayersNames.fileName(); };

    WireOptionsScreen(p);
    WireBidScreen(p);
    WireMeldScreen(p);
    WirePlayScreen(p);
    WireHints(p);
    WireAnnouncer(p);
    WireTableReading(p);
    WireUndo(p);
    // A tournament hand is kept as it goes, so that it is never begun again.
    p.onAction = [&p, announce = std::move(p.onAction)](const HandAction& a) {
        if (announce) announce(a);
        KeepTournamentHand(p);
    };
    // The totals under the hand follow their box at once, mid-hand too.
    ui::CheckBox& totals = p.frmOptions.chkShowPointTotals;
    totals.onClick = [&p, store = totals.onClick] {
        if (store) store();
        ShowPointTotals(p);
        ui::Label& padLine = p.frmScorePad.lblHandResult;
        padLine.visible = p.g.ShowPointTotals == True && !padLine.caption.empty();
    };
    WireScorePad(p);
    WireSavedGames(p);
    WireTournament(p);
    WireHistory(p);
}

}  // namespace corvella

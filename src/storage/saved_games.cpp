#include "storage/saved_games.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/data_folders.h"
#include "core/files.h"
#include "core/flow.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "core/screens.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "storage/recovery.h"
#include "storage/unfinished_hand.h"
#include "ui/game_screens.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"

namespace fs = std::filesystem;

namespace corvella {

namespace {

std::string folderOf(const Program& p, DataFolder folder) { return DataFolderPath(p.g.DataPath, folder); }

bool endsWithNoCase(const std::string& s, const std::string& tail) {
    // Without this test the unsigned subtraction below would wrap around for a short name.
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::toupper((unsigned char)s[s.size() - tail.size() + i]) != std::toupper((unsigned char)tail[i]))
            return false;
    return true;
}

bool containsNoCase(const std::string& s, const std::string& part) {
    // The lambda takes unsigned char because toupper is undefined for negative char values, which
    // bytes above 127 can be.
    return std::search(s.begin(), s.end(), part.begin(), part.end(), [](unsigned char a, unsigned char b) {
               return std::toupper(a) == std::toupper(b);
           }) != s.end();
}

// equivalent compares the folders themselves, so links and other spellings match, but it fails
// when a folder does not exist. The fallback then compares the paths as text, with "." and ".."
// resolved.
bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}

// Whether the game may go to `path`: yes when no game is there, else the user's answer.
bool mayReplace(Program& p, const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;
    const int16_t answer =
        AskOwnQuestion(p, fs::path(path).filename().string() + " already exists.\r\nDo you want to replace it?");
    return answer == platform::AnswerYes;
}

void saveRegularGame(Program& p) {
    const std::string folder = folderOf(p, DataFolder::RegularGames);
    std::optional<std::string> path;
    std::string initial;
    // "No, do not replace it" is a name to change: the dialog comes back with it.
    do {
        const std::optional<std::string> chosen = p.os.dialogs.saveFile("Save Game", folder, "(*.CVL)|*.CVL|", initial);
        p.checkEnded();
        if (!chosen || chosen->empty()) return;  // cancelled: nothing written
        std::string why;
        path = SavedGamePath(folder, *chosen, why);
        if (!path) {
            Warn(p, why);
            return;
        }
        initial = fs::path(*path).filename().string();
    } while (!mayReplace(p, *path));
    std::string error;
    if (!WriteFileAtomic(*path, RegularGameFileText(p, p.g.SavedDealer), &error, p.syncsToDisk)) {
        Warn(p, "The game could not be saved:\r\n" + error + "\r\n\r\nAny earlier file of that name is unchanged.");
        return;
    }
    p.unsavedHands = false;
    DropRecoveryCopy(p);
    ShowStatusNote(p, "Game saved in " + *path);
}

void saveTournamentGame(Program& p) {
    const std::string path = ResolveNoCase(folderOf(p, DataFolder::TournamentPlayers), p.g.TournamentPlayerFile);
    ShowMessage(p, Msg::TournamentHandSaved);
    const std::string text = ScorePadFileText(ScorePadRows(p.frmScorePad.grdScorePad, p.g.HandNumber), std::nullopt);
    std::string error;
    if (!IsListedFileName(p.g.TournamentPlayerFile) || !WriteFileAtomic(path, text, &error, p.syncsToDisk)) {
        Warn(p, "Your tournament could not be saved:\r\n" + (error.empty() ? p.g.TournamentPlayerFile : error) +
                    "\r\n\r\nThe file holds the hands saved before this one; the next Start Game adds this one.");
        return;
    }
    DropTournamentHand(p, p.g.TournamentPlayerFile);  // the player's file holds the hand now
    ShowStatusNote(p, "Tournament saved in " + path);
}

// The score pad of a file, or a clear word on why it cannot be read.
std::optional<ScorePadFile> readForPad(Program& p, const std::string& folder, const std::string& name,
                                       bool dealerLine, const char* what) {
    ScorePadFileRead r;
    if (!IsListedFileName(name)) r.error = "the name is not a file of this folder";
    else r = ReadScorePadFile(ResolveNoCase(folder, name), dealerLine);
    if (!r.file) {
        Warn(p, std::string(what) + " " + name + " cannot be read:\r\n" + r.error + ".\r\n\r\nNothing was changed.");
        return std::nullopt;
    }
    return r.file;
}

}  // namespace

std::string RegularGameFileText(const Program& p, i16 dealer) {
    return ScorePadFileText(ScorePadRows(p.frmScorePad.grdScorePad, p.g.HandNumber), dealer);
}

std::optional<std::string> SavedGamePath(const std::string& folder, const std::string& chosen, std::string& why) {
    const fs::path c(chosen);
    if (c.has_parent_path() && !sameFolder(c.parent_path().string(), folder)) {
        why = "Saved games are kept in the folder " + std::string(DataFolderName(DataFolder::RegularGames)) +
              ".\r\nSave the game there, under a name of its own.";
        return std::nullopt;
    }
    const std::string typed = c.filename().string();
    std::string name = typed;
    if (!endsWithNoCase(name, ".CVL")) name += ".CVL";
    // An existing file whose name differs only in letter case is the same game.
    const std::string path = ResolveNoCase(folder, name);
    // A game of the list keeps its name, whatever system gave it.
    std::error_code ec;
    if (IsListedFileName(name) && fs::is_regular_file(path, ec)) return path;
    if (name.size() > kMostFileNameBytes) {
        why = "That name is too long for a saved game.\r\nUse a name of at most " +
              std::to_string(kMostFileNameBytes - 4) + " letters.";
        return std::nullopt;
    }
    if (!IsPlainFileName(name) || name.size() == 4) {
        why = "A saved game cannot be named \"" + typed + "\".\r\nUse a name of letters, digits and blanks.";
        return std::nullopt;
    }
    return path;
}

// With neither flag set nothing is saved.
void SaveGame(Program& p) {
    if (p.g.RegularGame == True) saveRegularGame(p);
    else if (p.g.TournamentGame == True) saveTournamentGame(p);
}

void OpenSavedGame(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string name = gs.txtRegularGame.caption;
    if (name.empty()) {
        ShowMessage(p, Msg::SelectGame);
        return;
    }
    // Read whole first: a damaged file leaves the game in progress as it was.
    const std::optional<ScorePadFile> file = readForPad(p, folderOf(p, DataFolder::RegularGames), name, true, "The saved game");
    if (!file || !MayLeaveGame(p)) return;
    GoOnFromFile(p, *file);
    p.unsavedHands = false;
    DropRecoveryCopy(p);
}

void GoOnFromFile(Program& p, const ScorePadFile& file, FlowStep next) {
    GameState& g = p.g;
    ui::FrmGameScreen& gs = p.frmGameScreen;
    PutScorePadRows(p, file.rows, false);
    g.Dealer = file.dealer;
    // Saved again before a hand ends, the game keeps the dealer it was saved with.
    g.SavedDealer = file.dealer;
    Pause(p, 50);
    CloseSoundDevice(p);
    g.RegularGame = True;
    g.TournamentGame = False;
    g.KeepDealer = False;
    ui::ScorePadMenusForGame(p.frmScorePad, true);
    gs.hide();
    gs.mnuClose().enabled = false;
    RequestFlow(p, next);
}

void DeleteSavedGame(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string name = gs.txtRegularGame.caption;
    if (name.empty()) {
        ShowMessage(p, Msg::ClickGame);
        return;
    }
    if (!Confirm(p, Ask::DeleteThisGame)) return;
    std::string why = "the name is not a file of this folder";
    if (!IsListedFileName(name) || !RemoveFile(ResolveNoCase(folderOf(p, DataFolder::RegularGames), name), &why)) {
        RefreshFileList(gs.filRegularGame);
        Warn(p, "The saved game " + name + " could not be deleted:\r\n" + why + ".\r\n\r\nIt is still there.");
        return;
    }
    gs.txtRegularGame.caption.clear();
    gs.filRegularGame.listIndex = -1;
    RefreshFileList(gs.filRegularGame);
}

void ViewScorePad(Program& p, bool regular) {
    ui::FrmPlayersList& list = p.frmPlayersList;
    ui::ScorePadMenusForViewing(p.frmScorePad);
    list.lblTitle.caption = regular ? "Regular Game Players" : "Tournament Game Players";
    list.filPlayersList.path = folderOf(p, regular ? DataFolder::RegularGames : DataFolder::TournamentPlayers);
    list.filPlayersList.pattern = "*.*";
    list.filPlayersList.listIndex = -1;
    RefreshFileList(list.filPlayersList);
    list.showActivated();
}

void LoadPlayersScorePad(Program& p) {
    ui::FrmPlayersList& list = p.frmPlayersList;
    const std::string name = list.filPlayersList.fileName();
    if (name.empty()) {
        ShowMessage(p, Msg::HowToPrintPlayer);
        return;
    }
    const bool regular = list.lblTitle.caption == "Regular Game Players";
    if (regular && !containsNoCase(name, "CVL")) {
        ShowMessage(p, Msg::InvalidFileExtension);
        return;
    }
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    if (pad.rows() > 1 && pad.cell(1, 0) == "1" && !Confirm(p, Ask::LoseScorePadData)) return;
    const std::optional<ScorePadFile> file =
        readForPad(p, list.filPlayersList.path, name, regular, regular ? "The saved game" : "The player file");
    if (!file) return;
    PutScorePadRows(p, file->rows, !regular);
    list.unload();
}

// The handlers hold p by reference, so it must outlive the windows' use of them. Opening a game
// waits until the program is idle, while the others run within the click.
void WireSavedGames(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    gs.cmdOpenRegularGame.onClick = [&p] { p.runWhenIdle("OpenSavedGame", [&p] { OpenSavedGame(p); }); };
    gs.cmdDeleteRegularGame.onClick = [&p] { DeleteSavedGame(p); };
    ui::FrmScorePad& pad = p.frmScorePad;
    pad.mnuSaveGame().onClick = [&p] { SaveGame(p); };
    pad.mnuRegularGamePlayer().onClick = [&p] { ViewScorePad(p, true); };
    pad.mnuTournamentGamePlayer().onClick = [&p] { ViewScorePad(p, false); };
    p.frmPlayersList.cmdLoad.onClick = [&p] { LoadPlayersScorePad(p); };
    p.frmPlayersList.onUserClose = [&p] { p.frmPlayersList.unload(); };
}

}  // namespace corvella

#include "tournament/tournament_players.h"

#include "core/data_folders.h"
#include "core/files.h"
#include "core/flow.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_file.h"
#include "core/score_pad_rows.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "storage/unfinished_hand.h"
#include "tournament/tournament_files.h"
#include "tournament/tournament_results.h"
#include "ui/game_screens.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

std::string tournamentsFolder(const Program& p) { return DataFolderPath(p.g.DataPath, DataFolder::Tournaments); }
std::string playersFolder(const Program& p) { return DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers); }

bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for the negative values a plain char can have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// What the player left when the program last ended, beside his file (storage/
// unfinished_hand.h): a hand scored that his file missed is added to `rows` and the file;
// true for a hand unfinished, which goes on from where it was left. A record of another
// hand goes; a damaged one is said so and goes, and the hand is dealt again.
bool handGoesOn(Program& p, const std::string& player, std::vector<ScorePadRow>& rows) {
    const std::string path = TournamentHandPath(p, player);
    std::string why;
    const std::optional<UnfinishedHand> left = ReadUnfinishedHand(path, &why);
    const std::string hand = "Your hand " + std::to_string(rows.size() + 1);
    if (!left) {
        if (why.empty()) return false;
        RemoveFile(path);
        Warn(p, "The record of the hand you left unfinished cannot be read:\r\n" + why +
                    ".\r\n\r\nThe hand is dealt again.");
        return false;
    }
    if (!left->log.tournament || left->log.handNumber != i16(rows.size() + 1)) {
        RemoveFile(path);
        return false;
    }
    if (!left->scored) return true;
    rows.push_back(*left->scored);
    std::string error;
    if (!WriteFileAtomic(JoinPath(playersFolder(p), player), ScorePadFileText(rows, std::nullopt), &error,
                         p.syncsToDisk)) {
        rows.pop_back();
        Warn(p, hand + " was played to its end, but its score still cannot be saved:\r\n" + error);
        return false;
    }
    RemoveFile(path);
    Warn(p, hand + " was played to its end when the program last ended: its score is saved now.",
         platform::Icon::Information);
    return false;
}

}  // namespace

// A dot is not among the allowed characters, so the first dot of a player's file name always ends
// the name. The ".1" stands in for the hand count, because the file name test has to see a name
// with an ending.
bool IsValidPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMostPlayerNameLetters) return false;
    for (unsigned char c : name)
        if (!(c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Blanks only, or a device name, would make a file no one can find again.
    return name.find_first_not_of(' ') != std::string::npos && IsPlainFileName(name + ".1");
}

void AddPlayer(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string tournament = gs.txtTournamentName.caption;
    if (tournament.empty()) {
        ShowMessage(p, Msg::SelectTournamentFirst);
        return;
    }
    if (!IsListedFileName(tournament) || !FileExistsNoCase(JoinPath(tournamentsFolder(p), tournament))) {
        ShowMessage(p, Msg::CreateTournamentFirst);
        return;
    }
    if (!CheckTournamentName(p, tournament)) return;
    const std::optional<std::string> name = p.os.dialogs.inputBox("Enter a Player's Name:", "New Tournament Player", "");
    p.checkEnded();
    if (!name || name->empty()) return;
    if (name->size() > kMostPlayerNameLetters) {
        Warn(p, "That name is too long: a player's name has at most " + std::to_string(kMostPlayerNameLetters) +
                    " letters.\r\nRe-enter the Name.");
        return;
    }
    if (!IsValidPlayerName(*name)) {
        ShowMessage(p, Msg::InvalidPlayerName);
        return;
    }
    const std::string file = *name + "." + HandsTextOf(tournament);
    if (FileExistsNoCase(JoinPath(playersFolder(p), file))) {
        ShowMessage(p, Msg::TournamentPlayerExists);
        return;
    }
    std::string error;
    if (!WriteFileAtomic(JoinPath(playersFolder(p), file), "", &error, p.syncsToDisk)) {
        Warn(p, "The player could not be added:\r\n" + error);
        return;
    }
    RefreshFileList(gs.filPlayersNames);
    gs.txtPlayersNames.caption = file;
    for (size_t i = 0; i < gs.filPlayersNames.items.size(); ++i)
        if (gs.filPlayersNames.items[i] == file) gs.filPlayersNames.listIndex = int(i);
}

void DeletePlayer(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string file = gs.txtPlayersNames.caption;
    if (file.empty()) {
        ShowMessage(p, Msg::ClickPlayerName);
        return;
    }
    if (!Confirm(p, Ask::DeleteFile)) return;
    std::string why = "the name is not a file of this folder";
    if (!IsListedFileName(file) || !RemoveFile(ResolveNoCase(playersFolder(p), file), &why)) {
        RefreshFileList(gs.filPlayersNames);
        Warn(p, "The player " + file + " could not be deleted:\r\n" + why + ".\r\n\r\nThe player's file is still there.");
        return;
    }
    DropTournamentHand(p, file);  // a hand he left unfinished goes with him
    gs.txtPlayersNames.caption.clear();
    gs.filPlayersNames.listIndex = -1;
    RefreshFileList(gs.filPlayersNames);
}

void StartTournamentGame(Program& p) {
    GameState& g = p.g;
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string tournament = gs.txtTournamentName.caption;
    const std::string player = gs.txtPlayersNames.caption;
    if (tournament.empty() || player.empty()) {
        ShowMessage(p, Msg::SelectTournamentAndPlayer);
        return;
    }
    if (!equalNoCase(HandsTextOf(tournament), HandsTextOf(player))) {
        ShowMessage(p, Msg::PlayerNotInTournament);
        return;
    }
    if (!CheckTournamentName(p, tournament)) return;
    const int hands = *HandsOf(tournament);
    // Everything is read and checked before the game in progress (if any) is touched.
    const std::string damaged = CheckTournamentFile(ResolveNoCase(tournamentsFolder(p), tournament), hands);
    if (!damaged.empty()) {
        Warn(p, "The tournament " + tournament + " cannot be played:\r\n" + damaged + ".");
        return;
    }
    ScorePadFileRead read;
    if (IsListedFileName(player)) read = ReadScorePadFile(ResolveNoCase(playersFolder(p), player), false);
    else read.error = "the name is not a file of this folder";
    if (read.file && read.file->rows.size() > size_t(hands)) {
        read.file.reset();
        read.error = "it holds more hands than the tournament has";
    }
    if (!read.file) {
        Warn(p, "The player file " + player + " cannot be read:\r\n" + read.error + ".\r\n\r\nNothing was changed.");
        return;
    }
    const bool goesOn = handGoesOn(p, player, read.file->rows);
    const int completed = int(read.file->rows.size());
    if (completed == hands) {
        ShowMessage(p, Msg::TournamentAlreadyCompleted);
        return;
    }
    if (!MayLeaveGame(p)) return;
    g.TournamentName = tournament;
    g.TournamentPlayerFile = player;
    g.TournamentHands = hands;
    g.KeepDealer = False;
    PutScorePadRows(p, read.file->rows, true);
    // Advanced once by the new hand: hand k is dealt by ((k - 1) mod 4) + 1.
    g.Dealer = i16(completed % 4);
    ShowMessage(p, Msg::BeginningHand);
    if (goesOn)
        Warn(p, "Your hand " + std::to_string(completed + 1) + " was left unfinished: it goes on from where it was left.",
             platform::Icon::Information);
    Pause(p, 50);
    CloseSoundDevice(p);
    g.TournamentGame = True;
    g.RegularGame = False;
    g.KeepDealer = False;
    ui::ScorePadMenusForGame(p.frmScorePad, false);
    gs.hide();
    gs.mnuClose().enabled = false;
    RequestFlow(p, goesOn ? FlowStep::ResumeHand : FlowStep::NextHand);
}

// The handlers hold p by reference, so p must outlive the controls.
void WireTournament(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    gs.spinNumberOfHands.onUp = [&p] { NumberOfHandsUp(p); };
    gs.spinNumberOfHands.onDown = [&p] { NumberOfHandsDown(p); };
    gs.cmdCreateTournament.onClick = [&p] { CreateTournament(p); };
    gs.cmdDeleteTournament.onClick = [&p] { DeleteTournament(p); };
    gs.cmdAddPlayer.onClick = [&p] { AddPlayer(p); };
    gs.cmdDeletePlayer.onClick = [&p] { DeletePlayer(p); };
    // Start is handed to runWhenIdle and not run inside the click, unlike the other buttons, since
    // it replaces the game in progress.
    gs.cmdStart.onClick = [&p] { p.runWhenIdle("StartTournamentGame", [&p] { StartTournamentGame(p); }); };
    WireTournamentResults(p);
}

}  // namespace corvella

#include "tournament/tournament_files.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/cards.h"
#include "core/data_folders.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/waits.h"
#include "storage/unfinished_hand.h"
#include "ui/game_screens.h"

namespace fs = std::filesystem;

namespace corvella {

namespace {

std::string tournamentsFolder(const Program& p) { return DataFolderPath(p.g.DataPath, DataFolder::Tournaments); }
std::string playersFolder(const Program& p) { return DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers); }

// The caption is also the file name that CreateTournament reads back: a count of 25 gives
// "Tournament.25".
void showHands(ui::FrmGameScreen& gs) {
    gs.panelNumberOfHands.caption = std::to_string(gs.NumberOfHands);
    gs.txtTournamentName.caption = "Tournament." + std::to_string(gs.NumberOfHands);
}

std::string generatorErrorText(long checksum, int errorNumber) {
    return "Random Number Generator Error\r\nPlease report CheckSum = " + WithLeadingBlank(checksum) +
           "\r\nError No = " + WithLeadingBlank(errorNumber) + "\r\n";
}

}  // namespace

// The first dot counts, not the last: "a.b.12" gives "b.12", which HandsOf then refuses. A name
// without a dot gives an empty text.
std::string HandsTextOf(const std::string& fileName) {
    const size_t dot = fileName.find('.');
    return dot == std::string::npos ? "" : fileName.substr(dot + 1);
}

std::optional<int> HandsOf(const std::string& fileName) {
    const std::string t = HandsTextOf(fileName);
    // The length limit keeps std::stoi within 9999, so it cannot overflow. Refusing a leading zero
    // gives a count one spelling: "012" is no tournament beside "12".
    if (t.empty() || t.size() > 4 || t[0] == '0') return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    const int n = std::stoi(t);
    if (n < 1 || n > kMostTournamentHands) return std::nullopt;
    return n;
}

bool CheckTournamentName(Program& p, const std::string& name) {
    if (HandsOf(name) && IsListedFileName(name)) return true;
    Warn(p, name + " is not a tournament.\r\nA tournament is named Tournament. and its number of hands, 1 to " +
                std::to_string(kMostTournamentHands) + ".");
    return false;
}

TournamentDraw DrawTournament(Program& p, int hands, const std::function<void(int)>& progress) {
    TournamentDraw draw;
    draw.records.reserve(size_t(hands) * kTournamentRecordBytes);
    std::array<i16, 81> deck{};
    Player dealer = Player1;
    // n advances at the end of the body, after a deck is accepted, so a refused deck costs no hand
    // number.
    for (int n = 1; n <= hands;) {
        ShuffleDeck(deck, p);
        long sum = 0;
        for (int i = 1; i <= 80; ++i) sum += deck[size_t(i)];
        draw.checksum = sum;
        // The ids 1 to 80 add up to 80 * 81 / 2 = 3240. On any other sum the draw stops with ok
        // false, and the records gathered so far are not to be written.
        if (sum != 3240) {
            draw.ok = false;
            return draw;
        }
        if (!DealerHoldsMarriage(deck, dealer)) continue;  // the same hand and dealer draw again
        for (int i = 1; i <= 80; ++i) {
            const uint16_t id = uint16_t(deck[size_t(i)]);
            // Low byte first, whatever the machine's own byte order: id 80 becomes the bytes 80
            // and 0. CheckTournamentFile puts them together the same way.
            draw.records += char(id & 0xFF);
            draw.records += char(id >> 8);
        }
        if (progress) progress(n);
        ++n;
        // The dealer moves on with n, so hands 1 and 5 both belong to Player1. A file drawn in
        // another order would fail CheckTournamentFile.
        dealer = NextPlayer(dealer);
    }
    return draw;
}

std::string CheckTournamentFile(const std::string& path, int hands) {
    const size_t want = size_t(hands) * kTournamentRecordBytes;
    const FileRead file = ReadFileWhole(path, want);
    if (file.outcome == FileRead::Outcome::Missing) return "the tournament file is missing";
    if (file.outcome == FileRead::Outcome::NotAFile) return file.why;
    if (file.outcome == FileRead::Outcome::Unreadable) return "the file cannot be read";
    if (file.outcome == FileRead::Outcome::TooLarge || file.text.size() != want) {
        std::error_code ec;
        return "the file is " + std::to_string(fs::file_size(path, ec)) + " bytes long, where " + std::to_string(hands) +
               " hands take " + std::to_string(want);
    }
    const std::string& bytes = file.text;
    for (int n = 1; n <= hands; ++n) {
        std::array<i16, 81> deck{};
        const unsigned char* r = reinterpret_cast<const unsigned char*>(bytes.data()) + size_t(n - 1) * kTournamentRecordBytes;
        for (int i = 0; i < 80; ++i) deck[size_t(i + 1)] = i16(uint16_t(r[2 * i] | (r[2 * i + 1] << 8)));
        if (!IsPermutation(deck)) return "hand " + std::to_string(n) + " is not a deck of the 80 cards";
        if (!DealerHoldsMarriage(deck, PlayerAfter(Player1, n - 1)))
            return "the dealer of hand " + std::to_string(n) + " holds no marriage";
    }
    return "";
}

void NumberOfHandsUp(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    if (gs.NumberOfHands >= kMostTournamentHands) return;
    ++gs.NumberOfHands;
    showHands(gs);
}

void NumberOfHandsDown(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    // A count of 0, before the spin was used, stays 0 here; from 1 upwards the spin never goes
    // back to it.
    if (gs.NumberOfHands <= 1) return;
    --gs.NumberOfHands;
    showHands(gs);
}

void CreateTournament(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string name = gs.txtTournamentName.caption;
    if (name.empty()) {
        ShowMessage(p, Msg::NumberOfHandsFirst);
        return;
    }
    if (FileExistsNoCase(JoinPath(tournamentsFolder(p), name))) {
        ShowMessage(p, Msg::TournamentExists);
        gs.txtTournamentName.caption.clear();
        return;
    }
    if (!CheckTournamentName(p, name)) return;
    // The count is the creation's own: a tournament game in progress keeps its TournamentHands.
    const int hands = *HandsOf(name);
    ui::ProgressBar& bar = gs.ProgressBar1;
    bar.min = 0;
    bar.max = hands;
    bar.value = 0;
    // The screen is held still while the bar is drawn, so no second command starts.
    gs.enabled = false;
    SetBusy(p, true);
    struct Release {
        Program& p;
        ~Release() {
            p.frmGameScreen.enabled = true;
            p.frmGameScreen.ProgressBar1.value = 0;
            SetBusy(p, false);
        }
    } release{p};
    // Some twenty-five steps of the bar on screen, however many hands.
    const int step = std::max(1, hands / 25);
    const TournamentDraw draw = DrawTournament(p, hands, [&](int n) {
        bar.value = n;
        if (n % step == 0 || n == hands) Pause(p, 1);
    });
    if (!draw.ok) {
        // Only a broken generator gets here; nothing is written.
        Warn(p, generatorErrorText(draw.checksum, 0), platform::Icon::Information);
        p.end();
        return;
    }
    const std::string path = JoinPath(tournamentsFolder(p), name);
    std::string error;
    if (!WriteFileAtomic(path, draw.records, &error, p.syncsToDisk)) {
        Warn(p, "The tournament could not be created:\r\n" + error);
        return;
    }
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    RefreshFileList(gs.filTournamentName);
}

void DeleteTournament(Program& p) {
    ui::FrmGameScreen& gs = p.frmGameScreen;
    const std::string name = gs.txtTournamentName.caption;
    if (name.empty()) {
        ShowMessage(p, Msg::ClickTournamentName);
        return;
    }
    const std::string path = ResolveNoCase(tournamentsFolder(p), name);
    std::error_code ec;
    if (!IsListedFileName(name) || !fs::is_regular_file(path, ec)) {
        ShowMessage(p, Msg::TournamentNotCreated);
        return;
    }
    if (!Confirm(p, Ask::DeleteTournament)) return;
    // The players first and the tournament last: a player left behind would belong to
    // the next tournament of this number of hands, a tournament left behind to nobody.
    const std::string hands = HandsTextOf(name);
    std::string kept;
    int deleted = 0;
    // "*." alone would take the players of every tournament.
    if (!hands.empty())
        for (const std::string& player : ListFiles(playersFolder(p), "*." + hands)) {
            std::string why;
            if (RemoveFile(JoinPath(playersFolder(p), player), &why)) {
                DropTournamentHand(p, player);
                ++deleted;
            }
            else kept += "\r\n" + player + ": " + why;
        }
    if (deleted > 0 || !kept.empty()) {
        gs.txtPlayersNames.caption.clear();
        gs.filPlayersNames.listIndex = -1;
        RefreshFileList(gs.filPlayersNames);
    }
    if (!kept.empty()) {
        Warn(p, "The tournament " + name + " was not deleted, because these of its players could not be:" + kept +
                    "\r\n\r\nThe tournament and these players are still there." +
                    (deleted > 0 ? " Its other players were deleted." : ""));
        return;
    }
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    std::string why;
    if (!RemoveFile(path, &why)) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove, ec);
        Warn(p, "The tournament " + name + " could not be deleted:\r\n" + why + "." +
                    (deleted > 0 ? "\r\n\r\nIts players were deleted." : ""));
        return;
    }
    gs.txtTournamentName.caption.clear();
    gs.filTournamentName.listIndex = -1;
    RefreshFileList(gs.filTournamentName);
}

}  // namespace corvella

#include "tournament/tournament_results.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "core/data_folders.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_file.h"
#include "scoring/score_pad.h"
#include "tournament/tournament_files.h"
#include "ui/game_screens.h"
#include "ui/tournament_results.h"

namespace corvella {

namespace {

ui::FrmTournamentResults& form(Program& p) { return p.frmTournamentResults; }

// An empty cell counts as blank too, because nothing other than a blank is found in it.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Without a dot, find gives npos and substr returns the whole name.
std::string nameOf(const std::string& file) { return file.substr(0, file.find('.')); }

// The eight figures of one hand of a player's file; a side that was set scores
// nothing in any category for that hand.
std::array<i32, 9> handFigures(const ScorePadRow& r) {
    // Index 0 is unused. Team 1 and 3 has tricks, bid, meld and points at 1 to 4; the other team
    // has them mirrored at 5 to 8. The index arguments ShowResults gives to writeSums depend on
    // this layout.
    std::array<i32, 9> f{};
    f[1] = CellNumber(r.team13.TricksWon);
    // A filled bid cell counts as 1 whatever was bid, so the sum over the hands is the number of
    // bids won.
    f[2] = blank(r.team13.Bid) ? 0 : 1;
    f[3] = CellNumber(r.team13.Meld);
    f[4] = CellNumber(r.team13.Points);
    f[5] = CellNumber(r.team24.Points);
    f[6] = CellNumber(r.team24.Meld);
    f[7] = blank(r.team24.Bid) ? 0 : 1;
    f[8] = CellNumber(r.team24.TricksWon);
    // A negative subtotal marks a set. Clearing all four figures keeps even the tricks and the bid
    // of that hand out of the sums.
    if (CellNumber(r.team13.SubTotal) < 0) f[1] = f[2] = f[3] = f[4] = 0;
    if (CellNumber(r.team24.SubTotal) < 0) f[5] = f[6] = f[7] = f[8] = 0;
    return f;
}

// A sum cell as a number. Sums are 64-bit: a file's figures reach nine digits, and a
// tournament has up to 5000 hands.
int64_t sumIn(const std::string& cell) {
    // std::from_chars does not skip leading blanks, so they are passed over first.
    const char* first = cell.data();
    const char* last = first + cell.size();
    while (first != last && *first == ' ') ++first;
    int64_t n = 0;
    // A cell without a number, such as that of a player with no completed hands, counts as 0.
    if (std::from_chars(first, last, n).ec != std::errc{}) return 0;
    return n;
}

// Columns 1..5 of a row: completed hands, and with any hands play points, total
// points, tricks won and bids won from the figures at these indexes.
void writeSums(ui::Grid& g, int row, const std::vector<std::array<i32, 9>>& hands, int play, int meld, int tricks,
               int bids) {
    g.cell(row, 1) = std::to_string(hands.size());
    // Such a player shows 0 hands and gets no sums, which leaders reads as 0.
    if (hands.empty()) return;
    int64_t sums[4] = {};
    for (const auto& h : hands) {
        sums[0] += h[size_t(play)];
        // Widened before the addition, so two large figures are added in 64 bits. Two hands with
        // 30 and 25 points and a meld of 20 in the first give 55 play points and 75 total points.
        sums[1] += int64_t(h[size_t(meld)]) + h[size_t(play)];
        sums[2] += h[size_t(tricks)];
        sums[3] += h[size_t(bids)];
    }
    for (int k = 0; k < 4; ++k) g.cell(row, k + 2) = std::to_string(sums[k]);
}

void leaders(ui::FrmTournamentResults& f, int rows) {
    ui::Grid& g1 = f.Grid1;
    // Columns 2 to 5 of the first table become rows 1 to 4 of the second.
    for (int k = 2; k <= 5; ++k) {
        int64_t best = 0;
        int bestRow = 0;
        bool tie = false;
        for (int r = 1; r <= rows && r < g1.rows(); ++r) {
            // A higher value clears an earlier tie: 55, 55, 60 has one leader, while 40, 55, 55 is
            // a tie.
            const int64_t v = sumIn(g1.cell(r, k));
            if (v > best) best = v, bestRow = r, tie = false;
            else if (v == best) tie = true;
        }
        // With no value above 0 the category gets no leader, so several zeros are not reported as
        // a tie.
        if (best <= 0) continue;
        if (tie) {
            f.Grid2.cell(k - 1, 1) = "2 or more players tied";
        } else {
            f.Grid2.cell(k - 1, 1) = g1.cell(bestRow, 0);
            f.Grid2.cell(k - 1, 2) = std::to_string(best);
        }
    }
}

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

std::string FormatPrintField(const std::string& value) {
    // A sum may pass the nine digits of a cell read from a file, and is still a number.
    int64_t v = 0;
    const char* last = value.data() + value.size();
    const auto [end, ec] = std::from_chars(value.data(), last, v);
    // The field is five characters wide: -9999 still fits and -10000 does not. The test applies
    // when the whole text is a number; anything else goes to ConvertNumber as it is.
    if (ec == std::errc{} && end == last && v <= -10000) return "Error";
    return ConvertNumber(value);
}

void LoadTournamentResults(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    ui::BlankResultsTables(f);
    f.txtTournamentName1.caption.clear();
    f.panelTournamentTitle.caption.clear();
    f.panelSelectPlayer.caption.clear();
    f.filTournamentName1.path = DataFolderPath(p.g.DataPath, DataFolder::Tournaments);
    f.filPlayersNames.path = DataFolderPath(p.g.DataPath, DataFolder::TournamentPlayers);
    f.filTournamentName1.pattern = f.filPlayersNames.pattern = "*.*";
    f.filTournamentName1.listIndex = f.filPlayersNames.listIndex = -1;
    RefreshFileList(f.filTournamentName1);
    RefreshFileList(f.filPlayersNames);
    f.SinglePlayerMode = 0;
    f.optMultiPlayer.choose();
    f.filPlayersNames.enabled = false;
}

void ShowTournamentResults(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    // A window that is already open keeps its mode and its tables; just the list of tournaments is
    // read again.
    if (!f.loaded) LoadTournamentResults(p);
    else RefreshFileList(f.filTournamentName1);  // tournaments made since it opened
    f.showActivated();
}

void ResultsTournamentClick(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    const std::string name = f.filTournamentName1.fileName();
    if (name.empty()) return;
    ui::BlankResultsTables(f);
    f.txtTournamentName1.caption = name;
    const std::string hands = HandsTextOf(name);
    f.panelTournamentTitle.caption = hands + " Hand Tournament Scoring";
    // "*." alone would list the players of every tournament.
    f.filPlayersNames.pattern = "*." + (hands.empty() ? std::string("-") : hands);
    f.filPlayersNames.listIndex = -1;
    RefreshFileList(f.filPlayersNames);
    const int players = int(f.filPlayersNames.items.size());
    // One row more than there are players, as row 0 is not used for them: 12 players need 13 rows.
    if (players > 10) ui::BlankResultsTables(f, players + 1);
    // List item i goes to row i + 1, and ShowResults uses the same rule to put the sums beside the
    // right name. In the single-player view row 1 stays blank until a player is clicked.
    if (f.SinglePlayerMode == 0)
        for (int i = 0; i < players; ++i) f.Grid1.cell(i + 1, 0) = nameOf(f.filPlayersNames.items[size_t(i)]);
}

void SinglePlayerClick(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    if (f.txtTournamentName1.caption.empty()) {
        ShowMessage(p, Msg::SelectTournamentFirst);
        // Without a tournament the option goes back, so the button agrees with the mode, which was
        // not changed.
        f.optMultiPlayer.choose();
        return;
    }
    f.panelSelectPlayer.caption = "Select a Player";
    f.SinglePlayerMode = -1;
    f.filPlayersNames.enabled = true;
    // Called after the mode is set, because it reads the mode to decide whether names are filled
    // in. It also takes the former view's sums off the tables.
    ResultsTournamentClick(p);
}

void MultiPlayerClick(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    f.panelSelectPlayer.caption.clear();
    f.SinglePlayerMode = 0;
    f.filPlayersNames.enabled = false;
    ResultsTournamentClick(p);
}

void ResultsPlayerClick(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    if (f.SinglePlayerMode != -1 || f.filPlayersNames.fileName().empty()) return;
    // Passing the present row count keeps the table's size while the last player's figures are
    // cleared.
    ui::BlankResultsTables(f, f.Grid1.rows());
    f.Grid1.cell(1, 0) = nameOf(f.filPlayersNames.fileName()) + " & Player 3";
}

void ShowResults(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    ui::Grid& g1 = f.Grid1;
    if (f.txtTournamentName1.caption.empty()) {
        ShowMessage(p, Msg::ClickTournamentName);
        return;
    }
    if (blank(g1.cell(1, 0))) {
        ShowMessage(p, Msg::NoTournamentPlayers);
        return;
    }
    const std::optional<int> most = HandsOf(f.txtTournamentName1.caption);
    std::vector<std::string> files;
    if (f.SinglePlayerMode == -1) files.push_back(f.filPlayersNames.fileName());
    else files = f.filPlayersNames.items;
    std::string damaged;
    int compared = 0;
    for (size_t i = 0; i < files.size() && int(i) + 1 < g1.rows(); ++i) {
        const int row = int(i) + 1;
        compared = row;
        ScorePadFileRead read = IsListedFileName(files[i]) ? ReadScorePadFile(JoinPath(f.filPlayersNames.path, files[i]), false)
                                                          : ScorePadFileRead{std::nullopt, "not a file of this folder"};
        if (read.file && (!most || read.file->rows.size() > size_t(*most))) {
            read.file.reset();
            read.error = "it holds more hands than the tournament has";
        }
        if (!read.file) {
            damaged += "\r\n" + files[i] + ": " + read.error;
            continue;
        }
        std::vector<std::array<i32, 9>> hands;
        for (const ScorePadRow& r : read.file->rows) hands.push_back(handFigures(r));
        writeSums(g1, row, hands, 4, 3, 1, 2);
        if (f.SinglePlayerMode == -1) {
            g1.cell(2, 0) = "Players 2 & 4";
            writeSums(g1, 2, hands, 5, 6, 8, 7);
            compared = 2;
        }
    }
    leaders(f, compared);
    if (!damaged.empty())
        Warn(p, "These player files cannot be read and are left out:" + damaged);
}

void PrintTournamentResults(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    const ui::Grid& g1 = f.Grid1;
    if (blank(g1.cell(1, 0))) {
        Warn(p, "There is no Data to Print!");
        return;
    }
    if (!p.os.dialogs.printerDialog()) return;
    platform::Printer& pr = p.os.printer;
    if (!pr.beginDocument("Tournament Results")) return;
    using Line = std::vector<std::pair<int, std::string>>;
    auto empty = [&](int n) {
        for (int i = 0; i < n; ++i) pr.printLine({});
    };
    pr.printLine({{32, "Tournament Results"}});
    empty(3);
    pr.printLine({{13, "Tournament Player"}, {32, "Hands"}, {42, "Play"}, {50, "Total"}, {58, "Tricks"}, {66, "Bids"}});
    pr.printLine({{41, "Points"}, {50, "Points"}});
    empty(1);
    constexpr int kColumns[5] = {30, 40, 49, 57, 64};
    for (int r = 1; r < g1.rows() && !blank(g1.cell(r, 0)); ++r) {
        Line line{{13, cut(g1.cell(r, 0), 22)}};
        for (int c = 1; c <= 5; ++c) line.emplace_back(kColumns[c - 1], FormatPrintField(g1.cell(r, c)));
        pr.printLine(line);
    }
    empty(4);
    pr.printLine({{33, "Category Leaders"}});
    empty(2);
    pr.printLine({{17, "Category"}, {34, "Tournament Player"}, {59, "Amount"}});
    empty(1);
    for (int r = 1; r <= 4; ++r)
        pr.printLine({{17, f.Grid2.cell(r, 0)}, {34, cut(f.Grid2.cell(r, 1), 22)}, {58, FormatPrintField(f.Grid2.cell(r, 2))}});
    pr.endDocument();
}

void WireTournamentResults(Program& p) {
    ui::FrmTournamentResults& f = form(p);
    p.frmGameScreen.mnuTournamentResults().onClick = [&p] { ShowTournamentResults(p); };
    f.filTournamentName1.onClick = [&p] { ResultsTournamentClick(p); };
    f.filPlayersNames.onClick = [&p] { ResultsPlayerClick(p); };
    f.optSinglePlayer.onClick = [&p] { SinglePlayerClick(p); };
    f.optMultiPlayer.onClick = [&p] { MultiPlayerClick(p); };
    f.cmdShowResults.onClick = [&p] { ShowResults(p); };
    f.mnuPrint().onClick = [&p] { PrintTournamentResults(p); };
    f.onUserClose = [&p] { p.frmTournamentResults.unload(); };
}

}  // namespace corvella

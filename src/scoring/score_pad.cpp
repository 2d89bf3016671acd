#include "scoring/score_pad.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/settings.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

// Ours: the place the player last moved the pad to (the view writes his moves into its
// rect) is kept in Settings, so the pad opens there again, in this run or the next.
void keepPlace(Program& p) {
    const ui::FrmScorePad& pad = p.frmScorePad;
    Settings& s = p.settings;
    if (!pad.loaded || (pad.rect.left == s.padLeft && pad.rect.top == s.padTop)) return;
    if (s.padLeft < 0) {
        const ui::Point home = ui::ScorePadHome(p.os.screen.screenSize().height, p.os.screen.twipsPerPixel());
        if (pad.rect.left == home.x && pad.rect.top == home.y) return;
    }
    s.padLeft = pad.rect.left;
    s.padTop = pad.rect.top;
    SaveSettings(p);
}

}  // namespace

void EnsureScorePadLoaded(Program& p) {
    ui::FrmScorePad& pad = p.frmScorePad;
    if (pad.loaded) return;
    LayoutScorePad(pad, p.os.screen.screenSize().height, p.os.screen.twipsPerPixel(), p.settings.padChart);
    // Where it was last put, but wholly on this display (another screen mode, another monitor).
    if (p.settings.padLeft >= 0) {
        pad.rect.left = std::clamp(p.settings.padLeft, 0, std::max(0, p.g.FullScreenWidth - pad.rect.width));
        pad.rect.top = std::clamp(p.settings.padTop, 0, std::max(0, p.g.FullScreenHeight - pad.rect.height - 40));
    }
    pad.loaded = true;
}

void ShowScorePad(Program& p) {
    keepPlace(p);  // moved while it was shown before
    EnsureScorePadLoaded(p);
    p.frmScorePad.showActivated();
}

void UnloadScorePad(Program& p) {
    ui::FrmScorePad& pad = p.frmScorePad;
    keepPlace(p);
    p.frmPlayersList.unload();
    pad.unload();
    ResetScorePad(pad);
    SetGameResults(p, {});
    pad.mnuSaveGame().enabled = true;
}

// Right-aligns a cell in five characters: "120" becomes "  120", and a blank cell five spaces.
// Longer text is not cut, so it can run past its column.
std::string ConvertNumber(const std::string& cell) {
    if (cell == "Yes") return "  Yes";
    const size_t b = cell.find_first_not_of(' ');
    if (b == std::string::npos) return "     ";
    const size_t e = cell.find_last_not_of(' ') + 1;
    const std::string t = cell.substr(b, e - b);
    size_t digits = t[0] == '-' ? 1 : 0;
    // At most nine digits, so that std::stol below cannot overflow even a 32-bit long. A lone "-"
    // does not count as a number.
    bool number = digits < t.size() && t.size() - digits <= 9;
    for (size_t i = digits; number && i < t.size(); ++i) number = std::isdigit((unsigned char)t[i]) != 0;
    if (!number) return t.size() >= 5 ? t : std::string(5 - t.size(), ' ') + t;  // not ours; shown as it is
    const long v = std::stol(t);
    const std::string plain = std::to_string(v);
    // -9999 just fills the five characters; anything lower would need six.
    if (v <= -10000) return "Error";
    if (plain.size() >= 5) return plain;
    return std::string(5 - plain.size(), ' ') + plain;
}

namespace {

using Line = std::vector<std::pair<int, std::string>>;

// Printer columns of the eight fields of a hand line.
constexpr int kFieldColumns[8] = {9, 17, 25, 33, 41, 49, 57, 65};
// Grid columns of each team's seven figures in printed order: tricks, bid, meld, points, set, sub, total.
constexpr int kTeam13Columns[7] = {2, 3, 4, 5, 6, 7, 8};
// This team's figures lie mirrored in the grid, from tricks in column 16 down to the total in
// column 10, so the order is reversed here to print both tables alike.
constexpr int kTeam24Columns[7] = {16, 15, 14, 13, 12, 11, 10};

Line headingLine() {
    return {{11, "Hand"}, {18, "Tricks"}, {27, "Bid"}, {35, "Meld"}, {42, "Points"}, {51, "Set"}, {59, "Sub"}, {66, "Total"}};
}

// Hand i is read from grid row i, starting at 1. A row or column the grid lacks prints as blanks,
// so a hand count larger than the grid does no harm. The hand number takes the first printer
// column, which is why the figures use f + 1.
void printTeam(platform::Printer& printer, const ui::Grid& pad, int hands, const int (&columns)[7]) {
    for (int i = 1; i <= hands; ++i) {
        Line line{{kFieldColumns[0], ConvertNumber(std::to_string(i))}};
        for (int f = 0; f < 7; ++f) {
            const int c = columns[f];
            const std::string cell = i < pad.rows() && c < pad.cols() ? pad.cell(i, c) : " ";
            line.emplace_back(kFieldColumns[f + 1], ConvertNumber(cell));
        }
        printer.printLine(line);
    }
}

}  // namespace

void PrintScoreSheet(Program& p) {
    if (p.g.HandNumber == 0) {
        Warn(p, "There is no Data to Print!");
        return;
    }
    if (!p.os.dialogs.printerDialog()) return;
    platform::Printer& pr = p.os.printer;
    // A printer that fails ends the command quietly; the pad is unchanged.
    if (!pr.beginDocument("Pinochle Score Sheet")) return;
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    const int hands = p.g.HandNumber;
    const Line empty;
    auto emptyLines = [&](int n) {
        for (int i = 0; i < n; ++i) pr.printLine(empty);
    };
    pr.printLine({{31, "Pinochle Score Sheet"}});
    emptyLines(3);
    pr.printLine({{11, "Name _____________________"}});
    emptyLines(1);
    pr.printLine({{11, "Date __________"}});
    emptyLines(3);
    pr.printLine({{34, "Players 1 and 3"}});
    emptyLines(1);
    pr.printLine(headingLine());
    printTeam(pr, pad, hands, kTeam13Columns);
    emptyLines(2);
    pr.printLine({{34, "Players 2 and 4"}});
    emptyLines(1);
    pr.printLine(headingLine());
    printTeam(pr, pad, hands, kTeam24Columns);
    pr.endDocument();
}

void WireScorePad(Program& p) {
    ui::FrmScorePad& pad = p.frmScorePad;
    pad.mnuPrint().onClick = [&p] { PrintScoreSheet(p); };
    // Closed by the user, the pad is only hidden so that its rows survive.
    pad.onUserClose = [&p] {
        keepPlace(p);
        p.frmPlayersList.unload();
        p.frmScorePad.hide();
        p.frmScorePad.mnuSaveGame().enabled = true;
    };
}

}  // namespace corvella

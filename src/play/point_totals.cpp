#include "play/point_totals.h"

#include "core/program.h"
#include "core/seats.h"
#include "play/play_flow.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

const char* teamName(bool team13) { return team13 ? "Players 1 && 3" : "Players 2 && 4"; }

// Read from the statistics grid, the hand's running record: it is cleared when play
// starts, while the play points of the hand before are cleared only after the first
// announcement.
int columnSum(const Program& p, bool team13, int column) {
    const ui::Grid& grid = p.frmPlayScreen.Grid1;
    int sum = 0;
    for (int pl = team13 ? 1 : 2; pl <= 4; pl += 2) sum += CellNumber(grid.cell(pl, column));
    return sum;
}

bool bidders(const Program& p, bool team13) {
    const std::optional<Player> h = PlayerIfAny(p.g.HighBidder);
    return h && (TeamOf(*h) == Team::P13) == team13;
}

bool handOver(const Program& p) {
    return columnSum(p, true, ui::FigureColumn::Tricks) + columnSum(p, false, ui::FigureColumn::Tricks) >= 20;
}

}  // namespace

void WriteSideTotalText(const Program& p, bool team13, std::string& out) {
    // Written in place: the label keeps its memory from trick to trick.
    const int taken = columnSum(p, team13, ui::FigureColumn::Points);
    out = teamName(team13);
    out += ": ";
    out += std::to_string(taken);
    out += " taken";
    if (!bidders(p, team13)) return;
    const int needed = RequiredPlayPoints(p.g);
    if (taken >= needed) {
        out += ", made";
        return;
    }
    out += ", ";
    out += std::to_string(needed - taken);
    out += " to go";
}

std::string SideTotalText(const Program& p, bool team13) {
    std::string text;
    WriteSideTotalText(p, team13, text);
    return text;
}

std::string HandResultText(const Program& p) {
    const GameState& g = p.g;
    const bool team13 = bidders(p, true);
    if (!team13 && !bidders(p, false)) return "";
    const Player h(g.HighBidder);
    const int bid = g.PlayerBid[h];
    const int meld = g.PlayerMeld[h] + g.PlayerMeld[PartnerOf(h)];
    const int taken = columnSum(p, team13, ui::FigureColumn::Points);
    const int score = BiddingTeamScore(bid, meld, taken, g.SetBidMinimum);
    return std::string(teamName(team13)) + " bid " + std::to_string(bid) + " and took " + std::to_string(taken) +
           " of the " + std::to_string(RequiredPlayPoints(g)) + " they needed: " + (score >= 0 ? "+" : "") +
           std::to_string(score);
}

void ShowPointTotals(Program& p) {
    // Nobody reads these captions in a run with nobody at the table, and they are a tenth
    // of such a hand's cost.
    if (p.headless) return;
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    const bool on = p.g.ShowPointTotals == True;
    const bool over = on && handOver(p);
    WriteSideTotalText(p, true, s.lblPoints13.caption);
    WriteSideTotalText(p, false, s.lblPoints24.caption);
    s.lblPoints13.visible = s.lblPoints24.visible = on && !over;
    if (over) s.lblHandResult.caption = HandResultText(p);
    else s.lblHandResult.caption.clear();
    s.lblHandResult.foreColor = bidders(p, true) ? s.lblPoints13.foreColor : s.lblPoints24.foreColor;
    s.lblHandResult.visible = over && !s.lblHandResult.caption.empty();
}

}  // namespace corvella

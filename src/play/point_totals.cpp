#include "play/point_totals.h"

#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "core/seats.h"
#include "play/play_flow.h"
#include "scoring/scoring.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

// Every counter of the deck and the last trick's 2.
constexpr int kPointsInAHand = 50;

const char* teamName(bool team13) { return team13 ? "Players 1 && 3" : "Players 2 && 4"; }

bool pendingFor(TrickOnTable pending, bool team13) {
    return pending.winner >= 1 && pending.winner <= 4 && (TeamOf(Player(pending.winner)) == Team::P13) == team13;
}

// The side's tricks or points taken in the hand's play so far, from the tricks its log holds
// (a Replay's play begins with none); a finished trick not collected yet is added.
int columnSum(const Program& p, bool team13, int column, TrickOnTable pending) {
    int sum = 0;
    for (const HandAction& a : p.log.hand.actions)
        if (a.kind == ActionKind::Trick && (TeamOf(Player(a.seat)) == Team::P13) == team13)
            sum += column == ui::FigureColumn::Tricks ? 1 : a.value;
    if (pendingFor(pending, team13)) sum += column == ui::FigureColumn::Tricks ? 1 : pending.points;
    return sum;
}

bool bidders(const Program& p, bool team13) {
    const std::optional<Player> h = PlayerIfAny(p.g.HighBidder);
    return h && (TeamOf(*h) == Team::P13) == team13;
}

bool handOver(const Program& p, TrickOnTable pending) {
    return columnSum(p, true, ui::FigureColumn::Tricks, pending) + columnSum(p, false, ui::FigureColumn::Tricks, pending) >= 20;
}

int teamMeld(const Program& p, bool team13) {
    const Player a = team13 ? Player1 : Player2;
    return p.g.PlayerMeld[a] + p.g.PlayerMeld[PartnerOf(a)];
}

}  // namespace

void WriteSideTotalText(const Program& p, bool team13, std::string& out, TrickOnTable pending) {
    // Written in place: the label keeps its memory from trick to trick.
    const int taken = columnSum(p, team13, ui::FigureColumn::Points, pending);
    out = teamName(team13);
    out += ": ";
    out += std::to_string(taken);
    out += " taken";
    if (!bidders(p, team13)) {
        // Defenders keep their meld with a single point.
        if (teamMeld(p, team13) > 0) out += taken > 0 ? ", meld saved" : ", 1 to save meld";
        return;
    }
    const int needed = RequiredPlayPoints(p.g);
    const int left = kPointsInAHand - taken - columnSum(p, !team13, ui::FigureColumn::Points, pending);
    if (taken >= needed) {
        out += ", made";
    } else if (taken + left < needed) {
        out += ", cannot be made";
    } else {
        out += ", ";
        out += std::to_string(needed - taken);
        out += " to go";
    }
}

std::string SideTotalText(const Program& p, bool team13, TrickOnTable pending) {
    std::string text;
    WriteSideTotalText(p, team13, text, pending);
    return text;
}

std::string HandResultText(const Program& p, TrickOnTable pending) {
    const GameState& g = p.g;
    const bool team13 = bidders(p, true);
    if (!team13 && !bidders(p, false)) return "";
    const Player h(g.HighBidder);
    const int bid = g.PlayerBid[h];
    const int taken = columnSum(p, team13, ui::FigureColumn::Points, pending);
    return ContractResultText(teamName(team13), bid, RequiredPlayPoints(g), taken,
                              BiddingTeamScore(bid, teamMeld(p, team13), taken, g.SetBidMinimum));
}

void ShowPointTotals(Program& p, TrickOnTable pending) {
    // Nobody reads these captions in a run with nobody at the table, and they are a tenth
    // of such a hand's cost.
    if (p.headless) return;
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    const bool on = p.g.ShowPointTotals == True;
    const bool over = on && handOver(p, pending);
    WriteSideTotalText(p, true, s.lblPoints13.caption, pending);
    WriteSideTotalText(p, false, s.lblPoints24.caption, pending);
    s.lblPoints13.visible = s.lblPoints24.visible = on && !over;
    if (over) s.lblHandResult.caption = HandResultText(p, pending);
    else s.lblHandResult.caption.clear();
    s.lblHandResult.foreColor = bidders(p, true) ? s.lblPoints13.foreColor : s.lblPoints24.foreColor;
    s.lblHandResult.visible = over && !s.lblHandResult.caption.empty();
}

}  // namespace corvella

#include "core/game_log.h"
#include "core/hand_log.h"

#include <algorithm>

#include "core/cards.h"
#include "core/program.h"
#include "core/score_pad_record.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

// One screen as the hand's start found it.
struct ScreenAtStart {
    ui::ControlsState controls;
    std::vector<bool> menus;
    bool loaded = false, visible = false, enabled = true;

    void take(const ui::Form& f) {
        ui::CaptureControls(f, controls);
        menus.resize(f.menuBar.size());
        for (size_t i = 0; i < menus.size(); ++i) menus[i] = f.menuBar[i]->enabled;
        loaded = f.loaded, visible = f.visible, enabled = f.enabled;
    }
    void putBack(ui::Form& f) const {
        ui::RestoreControls(f, controls);
        for (size_t i = 0; i < menus.size() && i < f.menuBar.size(); ++i) f.menuBar[i]->enabled = menus[i];
        f.loaded = loaded, f.visible = visible, f.enabled = enabled;
    }
};

struct StartScreens {
    ScreenAtStart bid, meld, play;
};

namespace {

void takeStartScreens(Program& p) {
    if (p.headless) return;
    std::shared_ptr<StartScreens>& s = p.log.start.screens;
    if (!s) s = std::make_shared<StartScreens>();
    s->bid.take(p.frmBidScreen);
    s->meld.take(p.frmMeldScreen);
    s->play.take(p.frmPlayScreen);
}

std::string player(int seat) { return "Player " + std::to_string(seat); }

std::string points(int n) { return std::to_string(n) + (n == 1 || n == -1 ? " point" : " points"); }

std::string sideText(const char* name, const SideResult& s) {
    std::string t = std::string(name) + ": " + std::to_string(s.tricks) + " tricks";
    if (s.bidding) t += ", bid " + std::to_string(s.bid);
    t += ", meld " + std::to_string(s.meld) + ", " + points(s.points);
    if (s.set) t += ", set";
    return t + ", scores " + std::to_string(s.score) + ", total " + std::to_string(s.gameTotal);
}

bool blank(const std::string& cell) { return cell.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void WriteResultCells(const HandResult& r, ScorePadRow& row) {
    row.HandNo = std::to_string(r.handNumber);
    ScorePadRow::Team* cells[2] = {&row.team13, &row.team24};
    for (size_t i = 0; i < 2; ++i) {
        const SideResult& s = r.side[i];
        ScorePadRow::Team& c = *cells[i];
        c.TricksWon = std::to_string(s.tricks);
        if (s.bidding) c.Bid = std::to_string(s.bid);
        c.Meld = std::to_string(s.meld);
        c.Points = std::to_string(s.points);
        c.SetBid = s.set ? "Yes" : "";
        c.SubTotal = std::to_string(s.score);
        c.GameTotal = std::to_string(s.gameTotal);
    }
}

ScorePadRow RowOfResult(const HandResult& r) {
    ScorePadRow row;
    for (int f = 0; f < kScorePadRecordFields; ++f) ScorePadField(row, f) = " ";
    WriteResultCells(r, row);
    return row;
}

HandResult ResultOfRow(const ScorePadRow& row) {
    HandResult r;
    r.handNumber = i16(CellNumber(row.HandNo));
    const ScorePadRow::Team* cells[2] = {&row.team13, &row.team24};
    for (size_t i = 0; i < 2; ++i) {
        const ScorePadRow::Team& c = *cells[i];
        SideResult& s = r.side[i];
        s.tricks = i16(CellNumber(c.TricksWon));
        s.bidding = !blank(c.Bid);
        s.bid = s.bidding ? i16(CellNumber(c.Bid)) : i16(0);
        s.meld = CellNumber(c.Meld);
        s.points = CellNumber(c.Points);
        s.set = c.SetBid == "Yes";
        s.score = CellNumber(c.SubTotal);
        s.gameTotal = CellNumber(c.GameTotal);
    }
    return r;
}

std::string ActionText(const HandAction& a, const HandLog* log) {
    const std::string who = player(a.seat);
    const bool byRule = (a.flags & HandAction::ByRule) != 0;
    switch (a.kind) {
        case ActionKind::Bid:
            return who + " bids " + std::to_string(a.value) + ", " + a.call.text() + ", round " + std::to_string(a.round);
        case ActionKind::Pass:
            return who + " passes" + (byRule ? " by rule" : "") + ", round " + std::to_string(a.round);
        case ActionKind::BidWon:
            return who + " wins the bid at " + std::to_string(a.value) + (byRule ? " by default" : "");
        case ActionKind::Trump: return who + " names " + SuitName(a.value) + " trump";
        case ActionKind::Meld: return who + " melds " + std::to_string(a.value);
        case ActionKind::Card: return who + " plays " + CardName(a.value);
        case ActionKind::Trick: return who + " takes the trick, " + points(a.value);
        case ActionKind::Scored:
            if (!log || !log->result) return "Scored";
            return "Scored: " + sideText("Players 1 & 3", log->result->side[0]) + "; " +
                   sideText("Players 2 & 4", log->result->side[1]);
        case ActionKind::ThrowIn: return who + " has dealt a hand nobody can bid: thrown in";
    }
    return "";
}

std::string TranscriptOf(const HandLog& log) {
    std::string t = "Hand " + std::to_string(log.handNumber) + (log.tournament ? " of a tournament" : "") +
                    ", dealt by " + player(log.dealer) + "\n";
    for (Player pl : AllPlayers) {
        t += player(pl.number()) + ":";
        for (int slot = 1; slot <= 20; ++slot)
            if (const int id = log.dealt[pl][size_t(slot)]; IsCardId(id)) t += " " + CardName(id);
        t += "\n";
    }
    for (const HandAction& a : log.actions) t += ActionText(a, &log) + "\n";
    return t;
}

bool IsPlayerOneAction(const HandLog& log, size_t index) {
    if (index >= log.actions.size()) return false;
    const HandAction& a = log.actions[index];
    if (a.seat != Player1.number()) return false;
    switch (a.kind) {
        case ActionKind::Bid:
        case ActionKind::Trump:
        case ActionKind::Card: return true;
        case ActionKind::Pass: return !(a.flags & HandAction::ByRule);
        default: return false;
    }
}

void LogAction(Program& p, HandAction a) {
    p.log.hand.actions.push_back(a);
    if (p.onAction && !p.replaying && !p.headless) p.onAction(a);
}

void BeginHandLog(Program& p) {
    const GameState& g = p.g;
    HandLog& h = p.log.hand;
    h.handNumber = i16(g.HandNumber + 1);
    h.dealer = g.Dealer;
    h.tournament = g.TournamentGame == True;
    h.dealt = g.HandCards;
    h.actions.clear();
    h.result.reset();
    HandStart& s = p.log.start;
    s.entry = HandStart::Entry::Bidding;
    s.logged = 0;
    s.g = g;
    s.computer = p.computer;
    s.random = p.os.random.state();
    takeStartScreens(p);
}

void RestoreStartScreens(Program& p) {
    const std::shared_ptr<StartScreens>& s = p.log.start.screens;
    if (!s || p.headless) return;
    s->bid.putBack(p.frmBidScreen);
    s->meld.putBack(p.frmMeldScreen);
    s->play.putBack(p.frmPlayScreen);
}

void NoteHandScored(Program& p, const HandResult& r) {
    p.log.hand.result = r;
    LogAction(p, {ActionKind::Scored, 0, r.handNumber, {}, 0, 0});
    std::vector<HandResult>& results = p.log.results;
    if (r.handNumber < 1) return;
    results.resize(std::min(results.size(), size_t(r.handNumber - 1)));
    results.push_back(r);
}

void SetGameResults(Program& p, const std::vector<ScorePadRow>& rows) {
    std::vector<HandResult>& results = p.log.results;
    results.clear();
    for (const ScorePadRow& row : rows) results.push_back(ResultOfRow(row));
}

void BeginReplayLog(Program& p) {
    HandLog& h = p.log.hand;
    size_t kept = 0;
    while (kept < h.actions.size() && h.actions[kept].kind != ActionKind::Card) ++kept;
    h.actions.resize(kept);
    h.result.reset();
    HandStart& s = p.log.start;
    if (s.entry == HandStart::Entry::Bidding) {
        s.biddingFairSampler = s.fairSampler;
        s.biddingExpertSampler = s.expertSampler;
    }
    s.entry = HandStart::Entry::Play;
    s.logged = kept;
    s.g = p.g;
    s.computer = p.computer;
    s.random = p.os.random.state();
    takeStartScreens(p);
}

}  // namespace corvella

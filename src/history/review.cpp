#include "history/review.h"

#include <algorithm>

#include "core/messages.h"
#include "core/program.h"
#include "core/seats.h"
#include "history/history.h"
#include "ui/trick_view.h"

namespace corvella {

namespace {

// Label captions double an ampersand; grid cells show text as it is.
const char* const kSideCaption[2] = {"Players 1 && 3", "Players 2 && 4"};

std::string points(int n) { return std::to_string(n) + (n == 1 || n == -1 ? " point" : " points"); }

int sideOf(Player player) { return TeamOf(player) == Team::P13 ? 0 : 1; }

// Builds, for example, "Player 3, dealer, won the bid at 65: meld 12". A bid of 0 adds no bid
// text, even for the recorded high bidder.
std::string seatLine(const HandRecord& r, Player player) {
    std::string s = "Player " + std::to_string(player.number());
    if (player == r.dealer) s += ", dealer";
    if (player == r.highBidder && r.bid > 0) s += ", won the bid at " + std::to_string(r.bid);
    return s + ": meld " + std::to_string(r.meld[player]);
}

std::string contractText(const HandRecord& r) {
    const std::optional<Player> bidder = PlayerIfAny(r.highBidder);
    if (!bidder) return "";
    const int side = sideOf(*bidder);
    std::string s = "Player " + std::to_string(r.highBidder) + " won the bid at " + std::to_string(r.bid) +
                    (r.trumpName.empty() ? "" : " with " + r.trumpName + " trump") + ". " + kSideCaption[side] +
                    " have " + std::to_string(r.meld[*bidder] + r.meld[PartnerOf(*bidder)]) +
                    " meld and need " + points(r.pointsToSave) + " in play to save it.";
    if (r.bidding.empty()) s += "\nThe bidding of this hand was not in sight to be recorded.";
    return s;
}

}  // namespace

std::string HandResultText(const HandRecord& r) {
    const std::optional<Player> bidder = PlayerIfAny(r.highBidder);
    if (r.result.handNumber == 0 || !bidder) return "";
    const int bidders = sideOf(*bidder), defenders = 1 - bidders;
    const SideResult& b = r.result.side[size_t(bidders)];
    const SideResult& d = r.result.side[size_t(defenders)];
    std::string s = kSideCaption[bidders];
    if (b.set) s += " were set and lose their bid of " + std::to_string(r.bid) + ".";
    else s += " made their bid of " + std::to_string(r.bid) + " and score " + std::to_string(b.score) + ".";
    s += "\n" + std::string(kSideCaption[defenders]);
    if (d.set) s += " took no points and lose their meld.";
    else s += " score " + std::to_string(d.score) + ".";
    return s;
}

void FillHandReview(ui::FrmHandReview& f, const HandRecord& r, int step, bool earlier, bool later) {
    const int last = int(r.tricks.size());
    step = std::clamp(step, 0, last);
    f.step = step;
    f.hand = r.handNumber;
    f.lblTitle.caption = "Hand " + std::to_string(r.handNumber) + (r.tournament ? " of the tournament" : "");

    // The cards played up to this step are gone from the hands.
    std::vector<int> played;
    for (int t = 0; t < step; ++t)
        for (i16 id : r.tricks[size_t(t)].cards) played.push_back(id);
    for (Player pl : AllPlayers) {
        f.lblSeat[pl.number()].caption = seatLine(r, pl);
        for (int n = 1; n <= 20; ++n) {
            ui::Image& img = f.card(pl.number(), n);
            const int id = r.dealt[pl][size_t(n)];
            img.picture = IsCardId(id) ? ui::Picture::face(KindOf(id).number()) : ui::Picture{};
            img.dimmed = std::find(played.begin(), played.end(), id) != played.end();
        }
    }

    ui::Grid& bids = f.grdBidding;
    bids.fill(1, 0, bids.rows() - 1, bids.cols() - 1, "");
    for (size_t i = 0; i < r.bidding.size() && int(i) + 1 < bids.rows(); ++i) {
        const BidLine& line = r.bidding[i];
        const int row = int(i) + 1;
        bids.cell(row, 0) = "Player " + std::to_string(line.player);
        int c = 1;
        for (; c <= int(line.bids.size()) && c < bids.cols(); ++c) bids.cell(row, c) = std::to_string(line.bids[size_t(c - 1)]);
        if (line.passed && c < bids.cols()) bids.cell(row, c) = "Pass";
    }

    ui::Grid& players = f.grdPlayers;
    PerPlayer<int> tricks{}, taken{};
    int side[2] = {0, 0};
    for (int t = 0; t < step; ++t) {
        const TrickRecord& tr = r.tricks[size_t(t)];
        const std::optional<Player> winner = PlayerIfAny(tr.winner);
        if (!winner) continue;
        ++tricks[*winner];
        taken[*winner] += tr.points;
        side[sideOf(*winner)] += tr.points;
    }
    for (Player pl : AllPlayers) {
        players.cell(pl.number(), ui::FigureColumn::Meld) = std::to_string(r.meld[pl]);
        players.cell(pl.number(), ui::FigureColumn::Tricks) = std::to_string(tricks[pl]);
        players.cell(pl.number(), ui::FigureColumn::Points) = std::to_string(taken[pl]);
    }
    f.lblContract.caption = contractText(r);

    ui::TrickResult shown;
    if (step == 0) {
        f.lblStep.caption = "The deal and the bidding";
        for (int pl = 1; pl <= 4; ++pl) f.imgTrick[pl].picture = {};
    } else {
        const TrickRecord& tr = r.tricks[size_t(step - 1)];
        f.lblStep.caption = "Trick " + std::to_string(step) + " of " + std::to_string(last) + ": Player " +
                            std::to_string(tr.leader) + " leads";
        for (Player pl : AllPlayers) {
            const int id = tr.cards[pl];
            f.imgTrick[pl.number()].picture = IsCardId(id) ? ui::Picture::face(KindOf(id).number()) : ui::Picture{};
        }
        shown = {tr.leader, tr.winner, tr.points};
    }
    ui::ShowTrickResult(shown, f.trickCards(), f.lblTrickResult);
    f.lblTotals13.caption = std::string(kSideCaption[0]) + ": " + points(side[0]);
    f.lblTotals24.caption = std::string(kSideCaption[1]) + ": " + points(side[1]);
    f.lblHandResult.caption = step == last && last == 20 ? HandResultText(r) : "";
    f.lblHandResult.visible = !f.lblHandResult.caption.empty();

    f.cmdFirst.enabled = f.cmdPrevious.enabled = step > 0;
    f.cmdNext.enabled = f.cmdLast.enabled = step < last;
    f.cmdPreviousHand.enabled = earlier;
    f.cmdNextHand.enabled = later;
}

namespace {

void show(Program& p, const HandRecord& r, int step) {
    const auto& hands = HistoryOf(p).hands;
    const bool earlier = !hands.empty() && hands.front().handNumber < r.handNumber;
    const bool later = !hands.empty() && hands.back().handNumber > r.handNumber;
    FillHandReview(p.frmHandReview, r, step, earlier, later);
}

}  // namespace

void OpenHandReview(Program& p, int handNumber) {
    ForgetOtherGames(p);
    const HandHistory& h = HistoryOf(p);
    if (h.hands.empty()) {
        Warn(p,
             "No hand of this game has been recorded yet.\r\nA hand can be reviewed once it has "
             "been played to its end.",
             platform::Icon::Information);
        return;
    }
    const HandRecord* r = handNumber > 0 ? h.find(handNumber) : nullptr;
    if (!r) r = &h.hands.back();
    ui::FrmHandReview& f = p.frmHandReview;
    if (!f.loaded) LayoutHandReview(f, p.g.ScreenMode);
    show(p, *r, 0);
    f.showActivated();
}

void ShowReviewStep(Program& p, int step) {
    ui::FrmHandReview& f = p.frmHandReview;
    const HandRecord* r = HistoryOf(p).find(f.hand);
    if (!f.visible || !r) return;
    show(p, *r, step);
}

void ShowReviewHand(Program& p, int direction) {
    ui::FrmHandReview& f = p.frmHandReview;
    const auto& hands = HistoryOf(p).hands;
    if (!f.visible) return;
    const HandRecord* next = nullptr;
    for (const HandRecord& r : hands)
        if (direction < 0 ? r.handNumber < f.hand : r.handNumber > f.hand) {
            if (!next || (direction < 0 ? r.handNumber > next->handNumber : r.handNumber < next->handNumber)) next = &r;
        }
    if (next) show(p, *next, 0);
}

}  // namespace corvella

#include <algorithm>
#include <limits>

#include "core/cards.h"
#include "core/program.h"
#include "core/score_pad_rows.h"
#include "core/seats.h"
#include "history/history.h"
#include "history/statistics.h"
#include "history/summary.h"
#include "meld/meld.h"
#include "ui/bid_screen.h"
#include "ui/hand_review.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

bool fullHandsAsDealt(const HandRecord& r, const GameState& g) { return r.dealt == g.HandCards; }

// The bid screen's table, read before the meld screen clears it: each row a player in
// turn order, his bids in the rounds he bid; a player who passed stops there.
std::vector<BidLine> biddingOf(const Program& p) {
    const ui::Grid& t = p.frmBidScreen.grdTable;
    std::vector<BidLine> lines;
    for (int r = 1; r <= 4 && r < t.rows(); ++r) {
        BidLine line;
        const std::string& who = t.cell(r, 0);
        if (who.rfind("Player ", 0) != 0) continue;
        line.player = i16(CellNumber(who.substr(7)));
        if (line.player < 1 || line.player > 4) continue;
        for (int c = 1; c < t.cols(); ++c) {
            const int bid = CellNumber(t.cell(r, c));
            if (bid <= 0) break;
            line.bids.push_back(i16(bid));
        }
        line.passed = p.g.BidStatus[Player(line.player)] == BidCall::Pass;
        lines.push_back(std::move(line));
    }
    return lines;
}

void beginRecord(Program& p, bool withBidding) {
    const GameState& g = p.g;
    HandRecord r;
    r.dealer = DealerSeat(g).number();
    r.dealt = g.HandCards;
    if (withBidding) r.bidding = biddingOf(p);
    r.highBidder = g.HighBidder;
    if (const std::optional<Player> bidder = PlayerIfAny(g.HighBidder)) r.bid = g.PlayerBid[*bidder];
    r.trumpBase = g.TrumpBase;
    r.trumpName = SuitName(g.TrumpBase);
    r.tournament = g.TournamentGame == True;
    p.history.inPlay = std::move(r);
    p.history.recording = true;
}

void dropFrom(HandHistory& h, int handNumber) {
    std::erase_if(h.hands, [handNumber](const HandRecord& r) { return r.handNumber >= handNumber; });
}

// The menus that open the review follow the records; a review whose hand is no longer
// recorded (a new game, the hand played again) is put away.
void setReviewMenus(Program& p) {
    p.frmScorePad.mnuHandReview().enabled = !p.history.hands.empty();
    ui::FrmHandReview& review = p.frmHandReview;
    if (review.visible && !p.history.find(review.hand)) review.unload();
}

void playStarted(Program& p) {
    GameState& g = p.g;
    HandHistory& h = p.history;
    const int next = g.HandNumber + 1;
    // A Replay plays the last scored hand again: the same deal and bidding, new tricks;
    // what that hand added to the statistics is taken back, to be counted once more.
    if (const HandRecord* last = h.find(next); last && fullHandsAsDealt(*last, g)) {
        HandRecord again = *last;
        again.tricks.clear();
        again.score = {};
        h.inPlay = std::move(again);
        h.recording = true;
        TakeBackLastHand(p, next);
    } else if (!h.recording || !fullHandsAsDealt(h.inPlay, g)) {
        beginRecord(p, false);  // play reached without its bidding in sight: the deal alone
    }
    dropFrom(h, next);
    HandRecord& r = h.inPlay;
    r.highBidder = g.HighBidder;
    const std::optional<Player> bidder = PlayerIfAny(g.HighBidder);
    if (bidder) r.bid = g.PlayerBid[*bidder];
    r.trumpBase = g.TrumpBase;
    r.trumpName = SuitName(g.TrumpBase);
    r.meld = g.PlayerMeld;
    for (Player pl : AllPlayers) {
        const MeldCount m = CountMeld(g.KindCounts[pl], g.TrumpBase);
        for (int c = Runs; c <= Pinochles; ++c) r.meldParts[pl][size_t(c)] = m.points[size_t(c)];
    }
    if (bidder)
        r.pointsToSave = i16(PointsToSaveMeld(r.bid, r.meld[*bidder] + r.meld[PartnerOf(*bidder)], g.SetBidMinimum));
    r.tricks.clear();
    p.frmPlayScreen.mnuHandReview().enabled = false;
    setReviewMenus(p);
}

void trickComplete(Program& p) {
    const GameState& g = p.g;
    HandHistory& h = p.history;
    if (!h.recording) return;
    const int played = 20 - g.TricksLeft;
    if (played < 0 || played >= 20) return;
    TrickRecord t;
    for (int k = 0; k < 4; ++k) {
        const PlayedCardNote& note = g.PlayLog[size_t(4 * played + k)];
        if (const std::optional<Player> player = PlayerIfAny(note.player)) t.cards[*player] = note.card;
    }
    t.leader = g.TrickLeader;
    t.winner = g.TrickWinner;
    t.points = i16(g.TrickCounters + (g.TricksLeft == 1 ? 2 : 0));
    // A card taken back (Undo) may have replayed tricks already kept.
    h.inPlay.tricks.resize(size_t(played));
    h.inPlay.tricks.push_back(t);
}

void handScored(Program& p) {
    GameState& g = p.g;
    HandHistory& h = p.history;
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    // A pad too full to take the hand did not score it.
    if (!h.recording || ScorePadHands(pad) != g.HandNumber || g.HandNumber == std::numeric_limits<i16>::max()) {
        h.recording = false;
        return;
    }
    HandRecord& r = h.inPlay;
    r.handNumber = g.HandNumber;
    r.score = ReadScorePadRow(pad, g.HandNumber);
    dropFrom(h, g.HandNumber);
    ForgetOtherGames(p);
    h.hands.push_back(std::move(r));
    h.recording = false;
    p.frmPlayScreen.mnuHandReview().enabled = true;
    setReviewMenus(p);
    if (g.RegularGame != True) return;
    CountHandInStatistics(p, h.hands.back().score);
    if (GameDecided(g)) {
        CountGameInStatistics(p);
        ShowGameSummary(p);
    }
}

}  // namespace

bool GameDecided(const GameState& g) {
    return (g.GameTotal13 >= g.GameOverPoints || g.GameTotal24 >= g.GameOverPoints) && g.GameTotal13 != g.GameTotal24;
}

void ForgetOtherGames(Program& p) {
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    std::erase_if(p.history.hands, [&pad](const HandRecord& r) { return ReadScorePadRow(pad, r.handNumber) != r.score; });
    setReviewMenus(p);
}

void RecordHandMoment(Program& p, HandMoment m) {
    switch (m) {
        case HandMoment::BiddingEnded:
            beginRecord(p, true);
            ForgetOtherGames(p);
            break;
        case HandMoment::PlayStarted: playStarted(p); break;
        case HandMoment::TrickComplete: trickComplete(p); break;
        case HandMoment::HandScored: handScored(p); break;
    }
}

}  // namespace corvella

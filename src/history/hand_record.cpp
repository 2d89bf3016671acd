#include "history/hand_record.h"

#include <algorithm>

#include "core/cards.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "core/seats.h"
#include "history/history.h"
#include "history/statistics.h"
#include "history/summary.h"
#include "meld/meld.h"
#include "ui/hand_review.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

// The bidding as its table stood: a line a player in turn order from the dealer's left,
// his bids in the rounds he bid (the table holds nine), and whether he passed.
std::vector<BidLine> biddingOf(const HandLog& log) {
    std::vector<BidLine> lines;
    const bool any = std::any_of(log.actions.begin(), log.actions.end(), [](const HandAction& a) {
        return a.kind == ActionKind::Bid || a.kind == ActionKind::Pass;
    });
    if (!any) return lines;
    for (int r = 1; r <= 4; ++r) {
        BidLine line;
        line.player = PlayerAfter(PlayerAfter(Player1, log.dealer - 1), r).number();
        for (const HandAction& a : log.actions) {
            if (a.seat != line.player) continue;
            if (a.kind == ActionKind::Bid && line.bids.size() < 9) line.bids.push_back(a.value);
            if (a.kind == ActionKind::Pass) line.passed = true;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TrickRecord> tricksOf(const HandLog& log) {
    std::vector<TrickRecord> tricks;
    TrickRecord t;
    int cards = 0;
    for (const HandAction& a : log.actions) {
        if (a.kind == ActionKind::Card) {
            if (cards++ == 0) t.leader = a.seat;
            t.cards[Player(a.seat)] = a.value;
        } else if (a.kind == ActionKind::Trick) {
            t.winner = a.seat;
            t.points = a.value;
            tricks.push_back(t);
            t = {};
            cards = 0;
        }
    }
    return tricks;
}

void dropFrom(HandHistory& h, int handNumber) {
    std::erase_if(h.hands, [handNumber](const HandRecord& r) { return r.handNumber >= handNumber; });
}

// The menus that open the review follow the records; a review whose hand is no longer
// recorded (a new game, the hand played again) is put away.
void setReviewMenus(Program& p) {
    const HandHistory& h = HistoryOf(p);
    p.frmScorePad.mnuHandReview().enabled = !h.hands.empty();
    ui::FrmHandReview& review = p.frmHandReview;
    if (review.visible && !h.find(review.hand)) review.unload();
}

// A Replay plays the last scored hand again, its deal and bidding kept: its record goes, and
// what it added to the statistics is taken back, to be counted once more.
void playStarted(Program& p) {
    const HandLog& log = p.log.hand;
    if (p.log.start.entry == HandStart::Entry::Play) {
        dropFrom(HistoryOf(p), log.handNumber);
        TakeBackLastHand(p, log.handNumber);
    }
    p.frmPlayScreen.mnuHandReview().enabled = false;
    setReviewMenus(p);
}

void handScored(Program& p) {
    const GameState& g = p.g;
    const HandLog& log = p.log.hand;
    if (!log.result) return;  // a pad too full to take the hand did not score it
    HandHistory& h = HistoryOf(p);
    dropFrom(h, log.handNumber);
    ForgetOtherGames(p);
    h.hands.push_back(RecordOf(log));
    p.frmPlayScreen.mnuHandReview().enabled = true;
    setReviewMenus(p);
    if (g.RegularGame != True) return;
    CountHandInStatistics(p, *log.result);
    if (GameDecided(g)) {
        CountGameInStatistics(p);
        ShowGameSummary(p);
    }
}

}  // namespace

HandRecord RecordOf(const HandLog& log) {
    HandRecord r;
    r.handNumber = log.handNumber;
    r.dealer = log.dealer;
    r.dealt = log.dealt;
    r.tournament = log.tournament;
    r.bidding = biddingOf(log);
    for (const HandAction& a : log.actions) {
        if (a.kind == ActionKind::BidWon) r.highBidder = a.seat, r.bid = a.value;
        if (a.kind == ActionKind::Trump) r.trumpBase = a.value;
        if (a.kind == ActionKind::Meld) r.meld[Player(a.seat)] = a.value;
    }
    r.trumpName = SuitName(r.trumpBase);
    for (Player pl : AllPlayers) {
        KindTable dealt{};
        CountKinds(log.dealt[pl], dealt);
        const MeldCount m = CountMeld(dealt, r.trumpBase);
        for (int c = Runs; c <= Pinochles; ++c) r.meldParts[pl][size_t(c)] = m.points[size_t(c)];
    }
    r.tricks = tricksOf(log);
    if (log.result) {
        r.result = *log.result;
        r.score = RowOfResult(r.result);
        if (const std::optional<Player> bidder = PlayerIfAny(r.highBidder))
            r.pointsToSave = i16(r.result.side[TeamOf(*bidder) == Team::P13 ? 0 : 1].needed);
    }
    return r;
}

HandHistory& HistoryOf(Program& p) {
    if (!p.history) p.history = std::make_shared<HandHistory>();
    return *p.history;
}

const HandHistory& HistoryOf(const Program& p) {
    static const HandHistory none;
    return p.history ? *p.history : none;
}

bool GameDecided(const GameState& g) {
    return (g.GameTotal13 >= g.GameOverPoints || g.GameTotal24 >= g.GameOverPoints) && g.GameTotal13 != g.GameTotal24;
}

void ForgetOtherGames(Program& p) {
    const std::vector<HandResult>& results = p.log.results;
    // Another game's: its row is not the pad's row of that hand.
    std::erase_if(HistoryOf(p).hands, [&results](const HandRecord& r) {
        return r.handNumber < 1 || size_t(r.handNumber) > results.size() ||
               RowOfResult(results[size_t(r.handNumber - 1)]) != r.score;
    });
    setReviewMenus(p);
}

void RecordHandMoment(Program& p, HandMoment m) {
    switch (m) {
        case HandMoment::BiddingEnded: ForgetOtherGames(p); break;
        case HandMoment::PlayStarted: playStarted(p); break;
        case HandMoment::HandScored: handScored(p); break;
    }
}

}  // namespace corvella

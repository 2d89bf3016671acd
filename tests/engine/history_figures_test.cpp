// The record of each hand, the statistics and the game summary are made from the hand's log
// and results; over 200 seeded hands they give the figures the screens showed: the bid
// table before the meld screen cleared it, the last trick's cards and the tricks grid, the
// score pad's rows and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "core/hand_events.h"
#include "core/score_pad_rows.h"
#include "fakes/hand_driver.h"
#include "history/hand_record.h"
#include "history/history.h"
#include "history/statistics.h"
#include "ui/bid_screen.h"
#include "ui/game_summary.h"
#include "ui/grid_columns.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

bool Blank(const std::string& cell) { return cell.find_first_not_of(' ') == std::string::npos; }

// The bid table's rows as they stood: each player in turn order with his bids until the
// first blank cell, and whether he had passed.
std::vector<BidLine> BiddingOfTable(const ui::Grid& t, const GameState& g) {
    std::vector<BidLine> lines;
    for (int r = 1; r <= 4; ++r) {
        BidLine line;
        line.player = i16(CellNumber(t.cell(r, 0).substr(7)));
        for (int c = 1; c <= 9 && CellNumber(t.cell(r, c)) > 0; ++c) line.bids.push_back(i16(CellNumber(t.cell(r, c))));
        line.passed = g.BidStatus[Player(line.player)] == BidCall::Pass;
        lines.push_back(line);
    }
    return lines;
}

// A hand's counting from its score pad row, as the row's texts say it.
void CountRow(Statistics& s, const ScorePadRow& row) {
    ++s.hands;
    const ScorePadRow::Team* teams[2] = {&row.team13, &row.team24};
    for (size_t i = 0; i < 2; ++i) {
        const ScorePadRow::Team& t = *teams[i];
        SideFigures& f = s.side[i];
        f.meld += CellNumber(t.Meld);
        f.points += CellNumber(t.Points);
        f.bestHand = std::max<int64_t>(f.bestHand.value_or(CellNumber(t.SubTotal)), CellNumber(t.SubTotal));
        if (Blank(t.Bid)) continue;
        ++f.bidsWon;
        const size_t band = size_t(BidBand(CellNumber(t.Bid)));
        if (t.SetBid == "Yes") ++f.set[band], f.run = 0;
        else ++f.made[band], f.longestRun = std::max(f.longestRun, ++f.run);
    }
}

// A decided game from the pad's columns.
void CountPad(Statistics& s, const ui::Grid& pad) {
    const int hands = ui::ScorePadHands(pad);
    ++s.games;
    GameScores scores;
    for (int h = std::max(1, hands - int(kKeptHandsAGame) + 1); h <= hands; ++h) {
        scores.totals13.push_back(CellNumber(pad.cell(h, ui::PadColumn::GameTotal13)));
        scores.totals24.push_back(CellNumber(pad.cell(h, ui::PadColumn::GameTotal24)));
    }
    if (scores.totals13.back() != scores.totals24.back()) ++s.side[scores.totals13.back() > scores.totals24.back() ? 0 : 1].gamesWon;
    s.lastGames.push_back(scores);
    while (s.lastGames.size() > kKeptGames) s.lastGames.pop_front();
}

// The summary's lines from the pad's columns.
std::array<std::string, 4> SummaryOfPad(const ui::Grid& pad) {
    const int hands = ui::ScorePadHands(pad);
    const int us = CellNumber(pad.cell(hands, ui::PadColumn::GameTotal13)), them = CellNumber(pad.cell(hands, ui::PadColumn::GameTotal24));
    const char* names[2] = {"Players 1 && 3", "Players 2 && 4"};
    std::array<std::string, 4> lines;
    lines[0] = us == them ? "The game is tied" : std::string(names[us >= them ? 0 : 1]) + " win the game";
    const int high = std::max(us, them), low = std::min(us, them);
    lines[1] = "by " + std::to_string(high - low) + (high - low == 1 ? " point, " : " points, ") + std::to_string(high) +
               " to " + std::to_string(low) + ", in " + std::to_string(hands) + (hands == 1 ? " hand" : " hands");
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? ui::PadColumn::SubTotal13 : ui::PadColumn::SubTotal24;
        int best = 1;
        for (int h = 2; h <= hands; ++h)
            if (CellNumber(pad.cell(h, column)) > CellNumber(pad.cell(best, column))) best = h;
        const int score = CellNumber(pad.cell(best, column));
        lines[size_t(2 + side)] = "Best hand of " + std::string(names[side]) + ": hand " + std::to_string(best) + ", " +
                                  std::to_string(score) + (score == 1 || score == -1 ? " point" : " points");
    }
    return lines;
}

}  // namespace

TEST(HistoryFigures, TheRecordsStatisticsAndSummaryAreTheScreensOwnOver200Hands) {
    fake::SeededGame game(27);
    Program& p = game.p();
    p.syncsToDisk = false;
    Statistics expected;
    int games = 0;
    // The bid table as the meld screen is about to clear it; the tricks as each is taken.
    std::vector<BidLine> table;
    std::vector<TrickRecord> tricks;
    const auto record = p.onHandMoment;
    p.onHandMoment = [&](HandMoment m) {
        if (m == HandMoment::BiddingEnded) table = BiddingOfTable(p.frmBidScreen.grdTable, p.g);
        if (m == HandMoment::HandScored && p.g.RegularGame == True) CountRow(expected, ReadScorePadRow(p.frmScorePad.grdScorePad, p.g.HandNumber));
        const bool decided = m == HandMoment::HandScored && GameDecided(p.g);
        if (decided) CountPad(expected, p.frmScorePad.grdScorePad);
        const std::array<std::string, 4> summary = decided ? SummaryOfPad(p.frmScorePad.grdScorePad) : std::array<std::string, 4>{};
        record(m);
        if (!decided) return;
        const ui::FrmGameSummary& f = p.frmGameSummary;
        EXPECT_EQ((std::array<std::string, 4>{f.lblWinner.caption, f.lblMargin.caption, f.lblBest13.caption, f.lblBest24.caption}), summary);
        ++games;
    };
    game.d.afterTrick = [&] {
        const GameState& g = p.g;
        const int taken = 20 - g.TricksLeft;
        if (int(tricks.size()) == taken || taken == 0) return;  // the opening cards
        TrickRecord t;
        for (int k = 0; k < 4; ++k) {
            const PlayedCardNote& note = g.PlayLog[size_t(4 * (taken - 1) + k)];
            t.cards[Player(note.player)] = note.card;
            if (k == 0) t.leader = note.player;
        }
        t.winner = g.TrickLeader;
        const int before = std::accumulate(tricks.begin(), tricks.end(), 0, [&t](int sum, const TrickRecord& r) {
            return sum + (r.winner == t.winner ? r.points : 0);
        });
        t.points = i16(g.PlayPoints[Player(t.winner)] - before);
        tricks.push_back(t);
    };
    for (int hand = 0; hand < 200; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand + 1));
        tricks.clear();
        ASSERT_TRUE(game.d.playHand());
        const HandHistory& h = HistoryOf(p);
        if (ui::ScorePadHands(p.frmScorePad.grdScorePad) == p.g.HandNumber) {
            ASSERT_FALSE(h.hands.empty());
            const HandRecord& r = h.hands.back();
            EXPECT_EQ(r.handNumber, p.g.HandNumber);
            EXPECT_EQ(r.bidding, table);
            EXPECT_EQ(r.meld, p.g.PlayerMeld);
            EXPECT_EQ(r.highBidder, p.g.HighBidder);
            EXPECT_EQ(r.bid, p.g.PlayerBid[Player(p.g.HighBidder)]);
            EXPECT_EQ(r.tricks, tricks);
            EXPECT_EQ(r.score, ReadScorePadRow(p.frmScorePad.grdScorePad, r.handNumber));
        }
        EXPECT_EQ(StatisticsOf(p).figures, expected);
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(game.d.nextHand());
        game.forget();
    }
    EXPECT_GT(games, 5);
}

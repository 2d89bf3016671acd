// The record of a hand and its review: what the review shows of a played hand is what the
// table showed while it was played, card for card; a Replay and an Undo leave one record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/score_pad_rows.h"
#include "core/seats.h"
#include "fakes/hand_driver.h"
#include "history/review.h"
#include "play/undo.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"
#include "ui/trick_view.h"

using namespace corvella;

namespace {

// What the table showed of one trick once it was taken: the last-trick view's cards and
// the play screen's statistics grid.
struct SeenTrick {
    PerPlayer<ui::Picture> cards{};
    PerPlayer<std::string> tricks{}, points{};
};

struct SeenHand {
    PerPlayer<CardTable> hands{};
    std::vector<std::vector<std::string>> bidTable;
    PerPlayer<BidCall> calls{};
    PerPlayer<i16> meld{};
    int highBidder = 0;
    std::vector<SeenTrick> tricks;
    ScorePadRow row;
};

// One hand played through the handlers, everything the screens showed noted on the way.
SeenHand PlayWatching(fake::TestProgram& t, fake::HandDriver& d) {
    Program& p = t.p();
    SeenHand seen;
    EXPECT_TRUE(d.bid());
    for (Player pl : AllPlayers) seen.hands[pl] = t.g().HandCards[pl], seen.calls[pl] = t.g().BidStatus[pl];
    seen.bidTable = p.frmBidScreen.grdTable.cells;
    d.afterTrick = [&] {
        const GameState& g = t.g();
        const ui::FrmPlayScreen& s = p.frmPlayScreen;
        if (int(seen.tricks.size()) == 20 - g.TricksLeft) return;  // the opening cards, no trick taken yet
        SeenTrick trick;
        for (Player pl : AllPlayers) {
            trick.cards[pl] = s.imgLastTrick[pl.index()].picture;
            trick.tricks[pl] = s.Grid1.cell(pl.number(), 2);
            trick.points[pl] = s.Grid1.cell(pl.number(), 3);
        }
        seen.tricks.push_back(trick);
    };
    d.meld();
    for (Player pl : AllPlayers) seen.meld[pl] = t.g().PlayerMeld[pl];
    seen.highBidder = t.g().HighBidder;
    EXPECT_TRUE(d.play());
    d.afterTrick = nullptr;
    seen.row = ReadScorePadRow(p.frmScorePad.grdScorePad, t.g().HandNumber);
    return seen;
}

int Trimmed(const std::string& cell) { return CellNumber(cell); }

}  // namespace

TEST(HandReview, ShowsTheCardsBidsMeldTricksAndScoresTheGameShowed) {
    for (uint64_t seed : {3u, 8u, 21u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fake::SeededGame game(seed);
        Program& p = game.p();
        const SeenHand seen = PlayWatching(game.t, game.d);
        ASSERT_EQ(seen.tricks.size(), 20u);
        ASSERT_EQ(HistoryOf(p).hands.size(), 1u);
        const HandRecord& r = HistoryOf(p).hands.back();
        EXPECT_EQ(r.score, seen.row);
        ASSERT_TRUE(p.frmPlayScreen.menu("mnuHandReview").enabled);
        game.d.click(p.frmPlayScreen.menu("mnuHandReview").onClick);
        ui::FrmHandReview& f = p.frmHandReview;
        ASSERT_TRUE(f.visible);

        // The deal, face up and in the game's order, and the bidding as its table stood.
        EXPECT_EQ(f.step, 0);
        for (Player pl : AllPlayers)
            for (int n = 1; n <= 20; ++n) {
                const int id = seen.hands[pl][size_t(n)];
                EXPECT_EQ(f.card(pl.number(), n).picture, ui::Picture::face(KindOf(id).number()));
                if (n > 1) {
                    EXPECT_LT(seen.hands[pl][size_t(n - 1)], id);
                }
                EXPECT_FALSE(f.card(pl.number(), n).dimmed);
            }
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(f.grdBidding.cell(row, 0), seen.bidTable[size_t(row)][0]);
            const int player = CellNumber(seen.bidTable[size_t(row)][0].substr(7));
            int c = 1;
            for (; c <= 9 && seen.bidTable[size_t(row)][size_t(c)] != " "; ++c)
                EXPECT_EQ(f.grdBidding.cell(row, c), seen.bidTable[size_t(row)][size_t(c)]);
            if (c <= 9) {
                EXPECT_EQ(f.grdBidding.cell(row, c), seen.calls[Player(player)] == BidCall::Pass ? "Pass" : "");
            }
        }
        for (Player pl : AllPlayers) EXPECT_EQ(f.grdPlayers.cell(pl.number(), 1), std::to_string(seen.meld[pl]));

        // Trick by trick with the arrow key: the same four cards, the leader marked, the
        // winner ringed and the running figures of the statistics grid.
        int leader = seen.highBidder;
        int side[2] = {0, 0};
        for (int t = 1; t <= 20; ++t) {
            SCOPED_TRACE("trick " + std::to_string(t));
            f.onKey(ui::Form::Key::Right);
            ASSERT_EQ(f.step, t);
            const SeenTrick& trick = seen.tricks[size_t(t - 1)];
            int winner = 0;
            for (Player pl : AllPlayers) {
                EXPECT_EQ(f.imgTrick[pl.number()].picture, trick.cards[pl]);
                EXPECT_EQ(f.grdPlayers.cell(pl.number(), 2), std::to_string(Trimmed(trick.tricks[pl])));
                EXPECT_EQ(f.grdPlayers.cell(pl.number(), 3), std::to_string(Trimmed(trick.points[pl])));
                const std::string before = t == 1 ? " " : seen.tricks[size_t(t - 2)].tricks[pl];
                if (Trimmed(trick.tricks[pl]) != Trimmed(before)) winner = pl.number();
            }
            ASSERT_NE(winner, 0);
            const int before = t == 1 ? 0 : Trimmed(seen.tricks[size_t(t - 2)].points[Player(winner)]);
            const int worth = Trimmed(trick.points[Player(winner)]) - before;
            side[TeamOf(Player(winner)) == Team::P13 ? 0 : 1] += worth;
            for (Player pl : AllPlayers) {
                EXPECT_EQ(f.imgTrick[pl.number()].cornerMark, pl == leader);
                EXPECT_EQ(f.imgTrick[pl.number()].ringed, pl == winner);
            }
            EXPECT_EQ(f.lblTrickResult.caption, ui::TrickResultText({leader, winner, worth}));
            EXPECT_EQ(f.lblTotals13.caption, "Players 1 && 3: " + std::to_string(side[0]) + (side[0] == 1 ? " point" : " points"));
            int dimmed = 0;
            for (int i = 1; i <= 80; ++i) dimmed += f.imgCard[i].dimmed;
            EXPECT_EQ(dimmed, 4 * t);
            leader = winner;
        }
        EXPECT_EQ(side[0], CellNumber(seen.row.team13.Points));
        EXPECT_EQ(side[1], CellNumber(seen.row.team24.Points));
        f.onKey(ui::Form::Key::Right);
        EXPECT_EQ(f.step, 20);  // the last step stays
        EXPECT_EQ(f.lblHandResult.caption, HandResultText(r));
        const ScorePadRow::Team& bidders = TeamOf(Player(seen.highBidder)) == Team::P13 ? seen.row.team13 : seen.row.team24;
        EXPECT_NE(f.lblHandResult.caption.find(bidders.SetBid == "Yes" ? "were set" : "made their bid"), std::string::npos);
        f.onKey(ui::Form::Key::Home);
        EXPECT_EQ(f.step, 0);
        EXPECT_FALSE(f.cmdPrevious.enabled);
    }
}

TEST(HandReview, KeepsEveryHandOfTheGameAndOnlyThose) {
    fake::SeededGame game(5);
    Program& p = game.p();
    p.g.GameOverPoints = 5000;
    for (int h = 0; h < 3; ++h) ASSERT_TRUE(game.playOneHand());
    ASSERT_TRUE(game.d.playHand());
    ASSERT_EQ(HistoryOf(p).hands.size(), 4u);
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(HistoryOf(p).hands[size_t(h - 1)].handNumber, h);
        EXPECT_EQ(HistoryOf(p).hands[size_t(h - 1)].score, ReadScorePadRow(p.frmScorePad.grdScorePad, h));
    }
    // From the score pad, the last hand first; the hands before it a page away.
    game.d.click(p.frmScorePad.menu("mnuHandReview").onClick);
    ui::FrmHandReview& f = p.frmHandReview;
    EXPECT_EQ(f.hand, 4);
    EXPECT_FALSE(f.cmdNextHand.enabled);
    f.onKey(ui::Form::Key::PageUp);
    EXPECT_EQ(f.hand, 3);
    game.d.click(f.cmdPreviousHand.onClick);
    game.d.click(f.cmdPreviousHand.onClick);
    EXPECT_EQ(f.hand, 1);
    EXPECT_FALSE(f.cmdPreviousHand.enabled);
    game.d.click(f.cmdClose.onClick);

    // A new game forgets them once its bidding is done.
    game.d.click(p.frmPlayScreen.menu("mnuGameSelection").onClick);
    game.d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    EXPECT_TRUE(game.d.bid());
    game.d.meld();
    EXPECT_TRUE(HistoryOf(p).hands.empty());
    EXPECT_FALSE(p.frmScorePad.menu("mnuHandReview").enabled);
    game.t.dialogs.boxes.clear();
    game.d.click(p.frmScorePad.menu("mnuHandReview").onClick);
    ASSERT_EQ(game.t.dialogs.boxes.size(), 1u);
    EXPECT_NE(game.t.dialogs.boxes[0].text.find("No hand of this game"), std::string::npos);
    EXPECT_FALSE(f.visible);
}

TEST(HandReview, AReplayAndAnUndoLeaveOneRecordOfTheHandAsFinallyPlayed) {
    fake::SeededGame game(11);
    Program& p = game.p();
    p.g.GameOverPoints = 5000;
    ASSERT_TRUE(game.d.playHand());
    const HandRecord first = HistoryOf(p).hands.back();
    ASSERT_TRUE(p.frmPlayScreen.mnuReplay().enabled);
    game.d.click(p.frmPlayScreen.menu("mnuHandReview").onClick);
    ASSERT_TRUE(p.frmHandReview.visible);
    game.d.click(p.frmPlayScreen.mnuReplay().onClick);
    EXPECT_FALSE(p.frmHandReview.visible);  // its hand is being played again
    EXPECT_FALSE(p.frmPlayScreen.menu("mnuHandReview").enabled);  // the hand is in play again
    EXPECT_TRUE(HistoryOf(p).hands.empty());
    // Player 1 takes a card back once on the way.
    bool undone = false;
    game.d.afterTrick = [&] {
        if (undone || p.g.TricksLeft != 12 || !p.frmPlayScreen.mnuUndo().enabled) return;
        game.d.click(p.frmPlayScreen.mnuUndo().onClick);
        undone = true;
    };
    // The driver counts the tricks it plays: the one taken back is played twice.
    for (int tries = 0; tries < 3 && p.g.TricksLeft > 0; ++tries) game.d.play();
    ASSERT_TRUE(undone);
    ASSERT_EQ(p.g.TricksLeft, 0);
    ASSERT_EQ(HistoryOf(p).hands.size(), 1u);
    const HandRecord& again = HistoryOf(p).hands.back();
    EXPECT_EQ(again.handNumber, 1);
    EXPECT_EQ(again.dealt, first.dealt);
    EXPECT_EQ(again.bidding, first.bidding);
    EXPECT_EQ(again.meld, first.meld);
    ASSERT_EQ(again.tricks.size(), 20u);
    EXPECT_EQ(again.score, ReadScorePadRow(p.frmScorePad.grdScorePad, 1));
    // Every card of the deal is played once.
    std::vector<int> played;
    for (const TrickRecord& t : again.tricks)
        for (Player pl : AllPlayers) played.push_back(t.cards[pl]);
    std::sort(played.begin(), played.end());
    for (int id = 1; id <= 80; ++id) EXPECT_EQ(played[size_t(id - 1)], id);
}

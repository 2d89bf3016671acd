// The log of a hand tells what the table showed: every bid and call with its seat, the
// bid won and trump, the meld, every card in the order it fell, every trick and the score;
// and the game's record of results stays the score pad's, through Replay as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/score_pad_rows.h"
#include "fakes/hand_driver.h"
#include "fakes/self_play.h"
#include "play/play_flow.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;
namespace fs = std::filesystem;

namespace {

std::vector<const HandAction*> Of(const HandLog& log, ActionKind kind) {
    std::vector<const HandAction*> found;
    for (const HandAction& a : log.actions)
        if (a.kind == kind) found.push_back(&a);
    return found;
}

// The hand just scored, its log against the game state and the score pad.
void ExpectLogOfTheTable(const Program& p) {
    const GameState& g = p.g;
    const HandLog& log = p.log.hand;
    ASSERT_TRUE(log.result);
    EXPECT_EQ(log.handNumber, g.HandNumber);
    EXPECT_EQ(log.dealer, g.Dealer);
    EXPECT_EQ(log.actions.back().kind, ActionKind::Scored);

    // Each player's last bid and call are the ones the bidding left.
    PerPlayer<i16> lastBid{};
    PerPlayer<BidCall> lastCall{};
    for (const HandAction* a : Of(log, ActionKind::Bid)) lastBid[Player(a->seat)] = a->value, lastCall[Player(a->seat)] = a->call;
    for (const HandAction* a : Of(log, ActionKind::Pass)) lastCall[Player(a->seat)] = BidCall::Pass;
    const auto won = Of(log, ActionKind::BidWon);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0]->seat, g.HighBidder);
    EXPECT_EQ(won[0]->value, g.PlayerBid[Player(g.HighBidder)]);
    for (Player pl : AllPlayers) {
        EXPECT_EQ(lastCall[pl], g.BidStatus[pl]) << pl.number();
        if (lastBid[pl] != 0 && !(won[0]->flags & HandAction::ByRule)) {
            EXPECT_EQ(lastBid[pl], g.PlayerBid[pl]) << pl.number();
        }
    }
    const auto trump = Of(log, ActionKind::Trump);
    ASSERT_FALSE(trump.empty());
    EXPECT_EQ(trump.back()->value, g.TrumpBase);

    const auto meld = Of(log, ActionKind::Meld);
    ASSERT_EQ(meld.size(), 4u);
    for (const HandAction* a : meld) EXPECT_EQ(a->value, g.PlayerMeld[Player(a->seat)]);

    // The cards in the order they fell, as the record of play has them.
    const auto cards = Of(log, ActionKind::Card);
    ASSERT_EQ(cards.size(), 80u);
    for (size_t i = 0; i < 80; ++i) {
        EXPECT_EQ(cards[i]->value, g.PlayLog[i].card) << i;
        EXPECT_EQ(cards[i]->seat, g.PlayLog[i].player) << i;
    }
    PerPlayer<int> points{};
    const auto tricks = Of(log, ActionKind::Trick);
    ASSERT_EQ(tricks.size(), 20u);
    for (const HandAction* a : tricks) points[Player(a->seat)] += a->value;
    for (Player pl : AllPlayers) EXPECT_EQ(points[pl], g.PlayPoints[pl]) << pl.number();

    // The result is the pad's row, and the game's record every row of the pad; a game that
    // is over has left its pad and its record.
    const ui::Grid& pad = p.frmScorePad.grdScorePad;
    if (ui::ScorePadHands(pad) == 0) {
        EXPECT_TRUE(p.log.results.empty());
        return;
    }
    // (A row does not tell what the bidders needed.)
    const ScorePadRow row = ReadScorePadRow(pad, g.HandNumber);
    HandResult read = ResultOfRow(row);
    for (size_t side = 0; side < 2; ++side) read.side[side].needed = log.result->side[side].needed;
    EXPECT_EQ(read, *log.result);
    EXPECT_EQ(RowOfResult(*log.result), row);
    ASSERT_EQ(p.log.results.size(), size_t(g.HandNumber));
    for (int h = 1; h <= g.HandNumber; ++h) EXPECT_EQ(RowOfResult(p.log.results[size_t(h - 1)]), ReadScorePadRow(pad, h)) << h;
}

}  // namespace

TEST(HandLog, TellsEachHandAsTheTableHadIt) {
    fake::SeededGame game(27);
    Program& p = game.p();
    for (int hand = 0; hand < 200; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand + 1));
        ASSERT_TRUE(game.d.playHand());
        ExpectLogOfTheTable(p);
        if (::testing::Test::HasFailure()) return;
        // Now and then the hand is played again: its row goes, and so does its result.
        if (hand % 17 == 5 && p.frmPlayScreen.mnuReplay().enabled) {
            const size_t before = p.log.results.size();
            game.d.click(p.frmPlayScreen.mnuReplay().onClick);
            EXPECT_EQ(p.log.results.size(), before - 1);
            EXPECT_EQ(p.log.start.entry, HandStart::Entry::Play);
            // The bidding and the meld stay; the play begins again after them.
            ASSERT_GE(p.log.start.logged, 1u);
            EXPECT_EQ(p.log.hand.actions[p.log.start.logged - 1].kind, ActionKind::Meld);
            ASSERT_TRUE(game.d.play());
            ExpectLogOfTheTable(p);
        }
        ASSERT_TRUE(game.d.nextHand());
        game.forget();
    }
}

// A few of the benchmark's seeded hands, pinned as their transcripts: a change of behaviour
// shows as the first line that differs. When the change is meant, the new transcript is
// written beside the test (NAME.transcript.new in the working folder) to be copied over.
TEST(HandLog, TheBenchmarksFirstHandsReadAsTheirTranscripts) {
    const int kPinned = 3;
    const fake::SelfPlayResult r = fake::PlaySeededHands(kPinned, fake::kBenchSeed, true, kPinned);
    ASSERT_EQ(r.transcripts.size(), size_t(kPinned));
    for (int h = 0; h < kPinned; ++h) {
        const std::string name = "bench-hand-" + std::to_string(h + 1) + ".transcript";
        SCOPED_TRACE(name);
        std::ifstream in(fs::path(CORVELLA_SOURCE_DIR) / "tests" / "deals" / name);
        std::stringstream pinned;
        pinned << in.rdbuf();
        if (pinned.str() == r.transcripts[size_t(h)]) continue;
        std::ofstream(name + ".new") << r.transcripts[size_t(h)];
        std::istringstream want(pinned.str()), got(r.transcripts[size_t(h)]);
        std::string a, b;
        for (int line = 1;; ++line) {
            const bool more = bool(std::getline(want, a)) + bool(std::getline(got, b)) > 0;
            if (!more) break;
            if (a != b) {
                ADD_FAILURE() << "line " << line << ": pinned \"" << a << "\", played \"" << b << "\"";
                break;
            }
            a.clear(), b.clear();
        }
    }
}

#include "history/summary.h"

#include <algorithm>

#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

const char* const kSideNames[2] = {"Players 1 && 3", "Players 2 && 4"};

}  // namespace

void FillGameSummary(ui::FrmGameSummary& f, const std::vector<HandResult>& game, int32_t gameOverPoints) {
    const int hands = int(game.size());
    std::vector<int32_t> totals[2];
    for (const HandResult& h : game)
        for (size_t side = 0; side < 2; ++side) totals[side].push_back(h.side[side].gameTotal);
    ui::ShowGameTotals(f.chtGame, totals[0], totals[1], gameOverPoints);
    if (hands == 0) {
        f.lblWinner.caption = f.lblMargin.caption = f.lblBest13.caption = f.lblBest24.caption = "";
        return;
    }
    const int32_t us = totals[0].back(), them = totals[1].back();
    const int winner = us >= them ? 0 : 1;
    f.lblWinner.caption = us == them ? "The game is tied" : std::string(kSideNames[winner]) + " win the game";
    const int32_t high = std::max(us, them), low = std::min(us, them);
    f.lblMargin.caption = "by " + std::to_string(high - low) + (high - low == 1 ? " point, " : " points, ") +
                          std::to_string(high) + " to " + std::to_string(low) + ", in " + std::to_string(hands) +
                          (hands == 1 ? " hand" : " hands");
    ui::Label* best[2] = {&f.lblBest13, &f.lblBest24};
    for (size_t side = 0; side < 2; ++side) {
        size_t bestHand = 0;  // the first of the best
        for (size_t h = 1; h < game.size(); ++h)
            if (game[h].side[side].score > game[bestHand].side[side].score) bestHand = h;
        const int score = game[bestHand].side[side].score;
        best[side]->caption = "Best hand of " + std::string(kSideNames[side]) + ": hand " + std::to_string(bestHand + 1) +
                              ", " + std::to_string(score) + (score == 1 || score == -1 ? " point" : " points");
    }
}

void ShowGameSummary(Program& p) {
    ui::FrmGameSummary& f = p.frmGameSummary;
    if (!f.loaded) LayoutGameSummary(f, p.g.ScreenMode);
    FillGameSummary(f, p.log.results, p.g.GameOverPoints);
    f.showActivated();
    p.os.events.waitWhile([&p, &f] { return f.visible && !p.ended; });
    p.checkEnded();
    f.unload();
}

}  // namespace corvella

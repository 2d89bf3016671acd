#include "history/summary.h"

#include "core/program.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

const char* const kSideNames[2] = {"Players 1 && 3", "Players 2 && 4"};

}  // namespace

void FillGameSummary(ui::FrmGameSummary& f, const ui::Grid& pad, int32_t gameOverPoints) {
    const int hands = ui::ScorePadHands(pad);
    ui::ShowGameTotals(f.chtGame, pad, gameOverPoints);
    if (hands == 0) {
        f.lblWinner.caption = f.lblMargin.caption = f.lblBest13.caption = f.lblBest24.caption = "";
        return;
    }
    const int32_t us = CellNumber(pad.cell(hands, ui::PadColumn::GameTotal13)),
                  them = CellNumber(pad.cell(hands, ui::PadColumn::GameTotal24));
    const int winner = us >= them ? 0 : 1;
    f.lblWinner.caption = us == them ? "The game is tied" : std::string(kSideNames[winner]) + " win the game";
    const int32_t high = std::max(us, them), low = std::min(us, them);
    f.lblMargin.caption = "by " + std::to_string(high - low) + (high - low == 1 ? " point, " : " points, ") +
                          std::to_string(high) + " to " + std::to_string(low) + ", in " + std::to_string(hands) +
                          (hands == 1 ? " hand" : " hands");
    ui::Label* best[2] = {&f.lblBest13, &f.lblBest24};
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? ui::PadColumn::SubTotal13 : ui::PadColumn::SubTotal24;
        int bestHand = 1;
        for (int h = 2; h <= hands; ++h)
            if (CellNumber(pad.cell(h, column)) > CellNumber(pad.cell(bestHand, column))) bestHand = h;
        const int score = CellNumber(pad.cell(bestHand, column));
        best[side]->caption = "Best hand of " + std::string(kSideNames[side]) + ": hand " + std::to_string(bestHand) +
                              ", " + std::to_string(score) + (score == 1 || score == -1 ? " point" : " points");
    }
}

void ShowGameSummary(Program& p) {
    ui::FrmGameSummary& f = p.frmGameSummary;
    if (!f.loaded) LayoutGameSummary(f, p.g.ScreenMode);
    FillGameSummary(f, p.frmScorePad.grdScorePad, p.g.GameOverPoints);
    f.showActivated();
    p.os.events.waitWhile([&p, &f] { return f.visible && !p.ended; });
    p.checkEnded();
    f.unload();
}

}  // namespace corvella

#include "core/screens.h"

#include <cmath>

#include "core/program.h"

namespace corvella {

int HandOriginX(int fullScreenWidth) {
    return int(std::nearbyint((fullScreenWidth - 641) / 2.0));  // default rounding: half to even
}

void UpdateStatusBars(Program& p) {
    const GameState& g = p.g;
    std::array<std::string, 5> panels{};
    if (g.RegularGame == True) {
        panels = {"", "Type of Game:  Regular", "Game is " + std::to_string(g.GameOverPoints) + " Points",
                  "Players 1 & 3:  " + std::to_string(g.GameTotal13),
                  "Players 2 & 4:  " + std::to_string(g.GameTotal24)};
    } else if (g.TournamentGame == True) {
        panels = {"", "Type of Game:  Tournament",
                  "Player:  " + g.TournamentPlayerFile.substr(0, g.TournamentPlayerFile.find('.')),
                  "Hands:  " + std::to_string(g.TournamentHands), "Completed:  " + std::to_string(g.HandNumber)};
    } else {
        return;
    }
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmBidScreen), static_cast<ui::Form*>(&p.frmMeldScreen),
                        static_cast<ui::Form*>(&p.frmPlayScreen)})
        f->statusBar.panels = panels;
}

void ShowStatusNote(Program& p, const std::string& text) {
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmBidScreen), static_cast<ui::Form*>(&p.frmMeldScreen),
                        static_cast<ui::Form*>(&p.frmPlayScreen)}) {
        f->statusBar.note = text;
        ++f->statusBar.noteId;
    }
}

}  // namespace corvella

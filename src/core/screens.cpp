#include "core/screens.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/table_events.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

int HandOriginX(int fullScreenWidth) {
    // A width of 1024 gives 191.5 and so 192; 1026 gives 192.5 and also 192.
    return int(std::nearbyint((fullScreenWidth - 641) / 2.0));  // default rounding: half to even
}

namespace {

// `text` followed by the number, written into `panel` in place: the panels keep their
// room from one hand to the next, so rewriting them costs no allocation.
void setPanel(std::string& panel, std::string_view text, long number) { ui::WriteNumber(panel, number, text); }

}  // namespace

void UpdateStatusBars(Program& p) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::Form* forms[3] = {&p.frmBidScreen, &p.frmMeldScreen, &p.frmPlayScreen};
    std::array<std::string, 5>& panels = forms[0]->statusBar.panels;
    if (g.RegularGame == True) {
        panels[0].clear();
        panels[1] = "Type of Game:  Regular";
        setPanel(panels[2], "Game is ", g.GameOverPoints);
        panels[2] += " Points";
        setPanel(panels[3], "Players 1 & 3:  ", g.GameTotal13);
        setPanel(panels[4], "Players 2 & 4:  ", g.GameTotal24);
    } else if (g.TournamentGame == True) {
        panels[0].clear();
        panels[1] = "Type of Game:  Tournament";
        panels[2].assign("Player:  ");
        // The name up to its first dot; without one, find returns npos and the whole name is
        // taken.
        panels[2].append(g.TournamentPlayerFile, 0, g.TournamentPlayerFile.find('.'));
        setPanel(panels[3], "Hands:  ", g.TournamentHands);
        setPanel(panels[4], "Completed:  ", g.HandNumber);
    } else {
        // Neither kind of game: the bars keep their texts.
        return;
    }
    for (ui::Form* f : {forms[1], forms[2]}) f->statusBar.panels = panels;
}

void ShowStatusNote(Program& p, const std::string& text) {
    NoteSaid(p, text);
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmBidScreen), static_cast<ui::Form*>(&p.frmMeldScreen),
                        static_cast<ui::Form*>(&p.frmPlayScreen)}) {
        f->statusBar.note = text;
        ++f->statusBar.noteId;
    }
}

}  // namespace corvella

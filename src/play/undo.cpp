#include "play/undo.h"

#include "bidding/bidding.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

bool kept(const Program& p) {
    const GameState& g = p.g;
    return !p.headless && g.RegularGame == True && g.TournamentGame != True && !p.log.hand.result;
}

// Whose move the table waits for: Player 1's, on the screen in front.
bool waitsForPlayerOne(const Program& p) {
    const ui::FrmBidScreen& b = p.frmBidScreen;
    const ui::FrmMeldScreen& m = p.frmMeldScreen;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    if (s.visible) return s.enabled && p.g.TricksLeft > 0 && PlayerToPlay(p) == Player1;
    if (m.visible) return m.enabled;
    if (b.visible) return b.enabled && (PlayerToBid(p) == Player1 || p.frmBidScreen.mnuMeldScreen().enabled);
    return false;
}

}  // namespace

size_t UndoPointsLeft(const Program& p) {
    if (!kept(p)) return 0;
    const HandLog& log = p.log.hand;
    size_t n = 0;
    for (size_t i = p.log.start.logged; i < log.actions.size(); ++i) n += IsPlayerOneAction(log, i);
    return n;
}

std::optional<size_t> LatestUndoPoint(const Program& p) {
    if (!kept(p)) return std::nullopt;
    const HandLog& log = p.log.hand;
    for (size_t i = log.actions.size(); i > p.log.start.logged; --i)
        if (IsPlayerOneAction(log, i - 1)) return i - 1;
    return std::nullopt;
}

bool UndoPossible(const Program& p) { return LatestUndoPoint(p) && waitsForPlayerOne(p); }

void UpdateUndoMenu(Program& p) {
    if (p.headless) return;  // nothing is kept to take back, and nobody to offer it to
    const bool on = UndoPossible(p);
    p.frmBidScreen.mnuUndo().enabled = on;
    p.frmMeldScreen.mnuUndo().enabled = on;
    p.frmPlayScreen.mnuUndo().enabled = on;
}

}  // namespace corvella

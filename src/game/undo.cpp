#include "game/undo.h"

#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "game/replay.h"
#include "play/undo.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

void UndoClick(Program& p) {
    // Not from inside a wait of the table's: the handler that waits goes on afterwards.
    if (p.handlerDepth() > 1 || !UndoPossible(p)) return;
    const HandLog log = p.log.hand;
    const size_t first = p.log.start.logged;
    // A card the table played for him (his only legal one) comes again by itself: the hand
    // goes back to the choice before it.
    for (std::optional<size_t> target = LatestUndoPoint(p); target;) {
        ReplayHand(p, log, *target);
        if (p.log.hand.actions.size() <= *target) break;
        std::optional<size_t> earlier;
        for (size_t i = *target; i > first && !earlier; --i)
            if (IsPlayerOneAction(log, i - 1)) earlier = i - 1;
        target = earlier;
    }
    UpdateUndoMenu(p);
}

void WireUndo(Program& p) {
    for (ui::MenuItem* m : {&p.frmBidScreen.mnuUndo(), &p.frmMeldScreen.mnuUndo(), &p.frmPlayScreen.mnuUndo()})
        m->onClick = [&p] { UndoClick(p); };
    p.onIdle = [&p] { UpdateUndoMenu(p); };
}

}  // namespace corvella

#include "tricks/turn.h"

#include "core/program.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"
#include "ui/play_screen.h"

namespace corvella {

int PlayerToPlay(const Program& p) {
    const GameState& g = p.g;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    if (!s.visible || g.TricksLeft <= 0 || g.TrickLeader < 1 || g.TrickLeader > 4) return 0;
    // The table shows the trick so far: the next seat after its last card.
    int played = 0;
    for (int pl = 1; pl <= 4; ++pl)
        if (s.imgObject[20 + pl].picture.kind != ui::Picture::None) ++played;
    if (played == 4) return 0;
    int player = g.TrickLeader;
    for (int k = 0; k < played; ++k) player = NextPlayer(player);
    return player;
}

std::vector<int> PlayableSlots(const Program& p) {
    const GameState& g = p.g;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    std::vector<int> slots;
    if (!s.visible || !s.enabled || g.TricksLeft <= 0 || PlayerToPlay(p) != 1) return slots;
    for (int n = 1; n <= 20; ++n) {
        const int id = g.HandCards[1][size_t(n)];
        if (id < 1 || id > 80) continue;
        if (g.TrickLeader == 1 || FollowRuleBroken(g, 1, id) == 0) slots.push_back(n);
    }
    return slots;
}

}  // namespace corvella

#include "tricks/turn.h"

#include "core/program.h"
#include "core/seats.h"
#include "tricks/trick_rules.h"
#include "ui/play_screen.h"

namespace corvella {

std::optional<Player> PlayerToPlay(const Program& p) {
    const GameState& g = p.g;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    const std::optional<Player> leader = PlayerIfAny(g.TrickLeader);
    if (!s.visible || g.TricksLeft <= 0 || g.TricksLeft > 20 || !leader) return std::nullopt;
    // A hand holds a card for each trick left until it plays to this one, its cards first
    // (the consistency check holds it): the seats whose last such slot is empty have played.
    // Counted from the hands, not the table's pictures, which a headless run never draws.
    int played = 0;
    for (Player pl : AllPlayers) {
        const int id = g.HandCards[pl][size_t(g.TricksLeft)];
        played += !IsCardId(id);
    }
    if (played == 4) return std::nullopt;
    return PlayerAfter(*leader, played);
}

std::vector<int> PlayableSlots(const Program& p) {
    const GameState& g = p.g;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    std::vector<int> slots;
    if (!s.visible || !s.enabled || g.TricksLeft <= 0 || PlayerToPlay(p) != Player1) return slots;
    for (int n = 1; n <= 20; ++n) {
        const int id = g.HandCards[Player1][size_t(n)];
        if (!IsCardId(id)) continue;
        if (g.TrickLeader == Player1 || FollowRuleBroken(g, Player1, id) == Msg::None) slots.push_back(n);
    }
    return slots;
}

}  // namespace corvella

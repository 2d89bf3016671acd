#include "computer/driver.h"

#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "play/trick_rules.h"
#include "sound/sound.h"

namespace corvella {

i16 ChooseComputerCard(Program& p, int player) {
    GameState& g = p.g;
    g.CurrentPlayer = i16(CheckedPlayer(player));
    // Until the strategies are wired in: the first card the rules allow.
    const CardTable& hand = g.HandCards[size_t(player)];
    for (int slot = 1; slot <= 20; ++slot) {
        const int id = hand[size_t(slot)];
        if (id < 1 || id > 80) continue;
        if (g.TrickLeader == player || FollowRuleBroken(g, player, id) == 0) {
            g.PlayedCard = i16((KindOf(id) - 1) * 4 + 1);
            return i16(slot);
        }
    }
    OutOfRange("computer hand without a card, player", player);
}

void PlayComputerCard(Program& p, int player) {
    GameState& g = p.g;
    const i16 slot = ChooseComputerCard(p, player);
    const int id = g.HandCards[size_t(player)][size_t(slot)];
    if (g.TrickLeader == player) OpenTrick(g);
    RecordPlayedCard(g, slot);
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    // Each pile of four backs loses one in each of the last four tricks.
    if (g.TricksLeft >= 1 && g.TricksLeft <= 4) s.imgbkg[4 * (player - 2) + g.TricksLeft - 1].visible = false;
    ui::Image& card = s.trickCard(player);
    const ui::Point at = ui::PlayTableFor(g.ScreenMode).trick[player];
    card.move(at.x, at.y);
    card.picture = ui::Picture::face(KindOf(id));
    card.visible = true;
    card.bringToFront();
    PlayTrickSound(p, 0, "");
}

}  // namespace corvella

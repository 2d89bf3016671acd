#include "computer/driver.h"

#include "core/cards.h"
#include "core/program.h"
#include "computer/follow.h"
#include "computer/leads.h"
#include "core/seats.h"
#include "knowledge/fair_computer.h"
#include "play/trick_rules.h"
#include "sound/sound.h"

namespace corvella {

i16 ChooseComputerCard(Program& p, Player player) {
    GameState& g = p.g;
    g.CurrentPlayer = player.number();
    if (g.TrickLeader == player) return ChooseLead(p, player);
    const i16 slot = ChooseFollow(g, &p.computer.Follow);
    const CardTable& hand = g.HandCards[player];
    if (slot >= 1 && slot <= 20 && FollowRuleBroken(g, player, hand[size_t(slot)]) == Msg::None) return slot;
    // The computer is held to the rules the human obeys: a strategy fault is counted
    // (self-play fails on it) and the first card the rules allow is played instead.
    ++p.computer.IllegalChoices;
    for (int s = 1; s <= 20; ++s) {
        const int id = hand[size_t(s)];
        if (id >= 1 && id <= 80 && FollowRuleBroken(g, player, id) == Msg::None) {
            g.PlayedCard = KindOf(id).firstId();
            return i16(s);
        }
    }
    OutOfRange("computer hand without a legal card, player", player.number());
}

void PlayComputerCard(Program& p, Player player) {
    GameState& g = p.g;
    const i16 slot = p.playsFair(player) ? ChooseFairCard(p, player) : ChooseComputerCard(p, player);
    const int id = g.HandCards[player][size_t(slot)];
    if (g.TrickLeader == player) OpenTrick(g);
    RecordPlayedCard(g, slot);
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    // Each pile of four backs loses one in each of the last four tricks.
    if (g.TricksLeft >= 1 && g.TricksLeft <= 4) s.imgbkg[4 * (player.number() - 2) + g.TricksLeft - 1].visible = false;
    ui::Image& card = s.trickCard(player.number());
    const ui::Point at = ui::PlayTableFor(g.ScreenMode).trick[player.number()];
    card.move(at.x, at.y);
    card.picture = ui::Picture::face(KindOf(id).number());
    card.visible = true;
    card.bringToFront();
    PlayTrickSound(p, 0, Spoken::Nothing);
}

}  // namespace corvella

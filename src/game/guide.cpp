#include "game/guide.h"

#include <algorithm>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/players_list.h"
#include "ui/tournament_results.h"

namespace corvella {

namespace {

int cardsLeft(const GameState& g, Player player) {
    int n = 0;
    for (int i = 1; i <= 20; ++i) {
        const int id = g.HandCards[player][size_t(i)];
        if (IsCardId(id)) ++n;
    }
    return n;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

const ui::Control* TurnMarkBeside(const Program& p, const ui::Form& f) {
    auto& program = const_cast<Program&>(p);
    if (&f == &p.frmBidScreen) {
        const std::optional<Player> player = PlayerToBid(p);
        return player ? &program.frmBidScreen.playerLabel(player->number()) : nullptr;
    }
    if (&f == &p.frmPlayScreen) {
        const std::optional<Player> player = PlayerToPlay(p);
        return player ? &program.frmPlayScreen.playerLabel(player->number()) : nullptr;
    }
    return nullptr;
}

const ui::MenuItem* NextStepMenu(const Program& p, const ui::Form& f) {
    if (!f.visible) return nullptr;
    const ui::MenuItem* m = &f == &p.frmBidScreen    ? &p.frmBidScreen.mnuMeldScreen()
                            : &f == &p.frmMeldScreen ? &p.frmMeldScreen.mnuPlayScreen()
                            : &f == &p.frmPlayScreen ? &p.frmPlayScreen.mnuNextHand()
                                                     : nullptr;
    return m && m->enabled && m->visible ? m : nullptr;
}

CardRow KeyboardCardRow(const Program& p, const ui::Form& f) {
    CardRow row;
    if (&f != &p.frmPlayScreen) return row;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    for (int n = 1; n <= 20; ++n) row.cards.push_back(&s.imgObject[n]);
    const std::vector<int> playable = PlayableSlots(p);
    for (int n : playable) row.playable.push_back(&s.imgObject[n]);
    if (!p.settings.dim || playable.empty()) return row;
    for (int n = 1; n <= 20; ++n) {
        const int id = p.g.HandCards[Player1][size_t(n)];
        if (IsCardId(id) && std::find(playable.begin(), playable.end(), n) == playable.end())
            row.dimmed.push_back(&s.imgObject[n]);
    }
    return row;
}

std::string CardKindName(int kind) { return kind >= 1 && kind <= 20 ? CardWords(CardKind::OfNumber(kind)) : ""; }

std::string AccessibleNameOf(const Program& p, const ui::Control& c) {
    const GameState& g = p.g;
    if (c.kind == ui::Control::Kind::Image) {
        const ui::Picture& pic = static_cast<const ui::Image&>(c).picture;
        switch (pic.kind) {
            case ui::Picture::CardFace: return CardKindName(pic.cardKind);
            case ui::Picture::CardBack: {
                const ui::FrmPlayScreen& s = p.frmPlayScreen;
                for (int i = 0; i <= 11; ++i)
                    if (&c == &s.imgbkg[i]) {
                        const Player player = ComputerPlayers[size_t(i / 4)];
                        return "Player " + std::to_string(player.number()) + "'s cards, " +
                               std::to_string(cardsLeft(g, player)) + " left";
                    }
                return "Face-down card";
            }
            case ui::Picture::Title:
            case ui::Picture::About: return "Corvella";
            case ui::Picture::None: return "";
        }
    }
    const ui::FrmBidScreen& b = p.frmBidScreen;
    for (Player player : ComputerPlayers) {
        const ui::Panel& panel = b.bidPanel(player.number());
        if (&c != &panel) continue;
        const std::string seat = "Player " + std::to_string(player.number()), action = trimmed(panel.caption);
        return action.empty() ? seat : seat + ": " + action;
    }
    // Lists that stand beside their titles rather than inside a frame.
    if (&c == &p.frmPlayersList.filPlayersList)
        return p.frmPlayersList.lblTitle.caption.empty() ? "Players" : p.frmPlayersList.lblTitle.caption;
    if (&c == &p.frmTournamentResults.filTournamentName1) return "Tournaments";
    if (&c == &p.frmTournamentResults.filPlayersNames) return "Players";
    const std::string amount = trimmed(b.SSPanel3.caption);
    if (&c == &b.SpinButton1) return amount.empty() ? "Bid amount" : "Bid amount " + amount;
    if (&c == &b.SSPanel3) return amount.empty() ? "Your bid" : "Your bid: " + amount;
    return "";
}

std::string AccessibleDescriptionOf(const Program& p, const ui::Control& c) {
    const ui::FrmBidScreen& b = p.frmBidScreen;
    if (&c == &b.cmdBidHintUse) return b.lblBidHint.caption;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    const ui::FrmPlayScreen::ShownHint& h = s.hint;
    if (h.slot < 1 || h.slot > 20 || &c != &s.imgObject[h.slot]) return "";
    const int id = p.g.HandCards[Player1][size_t(h.slot)];
    const bool standing = PlayerToPlay(p) == Player1 && p.g.TricksLeft == h.tricksLeft && IsCardId(id) &&
                          KindOf(id).number() == h.kind;
    return standing ? "Hint: " + h.words : "";
}

}  // namespace corvella

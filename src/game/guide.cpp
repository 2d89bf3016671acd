#include "game/guide.h"

#include <algorithm>

#include "bidding/bidding.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "core/settings.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/game_summary.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/players_list.h"
#include "ui/score_pad.h"
#include "ui/statistics_window.h"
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
    // The cast gives playerLabel a program that is not const; the label goes back out as a pointer
    // to const.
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

namespace {

const char* const kOrdinals[] = {"", "", "the second", "the third", "the fourth"};

// A card face on the play screen said with where it lies: a trick's card with its seat and
// whether it led and is winning, a card of the last trick with its seat, one of Player 1's
// with the copy it is ("Ten of Spades, the second"). "" for any other picture.
std::string PlayScreenCardName(const Program& p, const ui::Control& c, int kind) {
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    const GameState& g = p.g;
    const std::string card = CardKindName(kind);
    for (int seat = 1; seat <= 4; ++seat) {
        if (&c == &s.imgObject[20 + seat]) {
            std::string name = "Player " + std::to_string(seat) + ": " + card;
            if (seat == g.TrickLeader) name += ", led";
            if (seat == g.TrickWinner) name += ", winning";
            return name;
        }
        if (&c == &s.imgLastTrick[seat - 1]) {
            const auto& m = static_cast<const ui::Image&>(c);
            return "Last trick, Player " + std::to_string(seat) + ": " + card + (m.cornerMark ? ", led" : "") +
                   (m.ringed ? ", took it" : "");
        }
    }
    for (int n = 1; n <= 20; ++n) {
        if (&c != &s.imgObject[n]) continue;
        int copy = 1;
        for (int before = n - 1; before >= 1; --before) {
            const int id = g.HandCards[Player1][size_t(before)];
            if (!IsCardId(id) || KindOf(id).number() != kind) break;
            ++copy;
        }
        return copy > 1 && copy <= 4 ? card + ", " + kOrdinals[copy] : card;
    }
    return "";
}

}  // namespace

std::string AccessibleNameOf(const Program& p, const ui::Control& c) {
    const GameState& g = p.g;
    if (c.kind == ui::Control::Kind::Image) {
        const ui::Picture& pic = static_cast<const ui::Image&>(c).picture;
        switch (pic.kind) {
            case ui::Picture::CardFace:
                if (std::string name = PlayScreenCardName(p, c, pic.cardKind); !name.empty()) return name;
                return CardKindName(pic.cardKind);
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
    // The meld grids, each a team's, and the tables no frame names.
    if (&c == &p.frmMeldScreen.Grid1) return "Meld of Players 2 and 4";
    if (&c == &p.frmMeldScreen.Grid2) return "Meld of Players 1 and 3";
    if (&c == &p.frmScorePad.grdScorePad) return "Score Pad";
    if (&c == &p.frmStatistics.grdFigures) return "Statistics";
    if (&c == &p.frmTournamentResults.Grid1) return "Tournament Results";
    if (&c == &p.frmMeldChart.grdChart) return "Meld Chart";
    if (&c == &p.frmMeldChart.grdMarriages) return "Marriages";
    if (&c == &p.frmScorePad.chtGame || &c == &p.frmGameSummary.chtGame) return "Game totals, hand by hand";
    // Lists that stand beside their titles rather than inside a frame.
    if (&c == &p.frmPlayersList.filPlayersList)
        return p.frmPlayersList.lblTitle.caption.empty() ? "Players" : p.frmPlayersList.lblTitle.caption;
    if (&c == &p.frmTournamentResults.filTournamentName1) return "Tournaments";
    if (&c == &p.frmTournamentResults.filPlayersNames) return "Players";
    // The amount is the spin's value, which a screen reader says after its name.
    if (&c == &b.SpinButton1) return "Bid amount";
    const std::string amount = trimmed(b.SSPanel3.caption);
    if (&c == &b.SSPanel3) return amount.empty() ? "Your bid" : "Your bid: " + amount;
    return "";
}

std::string AccessibleDescriptionOf(const Program& p, const ui::Control& c) {
    const ui::FrmBidScreen& b = p.frmBidScreen;
    if (&c == &b.cmdBidHintUse) return b.lblBidHint.caption;
    const ui::FrmPlayScreen& s = p.frmPlayScreen;
    int slot = 0;
    for (int n = 1; n <= 20 && !slot; ++n)
        if (&c == &s.imgObject[n]) slot = n;
    const int id = slot ? p.g.HandCards[Player1][size_t(slot)] : 0;
    if (!IsCardId(id)) return "";
    // Where it lies in the hand: "2 of 14".
    std::string words = std::to_string(slot) + " of " + std::to_string(cardsLeft(p.g, Player1));
    const ui::FrmPlayScreen::ShownHint& h = s.hint;
    const bool standing = slot == h.slot && PlayerToPlay(p) == Player1 && p.g.TricksLeft == h.tricksLeft &&
                          KindOf(id).number() == h.kind;
    return standing ? words + ". Hint: " + h.words : words;
}

}  // namespace corvella

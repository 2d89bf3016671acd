// Player 1 names trump with the four suit buttons of the trump panel.
#include "bidding/bidding.h"

#include <array>

#include "core/cards.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "core/table_events.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "ui/bid_screen.h"

namespace corvella {

namespace {

struct SuitButtonTexts {
    const char* refusal;
    const char* acceptance;
};

// The texts differ slightly from button to button, and are shown as they are.
SuitButtonTexts textsFor(Suit suit) {
    if (suit == Suit::Clubs) return {"Please select a suit with a Marriage!", "Select the Meld Screen to Proceed."};
    if (suit == Suit::Diamonds) return {"Please select a suit with a Marriage !", "Select the Meld Screen to Proceed"};
    return {"Please select a suit with a Marriage !", "Select the Meld Screen to Proceed."};
}

// The array order must match Suit::index(), because the index alone picks the button; reordering
// either one would pair a suit with another suit's button.
ui::Button& buttonFor(ui::FrmBidScreen& b, Suit suit) {
    return *std::array{&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds}[suit.index()];
}

}  // namespace

void SuitButtonClick(Program& p, Suit suit) {
    GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (!b.SSPanel2.visible || !buttonFor(b, suit).enabled) return;

    const SuitButtonTexts texts = textsFor(suit);
    const KindTable& counts = g.KindCounts[Player1];
    if (counts[suit.kind(3)] == 0 || counts[suit.kind(4)] == 0) {
        b.mnuMeldScreen().enabled = false;
        b.txtText1.caption = texts.refusal;
        NoteSaid(p, texts.refusal);
        return;
    }
    g.TrumpBase = suit.base();
    g.TrumpName = SuitName(suit);
    LogAction(p, {ActionKind::Trump, int8_t(Player1.number()), g.TrumpBase, {}, 0, 0});
    b.txtText1.caption = texts.acceptance;
    b.panelSummaryPlayer.caption = std::to_string(g.HighBidder);
    b.panelSummaryBid.caption = std::to_string(g.PlayerBid[Player1]);
    b.panelSummarySuit.caption = g.TrumpName;
    b.mnuMeldScreen().enabled = true;
    NoteSaid(p, "Trump: " + g.TrumpName + ". " + texts.acceptance);

    b.enabled = false;
    SetBusy(p, true);
    Announce(p, 0, Spoken::ClickMeldScreen);
    b.enabled = true;
    SetBusy(p, false);
}

}  // namespace corvella

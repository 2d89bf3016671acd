// Player 1 names trump with the four suit buttons of the trump panel.
#include "bidding/bidding.h"

#include "core/cards.h"
#include "core/program.h"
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
SuitButtonTexts textsFor(int suitBase) {
    switch (suitBase) {
        case ClubsBase: return {"Please select a suit with a Marriage!", "Select the Meld Screen to Proceed."};
        case HeartsBase: return {"Please select a suit with a Marriage !", "Select the Meld Screen to Proceed."};
        case SpadesBase: return {"Please select a suit with a Marriage !", "Select the Meld Screen to Proceed."};
        default: return {"Please select a suit with a Marriage !", "Select the Meld Screen to Proceed"};
    }
}

ui::Button& buttonFor(ui::FrmBidScreen& b, int suitBase) {
    switch (suitBase) {
        case ClubsBase: return b.btnClubs;
        case HeartsBase: return b.btnHearts;
        case SpadesBase: return b.btnSpades;
        default: return b.btnDiamonds;
    }
}

}  // namespace

void SuitButtonClick(Program& p, int suitBase) {
    GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (suitBase != ClubsBase && suitBase != HeartsBase && suitBase != SpadesBase && suitBase != DiamondsBase)
        return;
    if (!b.SSPanel2.visible || !buttonFor(b, suitBase).enabled) return;

    const SuitButtonTexts texts = textsFor(suitBase);
    const CardTable& counts = g.KindCounts[1];
    const int king = suitBase / 4 + 3, queen = suitBase / 4 + 4;
    if (counts[size_t(king)] == 0 || counts[size_t(queen)] == 0) {
        b.mnuMeldScreen().enabled = false;
        b.txtText1.caption = texts.refusal;
        return;
    }
    g.TrumpBase = i16(suitBase);
    g.TrumpName = SuitName(suitBase);
    b.txtText1.caption = texts.acceptance;
    b.panelSummaryPlayer.caption = std::to_string(g.HighBidder);
    b.panelSummaryBid.caption = std::to_string(g.PlayerBid[1]);
    b.panelSummarySuit.caption = g.TrumpName;
    b.mnuMeldScreen().enabled = true;

    b.enabled = false;
    SetBusy(p, true);
    Announce(p, 0, Spoken::ClickMeldScreen);
    b.enabled = true;
    SetBusy(p, false);
}

}  // namespace corvella

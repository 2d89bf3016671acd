// The table on which a hand is dealt and bid.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "ui/common_menus.h"
#include "ui/controls.h"
#include "ui/screen_values.h"

namespace corvella::ui {

struct FrmBidScreen : Form {
    FrmBidScreen();

    Panel SSPanel4{*this, nullptr, "SSPanel4"};  // "Winning Bid Summary"
    Panel SSPanel5{*this, &SSPanel4, "SSPanel5"};
    Panel panelSummaryPlayer{*this, &SSPanel4, "panelSummaryPlayer"};
    Panel SSPanel8{*this, &SSPanel4, "SSPanel8"};
    Panel panelSummaryBid{*this, &SSPanel4, "panelSummaryBid"};
    Panel SSPanel7{*this, &SSPanel4, "SSPanel7"};
    Panel panelSummarySuit{*this, &SSPanel4, "panelSummarySuit"};

    Panel SSPanel1{*this, nullptr, "SSPanel1"};  // "Bidding History"
    Grid grdTable{*this, &SSPanel1, "grdTable"};

    Panel SSPanel6{*this, nullptr, "SSPanel6"};  // the human's bid controls
    Panel SSPanel3{*this, &SSPanel6, "SSPanel3"};
    SpinButton SpinButton1{*this, &SSPanel6, "SpinButton1"};
    Button cmdBid{*this, &SSPanel6, "cmdBid"};
    Button cmdPass{*this, &SSPanel6, "cmdPass"};

    Panel panelP2Bid{*this, nullptr, "panelP2Bid"};
    Panel panelP3Bid{*this, nullptr, "panelP3Bid"};
    Panel panelP4Bid{*this, nullptr, "panelP4Bid"};

    Panel SSPanel2{*this, nullptr, "SSPanel2"};  // "Name the Trump Suit!"
    TextBox txtText1{*this, &SSPanel2, "txtText1"};
    Button btnClubs{*this, &SSPanel2, "btnClubs"};
    Button btnHearts{*this, &SSPanel2, "btnHearts"};
    Button btnSpades{*this, &SSPanel2, "btnSpades"};
    Button btnDiamonds{*this, &SSPanel2, "btnDiamonds"};

    Label lblPlayer1{*this, nullptr, "lblPlayer1"};
    Label lblPlayer2{*this, nullptr, "lblPlayer2"};
    Label lblPlayer3{*this, nullptr, "lblPlayer3"};
    Label lblPlayer4{*this, nullptr, "lblPlayer4"};

    ControlArray<Image> imgBkg{*this, nullptr, "imgBkg", 0, 79};
    ControlArray<Image> imgObject{*this, nullptr, "imgObject", 1, 20};

    // ---- Ours: the bid hint, under the hand while one runs or stands. Its progress and
    // Cancel show only when it takes a while; "Use" puts the hinted bid in the amount, for
    // the player to bid himself.
    Panel panelBidHint{*this, nullptr, "panelBidHint"};
    Label lblBidHint{*this, &panelBidHint, "lblBidHint"};
    Label lblBidHintMeld{*this, &panelBidHint, "lblBidHintMeld"};  // his meld in each suit he may name
    ProgressBar prgBidHint{*this, &panelBidHint, "prgBidHint"};
    Button cmdBidHintCancel{*this, &panelBidHint, "cmdBidHintCancel"};
    Button cmdBidHintUse{*this, &panelBidHint, "cmdBidHintUse"};

    // The computer player whose bid turn is running, 0 for none: the turn marker's
    // seat while the bid timer runs (not a control of the screen).
    int computerTurn = 0;

    Timer Timer1{"Timer1", 10};   // deal timer
    Timer Timer2{"Timer2", 500};  // bid timer

    Label& playerLabel(int p) { return *std::array<Label*, 4>{&lblPlayer1, &lblPlayer2, &lblPlayer3, &lblPlayer4}[size_t(p - 1)]; }
    // The bid panel of computer player p (2..4); Player 1 has none, so asking for it throws.
    Panel& bidPanel(int p) { return const_cast<Panel&>(std::as_const(*this).bidPanel(p)); }
    const Panel& bidPanel(int p) const {
        switch (p) {
            case 2: return panelP2Bid;
            case 3: return panelP3Bid;
            case 4: return panelP4Bid;
            default: throw std::out_of_range("no bid panel for player " + std::to_string(p));
        }
    }
    MenuItem& mnuMeldScreen() { return menu(mnuMeldScreen_, "mnuMeldScreen"); }
    MenuItem& mnuHint() { return menu(mnuHint_, "mnuHint"); }
    MenuItem& mnuUndo() { return menu(mnuUndo_, "mnuUndo"); }
    // The accessors' menu items, found at their first use.
    MenuItem* mnuMeldScreen_ = nullptr;
    MenuItem* mnuUndo_ = nullptr;
    MenuItem* mnuHint_ = nullptr;
};

// Places every control for "1024x768" or "800x600".
void LayoutBidScreen(FrmBidScreen& f, DisplayMode screenMode, int fullWidth, int fullHeight);

}  // namespace corvella::ui

// Turn order and rounds, Player 1's turn and bid controls, the end of the bidding.
#include "bidding/bidding.h"

#include <charconv>
#include <optional>

#include "core/cards.h"
#include "core/flow.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "ui/bid_screen.h"

namespace corvella {

namespace {

bool passed(const GameState& g, int player) { return g.BidStatus[size_t(player)] == BidCall::Pass; }

int passCount(const GameState& g) {
    int n = 0;
    for (int pl = 1; pl <= 4; ++pl) n += passed(g, pl) ? 1 : 0;
    return n;
}

bool othersAllPassed(const GameState& g, int player) {
    for (int pl = 1; pl <= 4; ++pl)
        if (pl != player && !passed(g, pl)) return false;
    return true;
}

void setHumanControls(Program& p, bool enabled) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    b.cmdBid.enabled = b.cmdPass.enabled = b.SpinButton1.enabled = enabled;
    // Ours: a hint for his turn, outside tournaments; the one he had goes with his turn.
    b.mnuHint().enabled = enabled && p.g.TournamentGame != True;
    if (!enabled) b.panelBidHint.visible = false;
}

// The amount shown in SSPanel3; nothing when the panel holds no number.
std::optional<int> shownAmount(const Program& p) {
    const std::string& s = p.frmBidScreen.SSPanel3.caption;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void showAmount(Program& p, int v) { p.frmBidScreen.SSPanel3.caption = std::to_string(v); }

// Marks whose computer turn is running for as long as it runs, waits included.
struct ComputerTurnMark {
    ComputerTurnMark(Program& p, int player) : screen(p.frmBidScreen) { screen.computerTurn = player; }
    ~ComputerTurnMark() { screen.computerTurn = 0; }
    ui::FrmBidScreen& screen;
};

void page(Program& p, void (*step)(Program&), int direction) {
    std::optional<int> start = shownAmount(p);
    if (!start) return;
    for (int v = *start; direction * (v - *start) < 10;) {
        step(p);
        std::optional<int> now = shownAmount(p);
        if (!now || *now == v) return;  // a bound
        v = *now;
    }
}

}  // namespace

int DealerSeat(const GameState& g) { return ((g.Dealer - 1) % 4 + 4) % 4 + 1; }

i16 NextBidValue(int n) { return i16(n <= 60 ? n : (n + 4) / 5 * 5); }

i16 MeldSignalOfBid(int bid, int highBid) {
    if (bid == 59) return 116;
    if (bid == 51 && highBid == 0) return 10;
    const int D = bid - (highBid == 0 ? 50 : highBid);
    return D >= 2 && D <= 4 ? i16(10 * D) : i16(0);
}

// ---- Player 1's turn

bool TakeHumanTurn(Program& p) {
    GameState& g = p.g;
    if (g.TricksLeft == 1) {
        g.HumanHasMarriage = HoldsMarriage(g.KindCounts[1]) ? "Yes" : "";
        if (g.HumanHasMarriage.empty()) {
            if (passed(g, 2) && passed(g, 3) && passed(g, 4)) {
                ShowMessage(p, 6);
                RequestFlow(p, FlowStep::Redeal);
                return false;
            }
            ShowMessage(p, 8);
            g.BidStatus[1] = BidCall::Pass;
            setHumanControls(p, false);
        }
    }
    if (passed(g, 1)) return true;
    setHumanControls(p, true);
    showAmount(p, g.HighBid == 0 ? 50 : g.HighBid < 60 ? g.HighBid + 1 : g.HighBid + 5);
    return true;
}

void HumanBidTurn(Program& p) { TakeHumanTurn(p); }

void SpinButtonUp(Program& p) {
    if (!p.frmBidScreen.SpinButton1.enabled) return;
    std::optional<int> v = shownAmount(p);
    if (!v || *v == kHighestHumanBid) return;
    showAmount(p, NextBidValue(*v + 1));
}

void SpinButtonDown(Program& p) {
    if (!p.frmBidScreen.SpinButton1.enabled) return;
    std::optional<int> v = shownAmount(p);
    if (!v || *v == 50 || *v == NextBidValue(p.g.HighBid + 1)) return;
    showAmount(p, *v > 60 ? *v - 5 : *v - 1);
}

void SpinButtonPageUp(Program& p) { page(p, SpinButtonUp, 1); }
void SpinButtonPageDown(Program& p) { page(p, SpinButtonDown, -1); }

int PlayerToBid(const Program& p) {
    const ui::FrmBidScreen& b = p.frmBidScreen;
    if (!b.visible) return 0;
    if (b.cmdPass.enabled) return 1;
    if (b.SSPanel2.visible && !b.findMenu("mnuMeldScreen")->enabled) return 1;  // trump to name
    return b.computerTurn;
}

void BidButtonClick(Program& p) {
    GameState& g = p.g;
    if (!p.frmBidScreen.cmdBid.enabled) return;
    std::optional<int> shown = shownAmount(p);
    if (!shown) return;
    const int B = *shown;
    const int H = g.HighBid;
    const int H50 = H == 0 ? 50 : H;  // nothing bid yet reads as the opening 50
    BidCall& status = g.BidStatus[1];

    setHumanControls(p, false);
    g.PlayerBid[1] = i16(B);
    SpeakBid(p, B);
    status = BidCall::Inquiry;
    if (g.TricksLeft > 1) {
        if (B - H > 1) status = BidCall::Jump;
    } else {
        if (B <= 60 && g.HumanHasMarriage == "Yes") {
            if (const i16 signal = MeldSignalOfBid(B, H)) {
                status = BidCall::Meld;
                g.HumanMeldSignal = signal;
            }
            if (B == 60 && H50 < 56) status = BidCall::Jump;
        }
        if (B > 60) status = BidCall::Jump;
    }
    g.HighBid = i16(B);
    g.HighBidder = 1;
    RecordBid(p, 1);
    RunBidding(p);
}

void PassButtonClick(Program& p) {
    if (!p.frmBidScreen.cmdPass.enabled) return;
    p.g.BidStatus[1] = BidCall::Pass;
    p.frmBidScreen.SSPanel3.caption.clear();
    setHumanControls(p, false);
    SpeakBid(p, 0);
    RunBidding(p);
}

// ---- The bid table and the computer's bid panels

void RecordBid(Program& p, int player) {
    const GameState& g = p.g;
    if (player < 1 || player > 4 || passed(g, player)) return;
    ui::Grid& t = p.frmBidScreen.grdTable;
    const char name[] = {'P', 'l', 'a', 'y', 'e', 'r', ' ', char('0' + player), '\0'};
    for (int r = 1; r <= 4 && r < t.rows(); ++r) {
        if (t.cell(r, 0) != name) continue;
        for (int c = 1; c <= 9 && c < t.cols(); ++c)
            if (t.cell(r, c) == " ") {
                t.cell(r, c) = std::to_string(g.PlayerBid[size_t(player)]);
                return;
            }
        return;  // nine bids fill the row; later ones are not written
    }
}

void EndComputerTurn(Program& p, int player, int amount) {
    if (player < 2 || player > 4) return;
    GameState& g = p.g;
    ui::Panel& panel = p.frmBidScreen.bidPanel(player);
    const bool alone = othersAllPassed(g, player);
    g.MeldSignal[size_t(player)] = 0;
    if (amount > 0 && !alone) {
        if (g.TricksLeft == 1 && g.BidStatus[size_t(player)] == BidCall::Meld)
            g.MeldSignal[size_t(player)] = MeldSignalOfBid(NextBidValue(amount), g.HighBid);
        g.HighBid = NextBidValue(amount);
        g.PlayerBid[size_t(player)] = g.HighBid;
        g.HighBidder = i16(player);
        panel.caption = "Bids " + std::to_string(g.HighBid);
        panel.foreColor = RGB(0, 128, 0);
        SpeakBid(p, g.HighBid);
    } else if (amount > 0) {
        // Nobody left to outbid: the bid falls to the dealer by default instead.
        g.BidStatus[size_t(player)] = BidCall::Pass;
        g.HighBid = 0;
    } else {
        g.BidStatus[size_t(player)] = BidCall::Pass;
        if (!alone) {
            panel.caption = "Pass";
            panel.foreColor = RGB(128, 0, 0);
            SpeakBid(p, 0);
        }
    }
    RecordBid(p, player);
}

// ---- Turn order

void RunOpeningTurns(Program& p) {
    GameState& g = p.g;
    const int dealer = DealerSeat(g);
    for (int pl = dealer + 1; pl <= 4; ++pl) {
        ComputerTurnMark mark(p, pl);
        ComputerBidFirstRound(p, pl);
    }
    if (!TakeHumanTurn(p)) return;
    if (dealer == 1) {
        const i16 ended = CheckBiddingEnd(p);
        if (passed(g, 1) && ended == 0) RunBidding(p);
    } else if (passed(g, 1)) {
        RunBidding(p);
    }
}

void RunBidding(Program& p) {
    GameState& g = p.g;
    const int dealer = DealerSeat(g);
    // In round 1 the first end check comes after the dealer's turn.
    bool checking = !(g.TricksLeft == 1 && dealer != 1);
    // Player 1 as dealer has just closed round 1.
    if (dealer == 1 && g.TricksLeft == 1) g.TricksLeft = 2;
    for (int pl = 2;; pl = pl % 4 + 1) {
        if (checking && CheckBiddingEnd(p) == True) return;
        if (pl == 1) {
            // Dealer 1: the round advances just before Player 1's turn.
            if (dealer == 1) ++g.TricksLeft;
            if (!TakeHumanTurn(p)) return;
            if (!passed(g, 1)) return;  // wait for his click
        } else {
            {
                ComputerTurnMark mark(p, pl);
                ComputerBidTurn(p, pl);
            }
            if (pl == dealer) {
                ++g.TricksLeft;
                checking = true;
            }
        }
    }
}

i16 CheckBiddingEnd(Program& p) {
    GameState& g = p.g;
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (passCount(g) < 3) return False;
    if (g.HighBidder == 0) g.HighBidder = i16(DealerSeat(g));
    const int w = g.HighBidder;
    Announce(p, w, Spoken::WinsTheBid);
    g.TrickLeader = g.HighBidder;

    if (w == 1) {
        setHumanControls(p, false);
        if (g.HighBid == 0) {
            g.PlayerBid[1] = 50;
            ShowMessage(p, 9);
        }
        b.txtText1.caption = "You have won the Bid!\r\nSelect the Trump Suit!";
        for (ui::Button* btn : {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds}) btn->enabled = true;
        b.SSPanel2.visible = true;
        return True;
    }

    const std::string& suit = g.BestSuit[size_t(w)];
    if (g.HighBid == 0 && suit.empty()) {
        ShowMessage(p, 6);
        RequestFlow(p, FlowStep::Redeal);
        return True;
    }
    if (g.HighBid == 0) {
        g.PlayerBid[size_t(w)] = 50;
        ShowMessage(p, 9);
    }
    b.panelSummaryPlayer.caption = std::to_string(w);
    b.panelSummaryBid.caption = std::to_string(g.PlayerBid[size_t(w)]);
    b.panelSummarySuit.caption = suit;
    b.mnuMeldScreen().enabled = true;
    const int base = SuitBaseOfName(suit);
    if (base >= 0) g.TrumpBase = i16(base);

    b.enabled = false;
    SetBusy(p, true);
    const int interval = b.Timer2.interval;
    b.Timer2.interval = 1000;
    WaitBidTimer(p);
    Announce(p, 0, Spoken::ClickMeldScreen);
    b.Timer2.interval = interval;
    b.enabled = true;
    SetBusy(p, false);
    return True;
}

void WireBidScreen(Program& p) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    b.cmdBid.onClick = [&p] { BidButtonClick(p); };
    b.cmdPass.onClick = [&p] { PassButtonClick(p); };
    b.SpinButton1.onUp = [&p] { SpinButtonUp(p); };
    b.SpinButton1.onDown = [&p] { SpinButtonDown(p); };
    b.SpinButton1.onPageUp = [&p] { SpinButtonPageUp(p); };
    b.SpinButton1.onPageDown = [&p] { SpinButtonPageDown(p); };
    b.btnClubs.onClick = [&p] { SuitButtonClick(p, ClubsBase); };
    b.btnHearts.onClick = [&p] { SuitButtonClick(p, HeartsBase); };
    b.btnSpades.onClick = [&p] { SuitButtonClick(p, SpadesBase); };
    b.btnDiamonds.onClick = [&p] { SuitButtonClick(p, DiamondsBase); };
}

}  // namespace corvella

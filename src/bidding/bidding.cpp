// Turn order and rounds, Player 1's turn and bid controls, the end of the bidding.
#include "bidding/bidding.h"

#include <charconv>
#include <optional>

#include "core/cards.h"
#include "core/flow.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/table_events.h"
#include "core/waits.h"
#include "sound/sound.h"
#include "ui/bid_screen.h"

namespace corvella {

namespace {

bool passed(const GameState& g, Player player) { return g.BidStatus[player] == BidCall::Pass; }

int passCount(const GameState& g) {
    int n = 0;
    for (Player pl : AllPlayers) n += passed(g, pl) ? 1 : 0;
    return n;
}

bool othersAllPassed(const GameState& g, Player player) {
    for (Player pl : AllPlayers)
        if (pl != player && !passed(g, pl)) return false;
    return true;
}

void setHumanControls(Program& p, bool enabled) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    b.cmdBid.enabled = b.cmdPass.enabled = b.SpinButton1.enabled = enabled;
    // Ours: a hint for his turn, outside tournaments; the one he had goes with his turn.
    b.mnuHint().enabled = enabled && p.g.TournamentGame != True;
    // Ours too: off while the others answer him; the game flow turns it on at his turn.
    if (!enabled) b.mnuUndo().enabled = false;
    if (!enabled) b.panelBidHint.visible = false;
}

// The amount shown in SSPanel3; nothing when the panel holds no number.
std::optional<int> shownAmount(const Program& p) {
    const std::string& s = p.frmBidScreen.SSPanel3.caption;
    int v = 0;
    // The whole caption must be a number. A pass clears it, and the spin and Bid handlers then do
    // nothing.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void showAmount(Program& p, int v) { p.frmBidScreen.SSPanel3.caption = std::to_string(v); }

// The bidding's entries in the hand's log; the round is the one the bidding is in.
void logBid(Program& p, Player player) {
    const GameState& g = p.g;
    LogAction(p, {ActionKind::Bid, int8_t(player.number()), g.PlayerBid[player], g.BidStatus[player], int8_t(g.TricksLeft), 0});
}
void logPass(Program& p, Player player, bool byRule) {
    LogAction(p, {ActionKind::Pass, int8_t(player.number()), 0, BidCall::Pass, int8_t(p.g.TricksLeft),
                  uint8_t(byRule ? HandAction::ByRule : 0)});
}
void logThrowIn(Program& p) { LogAction(p, {ActionKind::ThrowIn, int8_t(DealerSeat(p.g).number()), 0, {}, 0, 0}); }
void logBidWon(Program& p, Player winner, bool byDefault) {
    LogAction(p, {ActionKind::BidWon, int8_t(winner.number()), p.g.PlayerBid[winner], {}, int8_t(p.g.TricksLeft),
                  uint8_t(byDefault ? HandAction::ByRule : 0)});
}

// Marks whose computer turn is running for as long as it runs, waits included.
struct ComputerTurnMark {
    ComputerTurnMark(Program& p, Player player) : screen(p.frmBidScreen) { screen.computerTurn = player.number(); }
    ~ComputerTurnMark() { screen.computerTurn = 0; }
    ui::FrmBidScreen& screen;
};

void page(Program& p, void (*step)(Program&), int direction) {
    std::optional<int> start = shownAmount(p);
    if (!start) return;
    // Steps until the amount has moved by at least ten: up from 57 goes 58, 59, 60, 65, 70. An
    // unchanged amount means a bound or a disabled control and has to end the loop, which would
    // otherwise not stop.
    for (int v = *start; direction * (v - *start) < 10;) {
        step(p);
        std::optional<int> now = shownAmount(p);
        if (!now || *now == v) return;  // a bound
        v = *now;
    }
}

}  // namespace

// Above 60 bids go in fives, rounded up: 61 becomes 65, 65 stays, 66 becomes 70.
i16 NextBidValue(int n) { return i16(n <= 60 ? n : (n + 4) / 5 * 5); }

// ---- Player 1's turn

HumanCall HumanBidCall(int B, int H, int round, bool hasMarriage) {
    const int H50 = H == 0 ? 50 : H;  // nothing bid yet reads as the opening 50
    HumanCall c{BidCall::Inquiry, 0};
    if (round > 1) {
        if (B - H > 1) c.status = BidCall::Jump;
        return c;
    }
    if (B <= 60 && hasMarriage) {
        if (const i16 signal = MeldSignalOfBid(B, H)) c = {BidCall::Meld, signal};
        if (B == 60 && H50 < 56) c.status = BidCall::Jump;
    }
    if (B > 60) c.status = BidCall::Jump;
    return c;
}

bool TakeHumanTurn(Program& p) {
    GameState& g = p.g;
    if (g.TricksLeft == 1) {
        g.HumanHasMarriage = HoldsMarriage(g.KindCounts[Player1]) ? "Yes" : "";
        if (g.HumanHasMarriage.empty()) {
            if (passed(g, Player2) && passed(g, Player3) && passed(g, Player4)) {
                logThrowIn(p);
                ShowMessage(p, Msg::DealerHasNoMarriage);
                RequestFlow(p, FlowStep::Redeal);
                return false;
            }
            ShowMessage(p, Msg::BidWithoutMarriage);
            g.BidStatus[Player1] = BidCall::Pass;
            logPass(p, Player1, true);
            setHumanControls(p, false);
        }
    }
    if (passed(g, Player1)) return true;
    setHumanControls(p, true);
    showAmount(p, g.HighBid == 0 ? 50 : g.HighBid < 60 ? g.HighBid + 1 : g.HighBid + 5);
    NoteTableEvent(p, TableEvent::Kind::Turn, Player1.number());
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
    // The floor is one step above the high bid. With no bid yet that works out as 1, so 50 is
    // checked separately.
    if (!v || *v == 50 || *v == NextBidValue(p.g.HighBid + 1)) return;
    showAmount(p, *v > 60 ? *v - 5 : *v - 1);
}

// Paging goes through the single-step handlers, so their bounds and enabled checks hold here too.
void SpinButtonPageUp(Program& p) { page(p, SpinButtonUp, 1); }
void SpinButtonPageDown(Program& p) { page(p, SpinButtonDown, -1); }

std::optional<Player> PlayerToBid(const Program& p) {
    const ui::FrmBidScreen& b = p.frmBidScreen;
    if (!b.visible) return std::nullopt;
    if (b.cmdPass.enabled) return Player1;
    if (b.SSPanel2.visible && !p.frmBidScreen.mnuMeldScreen().enabled) return Player1;  // trump to name
    return PlayerIfAny(b.computerTurn);
}

void BidButtonClick(Program& p) {
    GameState& g = p.g;
    if (!p.frmBidScreen.cmdBid.enabled) return;
    std::optional<int> shown = shownAmount(p);
    if (!shown) return;
    const int B = *shown;
    setHumanControls(p, false);
    g.PlayerBid[Player1] = i16(B);
    SpeakCall(p, Player1, B);
    const HumanCall call = HumanBidCall(B, g.HighBid, g.TricksLeft, g.HumanHasMarriage == "Yes");
    g.BidStatus[Player1] = call.status;
    if (call.meldSignal) g.HumanMeldSignal = call.meldSignal;
    g.HighBid = i16(B);
    g.HighBidder = Player1.number();
    logBid(p, Player1);
    RecordBid(p, Player1);
    RunBidding(p);
}

void PassButtonClick(Program& p) {
    if (!p.frmBidScreen.cmdPass.enabled) return;
    p.g.BidStatus[Player1] = BidCall::Pass;
    logPass(p, Player1, false);
    p.frmBidScreen.SSPanel3.caption.clear();
    setHumanControls(p, false);
    SpeakCall(p, Player1, 0);
    RunBidding(p);
}

// ---- The bid table and the computer's bid panels

void RecordBid(Program& p, Player player) {
    const GameState& g = p.g;
    if (passed(g, player)) return;
    ui::Grid& t = p.frmBidScreen.grdTable;
    const char name[] = {'P', 'l', 'a', 'y', 'e', 'r', ' ', char('0' + player.number()), '\0'};
    for (int r = 1; r <= 4 && r < t.rows(); ++r) {
        if (t.cell(r, 0) != name) continue;
        // A free cell holds a single space, not an empty string.
        for (int c = 1; c <= 9 && c < t.cols(); ++c)
            if (t.cell(r, c) == " ") {
                t.cell(r, c) = std::to_string(g.PlayerBid[player]);
                return;
            }
        return;  // nine bids fill the row; later ones are not written
    }
}

void EndComputerTurn(Program& p, Player player, int amount) {
    if (player == Player1) return;
    GameState& g = p.g;
    ui::Panel& panel = p.frmBidScreen.bidPanel(player.number());
    const bool alone = othersAllPassed(g, player);
    g.MeldSignal[player] = 0;
    if (amount > 0 && !alone) {
        if (g.TricksLeft == 1 && g.BidStatus[player] == BidCall::Meld)
            g.MeldSignal[player] = MeldSignalOfBid(NextBidValue(amount), g.HighBid);
        g.HighBid = NextBidValue(amount);
        g.PlayerBid[player] = g.HighBid;
        g.HighBidder = player.number();
        panel.caption = "Bids " + std::to_string(g.HighBid);
        panel.foreColor = RGB(0, 128, 0);
        logBid(p, player);
        SpeakCall(p, player, g.HighBid);
    } else if (amount > 0) {
        // Nobody left to outbid: the bid falls to the dealer by default instead.
        g.BidStatus[player] = BidCall::Pass;
        g.HighBid = 0;
        logPass(p, player, true);
    } else {
        g.BidStatus[player] = BidCall::Pass;
        logPass(p, player, false);
        if (!alone) {
            panel.caption = "Pass";
            panel.foreColor = RGB(128, 0, 0);
            SpeakCall(p, player, 0);
        }
    }
    RecordBid(p, player);
}

// ---- Turn order

void RunOpeningTurns(Program& p) {
    // Round 1 starts after the dealer: with dealer 2, Players 3 and 4 bid, then Player 1, and
    // RunBidding adds Player 2. With dealer 4 no computer comes before Player 1.
    GameState& g = p.g;
    const Player dealer = DealerSeat(g);
    // The players after the dealer, up to Player 4.
    for (Player pl = dealer; pl != Player4;) {
        pl = NextPlayer(pl);
        ComputerTurnMark mark(p, pl);
        ComputerBidFirstRound(p, pl);
    }
    if (!TakeHumanTurn(p)) return;
    if (dealer == Player1) {
        // As dealer he closes round 1, so three passes can already end the bidding here. If he has
        // passed and it goes on, no click will come to restart it, so RunBidding is called
        // directly.
        const i16 ended = CheckBiddingEnd(p);
        if (passed(g, Player1) && ended == 0) RunBidding(p);
    } else if (passed(g, Player1)) {
        RunBidding(p);
    }
}

void RunBidding(Program& p) {
    // Starts at Player 2 because Player 1's turn has just ended, and goes round until the bidding
    // ends, a redeal is requested or Player 1 has to click. His click calls this function afresh,
    // so the round and the bids are kept in g.
    GameState& g = p.g;
    const Player dealer = DealerSeat(g);
    // In round 1 the first end check comes after the dealer's turn.
    bool checking = !(g.TricksLeft == 1 && dealer != Player1);
    // Player 1 as dealer has just closed round 1.
    if (dealer == Player1 && g.TricksLeft == 1) g.TricksLeft = 2;
    for (Player pl = Player2;; pl = NextPlayer(pl)) {
        if (checking && CheckBiddingEnd(p) == True) return;
        if (pl == Player1) {
            // Dealer 1: the round advances just before Player 1's turn.
            if (dealer == Player1) ++g.TricksLeft;
            if (!TakeHumanTurn(p)) return;
            if (!passed(g, Player1)) return;  // wait for his click
        } else {
            {
                // The inner block ends the mark before the next end check, whose announcements and
                // waits are not part of this turn.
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
    if (g.HighBidder == 0) g.HighBidder = DealerSeat(g).number();
    const Player w(g.HighBidder);
    Announce(p, w.number(), Spoken::WinsTheBid);
    g.TrickLeader = g.HighBidder;

    if (w == Player1) {
        setHumanControls(p, false);
        if (g.HighBid == 0) {
            g.PlayerBid[Player1] = 50;
            ShowMessage(p, Msg::BidDefaulted);
        }
        b.txtText1.caption = "You have won the Bid!\r\nSelect the Trump Suit!";
        logBidWon(p, Player1, g.HighBid == 0);
        for (ui::Button* btn : {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds}) btn->enabled = true;
        b.SSPanel2.visible = true;
        return True;
    }

    const std::string& suit = g.BestSuit[w];
    if (g.HighBid == 0 && suit.empty()) {
        logThrowIn(p);
        ShowMessage(p, Msg::DealerHasNoMarriage);
        RequestFlow(p, FlowStep::Redeal);
        return True;
    }
    if (g.HighBid == 0) {
        g.PlayerBid[w] = 50;
        ShowMessage(p, Msg::BidDefaulted);
    }
    b.panelSummaryPlayer.caption = std::to_string(w.number());
    b.panelSummaryBid.caption = std::to_string(g.PlayerBid[w]);
    b.panelSummarySuit.caption = suit;
    b.mnuMeldScreen().enabled = true;
    logBidWon(p, w, g.HighBid == 0);
    if (const std::optional<Suit> trump = SuitOfName(suit)) {
        g.TrumpBase = trump->base();
        LogAction(p, {ActionKind::Trump, int8_t(w.number()), g.TrumpBase, {}, 0, 0});
    }

    b.enabled = false;
    SetBusy(p, true);
    const int interval = b.Timer2.interval;
    b.Timer2.interval = 1000;
    WaitBidTimer(p);
    NoteSaid(p, "Select the Meld Screen to Proceed.");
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
    b.btnClubs.onClick = [&p] { SuitButtonClick(p, Suit::Clubs); };
    b.btnHearts.onClick = [&p] { SuitButtonClick(p, Suit::Hearts); };
    b.btnSpades.onClick = [&p] { SuitButtonClick(p, Suit::Spades); };
    b.btnDiamonds.onClick = [&p] { SuitButtonClick(p, Suit::Diamonds); };
}

}  // namespace corvella

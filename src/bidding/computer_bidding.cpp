// The computer players' bidding conventions, one routine per stage of the bidding.
#include "bidding/bidding.h"

#include "core/program.h"
#include "core/waits.h"

namespace corvella {

namespace {

// What sets the three computer seats apart.
struct Seat {
    int partner;
    int opponentBefore;  // the opponent who speaks just before him
    int otherOpponent;
    int firstDealer, secondDealer;  // dealers under whom he speaks before his partner
    int bandBound;                  // lower bound of the smallest meld band
};

const Seat* seatOf(int player) {
    static const Seat seats[3] = {
        {4, 1, 3, 1, 4, 18},  // Player 2
        {1, 2, 4, 1, 2, 20},  // Player 3
        {2, 3, 1, 2, 3, 18},  // Player 4
    };
    return player >= 2 && player <= 4 ? &seats[player - 2] : nullptr;
}

// One computer player's turn: the player, his seat and the bid so far.
struct Turn {
    GameState& g;
    int p;
    const Seat& seat;
    int H;  // HighBid at the start of the turn
    bool fair;  // reads the partner's meld from his bid, not from his hand
    int A = 0;

    Turn(Program& prog, int player, const Seat& s)
        : g(prog.g), p(player), seat(s), H(prog.g.HighBid), fair(prog.playsFair(player)) {}

    BidCall& status() { return g.BidStatus[size_t(p)]; }
    BidCall statusOf(int player) const { return g.BidStatus[size_t(player)]; }
    BidCall partnerStatus() const { return statusOf(seat.partner); }
    i16 handClass() const { return g.HandClass[size_t(p)]; }
    int limit() const { return g.BidLimit[size_t(p)]; }
    bool hasSuit() const { return !g.BestSuit[size_t(p)].empty(); }
    bool speaksFirst() const {
        const int dealer = DealerSeat(g);
        return dealer == seat.firstDealer || dealer == seat.secondDealer;
    }
    bool opponentJumped() const {
        return statusOf(seat.opponentBefore) == BidCall::Jump || statusOf(seat.otherOpponent) == BidCall::Jump;
    }

    void raiseLimit(int by) { g.BidLimit[size_t(p)] = i16(limit() + by); }
    // What the partner's "Meld" has shown: Player 1 tells it by his bid, the others by their
    // meld; a fair player reads the computer partner's bid as Player 3 reads Player 1's.
    int partnerMeld() const {
        if (p == 3) return g.HumanMeldSignal;
        return fair ? g.MeldSignal[size_t(seat.partner)] : g.ShowableMeld[size_t(seat.partner)];
    }

    void bid(BidCall newStatus, int amount) {
        status() = newStatus;
        A = amount;
    }
    int inquiryAmount() const { return H == 0 ? 50 : H + 1; }
    void inquire() { bid(BidCall::Inquiry, inquiryAmount()); }
    // Inquiry for a playable hand: class 1 or 2 from 40, class 3 above 44.
    bool playable() const { return (handClass() < 3 && limit() >= 40) || (handClass() == 3 && limit() > 44); }

    void jumpTest() {
        if (handClass() <= 2 && hasSuit() && g.TrickStrength[size_t(p)] >= 20 && limit() >= H && limit() >= 55)
            bid(BidCall::Jump, H <= 57 ? 60 : H + 1);
    }

    void meldBid() {
        if (!hasSuit()) return;
        const int m = g.ShowableMeld[size_t(p)];
        const std::string& aces = g.AcesAround[size_t(p)];
        const bool open = H == 0, under59 = H >= 50 && H < 59;
        if (aces == "Single" && open) A = 51;
        if (m >= seat.bandBound && m < 30) {
            if (under59) A = H + 2;
            else if (open) A = 52;
        } else if (m >= 30 && m < 40) {
            if (under59) A = H + 3;
            else if (open) A = 53;
        } else if (m >= 40) {
            if (under59) A = H + 3;
            else if (open) A = 54;
        }
        if (aces == "Double" && H < 58) A = 59;
        if (A > 0) status() = BidCall::Meld;
    }
};

}  // namespace

void ComputerBidFirstRound(Program& p, int player) {
    const Seat* seat = seatOf(player);
    if (!seat) return;
    WaitBidTimer(p);
    Turn t(p, player, *seat);

    if (t.speaksFirst()) {
        const bool oJumped = t.statusOf(seat->opponentBefore) == BidCall::Jump;
        t.jumpTest();
        if (t.A == 0 && t.handClass() < 3 && t.limit() >= 40 && !oJumped) t.inquire();
        if (t.A == 0 && t.hasSuit() && !oJumped) t.meldBid();
        if (t.A == 0 && t.handClass() == 3 && t.limit() > 44 && !oJumped) t.inquire();
    } else {
        const BidCall P = t.partnerStatus();
        if (P == BidCall::Meld) t.raiseLimit(t.partnerMeld());
        if (P == BidCall::Inquiry) t.raiseLimit(10);
        if (P != BidCall::Jump) t.jumpTest();
        if (P == BidCall::Inquiry && t.A == 0 && !t.opponentJumped()) {
            t.meldBid();
            if (t.A == 0 && t.handClass() < 3 && t.limit() >= 40) t.inquire();
        }
        if ((P == BidCall::Meld || P == BidCall::Pass) && t.A == 0 && !t.opponentJumped() && t.playable()) t.inquire();
    }
    EndComputerTurn(p, player, t.A);
}

void ComputerBidSecondRound(Program& p, int player) {
    const Seat* seat = seatOf(player);
    if (!seat || p.g.BidStatus[size_t(player)] == BidCall::Pass) return;
    WaitBidTimer(p);
    Turn t(p, player, *seat);
    const BidCall P = t.partnerStatus();
    const i16 cls = t.handClass();
    const int H = t.H;

    if (t.speaksFirst()) {
        if (P == BidCall::Pass && cls < 4) {
            if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
        } else if (P == BidCall::Meld && cls < 3) {
            t.raiseLimit(t.partnerMeld());
            if (t.limit() >= H + 2) t.bid(BidCall::Jump, H + 2);
        } else if (P == BidCall::Meld && cls == 3) {
            t.raiseLimit(t.partnerMeld());
            if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
        } else if (P == BidCall::Inquiry && cls < 3) {
            t.raiseLimit(10);
            if (t.limit() >= H + 2) t.bid(BidCall::Jump, H + 2);
        }
    } else {
        if ((P == BidCall::Pass && cls < 4) || (P == BidCall::Inquiry && cls < 3)) {
            if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
        }
    }
    EndComputerTurn(p, player, t.A);
}

void ComputerBidLaterRound(Program& p, int player) {
    const Seat* seat = seatOf(player);
    if (!seat || p.g.BidStatus[size_t(player)] == BidCall::Pass) return;
    WaitBidTimer(p);
    Turn t(p, player, *seat);
    if (t.partnerStatus() == BidCall::Pass && t.handClass() < 4 && t.limit() >= t.H + 1) t.bid(BidCall::Inquiry, t.H + 1);
    EndComputerTurn(p, player, t.A);
}

void ComputerBidTurn(Program& p, int player) {
    const i16 round = p.g.TricksLeft;
    if (round <= 1) ComputerBidFirstRound(p, player);
    else if (round == 2) ComputerBidSecondRound(p, player);
    else ComputerBidLaterRound(p, player);
}

}  // namespace corvella

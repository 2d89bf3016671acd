// The computer players' bidding conventions, one routine per stage of the bidding.
#include "bidding/bidding.h"

#include "core/program.h"
#include "core/waits.h"

namespace corvella {

namespace {

// What sets the three computer seats apart.
struct Seat {
    Player partner;
    Player opponentBefore;  // the opponent who speaks just before him
    Player otherOpponent;
    Player firstDealer, secondDealer;  // dealers under whom he speaks before his partner
    int bandBound;                     // lower bound of the smallest meld band
};

const Seat* seatOf(Player player) {
    static constexpr Seat seats[3] = {
        {Player4, Player1, Player3, Player1, Player4, 18},  // Player 2
        {Player1, Player2, Player4, Player1, Player2, 20},  // Player 3
        {Player2, Player3, Player1, Player2, Player3, 18},  // Player 4
    };
    return player == Player1 ? nullptr : &seats[player.index() - 1];
}

// One computer player's turn: the player, his seat and the bid so far.
struct Turn {
    GameState& g;
    Player p;
    const Seat& seat;
    int H;  // HighBid at the start of the turn
    bool fair;  // reads the partner's meld from his bid, not from his hand
    int A = 0;

    Turn(Program& prog, Player player, const Seat& s)
        : g(prog.g), p(player), seat(s), H(prog.g.HighBid), fair(prog.playsFair(player)) {}

    BidCall& status() { return g.BidStatus[p]; }
    BidCall statusOf(Player player) const { return g.BidStatus[player]; }
    BidCall partnerStatus() const { return statusOf(seat.partner); }
    i16 handClass() const { return g.HandClass[p]; }
    int limit() const { return g.BidLimit[p]; }
    bool hasSuit() const { return !g.BestSuit[p].empty(); }
    bool speaksFirst() const {
        const Player dealer = DealerSeat(g);
        return dealer == seat.firstDealer || dealer == seat.secondDealer;
    }
    bool opponentJumped() const {
        return statusOf(seat.opponentBefore) == BidCall::Jump || statusOf(seat.otherOpponent) == BidCall::Jump;
    }

    void raiseLimit(int by) { g.BidLimit[p] = i16(limit() + by); }
    // What the partner's "Meld" has shown: Player 1 tells it by his bid, the others by their
    // meld; a fair player reads the computer partner's bid as Player 3 reads Player 1's.
    int partnerMeld() const {
        if (p == Player3) return g.HumanMeldSignal;
        return fair ? g.MeldSignal[seat.partner] : g.ShowableMeld[seat.partner];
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
        if (handClass() <= 2 && hasSuit() && g.TrickStrength[p] >= 20 && limit() >= H && limit() >= 55)
            bid(BidCall::Jump, H <= 57 ? 60 : H + 1);
    }

    void meldBid() {
        if (!hasSuit()) return;
        const int m = g.ShowableMeld[p];
        const std::string& aces = g.AcesAround[p];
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

void ComputerBidFirstRound(Program& p, Player player) {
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

void ComputerBidSecondRound(Program& p, Player player) {
    const Seat* seat = seatOf(player);
    if (!seat || p.g.BidStatus[player] == BidCall::Pass) return;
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

void ComputerBidLaterRound(Program& p, Player player) {
    const Seat* seat = seatOf(player);
    if (!seat || p.g.BidStatus[player] == BidCall::Pass) return;
    WaitBidTimer(p);
    Turn t(p, player, *seat);
    if (t.partnerStatus() == BidCall::Pass && t.handClass() < 4 && t.limit() >= t.H + 1) t.bid(BidCall::Inquiry, t.H + 1);
    EndComputerTurn(p, player, t.A);
}

void ComputerBidTurn(Program& p, Player player) {
    const i16 round = p.g.TricksLeft;
    if (round <= 1) ComputerBidFirstRound(p, player);
    else if (round == 2) ComputerBidSecondRound(p, player);
    else ComputerBidLaterRound(p, player);
}

}  // namespace corvella

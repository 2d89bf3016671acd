// The computer players' bidding conventions, one routine per stage of the bidding, each
// deciding from what the turn reads (BidTurn) and returning the bid and the call.
#include "bidding/bidding.h"

#include "core/cards.h"
#include "core/program.h"
#include "core/settings.h"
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

// One computer player's turn being decided.
struct Turn {
    const BidTurn& t;
    const Seat& seat;
    int H;  // HighBid at the start of the turn
    BidDecision d;

    Turn(const BidTurn& turn, const Seat& s) : t(turn), seat(s), H(turn.highBid) { d.limit = turn.own.bidLimit; }

    BidCall statusOf(Player player) const { return t.status[player]; }
    BidCall partnerStatus() const { return statusOf(seat.partner); }
    i16 handClass() const { return t.own.handClass; }
    int limit() const { return d.limit; }
    bool hasSuit() const { return t.own.bestSuit.has_value(); }
    bool speaksFirst() const { return t.dealer == seat.firstDealer || t.dealer == seat.secondDealer; }
    bool opponentJumped() const {
        return statusOf(seat.opponentBefore) == BidCall::Jump || statusOf(seat.otherOpponent) == BidCall::Jump;
    }

    // The partner's signals raise the limit, unless it already counts what they say.
    void raiseLimit(int by) {
        if (t.raisesLimit) d.limit = i16(limit() + by);
    }

    void bid(BidCall newStatus, int amount) {
        d.status = newStatus;
        d.amount = amount;
    }
    int inquiryAmount() const { return H == 0 ? 50 : H + 1; }
    void inquire() { bid(BidCall::Inquiry, inquiryAmount()); }
    // Inquiry for a playable hand: class 1 or 2 from 40, class 3 above 44.
    bool playable() const { return (handClass() < 3 && limit() >= 40) || (handClass() == 3 && limit() > 44); }

    void jumpTest() {
        if (handClass() <= 2 && hasSuit() && t.own.trickStrength >= 20 && limit() >= H && limit() >= 55)
            bid(BidCall::Jump, H <= 57 ? 60 : H + 1);
    }

    void meldBid() {
        if (!hasSuit()) return;
        const int m = t.own.showableMeld;
        const std::string& aces = t.own.acesAround;
        const bool open = H == 0, under59 = H >= 50 && H < 59;
        int& A = d.amount;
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
        if (A > 0) d.status = BidCall::Meld;
    }
};

void FirstRound(Turn& t) {
    const Seat& seat = t.seat;
    if (t.speaksFirst()) {
        const bool oJumped = t.statusOf(seat.opponentBefore) == BidCall::Jump;
        t.jumpTest();
        if (t.d.amount == 0 && t.handClass() < 3 && t.limit() >= 40 && !oJumped) t.inquire();
        if (t.d.amount == 0 && t.hasSuit() && !oJumped) t.meldBid();
        if (t.d.amount == 0 && t.handClass() == 3 && t.limit() > 44 && !oJumped) t.inquire();
        return;
    }
    const BidCall P = t.partnerStatus();
    if (P == BidCall::Meld) t.raiseLimit(t.t.partnerMeld);
    if (P == BidCall::Inquiry) t.raiseLimit(10);
    if (P != BidCall::Jump) t.jumpTest();
    if (P == BidCall::Inquiry && t.d.amount == 0 && !t.opponentJumped()) {
        t.meldBid();
        if (t.d.amount == 0 && t.handClass() < 3 && t.limit() >= 40) t.inquire();
    }
    if ((P == BidCall::Meld || P == BidCall::Pass) && t.d.amount == 0 && !t.opponentJumped() && t.playable()) t.inquire();
}

void SecondRound(Turn& t) {
    const BidCall P = t.partnerStatus();
    const i16 cls = t.handClass();
    const int H = t.H;
    if (t.speaksFirst()) {
        if (P == BidCall::Pass && cls < 4) {
            if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
        } else if (P == BidCall::Meld && cls < 3) {
            t.raiseLimit(t.t.partnerMeld);
            if (t.limit() >= H + 2) t.bid(BidCall::Jump, H + 2);
        } else if (P == BidCall::Meld && cls == 3) {
            t.raiseLimit(t.t.partnerMeld);
            if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
        } else if (P == BidCall::Inquiry && cls < 3) {
            t.raiseLimit(10);
            if (t.limit() >= H + 2) t.bid(BidCall::Jump, H + 2);
        }
    } else if ((P == BidCall::Pass && cls < 4) || (P == BidCall::Inquiry && cls < 3)) {
        if (t.limit() >= H + 1) t.bid(BidCall::Inquiry, H + 1);
    }
}

void LaterRound(Turn& t) {
    if (t.partnerStatus() == BidCall::Pass && t.handClass() < 4 && t.limit() >= t.H + 1) t.bid(BidCall::Inquiry, t.H + 1);
}

// The turn of a computer seat: its decision put into the game state, then the common end.
void TakeTurn(Program& p, Player player) {
    WaitBidTimer(p);
    const BidDecision d = DecideBid(BidTurnOf(p, player));
    GameState& g = p.g;
    g.BidLimit[player] = d.limit;
    if (d.amount > 0) g.BidStatus[player] = d.status;
    EndComputerTurn(p, player, d.amount);
}

}  // namespace

BidDecision DecideBid(const BidTurn& turn) {
    const Seat* seat = seatOf(turn.player);
    BidDecision none;
    none.limit = turn.own.bidLimit;
    if (!seat || (turn.round >= 2 && turn.status[turn.player] == BidCall::Pass)) return none;
    Turn t(turn, *seat);
    if (turn.round <= 1) FirstRound(t);
    else if (turn.round == 2) SecondRound(t);
    else LaterRound(t);
    return t.d;
}

BidTurn BidTurnOf(const Program& p, Player player) {
    const GameState& g = p.g;
    BidTurn t;
    t.player = player;
    t.round = g.TricksLeft;
    t.dealer = DealerSeat(g);
    t.highBid = g.HighBid;
    t.status = g.BidStatus;
    t.own.bestSuit = SuitOfName(g.BestSuit[player]);
    t.own.handClass = g.HandClass[player];
    t.own.trickStrength = g.TrickStrength[player];
    t.own.showableMeld = g.ShowableMeld[player];
    t.own.acesAround = g.AcesAround[player];
    t.own.bidLimit = g.BidLimit[player];
    // What the partner's "Meld" has shown: Player 1 tells it by his bid, the others by their
    // meld; a computer that plays fair reads the computer partner's bid as Player 3 reads
    // Player 1's. The Expert's limit already holds what the bids say.
    const Player partner = PartnerOf(player);
    t.partnerMeld = player == Player3 ? g.HumanMeldSignal : p.playsFair(player) ? g.MeldSignal[partner] : g.ShowableMeld[partner];
    t.raisesLimit = p.kindOf(player) != ComputerKind::Expert;
    return t;
}

void ComputerBidFirstRound(Program& p, Player player) {
    if (player == Player1) return;
    TakeTurn(p, player);
}

void ComputerBidSecondRound(Program& p, Player player) {
    if (player == Player1 || p.g.BidStatus[player] == BidCall::Pass) return;
    TakeTurn(p, player);
}

void ComputerBidLaterRound(Program& p, Player player) { ComputerBidSecondRound(p, player); }

void ComputerBidTurn(Program& p, Player player) {
    if (player != Player1 && p.kindOf(player) == ComputerKind::Expert && p.expertBidding &&
        (p.g.TricksLeft <= 1 || p.g.BidStatus[player] != BidCall::Pass))
        p.expertBidding(p, player);
    const i16 round = p.g.TricksLeft;
    if (round <= 1) ComputerBidFirstRound(p, player);
    else if (round == 2) ComputerBidSecondRound(p, player);
    else ComputerBidLaterRound(p, player);
}

}  // namespace corvella

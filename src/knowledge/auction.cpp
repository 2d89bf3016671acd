#include "knowledge/auction.h"

#include <utility>

#include "core/cards.h"
#include "meld/meld.h"

namespace corvella {

namespace {

using Table = AuctionTable;

int Offered(int highBid) { return highBid == 0 ? 50 : highBid < 60 ? highBid + 1 : highBid + 5; }

int Passes(const Table& t) {
    int n = 0;
    for (Player q : AllPlayers) n += t.status[q] == BidCall::Pass;
    return n;
}

bool OthersPassed(const Table& t, Player q) {
    for (Player o : AllPlayers)
        if (o != q && t.status[o] != BidCall::Pass) return false;
    return true;
}

// The marriage suit of a hand with the most meld (Player 1 naming trump, as a player would).
std::optional<Suit> BestMarriageSuit(const KindTable& c) {
    std::optional<Suit> best;
    int meld = 0;
    for (Suit s : AllSuits) {
        if (c[s.kind(3)] == 0 || c[s.kind(4)] == 0) continue;
        const int m = CountMeld(c, s.base()).total;
        if (!best || m > meld) best = s, meld = m;
    }
    return best;
}

// A bid of `amount` by `q`, or his pass (0), as the end of a turn writes it. A computer that
// is left alone passes instead and the bid falls to the dealer.
void Apply(Table& t, Player q, int amount, BidCall call) {
    if (q != Player1) t.meldSignal[q] = 0;
    if (amount > 0 && q != Player1 && OthersPassed(t, q)) {
        t.status[q] = BidCall::Pass;
        t.highBid = 0;
        return;
    }
    if (amount == 0) {
        t.status[q] = BidCall::Pass;
        return;
    }
    const int bid = q == Player1 ? amount : NextBidValue(amount);
    if (q == Player1) {
        const HumanCall c = HumanBidCall(bid, t.highBid, t.round, t.humanHasMarriage);
        t.status[q] = c.status;
        if (c.meldSignal) t.humanMeldSignal = c.meldSignal;
    } else {
        t.status[q] = call;
        if (t.round == 1 && call == BidCall::Meld) t.meldSignal[q] = MeldSignalOfBid(bid, t.highBid);
    }
    t.highBid = bid;
    t.playerBid[q] = i16(bid);
    t.highBidder = q.number();
}

// The rules' turn of computer `q`, as the model reads him: his appraisal and his limit as
// raised so far, his partner's meld as he learns it (Player 1's from his bid, a computer's
// from his hand).
BidDecision RulesTurn(const Table& t, Player q, bool raises) {
    BidTurn turn;
    turn.player = q;
    turn.round = t.round;
    turn.dealer = t.dealer;
    turn.highBid = t.highBid;
    turn.status = t.status;
    turn.own = t.appraisal[q];
    turn.own.bidLimit = t.limit[q];
    turn.partnerMeld = q == Player3 ? t.humanMeldSignal : t.appraisal[PartnerOf(q)].showableMeld;
    turn.raisesLimit = raises;
    return DecideBid(turn);
}

// The bidding is over: who holds the contract, or a hand thrown in.
void End(Table& t, Player seat, Suit seatTrump, const KindTable& player1) {
    t.over = true;
    if (t.highBidder == 0) t.highBidder = t.dealer.number();
    const Player w(t.highBidder);
    AuctionEnd e;
    e.declarer = w;
    e.bid = t.highBid == 0 ? 50 : t.playerBid[w];
    std::optional<Suit> trump = w == seat ? std::optional(seatTrump) : t.appraisal[w].bestSuit;
    if (w == Player1 && w != seat) trump = BestMarriageSuit(player1);
    if (!trump) return;  // a computer dealer with no marriage takes no default bid: thrown in
    e.trump = *trump;
    t.end = e;
}

// Whose turn comes next, and whether a turn is to be taken at all: the end looked for once
// the dealer has had his first turn; a player who has passed is passed over from round 2 on
// (Player 1 at once); a round ends with the dealer's turn.
bool NextTurn(Table& t, Player& q) {
    if (t.roundOneDone && Passes(t) >= 3) return false;
    q = t.next;
    t.next = NextPlayer(q);
    return true;
}

void AfterTurn(Table& t, Player q) {
    if (q == t.dealer) {
        ++t.round;
        t.roundOneDone = true;
    }
}

// Whether `q` acts on this turn; Player 1 without a marriage passes by the rules in round 1,
// and the hand is thrown in when nobody else has bid.
bool Acts(Table& t, Player q) {
    if (q == Player1 && t.round == 1 && !t.humanHasMarriage && t.status[q] != BidCall::Pass) {
        if (t.status[Player2] == BidCall::Pass && t.status[Player3] == BidCall::Pass && t.status[Player4] == BidCall::Pass) {
            t.over = true;  // thrown in
            return false;
        }
        t.status[q] = BidCall::Pass;
        return false;
    }
    if (q == Player1) return t.status[q] != BidCall::Pass;
    return !(t.round >= 2 && t.status[q] == BidCall::Pass);
}

}  // namespace

AuctionModel::AuctionModel(const SeatKnowledge& k, std::vector<HandAction> heard, const GameState& g, bool seatIsExpert)
    : k_(k), dealer_(DealerSeat(g)), seatIsExpert_(seatIsExpert), round_(g.TricksLeft), highBid_(g.HighBid),
      status_(g.BidStatus) {
    // The bids and calls of this deal: after the last hand thrown in.
    std::vector<HandAction> mine;
    for (const HandAction& a : heard) {
        if (a.kind == ActionKind::ThrowIn) mine.clear();
        if (a.kind == ActionKind::Bid || a.kind == ActionKind::Pass) mine.push_back(a);
    }
    heard_ = std::move(mine);
}

int AuctionModel::offered() const { return Offered(highBid_); }

int AuctionModel::signalBid() const {
    if (round_ != 1 || k_.seat != Player1) return 0;
    const Appraisal a = AppraiseHand(k_.held[k_.seat]);
    // The amounts the conventions read as meld, for the meld he holds.
    const int m = a.showableMeld, H = highBid_;
    int amount = 0;
    if (a.acesAround == "Double" && H < 58) amount = 59;
    else if (m >= 40) amount = H == 0 ? 54 : H + 4;
    else if (m >= 30) amount = H == 0 ? 53 : H + 3;
    else if (m >= 20) amount = H == 0 ? 52 : H + 2;
    else if (a.acesAround == "Single" && H == 0) amount = 51;
    if (amount == 0 || amount < offered() || amount > 60 || MeldSignalOfBid(amount, H) == 0) return 0;
    return amount;
}

namespace {

// The table from the deal's first turn to now: every bid and call made as it was made, each
// computer's limit as the rules raise it, and the weight of the deal.
Table Replay(const SeatKnowledge& k, const std::vector<HandAction>& heard, Player dealer,
             const PerPlayer<KindTable>& hands) {
    Table t;
    t.dealer = dealer;
    t.next = NextPlayer(dealer);
    t.humanHasMarriage = HoldsMarriage(hands[Player1]);
    for (Player q : AllPlayers) {
        t.appraisal[q] = AppraiseHand(hands[q]);
        t.limit[q] = t.appraisal[q].bidLimit;
    }
    for (const HandAction& a : heard) {
        const Player seat(a.seat);
        Player q = seat;
        // The turns passed over before this one.
        for (int guard = 0; guard < 8 && NextTurn(t, q) && q != seat; ++guard) {
            Acts(t, q);
            AfterTurn(t, q);
        }
        if (q != seat) break;  // the record and the rules part: the rest is not read
        if (q != Player1 && q != k.seat) {
            const BidDecision d = RulesTurn(t, q, true);
            t.limit[q] = d.limit;
            const bool alone = OthersPassed(t, q);
            const bool explained = a.kind == ActionKind::Bid
                                       ? d.amount > 0 && !alone && NextBidValue(d.amount) == a.value && d.status == a.call
                                       : (a.flags & HandAction::ByRule) ? d.amount > 0 && alone : d.amount == 0;
            if (!explained) t.weight *= kUnexplained;
        }
        if (a.kind == ActionKind::Bid) {
            Apply(t, q, a.value, a.call);
        } else {
            if (q != Player1) t.meldSignal[q] = 0;
            if (q != Player1 && (a.flags & HandAction::ByRule)) t.highBid = 0;
            t.status[q] = BidCall::Pass;
        }
        AfterTurn(t, q);
    }
    return t;
}

}  // namespace

AuctionTable AuctionModel::replay(const PerPlayer<KindTable>& hands) const { return Replay(k_, heard_, dealer_, hands); }

std::optional<AuctionEnd> AuctionModel::finish(AuctionTable t, const PerPlayer<KindTable>& hands, const BidPlan& plan,
                                               Suit seatTrump) const {
    const Player seat = k_.seat;
    const int humanLimit = t.appraisal[Player1].bidLimit;
    for (int turns = 0; turns < 80 && !t.over; ++turns) {
        Player q = seat;
        if (!NextTurn(t, q)) {
            End(t, seat, seatTrump, hands[Player1]);
            break;
        }
        if (Acts(t, q)) {
            if (q == Player1) {
                const int offer = Offered(t.highBid);
                const int limit = q == seat ? plan.limit : humanLimit;
                int amount = offer <= limit ? offer : 0;
                if (q == seat && plan.signal >= offer && t.round == 1) amount = plan.signal;
                Apply(t, q, amount, {});
            } else {
                const bool expert = q == seat && seatIsExpert_;
                Table asked = t;
                if (expert) asked.limit[q] = i16(plan.limit);
                const BidDecision d = RulesTurn(asked, q, !expert);
                if (!expert) t.limit[q] = d.limit;
                Apply(t, q, d.amount, d.status);
            }
        }
        AfterTurn(t, q);
    }
    return t.end;
}

}  // namespace corvella

#include "knowledge/hints.h"

#include <algorithm>
#include <cmath>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/leads.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "knowledge/playout.h"
#include "knowledge/replay.h"
#include "meld/meld.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"

namespace corvella {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// The signed whole number of an average score: "+48", "-12".
std::string Signed(double v) {
    const long n = std::lround(v);
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

std::string Percent(double chance) { return std::to_string(std::lround(100 * chance)) + " %"; }

bool Counts(CardKind kind) { return kind.rank() <= 3; }  // Aces, Tens and Kings

int Held(const SeatKnowledge& k) {
    int n = 0;
    for (i16 c : k.held[k.seat]) n += c;
    return n;
}

// Whether player q may hold a copy of `kind` as far as the seat knows.
bool MayHold(const SeatKnowledge& k, Player q, CardKind kind) {
    return k.held[q][kind] > 0 || (k.unseen[kind] > 0 && !(k.cannotHold[q] & KindBit(kind)));
}

// Whether `kind` takes the trick whatever the hidden cards are: it beats the table, and no
// player after the seat can hold a card that beats it (nor, while he may be void in the suit
// led, a trump that would).
bool CertainlyTakes(const SeatKnowledge& k, PlayPosition table, CardKind kind) {
    const Player seat = k.seat;
    const Player leader(table.TrickLeader);
    PlayOn(table, seat, kind);
    if (table.TrickWinner != seat.number()) return false;
    const Suit led = Suit::OfBase(table.LeadBase), trump = Suit::OfBase(table.TrumpBase);
    const int winning = table.WinningRank;
    for (int seatNo = SeatOf(leader, seat) + 1; seatNo <= 4; ++seatNo) {
        const Player q = PlayerInSeat(leader, seatNo);
        for (int r = 1; r < winning; ++r)  // a better card of the winning suit
            if (MayHold(k, q, (table.TrickTrumped == 1 ? trump : led).kind(r))) return false;
        if (table.TrickTrumped == 1 || led == trump) continue;
        bool mayBeVoid = true, mayTrump = false;
        for (int r = 1; r <= 5; ++r) {
            mayBeVoid = mayBeVoid && k.held[q][led.kind(r)] == 0;
            mayTrump = mayTrump || MayHold(k, q, trump.kind(r));
        }
        if (mayBeVoid && mayTrump) return false;
    }
    return true;
}

// What the card does to the trick, in words; "" when it does nothing worth saying.
std::string TrickWords(const SeatKnowledge& k, const PlayPosition& table, const CandidateCard& c) {
    if (CertainlyTakes(k, table, c.kind)) return "it wins the trick";
    if (c.takes >= 0.5) return "it probably wins the trick";
    return "";
}

std::string Say(const char* verb, CardKind kind, const std::string& why) {
    return std::string(verb) + " your " + CardWords(kind) + ": " + why;
}

std::string LeadSentence(const SeatKnowledge& k, const PlayPosition& table, const ExpertChoice& choice,
                         const CandidateCard& c) {
    const CardKind kind = c.kind;
    const std::string suit = Lower(SuitName(kind.suit()));
    if (choice.decision.leadBack)
        return "Lead your " + CardWords(kind) + ", your only " + suit + ": your partner should lead " + suit +
               " back for you to trump";
    const std::string trick = TrickWords(k, table, c);
    const bool trump = kind.suit() == k.trump;
    if (trump) return Say("Lead", kind, trick.empty() ? "draw the trumps still out" : trick + " and draws trump");
    if (!trick.empty()) return Say("Lead", kind, trick);
    if (!Counts(kind))
        return Say("Lead", kind, c.sideTakes >= 0.5 ? "a low card, your partner probably takes the trick"
                                                     : "a low card, keeping your counters");
    return Say("Lead", kind, "it scores best on the deals the other hands could hold");
}

std::string FollowSentence(const SeatKnowledge& k, const PlayPosition& table, const CandidateCard& c) {
    const CardKind kind = c.kind;
    const Player seat = k.seat;
    const Suit led = Suit::OfBase(table.LeadBase);
    const bool follows = k.held[seat][led.kind(1)] + k.held[seat][led.kind(2)] + k.held[seat][led.kind(3)] +
                             k.held[seat][led.kind(4)] + k.held[seat][led.kind(5)] > 0;
    const bool trumps = !follows && kind.suit() == k.trump;
    const char* verb = trumps ? "Trump with" : follows ? "Play" : "Throw off";
    const std::string trick = TrickWords(k, table, c);
    if (!trick.empty()) return Say(verb, kind, trick);
    const bool partnerWinning = table.TrickWinner == PartnerOf(seat).number();
    if (partnerWinning && Counts(kind)) return Say(verb, kind, "your partner is winning, add a counter");
    if (partnerWinning) return Say(verb, kind, "your partner is winning, keep your counters");
    if (c.sideTakes >= 0.5 && Counts(kind)) return Say(verb, kind, "your partner probably takes the trick, add a counter");
    if (!Counts(kind) && c.sideTakes < 0.5) return Say(verb, kind, "the opponents probably take the trick, keep your counters");
    if (!follows && !trumps) return Say(verb, kind, "you can neither follow nor trump");
    return Say(verb, kind, "it scores best on the deals the other hands could hold");
}

}  // namespace

bool HintsAllowed(const Program& p) { return p.g.TournamentGame != True; }

std::string CardSentence(const SeatKnowledge& k, const ExpertChoice& choice) {
    const CardKind kind = choice.decision.kind;
    const PlayPosition table = TrickAsItLies(k);
    const bool leads = table.TrickLeader == k.seat;
    const char* verb = leads ? "Lead" : "Play";
    if (Held(k) == 1) return Say(verb, kind, "your only card");
    if (choice.candidates.size() == 1) return Say(verb, kind, "the only card you may play");
    CandidateCard c{kind};
    for (const CandidateCard& candidate : choice.candidates)
        if (candidate.kind == kind) c = candidate;
    return leads ? LeadSentence(k, table, choice, c) : FollowSentence(k, table, c);
}

CardHint HintCard(const Program& p, ExpertComputer& engine, int samples) {
    CardHint h;
    if (!HintsAllowed(p) || PlayerToPlay(p) != Player1) return h;
    const SeatKnowledge k = KnowledgeInPlay(p.g, p.computer, Player1);
    const ExpertChoice c = engine.choose(k, samples);
    h.kindId = c.decision.kind.firstId();
    h.slot = FindCardOfKind(p.g, c.decision.kind, Player1);
    h.given = h.slot >= 1;
    h.deals = c.deals;
    h.sentence = CardSentence(k, c);
    return h;
}

// ---- The bid hint

namespace {

// One deal played out by four computer players: Player 1's side holds the contract in
// `trump` and he leads; every seat by the rules' strategy for the hand it holds.
struct DealResult {
    int meld13 = 0, points13 = 0;
};

DealResult PlayDealOut(const GameState& real, const PerPlayer<KindTable>& hands, Suit trump,
                       PerPlayer<AceCursors> cursors) {
    PlayPosition s;
    s.KindCounts = hands;
    s.TrumpBase = trump.base();
    s.TricksLeft = 20;
    s.TrickLeader = s.CurrentPlayer = Player1.number();
    s.AllowMyLeadBacks = real.AllowMyLeadBacks;
    s.CardRankPriority = real.CardRankPriority;
    s.AggressivePlay = real.AggressivePlay;
    for (Player q : AllPlayers) {
        const SeatStrategy st = StrategyForHand(hands[q], trump);
        s.Strategy[q] = st.strategy;
        s.Preferred[q] = st.preferred;
    }
    DealResult r;
    r.meld13 = CountMeld(hands[Player1], trump.base()).total + CountMeld(hands[Player3], trump.base()).total;
    PlayOut(s, cursors);
    r.points13 = s.PlayPoints[Player1] + s.PlayPoints[Player3];
    return r;
}

}  // namespace

BidHint EstimateBid(const Program& p, const BidHintRequest& request) {
    BidHint h;
    const GameState& real = p.g;
    h.canBid = HoldsMarriage(real.KindCounts[Player1]);
    if (!h.canBid) {
        h.sentence = "Pass: you hold no marriage";
        return h;
    }
    // The trump he would name: the suit the rules' appraisal picks for a computer player
    // holding his hand.
    h.trump = AppraiseHand(real.KindCounts[Player1]).bestSuit;
    if (!h.trump) return h;
    h.meld = CountMeld(real.KindCounts[Player1], h.trump->base()).total;
    const int offered = real.HighBid == 0 ? 50 : real.HighBid < 60 ? real.HighBid + 1 : real.HighBid + 5;
    // The amount offered is weighed even above his meld plus 50, so that a pass can say why.
    h.bids.push_back({NextBidValue(offered), 0, 0, 0});
    // No higher than his bid spin goes.
    const int highest = std::min(h.meld + 50, kHighestHumanBid);
    for (int bid = NextBidValue(h.bids.back().bid + 1); bid <= highest; bid = NextBidValue(bid + 1))
        h.bids.push_back({bid, 0, 0, 0});

    const SeatKnowledge k = KnowledgeInBidding(real, Player1);
    const DealSampler sampler(k);
    if (!sampler.possible()) return h;
    SampleRandom random(request.seed);
    PerPlayer<AceCursors> cursors;
    for (Player q : AllPlayers) cursors[q] = CursorsOf(p.computer, q);
    std::vector<double> scores(h.bids.size(), 0.0);
    PerPlayer<KindTable> hands;
    for (int d = 0; d < request.deals; ++d) {
        sampler.draw(random, hands);
        const DealResult r = PlayDealOut(real, hands, *h.trump, cursors);
        for (size_t i = 0; i < h.bids.size(); ++i) {
            const int bid = h.bids[i].bid;
            const bool made = r.points13 >= PointsToSaveMeld(bid, r.meld13, real.SetBidMinimum);
            h.bids[i].made += made ? 1 : 0;
            scores[i] += made ? r.meld13 + r.points13 : -bid;
        }
        ++h.deals;
        const bool report = request.progress && (h.deals % std::max(1, request.every) == 0 || h.deals == request.deals);
        if (report && !request.progress(h.deals, request.deals)) {
            h.cancelled = h.deals < request.deals;
            break;
        }
    }
    if (h.deals == 0) return h;
    for (size_t i = 0; i < h.bids.size(); ++i) {
        h.bids[i].chance = double(h.bids[i].made) / h.deals;
        h.bids[i].average = scores[i] / h.deals;
        if (h.bids[i].made * 2 >= h.deals) h.best = int(i);
    }
    if (h.best >= 0) {
        const BidChance& b = h.bids[size_t(h.best)];
        h.sentence = "Bid up to " + std::to_string(b.bid) + ": made " + Percent(b.chance) + " of the time, " +
                     Signed(b.average) + " on average";
    } else {
        const BidChance& b = h.bids.front();
        h.sentence = "Pass: a bid of " + std::to_string(b.bid) + " is made only " + Percent(b.chance) + " of the time, " +
                     Signed(b.average) + " on average";
    }
    return h;
}

}  // namespace corvella

#include "knowledge/hints.h"

#include <algorithm>
#include <cmath>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/leads.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/game_log.h"
#include "core/program.h"
#include "core/seats.h"
#include "core/settings.h"
#include "knowledge/auction.h"
#include "knowledge/bid_outlook.h"
#include "knowledge/playout.h"
#include "knowledge/thread_pool.h"
#include "knowledge/replay.h"
#include "meld/meld.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"

namespace corvella {

namespace {

// Changes the letters A to Z and leaves other characters alone, whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// The signed whole number of an average score: "+48", "-12".
std::string Signed(double v) {
    // Halves round away from zero, so 47.5 gives "+48". An average of -0.4 becomes 0 and shows as
    // "+0", since the sign is taken after rounding; to_string supplies the minus sign itself.
    const long n = std::lround(v);
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

// Takes a share from 0 to 1: 0.625 becomes "63 %".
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

// Who holds the trick once the seat's card is on it.
Player WinnerAfter(PlayPosition table, Player seat, CardKind kind) {
    const int before = table.TricksLeft;
    PlayOn(table, seat, kind);
    return Player(table.TricksLeft < before ? table.TrickLeader : table.TrickWinner);
}

std::string FollowSentence(const SeatKnowledge& k, const PlayPosition& table, const ExpertChoice& choice,
                           const CandidateCard& c) {
    const CardKind kind = c.kind;
    const Player seat = k.seat;
    const Suit led = Suit::OfBase(table.LeadBase);
    const bool follows = SuitLength(k.held[seat], led) > 0;
    const bool trumps = !follows && kind.suit() == k.trump;
    const char* verb = trumps ? "Trump with" : follows ? "Play" : "Throw off";
    const std::string trick = TrickWords(k, table, c);
    if (!trick.empty()) return Say(verb, kind, trick);
    // The last card of a trick knows who takes it; before it, the deals say who probably will.
    const bool last = SeatOf(Player(table.TrickLeader), seat) == 4;
    const bool partnerAhead = WinnerAfter(table, seat, kind) == PartnerOf(seat);
    if (partnerAhead) return Say(verb, kind, Counts(kind) ? "your partner is winning, add a counter" : "your partner is winning, keep your counters");
    if (last) {
        bool everyOneCounts = true;
        for (const CandidateCard& other : choice.candidates) everyOneCounts = everyOneCounts && Counts(other.kind);
        if (!Counts(kind)) return Say(verb, kind, "the opponents take the trick, keep your counters");
        if (everyOneCounts) return Say(verb, kind, "the opponents take the trick, and every card you may play counts");
    } else {
        if (c.sideTakes >= 0.5 && Counts(kind)) return Say(verb, kind, "your partner probably takes the trick, add a counter");
        if (!Counts(kind) && c.sideTakes < 0.5) return Say(verb, kind, "the opponents probably take the trick, keep your counters");
    }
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
    return leads ? LeadSentence(k, table, choice, c) : FollowSentence(k, table, choice, c);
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

// The bidding so far and the plans weighed on deals the seat could believe.
BidOutlook OutlookFor(const Program& p, Player seat, const BidOutlookRequest& request, ThreadPool& pool) {
    const SeatKnowledge k = KnowledgeInBidding(p.g, seat);
    const AuctionModel model(k, p.log.hand.actions, p.g, p.kindOf(seat) == ComputerKind::Expert && seat != Player1);
    return BidOutlook(k, model, request, pool);
}

std::string MeldLine(const BidHint& h) {
    std::string line = "Your meld:";
    for (size_t i = 0; i < h.suits.size(); ++i)
        line += std::string(i ? ", " : " ") + SuitName(h.suits[i]) + " " + std::to_string(h.meldBySuit[h.suits[i]]);
    return line;
}

std::string HintWords(const BidHint& h) {
    const BidChance& pass = h.bids.front();
    if (h.best < 0) return "Pass: your side does best leaving the bid, " + Signed(pass.average) + " on average";
    const BidChance& b = h.bids[size_t(h.best)];
    std::string words = h.signal ? "Bid " + std::to_string(h.signal) + " to show your meld, then up to " + std::to_string(b.bid)
                                 : "Bid up to " + std::to_string(b.bid);
    words += ": " + Signed(b.average) + " on average";
    if (b.declares > 0) words += ", made " + Percent(b.chance / b.declares);
    return words;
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
    BidOutlookRequest r;
    r.deals = request.deals;
    r.seed = request.seed;
    r.progress = request.progress;
    r.every = request.every;
    for (Player q : AllPlayers) r.cursors[q] = CursorsOf(p.computer, q);
    ThreadPool pool(request.threads);
    const BidOutlook o = OutlookFor(p, Player1, r, pool);
    h.suits = o.suits();
    h.meldBySuit = o.meld();
    h.trump = o.trump();
    if (h.trump) h.meld = h.meldBySuit[*h.trump];
    h.meldLine = MeldLine(h);
    h.deals = o.deals();
    h.cancelled = o.cancelled();
    if (h.deals == 0 || o.plans().empty()) return h;
    // Each limit by the better of its plans (with the meld bid first or without).
    const int offered = real.HighBid == 0 ? 50 : real.HighBid < 60 ? real.HighBid + 1 : real.HighBid + 5;
    const PlanOutcome& best = o.best();
    for (const PlanOutcome& plan : o.plans()) {
        if (plan.plan.signal) continue;
        h.bids.push_back({plan.plan.limit, plan.made, plan.declares, plan.score, plan.lead});
    }
    for (size_t i = 0; i < h.bids.size(); ++i)
        if (h.bids[i].bid == best.plan.limit && best.plan.limit > 0) h.best = int(i);
    // Opening with the meld bid, the limit stands for that plan.
    if (best.plan.signal && h.best >= 0) h.bids[size_t(h.best)] = {best.plan.limit, best.made, best.declares, best.score, best.lead};
    h.signal = best.plan.signal;
    h.expected = best.score;
    h.bidNow = best.plan.limit == 0 ? 0 : h.signal ? h.signal : offered;
    h.sentence = HintWords(h);
    return h;
}

void ExpertBidAppraisal(Program& p, Player player) {
    if (!p.expert) p.expert = std::make_shared<ExpertComputer>();
    BidOutlookRequest r;
    r.deals = kExpertBidDeals;
    r.seed = p.expert->drawSeed();
    for (Player q : AllPlayers) r.cursors[q] = CursorsOf(p.computer, q);
    const BidOutlook o = OutlookFor(p, player, r, p.expert->pool());
    if (o.deals() == 0) return;
    GameState& g = p.g;
    g.BidLimit[player] = i16(o.best().plan.limit);
    if (o.trump()) g.BestSuit[player] = SuitName(*o.trump());
}

}  // namespace corvella

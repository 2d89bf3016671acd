#include "knowledge/hints.h"

#include <algorithm>
#include <cmath>

#include "bidding/bidding.h"
#include "computer/driver.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "meld/meld.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"

namespace corvella {

namespace {

size_t P(int player) { return size_t(CheckedPlayer(player)); }

const std::vector<RuleSentence> kSentences = {
    // Leads
    {"Default.1 cash Ace", "", "Lead your {card}: no one has trumped {suit}"},
    {"Default.2 trump Ace by pattern", "", "Lead your {card}: there are more trump Aces out than you hold trumps"},
    {"Default.3.1 partner's lead, both opponents led", "", "Lead your {card}: a low card, so that your partner can win the lead"},
    {"Default.3.2 partner's lead, previous opponent led", "", "Lead your {card}: a low card for your partner's Aces to win"},
    {"Default.3.3a partner's lead, next opponent led", "", "Lead your {card}: a low card, so that your partner can win the lead"},
    {"Default.3.3b partner's lead, partner holds every Ace", "", "Lead your {card}: a low card for your partner's Aces to win"},
    {"Default.3.4a partner's lead, nobody led, three Aces played", "", "Lead your {card}: a low card for your partner's Aces to win"},
    {"Default.3.4b partner's lead, nobody led, two Aces played", "", "Lead your {card}: a low card for your partner's Aces to win"},
    {"Default.4 feed partner's ruff", "", "Lead your {card}: your partner can trump {suit}"},
    {"Default.5 answer lead-back", "", "Lead your {card}: your partner asked for {suit} back"},
    {"Default.7 send lead-back", "", "Lead your {card}, your only {suit}: your partner should lead {suit} back for you to trump"},
    {"Default.8 through to next opponent's ruff", "", "Lead your {card}: make the opponent after you trump {suit} before your partner plays"},
    {"Default.9 long suit low", "", "Lead your {card}: a low card of your longest suit"},
    {"Default.10 side suit low", "", "Lead your {card}: a low card, keeping your counters"},
    {"Default.11 low trump", "", "Lead your {card}: a low trump, keeping your counters"},
    {"Default.12 side counter", "", "Lead your {card}: you have no low card left outside trump"},
    {"Default.13 lowest trump", "", "Lead your {card}: only high trumps are left"},
    {"Algo1.2 safe side Ace", "", "Lead your {card}: no one has trumped {suit}"},
    {"Algo1.3 draw trump", "", "Lead your {card}: draw the trumps still out"},
    {"Algo1.4 sure winner", "", "Lead your {card}: no card still out can beat it"},
    {"Algo1.5 weakest trump", "", "Lead your {card}: your weakest trump"},
    {"Algo2.2 safe Ace", "", "Lead your {card}: no one has trumped {suit}"},
    {"Algo2.3 short suit low", "", "Lead your {card}: clear the low cards of your short suits"},
    {"Algo2.4 preferred suit low", "", "Lead your {card}: clear the low cards of your long suit"},
    {"Algo2.5 draw trump", "", "Lead your {card}: draw the trumps still out"},
    {"Algo2.6 sure winner", "", "Lead your {card}: no card still out can beat it"},
    {"Algo2.7 weakest trump", "", "Lead your {card}: your weakest trump"},
    // Follows, by who is winning the trick (or would, as the rule sees it)
    {"LowLed", "partner", "Play low: your partner is winning"},
    {"LowLed", "opponent", "Play low: the opponents are winning"},
    {"LowLed", "", "Play low: your {card}"},
    {"SmearLed", "partner", "Play your {card}: your partner is winning, give him a counter"},
    {"SmearLed", "", "Play your {card}: a counter"},
    {"BeatLed", "beats", "Play your {card}: the cheapest card that beats the trick"},
    {"BeatLed", "", "Play low: the trick will go to a player after you"},
    {"BeatSmearLed", "beats", "Play your {card}: it beats the trick and counts"},
    {"BeatSmearLed", "", "Play your {card}: your partner will take the trick, give him a counter"},
    {"WinLed", "", "Play your {card}: the cheapest card that wins the trick"},
    {"WinSmearLed", "", "Play your {card}: it wins the trick and counts"},
    {"RuffKing", "", "Trump with your {card}: no one after you can trump {lead}"},
    {"RuffLow", "", "Trump low with your {card}: a player after you can trump {lead} too"},
    {"RuffChoose", "", "Trump with your {card}: the next player must trump {lead} too"},
    {"Overtrump", "beats", "Trump higher with your {card}: it beats the trump on the table"},
    {"Overtrump", "", "Trump low with your {card}: you cannot beat the trump on the table"},
    {"DiscardLow", "opponent", "Throw off your {card}: the opponents are winning"},
    {"DiscardLow", "", "Throw off your {card}: you can neither follow nor trump"},
    {"DiscardSmear", "partner", "Throw your {card} on your partner's trick: it counts"},
    {"DiscardSmear", "", "Throw off your {card}: a counter"},
};

const char* Relation(int player, int other) {
    if (other == player) return "you";
    return other == PartnerOf(player) ? "partner" : "opponent";
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

void Replace(std::string& text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

const RuleSentence* Find(const std::string& rule, const std::string& winning) {
    const RuleSentence* fallback = nullptr;
    for (const RuleSentence& s : kSentences) {
        if (rule != s.rule) continue;
        if (winning == s.winning) return &s;
        if (!*s.winning) fallback = &s;
    }
    return fallback;
}

// The signed whole number of an average score: "+48", "-12".
std::string Signed(double v) {
    const long n = std::lround(v);
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

std::string Percent(double chance) { return std::to_string(std::lround(100 * chance)) + " %"; }

}  // namespace

bool HintsAllowed(const Program& p) { return p.g.TournamentGame != True; }

const std::vector<RuleSentence>& RuleSentences() { return kSentences; }

std::string CardWords(int kindId) {
    static const char* const ranks[] = {"", "Ace", "Ten", "King", "Queen", "Jack"};
    if (kindId < 1 || kindId > 80) return {};
    return std::string(ranks[CardRank(kindId)]) + " of " + SuitName(SuitBaseOf(kindId));
}

std::string HintSentence(const RuleUsed& rule, const GameState& g, int player, int kindId) {
    const RuleSentence* s = nullptr;
    if (!rule.lead.empty()) {
        s = Find(rule.lead, "");
    } else if (rule.code >= 1) {
        const FollowCell& cell = FollowTable()[size_t(rule.code - 1)].seats[size_t(rule.seat - 2)];
        const int winner = cell.kind == FollowCell::Kind::Predict && rule.branch >= 1
                               ? PlayerInSeat(g.TrickLeader, rule.branch)
                               : g.TrickWinner;
        std::string winning = winner >= 1 && winner <= 4 ? Relation(player, winner) : "";
        using enum CardAction;
        if (rule.action == BeatLed || rule.action == BeatSmearLed || rule.action == Overtrump)
            winning = CardRank(kindId) < g.WinningRank ? "beats" : "";
        s = Find(ActionName(rule.action), winning);
    }
    if (!s) return "Play your " + CardWords(kindId);
    std::string text = s->sentence;
    Replace(text, "{card}", CardWords(kindId));
    Replace(text, "{suit}", Lower(SuitName(SuitBaseOf(kindId))));
    Replace(text, "{lead}", Lower(SuitName(g.LeadBase)));
    return text;
}

CardHint HintCard(const Program& p, FairComputer& engine, int samples) {
    CardHint h;
    if (!HintsAllowed(p) || PlayerToPlay(p) != 1) return h;
    const SeatStrategy strategy = engine.strategyOf(p.g, 1);
    const FairChoice c = engine.choose(p, 1, samples, &strategy);
    h.given = c.slot >= 1;
    h.slot = c.slot;
    h.kindId = c.kindId;
    h.rule = engine.outcome().rule;
    h.votes = c.votes;
    h.samples = c.samples;
    h.sentence = HintSentence(h.rule, p.g, 1, c.kindId);
    return h;
}

// ---- The bid hint

namespace {

// The hands of one deal played out by four computer players: Player 1's side holds the
// contract in `trumpBase` and he leads. The rules' own steps, without the screens: the
// lead strategies chosen, every card chosen by the strategy and recorded, every trick scored.
class PlayOut {
public:
    PlayOut(const Program& real, int trumpBase) : real_(real) {
        GameState& b = base_;
        b = real.g;
        b.Deck.fill(0);
        b.TrumpBase = i16(trumpBase);
        b.TrumpName = SuitName(trumpBase);
        b.HighBidder = 1;
        b.TrickLeader = 1;
        for (int q = 2; q <= 4; ++q) {
            b.HandCards[P(q)].fill(100);
            b.KindCounts[P(q)] = {};
            b.PlayAlgorithm[P(q)].clear();
        }
        // Player 1's lead strategy for his hand, as the rules choose one for players 2..4.
        GameState& s = table_.g();
        s = b;
        s.KindCounts[2] = real.g.KindCounts[1];
        s.PreferredSuit[2].clear();
        ChoosePlayAlgorithms(table_.program());
        b.PlayAlgorithm[1] = s.PlayAlgorithm[2];
        b.PreferredSuit[1] = s.PreferredSuit[2];
        // The ids Player 1 has not seen, per kind, given out to the other hands in order.
        bool mine[81] = {};
        for (int slot = 1; slot <= 20; ++slot)
            if (const int id = real.g.HandCards[1][size_t(slot)]; id >= 1 && id <= 80) mine[id] = true;
        for (int kind = 1; kind <= 20; ++kind) {
            int n = 0;
            for (int id = 4 * kind - 3; id <= 4 * kind; ++id)
                if (!mine[id]) ids_[size_t(kind)][size_t(n++)] = i16(id);
        }
    }

    struct Result {
        int meld13 = 0, points13 = 0;
    };

    Result play(const PerPlayer<CardTable>& hands) {
        Program& t = table_.program();
        GameState& g = t.g;
        g = base_;
        std::array<int, 21> next{};
        for (int q = 2; q <= 4; ++q) {
            CardTable& hand = g.HandCards[P(q)];
            g.KindCounts[P(q)] = hands[P(q)];
            int n = 0;
            for (int kind = 1; kind <= 20; ++kind)
                for (int c = 0; c < hands[P(q)][size_t(kind)]; ++c)
                    hand[size_t(++n)] = ids_[size_t(kind)][size_t(next[size_t(kind)]++)];
            while (n < 20) hand[size_t(++n)] = 100;
        }
        Result r;
        r.meld13 = CountMeld(g.KindCounts[1], g.TrumpBase).total + CountMeld(g.KindCounts[3], g.TrumpBase).total;
        const std::string algorithm = g.PlayAlgorithm[1], preferred = g.PreferredSuit[1];
        ChoosePlayAlgorithms(t);
        g.PlayAlgorithm[1] = algorithm;
        g.PreferredSuit[1] = preferred;
        ResetHandMemory(g);
        g.TrickLeader = 1;
        t.computer.DefaultAceCursor = real_.computer.DefaultAceCursor;
        t.computer.Algo2AceCursor = real_.computer.Algo2AceCursor;
        for (int trick = 0; trick < 20; ++trick) {
            const int leader = g.TrickLeader;
            for (int seat = 1; seat <= 4; ++seat) {
                const int pl = PlayerInSeat(leader, seat);
                const i16 slot = ChooseComputerCard(t, pl);
                if (seat == 1) OpenTrick(g);
                RecordPlayedCard(g, slot);
            }
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
        }
        r.points13 = g.PlayPoints[1] + g.PlayPoints[3];
        return r;
    }

private:
    const Program& real_;
    ScratchTable table_;
    GameState base_;
    std::array<std::array<i16, 4>, 21> ids_{};
};

}  // namespace

BidHint EstimateBid(const Program& p, const BidHintRequest& request) {
    BidHint h;
    const GameState& real = p.g;
    h.canBid = HoldsMarriage(real.KindCounts[1]);
    if (!h.canBid) {
        h.sentence = "Pass: you hold no marriage";
        return h;
    }
    // The trump he would name: the suit the rules' appraisal picks for a computer player
    // (seat 2 of a scratch table) holding his hand.
    {
        ScratchTable appraisal;
        appraisal.g() = real;
        appraisal.g().KindCounts[2] = real.KindCounts[1];
        ChooseBestSuit(appraisal.program(), 2);
        h.trumpBase = SuitBaseOfName(appraisal.g().BestSuit[2]);
    }
    if (h.trumpBase < 0) return h;
    h.meld = CountMeld(real.KindCounts[1], h.trumpBase).total;
    const int offered = real.HighBid == 0 ? 50 : real.HighBid < 60 ? real.HighBid + 1 : real.HighBid + 5;
    // The amount offered is weighed even above his meld plus 50, so that a pass can say why.
    h.bids.push_back({NextBidValue(offered), 0, 0, 0});
    // No higher than his bid spin goes.
    const int highest = std::min(h.meld + 50, kHighestHumanBid);
    for (int bid = NextBidValue(h.bids.back().bid + 1); bid <= highest; bid = NextBidValue(bid + 1))
        h.bids.push_back({bid, 0, 0, 0});

    const SeatKnowledge k = KnowledgeInBidding(real, 1);
    const DealSampler sampler(k);
    if (!sampler.possible()) return h;
    SampleRandom random(request.seed);
    PlayOut table(p, h.trumpBase);
    std::vector<double> scores(h.bids.size(), 0.0);
    PerPlayer<CardTable> hands;
    for (int d = 0; d < request.deals; ++d) {
        sampler.draw(random, hands);
        const PlayOut::Result r = table.play(hands);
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

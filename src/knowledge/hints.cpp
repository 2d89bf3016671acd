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

struct LeadSentence {
    LeadRule rule;
    const char* sentence;
};
constexpr std::array<LeadSentence, kLeadRules> kLeadSentences{{
    {LeadRule::DefaultCashAce, "Lead your {card}: no one has trumped {suit}"},
    {LeadRule::DefaultTrumpAceByPattern, "Lead your {card}: there are more trump Aces out than you hold trumps"},
    {LeadRule::DefaultPartnerLeadBothLed, "Lead your {card}: a low card, so that your partner can win the lead"},
    {LeadRule::DefaultPartnerLeadPreviousLed, "Lead your {card}: a low card for your partner's Aces to win"},
    {LeadRule::DefaultPartnerLeadNextLed, "Lead your {card}: a low card, so that your partner can win the lead"},
    {LeadRule::DefaultPartnerLeadEveryAce, "Lead your {card}: a low card for your partner's Aces to win"},
    {LeadRule::DefaultPartnerLeadThreeAces, "Lead your {card}: a low card for your partner's Aces to win"},
    {LeadRule::DefaultPartnerLeadTwoAces, "Lead your {card}: a low card for your partner's Aces to win"},
    {LeadRule::DefaultFeedPartnersRuff, "Lead your {card}: your partner can trump {suit}"},
    {LeadRule::DefaultAnswerLeadBack, "Lead your {card}: your partner asked for {suit} back"},
    {LeadRule::DefaultSendLeadBack, "Lead your {card}, your only {suit}: your partner should lead {suit} back for you to trump"},
    {LeadRule::DefaultThroughToRuff, "Lead your {card}: make the opponent after you trump {suit} before your partner plays"},
    {LeadRule::DefaultLongSuitLow, "Lead your {card}: a low card of your longest suit"},
    {LeadRule::DefaultSideSuitLow, "Lead your {card}: a low card, keeping your counters"},
    {LeadRule::DefaultLowTrump, "Lead your {card}: a low trump, keeping your counters"},
    {LeadRule::DefaultSideCounter, "Lead your {card}: you have no low card left outside trump"},
    {LeadRule::DefaultLowestTrump, "Lead your {card}: only high trumps are left"},
    {LeadRule::Algo1SafeSideAce, "Lead your {card}: no one has trumped {suit}"},
    {LeadRule::Algo1DrawTrump, "Lead your {card}: draw the trumps still out"},
    {LeadRule::Algo1SureWinner, "Lead your {card}: no card still out can beat it"},
    {LeadRule::Algo1WeakestTrump, "Lead your {card}: your weakest trump"},
    {LeadRule::Algo2SafeAce, "Lead your {card}: no one has trumped {suit}"},
    {LeadRule::Algo2ShortSuitLow, "Lead your {card}: clear the low cards of your short suits"},
    {LeadRule::Algo2PreferredSuitLow, "Lead your {card}: clear the low cards of your long suit"},
    {LeadRule::Algo2DrawTrump, "Lead your {card}: draw the trumps still out"},
    {LeadRule::Algo2SureWinner, "Lead your {card}: no card still out can beat it"},
    {LeadRule::Algo2WeakestTrump, "Lead your {card}: your weakest trump"},
}};
static_assert(InLeadRuleOrder(kLeadSentences), "a sentence for every lead rule, in the rules' order");

// Follows, by who is winning the trick (or would, as the rule sees it)
const std::vector<FollowSentence> kFollowSentences = {
    {CardAction::LowLed, "partner", "Play low: your partner is winning"},
    {CardAction::LowLed, "opponent", "Play low: the opponents are winning"},
    {CardAction::LowLed, "", "Play low: your {card}"},
    {CardAction::SmearLed, "partner", "Play your {card}: your partner is winning, give him a counter"},
    {CardAction::SmearLed, "", "Play your {card}: a counter"},
    {CardAction::BeatLed, "beats", "Play your {card}: the cheapest card that beats the trick"},
    {CardAction::BeatLed, "", "Play low: the trick will go to a player after you"},
    {CardAction::BeatSmearLed, "beats", "Play your {card}: it beats the trick and counts"},
    {CardAction::BeatSmearLed, "", "Play your {card}: your partner will take the trick, give him a counter"},
    {CardAction::WinLed, "", "Play your {card}: the cheapest card that wins the trick"},
    {CardAction::WinSmearLed, "", "Play your {card}: it wins the trick and counts"},
    {CardAction::RuffKing, "", "Trump with your {card}: no one after you can trump {lead}"},
    {CardAction::RuffLow, "", "Trump low with your {card}: a player after you can trump {lead} too"},
    {CardAction::RuffChoose, "", "Trump with your {card}: the next player must trump {lead} too"},
    {CardAction::Overtrump, "beats", "Trump higher with your {card}: it beats the trump on the table"},
    {CardAction::Overtrump, "", "Trump low with your {card}: you cannot beat the trump on the table"},
    {CardAction::DiscardLow, "opponent", "Throw off your {card}: the opponents are winning"},
    {CardAction::DiscardLow, "", "Throw off your {card}: you can neither follow nor trump"},
    {CardAction::DiscardSmear, "partner", "Throw your {card} on your partner's trick: it counts"},
    {CardAction::DiscardSmear, "", "Throw off your {card}: a counter"},
};

const char* Relation(Player player, Player other) {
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

const char* Find(CardAction action, const std::string& winning) {
    const char* fallback = nullptr;
    for (const FollowSentence& s : kFollowSentences) {
        if (action != s.action) continue;
        if (winning == s.winning) return s.sentence;
        if (!*s.winning) fallback = s.sentence;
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

const char* LeadRuleSentence(LeadRule rule) { return kLeadSentences[size_t(rule)].sentence; }

const std::vector<FollowSentence>& FollowSentences() { return kFollowSentences; }

std::string HintSentence(const RuleUsed& rule, const GameState& g, Player player, CardKind kind) {
    const char* s = nullptr;
    if (rule.lead) {
        s = LeadRuleSentence(*rule.lead);
    } else if (rule.code >= 1) {
        const FollowCell& cell = FollowTable()[size_t(rule.code - 1)].seats[size_t(rule.seat - 2)];
        const std::optional<Player> winner = cell.kind == FollowCell::Kind::Predict && rule.branch >= 1
                                                 ? PlayerInSeat(Player(g.TrickLeader), rule.branch)
                                                 : PlayerIfAny(g.TrickWinner);
        std::string winning = winner ? Relation(player, *winner) : "";
        using enum CardAction;
        if (rule.action == BeatLed || rule.action == BeatSmearLed || rule.action == Overtrump)
            winning = kind.rank() < g.WinningRank ? "beats" : "";
        s = Find(rule.action, winning);
    }
    if (!s) return "Play your " + CardWords(kind);
    std::string text = s;
    Replace(text, "{card}", CardWords(kind));
    Replace(text, "{suit}", Lower(SuitName(kind.suit())));
    Replace(text, "{lead}", Lower(SuitName(g.LeadBase)));
    return text;
}

CardHint HintCard(const Program& p, FairComputer& engine, int samples) {
    CardHint h;
    if (!HintsAllowed(p) || PlayerToPlay(p) != Player1) return h;
    const SeatStrategy strategy = engine.strategyOf(p.g, Player1);
    const FairChoice c = engine.choose(p, Player1, samples, &strategy);
    h.given = c.slot >= 1;
    h.slot = c.slot;
    h.kindId = c.kindId;
    h.rule = engine.outcome().rule;
    h.votes = c.votes;
    h.samples = c.samples;
    h.sentence = HintSentence(h.rule, p.g, Player1, CardKind::OfFirstId(c.kindId));
    return h;
}

// ---- The bid hint

namespace {

// The hands of one deal played out by four computer players: Player 1's side holds the
// contract in `trumpBase` and he leads. The rules' own steps, without the screens: the
// lead strategies chosen, every card chosen by the strategy and recorded, every trick scored.
class PlayOut {
public:
    PlayOut(const Program& real, Suit trump) : real_(real) {
        GameState& b = base_;
        b = real.g;
        b.Deck.fill(0);
        b.TrumpBase = trump.base();
        b.TrumpName = SuitName(trump);
        b.HighBidder = Player1.number();
        b.TrickLeader = Player1.number();
        for (Player q : ComputerPlayers) {
            b.HandCards[q].fill(100);
            b.KindCounts[q] = {};
            b.PlayAlgorithm[q].clear();
        }
        // Player 1's lead strategy for his hand, as the rules choose one for players 2..4.
        GameState& s = table_.g();
        s = b;
        s.KindCounts[Player2] = real.g.KindCounts[Player1];
        s.PreferredSuit[Player2].clear();
        ChoosePlayAlgorithms(table_.program());
        b.PlayAlgorithm[Player1] = s.PlayAlgorithm[Player2];
        b.PreferredSuit[Player1] = s.PreferredSuit[Player2];
        // The ids Player 1 has not seen, per kind, given out to the other hands in order.
        bool mine[81] = {};
        for (int slot = 1; slot <= 20; ++slot)
            if (const int id = real.g.HandCards[Player1][size_t(slot)]; IsCardId(id)) mine[id] = true;
        for (CardKind kind : AllKinds) {
            size_t n = 0;
            for (int id = kind.firstId(); id < kind.firstId() + 4; ++id)
                if (!mine[id]) ids_[kind][n++] = i16(id);
        }
    }

    struct Result {
        int meld13 = 0, points13 = 0;
    };

    Result play(const PerPlayer<KindTable>& hands) {
        Program& t = table_.program();
        GameState& g = t.g;
        g = base_;
        PerKind<size_t> next{};
        for (Player q : ComputerPlayers) {
            CardTable& hand = g.HandCards[q];
            g.KindCounts[q] = hands[q];
            int n = 0;
            for (CardKind kind : AllKinds)
                for (int c = 0; c < hands[q][kind]; ++c) hand[size_t(++n)] = ids_[kind][next[kind]++];
            while (n < 20) hand[size_t(++n)] = 100;
        }
        Result r;
        r.meld13 = CountMeld(g.KindCounts[Player1], g.TrumpBase).total + CountMeld(g.KindCounts[Player3], g.TrumpBase).total;
        const std::string algorithm = g.PlayAlgorithm[Player1], preferred = g.PreferredSuit[Player1];
        ChoosePlayAlgorithms(t);
        g.PlayAlgorithm[Player1] = algorithm;
        g.PreferredSuit[Player1] = preferred;
        ResetHandMemory(g);
        g.TrickLeader = Player1.number();
        t.computer.DefaultAceCursor = real_.computer.DefaultAceCursor;
        t.computer.Algo2AceCursor = real_.computer.Algo2AceCursor;
        for (int trick = 0; trick < 20; ++trick) {
            const Player leader(g.TrickLeader);
            for (int seat = 1; seat <= 4; ++seat) {
                const i16 slot = ChooseComputerCard(t, PlayerInSeat(leader, seat));
                if (seat == 1) OpenTrick(g);
                RecordPlayedCard(g, slot);
            }
            ScoreTrick(g);
            g.TrickCounters = 0;
            --g.TricksLeft;
        }
        r.points13 = g.PlayPoints[Player1] + g.PlayPoints[Player3];
        return r;
    }

private:
    const Program& real_;
    ScratchTable table_;
    GameState base_;
    PerKind<std::array<i16, 4>> ids_{};
};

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
    // (seat 2 of a scratch table) holding his hand.
    {
        ScratchTable appraisal;
        appraisal.g() = real;
        appraisal.g().KindCounts[Player2] = real.KindCounts[Player1];
        ChooseBestSuit(appraisal.program(), Player2);
        h.trump = SuitOfName(appraisal.g().BestSuit[Player2]);
    }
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
    PlayOut table(p, *h.trump);
    std::vector<double> scores(h.bids.size(), 0.0);
    PerPlayer<KindTable> hands;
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

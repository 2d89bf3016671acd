#include "game/announcer.h"

#include <optional>

#include "core/cards.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "core/seats.h"
#include "core/table_events.h"
#include "play/point_totals.h"

namespace corvella {

namespace {

std::string seatName(int seat) { return "Player " + std::to_string(seat); }

// The card that led the trick Player 1 is to play to, and who led it; nothing when he leads.
std::string ledCard(const GameState& g) {
    const int played = 20 - g.TricksLeft;
    if (played < 0 || played >= 20) return "";
    const PlayedCardNote& lead = g.PlayLog[size_t(4 * played)];
    if (!IsCardId(lead.card) || lead.player == Player1.number()) return "";
    return seatName(lead.player) + " led " + SpokenCard(lead.card);
}

std::string trickWon(const Program& p, const TableEvent& e) {
    std::string s = seatName(e.seat) + " takes the trick: " + std::to_string(e.amount) +
                    (e.amount == 1 ? " point" : " points");
    if (p.g.ShowPointTotals == True && p.g.TricksLeft > 1)
        if (const std::optional<Player> h = PlayerIfAny(p.g.HighBidder))
            s += ". " + SpokenWords(SideTotalText(p, TeamOf(*h) == Team::P13));
    return s;
}

// What the hand's log records is told from the log: a bid or call, the bid won, each card,
// each trick. A pass the rules made for the player (no marriage, nobody left to outbid)
// goes unsaid, as it goes unshown.
std::optional<TableEvent> eventOf(const Program& p, const HandAction& a) {
    using K = TableEvent::Kind;
    switch (a.kind) {
        case ActionKind::Bid: return TableEvent{K::Bid, a.seat, a.value, {}};
        case ActionKind::Pass:
            if (a.flags & HandAction::ByRule) return std::nullopt;
            return TableEvent{K::Bid, a.seat, 0, {}};
        case ActionKind::BidWon:
            if (a.seat == Player1.number()) return TableEvent{K::BidWon, a.seat, a.value, "You have won the Bid! Select the Trump Suit!"};
            return TableEvent{K::BidWon, a.seat, a.value, p.g.BestSuit[Player(a.seat)]};
        case ActionKind::Card: return TableEvent{K::Card, a.seat, a.value, {}};
        case ActionKind::Trick: return TableEvent{K::TrickWon, a.seat, a.value, {}};
        default: return std::nullopt;
    }
}

}  // namespace

std::string SpokenWords(std::string text) {
    for (size_t at; (at = text.find("&&")) != std::string::npos;) text.replace(at, 2, "and");
    return text;
}

std::string SpokenCard(int id) { return IsCardId(id) ? "the " + CardWords(KindOf(id)) : ""; }

std::string SentenceOf(const Program& p, const TableEvent& e) {
    using K = TableEvent::Kind;
    switch (e.kind) {
        case K::Bid: return seatName(e.seat) + (e.amount > 0 ? " bids " + std::to_string(e.amount) : " passes");
        case K::BidWon:
            if (e.seat == Player1.number()) return e.words;
            return seatName(e.seat) + " wins the bid at " + std::to_string(e.amount) +
                   (e.words.empty() ? "" : ", " + e.words + " trump");
        case K::Card: return seatName(e.seat) + " plays " + SpokenCard(e.amount);
        case K::TrickWon: return trickWon(p, e);
        case K::Turn: {
            if (e.amount == 0) return "Your turn to bid";
            const std::string led = ledCard(p.g);
            return led.empty() ? "Your turn to lead" : "Your turn: " + led;
        }
        case K::HandOver: return SpokenWords(HandResultText(p));
        case K::Said: return SpokenWords(e.words);
    }
    return "";
}

bool Heard(Speak speak, const TableEvent& e) {
    if (speak == Speak::Off) return false;
    if (speak == Speak::All) return true;
    const bool others = e.kind == TableEvent::Kind::Bid || e.kind == TableEvent::Kind::Card;
    return !others || e.seat == Player1.number();
}

void WireAnnouncer(Program& p) {
    p.onTableEvent = [&p](const TableEvent& e) {
        if (!p.announce || !Heard(p.settings.speak, e)) return;
        if (const std::string s = SentenceOf(p, e); !s.empty()) p.announce(s);
    };
    p.onAction = [&p](const HandAction& a) {
        if (p.headless || !p.announce) return;
        if (const std::optional<TableEvent> e = eventOf(p, a)) p.onTableEvent(*e);
    };
}

}  // namespace corvella

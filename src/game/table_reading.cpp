#include "game/table_reading.h"

#include <cctype>
#include <optional>

#include "core/cards.h"
#include "core/program.h"
#include "core/seats.h"
#include "game/announcer.h"
#include "play/point_totals.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

std::string seat(int player) { return "Player " + std::to_string(player); }

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool playing(const Program& p) { return p.frmPlayScreen.visible && p.g.TricksLeft >= 0 && p.g.TricksLeft <= 20; }

// The cards of trick `index` (0..19) in the order they were played, "" when none lies.
std::string trickCards(const GameState& g, int index, int winner) {
    std::string words;
    for (int k = 0; k < 4; ++k) {
        const PlayedCardNote& n = g.PlayLog[size_t(4 * index + k)];
        if (!IsCardId(n.card)) break;
        if (!words.empty()) words += ", ";
        words += seat(n.player) + (k == 0 ? " led " : " ") + SpokenCard(n.card);
        if (n.player == winner) words += ", winning";
    }
    return words;
}

}  // namespace

std::string TrickSoFar(const Program& p) {
    const GameState& g = p.g;
    if (!playing(p) || g.TricksLeft == 0) return "No trick in play";
    const int index = 20 - g.TricksLeft;
    const std::string cards = trickCards(g, index, g.TrickWinner);
    if (cards.empty()) return "Trick " + std::to_string(index + 1) + ": " + seat(g.TrickLeader) + " to lead";
    return "Trick " + std::to_string(index + 1) + ": " + cards;
}

std::string LastTrickWords(const Program& p) {
    const GameState& g = p.g;
    if (!playing(p)) return "No trick played yet";
    // The trick in play has begun or not; the one before it is the last one taken, by the
    // player who led the next.
    const int index = 20 - g.TricksLeft - 1;
    if (index < 0) return "No trick played yet";
    const PlayedCardNote& next = index + 1 < 20 ? g.PlayLog[size_t(4 * (index + 1))] : PlayedCardNote{};
    const int winner = IsCardId(next.card) ? next.player : g.TrickLeader;
    return "Last trick, " + std::to_string(index + 1) + ": " + trickCards(g, index, 0) + "; taken by " + seat(winner);
}

std::string BiddingSoFar(const Program& p) {
    const ui::Grid& t = p.frmBidScreen.grdTable;
    std::string words;
    for (int r = 1; r <= 4 && r < t.rows(); ++r) {
        const std::string who = trimmed(t.cell(r, 0));
        if (who.empty()) continue;
        std::string bids;
        for (int c = 1; c < t.cols(); ++c)
            if (const std::string b = trimmed(t.cell(r, c)); !b.empty()) bids += (bids.empty() ? "" : ", ") + b;
        const int n = who.back() - '0';
        if (n >= 1 && n <= 4 && p.g.BidStatus[Player(n)] == BidCall::Pass) bids += bids.empty() ? "pass" : ", pass";
        words += (words.empty() ? "" : ". ") + who + ": " + (bids.empty() ? "no bid yet" : bids);
    }
    if (const std::optional<Player> h = PlayerIfAny(p.g.HighBidder); h && p.g.PlayerBid[*h] > 0)
        words += ". High bid " + std::to_string(p.g.PlayerBid[*h]) + " by " + seat(h->number());
    return words.empty() ? "No bids yet" : "Bidding: " + words;
}

std::string MeldShown(const Program& p) {
    const GameState& g = p.g;
    if (!p.frmMeldScreen.visible && !p.frmPlayScreen.visible) return "No meld shown yet";
    std::string words = "Meld: ";
    for (Player pl : AllPlayers)
        words += seat(pl.number()) + " " + std::to_string(g.PlayerMeld[pl]) + (pl == Player4 ? "" : ", ");
    words += ". Players 1 and 3: " + std::to_string(g.PlayerMeld[Player1] + g.PlayerMeld[Player3]) +
             ", Players 2 and 4: " + std::to_string(g.PlayerMeld[Player2] + g.PlayerMeld[Player4]);
    return words;
}

std::string ScoreAgainstContract(const Program& p) {
    const GameState& g = p.g;
    const std::optional<Player> h = PlayerIfAny(g.HighBidder);
    if (!h || !playing(p)) return "No contract yet";
    const std::string trump = *h == Player1 ? g.TrumpName : g.BestSuit[*h];
    const bool team13 = TeamOf(*h) == Team::P13;
    return seat(h->number()) + " bid " + std::to_string(g.PlayerBid[*h]) + (trump.empty() ? "" : ", " + trump + " trump") +
           ". " + SpokenWords(SideTotalText(p, team13)) + ". " + SpokenWords(SideTotalText(p, !team13));
}

std::string GameTotalsWords(const Program& p) {
    const GameState& g = p.g;
    return "Game totals: Players 1 and 3 " + std::to_string(g.GameTotal13) + ", Players 2 and 4 " +
           std::to_string(g.GameTotal24) + (g.TournamentGame == True ? "" : "; game to " + std::to_string(g.GameOverPoints));
}

std::string HandBySuit(const Program& p) {
    const GameState& g = p.g;
    static const char* const ranks[] = {"Ace", "Ten", "King", "Queen", "Jack"};
    // Suit by suit as the hand lies, sorted.
    std::string words;
    std::optional<Suit> shown;
    for (int n = 1; n <= 20; ++n) {
        const int id = g.HandCards[Player1][size_t(n)];
        if (!IsCardId(id)) continue;
        const CardKind kind = KindOf(id);
        if (shown != kind.suit()) {
            words += std::string(words.empty() ? "" : ". ") + SuitName(kind.suit()) + ": ";
            shown = kind.suit();
        } else {
            words += ", ";
        }
        words += ranks[kind.rank() - 1];
    }
    return words.empty() ? "No cards in your hand" : words;
}

std::string TableReading(const Program& p, char key) {
    switch (std::toupper((unsigned char)key)) {
        case 'T': return TrickSoFar(p);
        case 'L': return LastTrickWords(p);
        case 'B': return BiddingSoFar(p);
        case 'M': return MeldShown(p);
        case 'P': return ScoreAgainstContract(p);
        case 'G': return GameTotalsWords(p);
        case 'C': return HandBySuit(p);
        default: return "";
    }
}

void WireTableReading(Program& p) {
    for (ui::Form* f : {static_cast<ui::Form*>(&p.frmBidScreen), static_cast<ui::Form*>(&p.frmMeldScreen),
                        static_cast<ui::Form*>(&p.frmPlayScreen)})
        f->onReadKey = [&p](char key) { return TableReading(p, key); };
}

}  // namespace corvella

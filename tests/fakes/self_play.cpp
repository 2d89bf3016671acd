#include "fakes/self_play.h"

#include <charconv>

#include "computer/driver.h"
#include "computer/leads.h"
#include "computer/search.h"
#include "core/cards.h"
#include "core/game_log.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "meld/meld.h"
#include "play/play_flow.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella::fake {

void Signature::add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h_ ^= uint64_t(v >> (8 * i)) & 0xFF;
        h_ *= 1099511628211ull;
    }
}

void Signature::add(const std::string& s) {
    add(int64_t(s.size()));
    for (unsigned char c : s) add(int64_t(c));
}

void AddTrick(Signature& s, Program& p) {
    const GameState& g = p.g;
    s.add(g.TricksLeft);
    s.add(g.TrickLeader);
    for (i16 points : g.PlayPoints) s.add(points);
}

void AddHand(Signature& s, Program& p) {
    const GameState& g = p.g;
    s.add(g.Dealer);
    for (int i = 1; i <= 80; ++i) s.add(g.Deck[size_t(i)]);
    for (Player i : ComputerPlayers) {
        s.add(g.BestSuit[i]);
        s.add(g.HandClass[i]);
        s.add(g.TrickStrength[i]);
        s.add(g.ShowableMeld[i]);
        s.add(g.AcesAround[i]);
        s.add(g.BidLimit[i]);
    }
    const ui::Grid& table = p.frmBidScreen.grdTable;
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c <= 9; ++c) s.add(table.cell(r, c));
    for (Player pl : AllPlayers) {
        s.add(std::string(g.BidStatus[pl].text()));
        s.add(g.PlayerBid[pl]);
    }
    s.add(g.HighBid);
    s.add(g.HighBidder);
    s.add(g.TrumpBase);
    for (i16 meld : g.PlayerMeld) s.add(meld);
    for (i16 points : g.PlayPoints) s.add(points);
    s.add(g.GameTotal13);
    s.add(g.GameTotal24);
}

void AddLog(Signature& s, const HandLog& log) {
    s.add(log.handNumber);
    s.add(log.dealer);
    s.add(log.tournament);
    for (const CardTable& hand : log.dealt)
        for (i16 id : hand) s.add(id);
    for (const HandAction& a : log.actions) {
        s.add(int64_t(a.kind));
        s.add(a.seat);
        s.add(a.value);
        s.add(int64_t(a.call.value()));
        s.add(a.round);
        s.add(a.flags);
    }
    if (!log.result) return;
    for (const SideResult& side : log.result->side)
        for (int64_t v : {int64_t(side.tricks), int64_t(side.bidding), int64_t(side.bid), int64_t(side.meld),
                          int64_t(side.points), int64_t(side.set), int64_t(side.score), int64_t(side.gameTotal)})
            s.add(v);
}

namespace {

// Player 1's best trump: the marriage suit with the most meld (the first on a tie), or none.
std::optional<Suit> bestMarriageSuit(const KindTable& counts, int& meld) {
    std::optional<Suit> best;
    meld = 0;
    for (Suit suit : AllSuits) {
        if (counts[suit.kind(3)] == 0 || counts[suit.kind(4)] == 0) continue;
        const int m = CountMeld(counts, suit.base()).total;
        if (!best || m > meld) best = suit, meld = m;
    }
    return best;
}

int shownAmount(const Program& p) {
    const std::string& s = p.frmBidScreen.SSPanel3.caption;
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

void PlayerOneBids(Program& p) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    for (int turn = 0; turn < 100 && !p.ended && b.cmdBid.enabled; ++turn) {
        int meld = 0;
        const bool canBid = bestMarriageSuit(p.g.KindCounts[Player1], meld).has_value();
        if (canBid && shownAmount(p) <= meld + 45) RunHandler(p, [&b] { b.cmdBid.onClick(); });
        else RunHandler(p, [&b] { b.cmdPass.onClick(); });
    }
}

void PlayerOneNamesTrump(Program& p) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (!b.SSPanel2.visible) return;
    int meld = 0;
    const std::optional<Suit> suit = bestMarriageSuit(p.g.KindCounts[Player1], meld);
    ui::Button* buttons[4] = {&b.btnClubs, &b.btnHearts, &b.btnSpades, &b.btnDiamonds};
    if (suit) RunHandler(p, [&] { buttons[suit->index()]->onClick(); });
}

SelfPlayResult PlaySeededHands(int hands, uint64_t seed, bool headless, int transcripts) {
    TestProgram t;
    Program& p = t.p();
    t.random.seed = seed;
    p.g.Dealer = 4;  // the first hand is Player 1's deal
    p.countsStatistics = false;  // the engine's time, without a file written every hand
    p.headless = headless;
    Signature s, logs;
    SelfPlayResult result;
    // The play checks the cards after every trick; here a fault is a failure of the run.
    p.onInconsistency = [&result](const std::string& fault) { result.failures.push_back(fault); };
    // Player 1's cards: any legal one, by the driver's own seeded choice; it also moves on
    // as he would, by Next Hand, or by a new game when one is over.
    HandDriver cards(t, seed);
    cards.afterTrick = [&] { AddTrick(s, p); };
    for (int h = 0; h < hands && !p.ended; ++h) {
        if (h == 0) RunHandler(p, [&p] { StartNewGame(p); });
        else if (!cards.nextHand()) break;
        PlayerOneBids(p);
        PlayerOneNamesTrump(p);
        RunHandler(p, [&p] { p.frmBidScreen.mnuMeldScreen().onClick(); });
        RunHandler(p, [&p] { p.frmMeldScreen.mnuPlayScreen().onClick(); });
        if (!cards.play()) result.failures.push_back("hand " + std::to_string(h + 1) + " was not played out");
        AddHand(s, p);
        AddLog(logs, p.log.hand);
        if (h < transcripts) result.transcripts.push_back(TranscriptOf(p.log.hand));
        ++result.hands;
    }
    for (const Box& box : t.dialogs.boxes) {
        if (box.text.find("Dealing a new hand!") != std::string::npos) ++result.throwIns;
        if (box.text.find("unexpected problem") != std::string::npos) result.failures.push_back(box.text);
    }
    s.add(result.throwIns);
    result.signature = s.value();
    result.logSignature = logs.value();
    return result;
}

void PrepareOneDeal(TestProgram& t, uint64_t deckSeed, int dealer, std::string& fault) {
    Program& p = t.p();
    GameState& g = t.g();
    p.headless = true;
    p.countsStatistics = false;
    for (i16* f : {&g.BiddingDealingSound, &g.ScreenAnnouncements, &g.TrickWinnerAndLeader, &g.BidPassSound,
                   &g.CardSlapSound, &g.ShufflingSound})
        *f = False;
    g.SoundCapability = WaveCapability::None;
    g.GameOverPoints = 1000000000;  // one hand never ends a game
    p.onInconsistency = [&fault](const std::string& what) {
        if (fault.empty()) fault = "consistency: " + what;
    };
    t.random.seed = deckSeed;
    g.Dealer = i16((dealer + 2) % 4 + 1);  // the hand advances it to `dealer`
}

void PlayOutWithPlayerOneAsComputer(Program& p, std::string& fault) {
    GameState& g = p.g;
    RunHandler(p, [&p] { p.frmBidScreen.mnuMeldScreen().onClick(); });
    RunHandler(p, [&p] { p.frmMeldScreen.mnuPlayScreen().onClick(); });
    const SeatStrategy own = StrategyForHand(g.KindCounts[Player1], TrumpSuit(g));
    g.PlayAlgorithm[Player1] = own.strategy;
    g.PreferredSuit[Player1] = own.preferred;
    for (int trick = 0; trick < 20 && g.TricksLeft > 0 && fault.empty(); ++trick) {
        if (PlayerToPlay(p) != 1) {
            fault = "Player 1's turn did not come";
            break;
        }
        const CardDecision d = ComputerCard(p, Player1);
        RecordDecision(p.computer, Player1, d);
        const i16 slot = FindCardOfKind(g, d.kind, Player1);
        const int before = g.TricksLeft;
        RunHandler(p, [&p, slot] { p.frmPlayScreen.imgObject[size_t(slot)].onClick(); });
        if (g.TricksLeft != before - 1) fault = "Player 1's card was refused";
    }
    if (fault.empty() && (g.TricksLeft != 0 || g.HandNumber != 1)) fault = "the hand was not played out";
}

}  // namespace corvella::fake

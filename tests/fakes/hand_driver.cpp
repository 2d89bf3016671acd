#include "fakes/hand_driver.h"


#include "bidding/bidding.h"
#include "core/cards.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella::fake {

void HandDriver::click(const std::function<void()>& handler) {
    // A control without a handler is passed over silently, so callers judge a click by the state
    // it leaves.
    if (handler) RunHandler(program, handler);
}

// Keeps a state of its own, so choices here do not use up the program's random numbers. The high
// bits are taken because the low bits of such a generator repeat quickly. `n` must be above zero.
int HandDriver::pick(int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % uint64_t(n));
}

bool HandDriver::bid() {
    Program& p = program;
    ui::FrmBidScreen& b = p.frmBidScreen;
    // Each pass looks at the controls afresh and makes at most one click; the limit ends a bidding
    // that never settles.
    for (int guard = 0; guard < 200; ++guard) {
        if (p.ended) return false;
        if (b.mnuMeldScreen().enabled) return true;
        if (b.SSPanel2.visible) {
            // Trump must be a suit in which he holds a marriage.
            const KindTable& c = p.g.KindCounts[Player1];
            for (Suit suit : AllSuits)
                if (c[suit.kind(3)] > 0 && c[suit.kind(4)] > 0) {
                    click([&p, suit] { SuitButtonClick(p, suit); });
                    break;
                }
            // Without a marriage, or after a refused click, another pass would find the same
            // panel, so it gives up at once.
            if (!b.mnuMeldScreen().enabled) return false;
            continue;
        }
        if (b.cmdPass.enabled) {
            // pick() comes last in the condition, so the generator advances only when a bid is
            // really possible; one time in three he bids.
            const bool bidNow = humanBids && b.cmdBid.enabled && p.g.HighBid < 60 && pick(3) == 0;
            click(bidNow ? b.cmdBid.onClick : b.cmdPass.onClick);
            continue;
        }
        return false;
    }
    return false;
}

void HandDriver::meld() {
    click(program.frmBidScreen.mnuMeldScreen().onClick);
    click(program.frmMeldScreen.mnuPlayScreen().onClick);
    // Also called once before the first trick, so a full hand calls it 21 times.
    if (afterTrick) afterTrick();
}

namespace {

// Player 1's legal slots: the first and how many. The follow rule allows a range of ids (the
// lead suit or trump, maybe only its cards above the winning rank, or any card), which a
// hand, kept sorted, holds in consecutive slots.
struct SlotRange {
    int first = 1, count = 0;
};

SlotRange LegalSlots(const GameState& g) {
    const CardTable& hand = g.HandCards[Player1];
    int lo = 1, hi = 80;
    if (g.TrickLeader != Player1) {
        const int L = g.LeadSuitRank[Player1], T = g.TopTrumpRank[Player1], W = g.WinningRank;
        auto suit = [&](int base, bool mustBeat) { lo = base + 1, hi = base + (mustBeat ? 4 * (W - 1) : 20); };
        if (g.TrickTrumped == 0) {
            if (L > 0) suit(g.LeadBase, L < W && !(g.CardRankPriority == False && g.LeadBase != g.TrumpBase));
            else if (T != 0) suit(g.TrumpBase, false);
        } else {
            if (L > 0) suit(g.LeadBase, false);
            else if (T != 0) suit(g.TrumpBase, T < W);
        }
    }
    SlotRange r;
    while (r.first <= 20 && hand[size_t(r.first)] < lo) ++r.first;
    while (r.first + r.count <= 20 && hand[size_t(r.first + r.count)] >= lo && hand[size_t(r.first + r.count)] <= hi) ++r.count;
    return r;
}

}  // namespace

std::vector<int> HandDriver::legalSlots() const {
    const SlotRange r = LegalSlots(program.g);
    std::vector<int> slots(size_t(r.count));
    for (int i = 0; i < r.count; ++i) slots[size_t(i)] = r.first + i;
    return slots;
}

bool HandDriver::play() {
    Program& p = program;
    for (int trick = 0; trick < 20 && p.g.TricksLeft > 0; ++trick) {
        if (p.ended) return false;
        const SlotRange legal = LegalSlots(p.g);
        if (legal.count == 0) return false;
        const int before = p.g.TricksLeft;
        const int n = legal.first + pick(legal.count);
        click(p.frmPlayScreen.imgObject[n].onClick);
        if (p.g.TricksLeft != before - 1) return false;
        if (afterTrick) afterTrick();
    }
    return p.g.TricksLeft == 0 && !p.ended;
}

bool HandDriver::playHand() {
    if (!bid()) return false;
    meld();
    return play();
}

bool HandDriver::nextHand() {
    Program& p = program;
    ui::MenuItem& next = *p.frmPlayScreen.findMenu("mnuNextHand");
    // Within a game the menu leads on; once the game screen is showing, a new regular game is
    // started instead.
    if (next.enabled) {
        click(next.onClick);
        return !p.ended;
    }
    if (p.frmGameScreen.visible) {
        click(p.frmGameScreen.cmdStartRegularGame.onClick);
        return !p.ended;
    }
    return false;
}

SeededGame::SeededGame(uint64_t seed, bool sound, bool checked) : d(t, seed) {
    // The program's generator and the driver's both follow from `seed`, so one number repeats the
    // whole game.
    t.random.seed = 4000 + seed;
    // Done before start-up, so that an unchecked game reports nothing from there either.
    if (!checked) t.p().onInconsistency = nullptr;
    t.startUp();
    if (!sound) t.g().SoundCapability = WaveCapability::None;
    d.click(t.p().frmGameScreen.cmdStartRegularGame.onClick);
}

void SeededGame::forget() {
    t.events.waitIntervals.clear();
    t.wave.calls.clear();
    t.dialogs.boxes.clear();
}

bool SeededGame::playOneHand() {
    // After a failure the records are kept, so the test can still look at the hand that went
    // wrong.
    if (!d.playHand() || !d.nextHand()) return false;
    forget();
    return true;
}

void SeededGame::playWatchingTurns(int hands, const std::function<void(std::optional<Player> player)>& turn) {
    Program& program = t.p();
    // Takes the place of any hook already set. It refers to this function's locals and so must be
    // removed before the return.
    t.events.duringWait = [&](const ui::Timer& timer) {
        if (&timer == &program.frmPlayScreen.Timer2) turn(PlayerToPlay(program));
    };
    // The work is in the condition, and the first hand that fails ends the loop.
    for (int h = 0; h < hands && playOneHand(); ++h) {
    }
    t.events.duringWait = nullptr;
}

void CreateTournament(TestProgram& t, const std::string& name) {
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    gs.txtTournamentName.caption = name;
    RunHandler(t.p(), gs.cmdCreateTournament.onClick);
}

void BeginTournamentPlayer(TestProgram& t, const std::string& name, const std::string& player) {
    ui::FrmGameScreen& gs = t.p().frmGameScreen;
    gs.txtTournamentName.caption = name;
    t.dialogs.inputs = {player};
    RunHandler(t.p(), gs.cmdAddPlayer.onClick);
    gs.txtTournamentName.caption = name;
    // The player's file takes the tournament's extension: "Cup.abc" and "Ann" give "Ann.abc". A
    // name without a dot makes substr throw.
    gs.txtPlayersNames.caption = player + name.substr(name.find('.'));
    RunHandler(t.p(), gs.cmdStart.onClick);
}

}  // namespace corvella::fake

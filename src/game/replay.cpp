#include "game/replay.h"

#include <algorithm>

#include "bidding/bidding.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "game/hand_cycle.h"
#include "knowledge/expert.h"
#include "meld/meld_screen.h"
#include "play/play_flow.h"
#include "ui/bid_screen.h"
#include "ui/meld_screen.h"

namespace corvella {

namespace {

struct Quietly {
    explicit Quietly(Program& p) : p(p), was(p.replaying) { p.replaying = true; }
    ~Quietly() { p.replaying = was; }
    Program& p;
    bool was;
};

bool played(const HandLog& log) {
    return std::any_of(log.actions.begin(), log.actions.end(), [](const HandAction& a) { return a.kind == ActionKind::Card; });
}

// The step to the play when the table is still on the meld screen and the play is next.
bool toThePlay(Program& p, const HandAction& next) {
    if (next.kind != ActionKind::Card || played(p.log.hand) || !p.frmMeldScreen.visible) return false;
    if (!p.frmMeldScreen.mnuPlayScreen().enabled) return false;
    LeaveMeldScreenForPlay(p);
    return true;
}

// Player 1's click that makes the table take action `a` next: his bid, call, trump or card,
// or the step to the meld screen or to the play. false when the table offers none.
bool feed(Program& p, const HandAction& a) {
    if (toThePlay(p, a)) return true;
    ui::FrmBidScreen& b = p.frmBidScreen;
    const bool his = a.seat == Player1.number();
    switch (a.kind) {
        case ActionKind::Bid:
            if (!his || !b.cmdBid.enabled) return false;
            b.SSPanel3.caption = std::to_string(a.value);
            BidButtonClick(p);
            return true;
        case ActionKind::Pass:
            if (!his || (a.flags & HandAction::ByRule) || !b.cmdPass.enabled) return false;
            PassButtonClick(p);
            return true;
        case ActionKind::Trump:
            if (!his || !b.SSPanel2.visible) return false;
            SuitButtonClick(p, Suit::OfBase(a.value));
            return true;
        case ActionKind::Meld:
            if (!b.visible || !b.mnuMeldScreen().enabled) return false;
            LeaveBidScreenForMeld(p);
            return true;
        case ActionKind::Card:
            if (!his) return false;
            for (int slot = 1; slot <= 20; ++slot)
                if (p.g.HandCards[Player1][size_t(slot)] == a.value) {
                    HumanCardClick(p, slot);
                    return true;
                }
            return false;
        default: return false;
    }
}

}  // namespace

ReplayOutcome ReplayHand(Program& p, const HandLog& log, size_t upTo) {
    const HandStart& start = p.log.start;
    upTo = std::min(upTo, log.actions.size());
    Quietly quietly(p);
    const Environment environment = p.g;
    const Options options = p.g;
    const PlayOptions playOptions = p.g;
    p.g = start.g;
    static_cast<Environment&>(p.g) = environment;
    p.computer = start.computer;
    p.os.random.setState(start.random);
    RestoreComputerSamplers(p);
    RestoreStartScreens(p);

    HandLog& again = p.log.hand;
    again.handNumber = log.handNumber;
    again.dealer = log.dealer;
    again.tournament = log.tournament;
    again.dealt = log.dealt;
    again.actions.assign(log.actions.begin(), log.actions.begin() + std::ptrdiff_t(std::min(start.logged, log.actions.size())));
    again.result.reset();

    ReplayOutcome out;
    out.matched = again.actions.size();
    // What the procedures did must be what the log says, as far as the log goes.
    auto same = [&] {
        while (out.matched < again.actions.size() && out.matched < log.actions.size() &&
               again.actions[out.matched] == log.actions[out.matched])
            ++out.matched;
        return out.matched == std::min(again.actions.size(), log.actions.size());
    };
    if (start.entry == HandStart::Entry::Bidding) {
        ShowDeal(p);
        RunOpeningTurns(p);
    } else {
        StartPlay(p);
    }
    bool ok = same();
    while (ok && out.matched < upTo && !p.ended) ok = feed(p, log.actions[out.matched]) && same();
    // Where Player 1's action `upTo` is his first card, the table waits for it on the play screen.
    if (ok && upTo < log.actions.size() && toThePlay(p, log.actions[upTo])) ok = same();
    out.faithful = ok && out.matched >= upTo;
    static_cast<Options&>(p.g) = options;
    static_cast<PlayOptions&>(p.g) = playOptions;
    return out;
}

}  // namespace corvella

#include "game/hint_screens.h"

#include <memory>
#include <string>

#include "bidding/bidding.h"
#include "core/program.h"
#include "core/screens.h"
#include "core/table_events.h"
#include "core/seats.h"
#include "core/waits.h"
#include "ui/bid_screen.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

// The hints' own sampler seed, apart from the computer players'.
constexpr uint64_t kHintSeed = 20270105;
// Deals between two looks at the clock: well under a millisecond.
constexpr int kBidHintStep = 25;

// While the bid hint runs, the bid controls and the menu wait, as at the game's other
// waits, and Escape presses Cancel; however the run ends, they come back.
class BidHintRun {
public:
    BidHintRun(Program& p, bool& cancelled) : p_(p), b_(p.frmBidScreen) {
        b_.cmdBid.enabled = b_.cmdPass.enabled = b_.SpinButton1.enabled = false;
        b_.mnuHint().enabled = false;
        b_.panelBidHint.visible = false;
        // Holds a reference to the caller's flag, so the flag must be declared before the run and
        // outlive it; the destructor removes the handler.
        b_.cmdBidHintCancel.onClick = [&cancelled] { cancelled = true; };
        b_.escapePresses = &b_.cmdBidHintCancel;
        SetBusy(p_, true);
    }
    BidHintRun(const BidHintRun&) = delete;
    BidHintRun& operator=(const BidHintRun&) = delete;
    ~BidHintRun() {
        // Turns the controls on without looking at their earlier state. ShowBidHint therefore
        // starts a run only at Player 1's turn, with Pass and the Hint menu enabled.
        b_.cmdBid.enabled = b_.cmdPass.enabled = b_.SpinButton1.enabled = true;
        b_.mnuHint().enabled = true;
        b_.cmdBidHintCancel.onClick = nullptr;
        b_.escapePresses = nullptr;
        b_.prgBidHint.visible = b_.cmdBidHintCancel.visible = false;
        SetBusy(p_, false);
    }

    // The bar and Cancel, once the wait is long enough to want them.
    void showProgress(int done, int total) {
        if (!b_.prgBidHint.visible) {
            b_.lblBidHint.caption = "Playing out " + std::to_string(total / 2) + " deals of the cards you cannot see";
            b_.lblBidHintMeld.caption.clear();
            b_.cmdBidHintUse.visible = false;
            b_.prgBidHint.visible = b_.cmdBidHintCancel.visible = b_.panelBidHint.visible = true;
            SetBusy(p_, false);  // the bar says it is working, and Cancel takes a click
        }
        b_.prgBidHint.min = 0;
        b_.prgBidHint.max = total;
        b_.prgBidHint.value = done;
    }

private:
    Program& p_;
    ui::FrmBidScreen& b_;
};

void useHintedBid(Program& p, int bid) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    // A click that comes when Bid is disabled changes nothing; otherwise only the shown amount
    // changes, and the player still has to bid.
    if (!b.cmdBid.enabled) return;
    b.SSPanel3.caption = std::to_string(bid);
    b.requestFocus(b.SpinButton1, false);
}

}  // namespace

void ShowCardHint(Program& p, ExpertComputer& engine) {
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    if (!s.mnuHint().enabled) return;
    engine.reseed(kHintSeed);
    const CardHint h = HintCard(p, engine);
    if (!h.given) return;
    s.hint = {h.slot, KindOf(h.kindId).number(), p.g.TricksLeft, h.sentence};
    s.requestFocus(s.imgObject[h.slot], true);
    // In a panel of its own, the game's totals beside it, until a card is played.
    s.statusBar.hint = h.sentence;
    NoteSaid(p, h.sentence);
}

void ShowBidHint(Program& p, const BidHintPace& pace) {
    ui::FrmBidScreen& b = p.frmBidScreen;
    if (!b.mnuHint().enabled || PlayerToBid(p) != 1 || !b.cmdPass.enabled || !HintsAllowed(p)) return;
    BidHint h;
    {
        bool cancelled = false;
        BidHintRun run(p, cancelled);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Clock::time_point turned = start;
        BidHintRequest request;
        request.deals = pace.deals;
        request.every = kBidHintStep;
        request.progress = [&](int done, int total) {
            const Clock::time_point now = Clock::now();
            if (b.prgBidHint.visible || now - start >= pace.barAfter) run.showProgress(done, total);
            if (now - turned >= pace.turnEvery) {
                Pause(p, 1);
                turned = Clock::now();
            }
            return !cancelled;
        };
        h = EstimateBid(p, request);
    }
    if (h.cancelled || h.sentence.empty()) {
        b.panelBidHint.visible = false;
        if (h.cancelled) ShowStatusNote(p, "Bid hint cancelled");
        return;
    }
    b.lblBidHint.caption = h.sentence;
    b.lblBidHintMeld.caption = h.meldLine;
    NoteSaid(p, h.sentence + ". " + h.meldLine);
    b.panelBidHint.visible = true;
    b.cmdBidHintUse.visible = h.bidNow > 0;
    if (h.bidNow == 0) return;
    const int bid = h.bidNow;
    b.cmdBidHintUse.caption = "Set Amount to " + std::to_string(bid);
    b.cmdBidHintUse.onClick = [&p, bid] { useHintedBid(p, bid); };
    b.requestFocus(b.cmdBidHintUse, false);
}

void WireHints(Program& p) {
    p.expertBidding = [](Program& program, Player player) { ExpertBidAppraisal(program, player); };
    auto engine = std::make_shared<ExpertComputer>(kHintSeed);
    p.frmPlayScreen.mnuHint().onClick = [&p, engine] { ShowCardHint(p, *engine); };
    p.frmBidScreen.mnuHint().onClick = [&p] { ShowBidHint(p); };
}

}  // namespace corvella

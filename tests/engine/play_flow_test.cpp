// The play of a hand driven the way a user drives it: the meld screen's "&Play
// Screen", clicks on the human's cards, the play screen's menus. Each scenario
// starts from a chosen deal and contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/types.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "play/play_flow.h"
#include "play/point_totals.h"
#include "sound/sound.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {

int CardsHeld(const GameState& g, Player p) {
    int n = 0;
    for (i16 copies : g.KindCounts[p]) n += copies;
    return n;
}

// A regular game whose hand is about to be played: the deal and the contract are
// chosen, meld is counted by the meld screen, and play opens from its menu.
struct PlayTable : fake::TestProgram {
    explicit PlayTable(std::string mode = "1024x768") : fake::TestProgram(std::move(mode)) {
        EXPECT_TRUE(startUp());
        g().GameOverPoints = 5000;  // the scenarios play on past a hand or two
        click([this] { StartNewGame(p()); });
        events.duringWait = [this](const ui::Timer& timer) {
            if (&timer == &p().frmPlayScreen.Timer2 && onPlayWait) onPlayWait();
        };
    }

    struct Contract {
        int bidder = 1;
        int bid = 60;
        int trumpBase = HeartsBase;
    };

    // Deals h1..h4 (partial hands are filled up), sets the contract as the end of
    // the bidding leaves it, opens the meld screen and then the play screen.
    // `melds` replaces the counted meld when given.
    void open(const std::string& h1, const std::string& h2, const std::string& h3, const std::string& h4,
              Contract c, const std::vector<int>& melds = {}) {
        toMeldScreen(h1, h2, h3, h4, c, melds);
        click(p().frmMeldScreen.mnuPlayScreen().onClick);
    }
    void toMeldScreen(const std::string& h1, const std::string& h2, const std::string& h3, const std::string& h4,
                      Contract c, const std::vector<int>& melds = {}) {
        // A hand shorter than 20 cards is filled up with the lowest cards nobody named.
        auto filled = [](const std::string& h) {
            std::istringstream in(h);
            int n = 0;
            for (std::string tok; in >> tok;) ++n;
            return n < 20 ? h + " ..." : h;
        };
        setHands(filled(h1), filled(h2), filled(h3), filled(h4));
        deal();
        setContract(c);
        p().frmBidScreen.mnuMeldScreen().enabled = true;
        click(p().frmBidScreen.mnuMeldScreen().onClick);
        if (!melds.empty())
            for (Player pl : AllPlayers) g().PlayerMeld[pl] = i16(melds[pl.index()]);
    }

    void setContract(Contract c) {
        GameState& s = g();
        s.HighBidder = i16(c.bidder);
        s.HighBid = i16(c.bid);
        for (Player pl : AllPlayers) s.PlayerBid[pl] = 0;
        s.PlayerBid[Player(c.bidder)] = i16(c.bid);
        s.TrumpBase = i16(c.trumpBase);
        if (c.bidder == 1) s.TrumpName = SuitName(c.trumpBase);
        else s.BestSuit[Player(c.bidder)] = SuitName(c.trumpBase);
        s.TrickLeader = i16(c.bidder);
    }

    void click(const std::function<void()>& handler) { RunHandler(p(), handler); }
    void clickSlot(int slot) { click(screen().imgObject[slot].onClick); }
    void clickMenu(ui::MenuItem& m) { click(m.onClick); }
    // The first slot whose card the rules allow the human now.
    int legalSlot() const {
        const GameState& s = program->g;
        for (int n = 1; n <= 20; ++n) {
            const int id = s.HandCards[Player1][size_t(n)];
            if (id >= 1 && id <= 80 && (s.TrickLeader == 1 || FollowRuleBroken(s, Player1, id) == Msg::None)) return n;
        }
        return 0;
    }
    void playLegalTrick() { clickSlot(legalSlot()); }

    ui::FrmPlayScreen& screen() { return p().frmPlayScreen; }
    // The players whose card lies on the table, in seat order: "134".
    std::string table() {
        std::string s;
        for (int pl = 1; pl <= 4; ++pl)
            if (screen().trickCard(pl).picture.kind != ui::Picture::None) s += char('0' + pl);
        return s;
    }

    std::function<void()> onPlayWait;
};

// One deal for the scenarios: five cards of every suit in every hand, so any
// player can follow any lead for a while and the tricks go to all four seats.
const char* const kH1 = "AH AH TH KH QH AC KC QC JC JC AS TS KS QS JS AD TD KD QD JD";
const char* const kH2 = "TH TH KH QH JH AC TC KC QC JC AS KS QS JS JS AD TD KD QD JD";
const char* const kH3 = "AH KH QH JH JH AC TC KC QC JC TS TS KS QS JS AD TD KD QD JD";
const char* const kH4 = "AH TH KH QH JH AC TC TC KC QC AS AS TS KS QS AD TD KD QD JD";

// Who has played before the human's first card, by the leader.
const char* OpeningCards(int leader) {
    static const char* const kOpening[5] = {"", "", "234", "34", "4"};
    return kOpening[leader];
}

}  // namespace

// ---- The order of the seats and the waits between them

struct SeatCase {
    int leader;
    std::vector<std::string> openingWaits;  // the table at each wait before the human's click
    std::vector<std::string> clickWaits;    // ... and at each wait of his click, until the table is cleared
};

TEST(PlayFlow, EachLeaderPlaysInSeatOrderWithAWaitBetweenCards) {
    const SeatCase cases[] = {
        {1, {}, {"1", "12", "123", "1234", ""}},
        {2, {"2", "23"}, {"1234", "1234", ""}},
        {3, {"3"}, {"134", "1234", "1234", ""}},
        {4, {}, {"14", "124", "1234", "1234", ""}},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE("leader " + std::to_string(c.leader));
        PlayTable t;
        std::vector<std::string> waits;
        t.onPlayWait = [&] { waits.push_back(t.table()); };
        t.open(kH1, kH2, kH3, kH4, {c.leader, 60, HeartsBase});
        EXPECT_EQ(waits, c.openingWaits);
        EXPECT_EQ(t.table(), OpeningCards(c.leader));
        const std::string opened = OpeningCards(c.leader);
        for (int pl = 1; pl <= 4; ++pl)
            EXPECT_EQ(CardsHeld(t.g(), Player(pl)), opened.find(char('0' + pl)) == std::string::npos ? 20 : 19) << pl;
        EXPECT_TRUE(t.screen().enabled);
        EXPECT_EQ(t.g().TricksLeft, 20);

        waits.clear();
        t.playLegalTrick();
        ASSERT_GE(waits.size(), c.clickWaits.size());
        waits.resize(c.clickWaits.size());
        EXPECT_EQ(waits, c.clickWaits);
        // The winner leads the next trick, and the seats ahead of the human have opened it.
        EXPECT_EQ(t.g().TricksLeft, 19);
        EXPECT_EQ(t.table(), OpeningCards(t.g().TrickLeader));
        EXPECT_TRUE(t.screen().enabled);
        EXPECT_FALSE(t.events.busy);
    }
}

TEST(PlayFlow, ClicksDuringAWaitAreRefusedAndTheCloseBoxEndsThePlay) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
    // While the computer players play, the screen is disabled: a card click or a
    // menu click inside a wait changes nothing. (The wait before he leads again takes his
    // click, below.)
    int waits = 0;
    t.onPlayWait = [&] {
        if (t.table().empty() && PlayerToPlay(t.p()) == Player1) return;
        ++waits;
        EXPECT_FALSE(t.screen().enabled);
        for (int n = 1; n <= 20; ++n) t.clickSlot(n);
        t.clickMenu(t.screen().mnuNextHand());
        t.clickMenu(t.screen().mnuReplay());
    };
    while (t.g().TricksLeft > 0) {
        const int before = t.g().TricksLeft;
        const int held = CardsHeld(t.g(), Player1);
        t.playLegalTrick();
        ASSERT_EQ(t.g().TricksLeft, before - 1);
        ASSERT_EQ(CardsHeld(t.g(), Player1), held - 1);
    }
    EXPECT_GT(waits, 20);
    EXPECT_EQ(t.g().HandNumber, 1);

    // The close box in the middle of a trick ends the program; the click unwinds quietly.
    PlayTable u;
    u.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
    u.onPlayWait = [&] { u.screen().onUserClose(); };
    const size_t boxes = u.dialogs.boxes.size();
    u.playLegalTrick();
    EXPECT_TRUE(u.p().ended);
    EXPECT_EQ(u.dialogs.boxes.size(), boxes);
    EXPECT_EQ(u.g().TricksLeft, 20);
}

// Once he has taken a trick the table waits before his lead, his turn marked already: a card
// clicked then is kept and played as the wait ends, whichever card and whenever in the wait,
// and the turn goes on as if clicked after it. Elsewhere the rules' waits refuse clicks.
TEST(PlayFlow, AClickInTheWaitBeforeHisLeadIsKeptAndPlayedAsItEnds) {
    for (int pick : {0, 1, 2}) {  // the first, a middle and the last card he holds
        SCOPED_TRACE(pick);
        PlayTable t;
        t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
        int kept = 0, matched = 0, expected = 0;  // the kind clicked in the wait
        t.onPlayWait = [&] {
            if (!t.table().empty() || PlayerToPlay(t.p()) != Player1) return;
            EXPECT_TRUE(t.screen().enabled) << "his turn is marked: his hand takes the click";
            EXPECT_FALSE(t.events.busy);
            EXPECT_FALSE(t.screen().mnuUndo().enabled);
            const int held = t.g().TricksLeft;
            const int slot = pick == 0 ? 1 : pick == 1 ? (held + 1) / 2 : held;
            expected = KindOf(t.g().HandCards[Player1][size_t(slot)]).number();
            t.clickSlot(slot);
            // Nothing is played inside the wait; a second click there changes the choice.
            EXPECT_EQ(t.g().TricksLeft, held);
            EXPECT_EQ(t.table(), "");
            if (held > 1) {
                t.clickSlot(slot == 1 ? 2 : 1);
                t.clickSlot(slot);
            }
            ++kept;
        };
        int played = 0;
        t.p().onAction = [&](const HandAction& a) {
            if (a.kind != ActionKind::Card || a.seat != Player1.number()) return;
            ++played;
            if (!expected) return;
            EXPECT_EQ(KindOf(a.value).number(), expected) << "the card kept is the card played";
            matched += KindOf(a.value).number() == expected;
            expected = 0;
        };
        while (t.g().TricksLeft > 0) {
            const int before = t.g().TricksLeft;
            t.playLegalTrick();
            ASSERT_LT(t.g().TricksLeft, before);
        }
        EXPECT_GT(kept, 0);
        EXPECT_EQ(played, 20);
        EXPECT_EQ(matched, kept);
        EXPECT_EQ(t.g().HandNumber, 1);
    }
}

// "autoplay": his only legal card is played for him after a short pause, with its sound; off,
// he clicks it as the rules have him. A click in the pause is the same card.
TEST(PlayFlow, TheForcedCardPlaysItselfWhenAutoplayIsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        PlayTable t;
        t.p().settings.autoplay = on;
        int pauses = 0, forced = 0;
        const auto rulesWaits = t.events.duringWait;
        t.events.duringWait = [&](const ui::Timer& timer) {
            rulesWaits(timer);
            if (&timer != &t.screen().TimerAutoPlay) return;
            ++pauses;
            EXPECT_EQ(PlayableSlots(t.p()).size(), 1u);
            EXPECT_TRUE(t.screen().enabled);
            EXPECT_FALSE(t.screen().mnuUndo().enabled) << "no undo of a card as good as played";
            if (pauses % 2 == 0) t.clickSlot(PlayableSlots(t.p()).front());
        };
        t.open(kH1, kH2, kH3, kH4, {2, 60, HeartsBase});
        int clicks = 0;
        while (t.g().TricksLeft > 0 && clicks < 40) {
            const std::vector<int> legal = PlayableSlots(t.p());
            ASSERT_FALSE(legal.empty());
            if (on) {
                EXPECT_GT(legal.size(), 1u) << "a forced card waits for no click";
            }
            forced += legal.size() == 1;
            const size_t slaps = t.wave.played().size();
            t.clickSlot(legal.front());
            ++clicks;
            EXPECT_GT(t.wave.played().size(), slaps);
        }
        EXPECT_EQ(t.g().TricksLeft, 0);
        if (on) {
            EXPECT_GT(pauses, 0);
            EXPECT_EQ(pauses + clicks, 20);
            EXPECT_EQ(forced, 0);
        } else {
            EXPECT_EQ(pauses, 0);
            EXPECT_GE(forced, 1) << "the last card at least";
        }
    }
}

// ---- A card the rules refuse

TEST(PlayFlow, IllegalCardChangesNothingButShowsItsMessage) {
    struct Case {
        const char* name;
        const char* h1;
        const char* h2;
        bool (*refused)(const GameState&, int card);  // the kind of card he tries
        const char* message;
    };
    // In the second deal Player 2 holds every Club, so he leads one, and the human holds none.
    const char* const allClubs = "AC AC AC AC TC TC TC TC KC KC KC KC QC QC QC QC JC JC JC JC";
    const Case cases[] = {
        {"OffSuitWhileHoldingTheLeadSuit", kH1, kH2,
         [](const GameState& g, int card) { return SuitBaseOf(card) != g.LeadBase; },
         "Play a card in the lead suit."},
        {"NoTrumpWhileVoidAndHoldingTrump", "AS KS QS JS AH TS TS KS QS JS AD TD KD QD JD", allClubs,
         [](const GameState& g, int card) { return SuitBaseOf(card) != g.TrumpBase; }, "Play a trump card."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable t;
        t.open(c.h1, c.h2, "", "", {2, 60, HeartsBase});
        ASSERT_EQ(t.table(), "234");
        const GameState before = t.g();
        const auto gridBefore = t.screen().Grid1.cells;
        std::vector<ui::Picture> pictures;
        std::vector<bool> enabled;
        for (int i = 1; i <= 24; ++i) {
            pictures.push_back(t.screen().imgObject[i].picture);
            enabled.push_back(t.screen().imgObject[i].enabled);
        }
        const size_t boxes = t.dialogs.boxes.size(), sounds = t.wave.calls.size();
        const int waits = int(t.events.waitIntervals.size());

        const int slot = [&] {
            for (int n = 1; n <= 20; ++n)
                if (c.refused(t.g(), t.g().HandCards[Player1][size_t(n)])) return n;
            return 0;
        }();
        ASSERT_GT(slot, 0);
        t.clickSlot(slot);

        ASSERT_EQ(t.dialogs.boxes.size(), boxes + 1);
        EXPECT_EQ(t.dialogs.boxes.back().text, c.message);
        EXPECT_EQ(t.g().IllegalCard, True);
        const GameState& g = t.g();
        EXPECT_EQ(g.HandCards, before.HandCards);
        EXPECT_EQ(g.KindCounts, before.KindCounts);
        EXPECT_EQ(g.PlayedKindCounts, before.PlayedKindCounts);
        EXPECT_EQ(g.TricksLeft, before.TricksLeft);
        EXPECT_EQ(g.TrickWinner, before.TrickWinner);
        EXPECT_EQ(g.WinningRank, before.WinningRank);
        EXPECT_EQ(g.TrickCounters, before.TrickCounters);
        EXPECT_EQ(g.LeadSuitRank, before.LeadSuitRank);
        for (int i = 1; i <= 24; ++i) {
            EXPECT_EQ(t.screen().imgObject[i].picture, pictures[size_t(i - 1)]) << i;
            EXPECT_EQ(t.screen().imgObject[i].enabled, enabled[size_t(i - 1)]) << i;
        }
        EXPECT_EQ(t.screen().Grid1.cells, gridBefore);
        EXPECT_EQ(t.wave.calls.size(), sounds);
        EXPECT_EQ(int(t.events.waitIntervals.size()), waits);
        EXPECT_TRUE(t.screen().enabled);

        // He may choose again, and a legal card plays.
        t.playLegalTrick();
        EXPECT_EQ(t.g().TricksLeft, 19);
    }
}

TEST(PlayFlow, ClicksAfterTheLastTrickAndOnEmptySlotsAreIgnored) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
    // A slot that has lost its card.
    t.playLegalTrick();
    const int empty = CardsHeld(t.g(), Player1) + 1;
    ASSERT_EQ(t.g().HandCards[Player1][size_t(empty)], 100);
    const GameState before = t.g();
    t.clickSlot(empty);
    EXPECT_EQ(t.g().HandCards, before.HandCards);
    EXPECT_EQ(t.g().TricksLeft, before.TricksLeft);

    while (t.g().TricksLeft > 0) t.playLegalTrick();
    const int hand = t.g().HandNumber;
    const size_t boxes = t.dialogs.boxes.size();
    for (int n = 1; n <= 20; ++n) t.clickSlot(n);
    EXPECT_EQ(t.g().HandNumber, hand);
    EXPECT_EQ(t.dialogs.boxes.size(), boxes);
}

// ---- Announcements and the card slap

namespace {

// The voice segments played since call `from`: "Player3", "Leads", "Slap".
std::vector<std::string> SpokenWords(const fake::WaveDevice& w, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < w.calls.size(); ++i) {
        const fake::WaveDevice::Call& c = w.calls[i];
        if (c.op != "play") continue;
        for (const std::string& key : VoiceSegmentKeys()) {
            const SoundSegment s = *VoiceSegment(key);
            if (s.from == c.from && s.to == c.to) out.push_back(key.rfind("Slap", 0) == 0 ? "Slap" : key);
        }
    }
    return out;
}

std::vector<std::string> Without(std::vector<std::string> v, const std::string& key) {
    std::erase(v, key);
    return v;
}

long Count(const std::vector<std::string>& v, const std::string& key) { return std::count(v.begin(), v.end(), key); }

}  // namespace

TEST(PlayFlow, LeadersAreAnnouncedExceptAfterATrickKeptByItsLeaderAndTheLast) {
    for (int leader = 1; leader <= 4; ++leader) {
        SCOPED_TRACE("leader " + std::to_string(leader));
        PlayTable t;
        t.toMeldScreen(kH1, kH2, kH3, kH4, {leader, 60, HeartsBase});
        size_t mark = t.wave.calls.size();
        t.click(t.p().frmMeldScreen.mnuPlayScreen().onClick);
        std::vector<std::string> start = SpokenWords(t.wave, mark);
        EXPECT_EQ(Without(start, "Slap"), (std::vector<std::string>{"Player" + std::to_string(leader), "Leads"}));
        EXPECT_EQ(Count(start, "Slap"), long(std::string(OpeningCards(leader)).size()));

        int keptByLeader = 0;
        long slaps = Count(start, "Slap");
        while (t.g().TricksLeft > 0) {
            const int before = t.g().TrickLeader;
            const int tricksLeft = t.g().TricksLeft;
            mark = t.wave.calls.size();
            t.playLegalTrick();
            ASSERT_EQ(t.g().TricksLeft, tricksLeft - 1);
            const std::vector<std::string> heard = SpokenWords(t.wave, mark);
            slaps += Count(heard, "Slap");
            const int winner = t.g().TrickLeader;
            std::vector<std::string> expected;
            if (winner != before && tricksLeft > 1) expected = {"Player" + std::to_string(winner), "Leads"};
            keptByLeader += winner == before;
            EXPECT_EQ(Without(heard, "Slap"), expected) << "trick " << 21 - tricksLeft;
        }
        EXPECT_GT(keptByLeader, 0);  // the deal has tricks of both kinds
        // Every card of the hand slaps on the voice file that stays open through play.
        EXPECT_EQ(slaps, 80);
    }
}

TEST(PlayFlow, TheLeaderSettingSwitchesTheLeadsAndTheSlapSettingTheSlaps) {
    struct Case {
        i16 trickWinnerAndLeader, biddingDealing, cardSlap;
        bool leads;
        long slaps;
    };
    const Case cases[] = {
        {True, False, True, true, 80},
        {False, True, True, false, 80},
        {True, True, False, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trickWinnerAndLeader) + " " + std::to_string(c.biddingDealing) + " " +
                     std::to_string(c.cardSlap));
        PlayTable t;
        t.g().TrickWinnerAndLeader = c.trickWinnerAndLeader;
        t.g().BiddingDealingSound = c.biddingDealing;
        t.g().CardSlapSound = c.cardSlap;
        t.toMeldScreen(kH1, kH2, kH3, kH4, {3, 60, HeartsBase});
        const size_t mark = t.wave.calls.size();
        t.click(t.p().frmMeldScreen.mnuPlayScreen().onClick);
        while (t.g().TricksLeft > 0) t.playLegalTrick();
        std::vector<std::string> heard = SpokenWords(t.wave, mark);
        EXPECT_EQ(Count(heard, "Leads") > 0, c.leads);
        EXPECT_EQ(Count(heard, "Slap"), c.slaps);
        // Player names are only said before "Leads" during play.
        for (int pl = 1; pl <= 4; ++pl)
            EXPECT_EQ(Count(heard, "Player" + std::to_string(pl)) > 0 && !c.leads, false) << pl;
    }
}

// ---- The table as the hand goes

TEST(PlayFlow, EachComputerPileLosesOneBackInEachOfTheLastFourTricks) {
    PlayTable t;
    std::string fault;
    // At every wait each pile shows its first min(4, cards held) backs, the
    // highest-numbered going first.
    auto check = [&] {
        for (int pl = 2; pl <= 4; ++pl) {
            const int shown = std::min(4, CardsHeld(t.g(), Player(pl)));
            for (int k = 0; k < 4; ++k)
                if (t.screen().imgbkg[4 * (pl - 2) + k].visible != (k < shown) && fault.empty())
                    fault = "player " + std::to_string(pl) + " back " + std::to_string(k) + " with " +
                            std::to_string(CardsHeld(t.g(), Player(pl))) + " cards";
        }
    };
    t.onPlayWait = check;
    t.open(kH1, kH2, kH3, kH4, {3, 60, HeartsBase});
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(t.screen().imgbkg[i].visible) << i;
    while (t.g().TricksLeft > 0) {
        const int tricksLeft = t.g().TricksLeft;
        t.playLegalTrick();
        check();
        // Player 3's card in the fourth trick from the end takes back 7.
        if (tricksLeft == 4) {
            EXPECT_FALSE(t.screen().imgbkg[7].visible);
        }
    }
    EXPECT_EQ(fault, "");
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(t.screen().imgbkg[i].visible) << i;
}

TEST(PlayFlow, TheHumansHandIsReCentredAfterEachOfHisCards) {
    struct Mode {
        const char* mode;
        int y;
        int startX;                                 // 20 cards before his first play
        std::vector<std::pair<int, int>> firstX;    // cards before his play -> x of slot 1 after it
    };
    const Mode modes[] = {
        // (width - 30 t - 41) / 2 + 15 is always a half; it goes to the even neighbour.
        {"1024x768", 510, 177, {{20, 206}, {19, 222}, {18, 236}, {2, 476}, {1, 492}}},
        {"800x600", 358, 65, {{20, 94}, {19, 110}, {18, 124}, {2, 364}, {1, 380}}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        PlayTable t(m.mode);
        t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(t.screen().imgObject[i].rect.left, m.startX + 30 * (i - 1));
            EXPECT_EQ(t.screen().imgObject[i].rect.top, m.y);
            EXPECT_TRUE(t.screen().imgObject[i].enabled);
        }
        std::map<int, int> firstX;
        while (t.g().TricksLeft > 0) {
            const int cards = CardsHeld(t.g(), Player1);
            t.playLegalTrick();
            const ui::FrmPlayScreen& s = t.screen();
            firstX[cards] = s.imgObject[1].rect.left;
            for (int i = 1; i <= 20; ++i) {
                SCOPED_TRACE("cards " + std::to_string(cards) + " slot " + std::to_string(i));
                EXPECT_EQ(s.imgObject[i].rect.left, firstX[cards] + 30 * (i - 1));
                EXPECT_EQ(s.imgObject[i].rect.top, m.y);
                const int id = t.g().HandCards[Player1][size_t(i)];
                const bool held = i < cards;
                EXPECT_EQ(s.imgObject[i].picture, held ? ui::Picture::face(KindOf(id).number()) : ui::Picture{});
                // Every slot that has lost its card stops answering clicks.
                EXPECT_EQ(s.imgObject[i].enabled, held);
            }
        }
        for (const auto& [cards, x] : m.firstX) EXPECT_EQ(firstX[cards], x) << cards;
    }
}

TEST(PlayFlow, TheStatisticsGridCountsEachTrickForItsWinner) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {2, 60, HeartsBase}, {40, 0, 150, 24});
    const ui::Grid& grid = t.screen().Grid1;
    const std::vector<std::string> meld = {"40", " ", "150", "24"};
    int tricks[5] = {};
    while (t.g().TricksLeft > 0) {
        t.playLegalTrick();
        ++tricks[t.g().TrickLeader];
        for (int pl = 1; pl <= 4; ++pl) {
            SCOPED_TRACE("player " + std::to_string(pl) + " after trick " + std::to_string(20 - t.g().TricksLeft));
            EXPECT_EQ(grid.cell(pl, 1), meld[size_t(pl - 1)]);
            if (tricks[pl] == 0) {
                EXPECT_EQ(grid.cell(pl, 2), " ");
                EXPECT_EQ(grid.cell(pl, 3), " ");
            } else {
                EXPECT_EQ(grid.cell(pl, 2), std::to_string(tricks[pl]));
                EXPECT_EQ(grid.cell(pl, 3), std::to_string(t.g().PlayPoints[Player(pl)]));
            }
        }
    }
    int points = 0;
    for (Player pl : AllPlayers) points += t.g().PlayPoints[pl];
    EXPECT_EQ(points, 50);
    // The score pad took its tricks from the grid.
    const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
    EXPECT_EQ(pad.cell(1, 2), std::to_string(tricks[1] + tricks[3]));
    EXPECT_EQ(pad.cell(1, 16), std::to_string(tricks[2] + tricks[4]));
}

TEST(PlayFlow, BetweenHandMenusAreDisabledForTheWholeHand) {
    PlayTable t;
    ui::FrmPlayScreen& s = t.screen();
    auto between = [&] {
        return std::vector<bool>{s.mnuGameSelection().enabled, s.mnuNextHand().enabled,
                                 s.mnuReplay().enabled};
    };
    const std::vector<bool> off{false, false, false}, on{true, true, true};
    std::string fault;
    t.onPlayWait = [&] {
        if (between() != off && fault.empty()) fault = "enabled at a wait with " + std::to_string(t.g().TricksLeft);
    };
    t.open(kH1, kH2, kH3, kH4, {4, 60, HeartsBase});
    EXPECT_EQ(between(), off);
    t.playLegalTrick();
    // A stray click on them mid-hand (the menus are drawn disabled) changes nothing.
    const std::array<i16, 81> deck = t.g().Deck;
    t.clickMenu(t.screen().mnuReplay());
    t.clickMenu(t.screen().mnuNextHand());
    EXPECT_EQ(t.g().TricksLeft, 19);
    EXPECT_EQ(t.g().Deck, deck);
    EXPECT_TRUE(t.screen().visible);
    while (t.g().TricksLeft > 0) {
        t.playLegalTrick();
        if (t.g().TricksLeft > 0) {
            EXPECT_EQ(between(), off) << t.g().TricksLeft;
        }
    }
    EXPECT_EQ(fault, "");
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(between(), on);
    // And off again as soon as the hand is replayed.
    t.clickMenu(t.screen().mnuReplay());
    EXPECT_EQ(between(), off);
}

TEST(PlayFlow, TheEndOfTheGameLeavesOnlyGameSelection) {
    struct Case {
        const char* name;
        int bidder;
        const char* hands[4];
        Ask question;
        int16_t answer;
        bool toGameSelection;
    };
    const char* const allTrumps = "AH AH AH AH TH TH TH TH KH KH KH KH QH QH QH QH JH JH JH JH";
    const Case cases[] = {
        // Players 1 and 3 win: whether or not the pad is saved, the game selection screen.
        {"Won13Save", 1, {allTrumps, "", "", ""}, Ask::GameWon13, platform::AnswerYes, true},
        {"Won13NoSave", 1, {allTrumps, "", "", ""}, Ask::GameWon13, platform::AnswerNo, true},
        // Players 2 and 4 win: another game goes to the game selection screen, no game stays.
        {"Won24Another", 2, {"", allTrumps, "", ""}, Ask::GameWon24, platform::AnswerYes, true},
        {"Won24Stay", 2, {"", allTrumps, "", ""}, Ask::GameWon24, platform::AnswerNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable t;
        t.g().GameOverPoints = 100;
        t.open(c.hands[0], c.hands[1], c.hands[2], c.hands[3], {c.bidder, 60, HeartsBase});
        t.dialogs.answers = {c.answer};
        t.dialogs.saveNames = {std::nullopt};
        while (t.g().TricksLeft > 0) t.playLegalTrick();
        const std::vector<std::string> texts = t.dialogs.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), ConfirmationText(t.p(), c.question)), texts.end());
        ui::FrmPlayScreen& s = t.screen();
        EXPECT_TRUE(s.mnuGameSelection().enabled);
        EXPECT_FALSE(s.mnuNextHand().enabled);
        EXPECT_FALSE(s.mnuReplay().enabled);
        EXPECT_EQ(t.p().frmGameScreen.visible, c.toGameSelection);
        EXPECT_EQ(t.p().frmScorePad.loaded, !c.toGameSelection);
    }
}

// ---- The winning-bid summary

TEST(PlayFlow, WinningBidSummaryShowsTheContract) {
    struct Case {
        int bidder, bid, setBid;
        std::vector<int> melds;
        std::vector<std::string> shown;  // bid, team, trump, team meld, points to save meld
    };
    // Hearts are trump. The human named Clubs in an earlier hand and the computer
    // players' own suits are Diamonds, except the bidder's: a computer bidder's
    // trump comes from his BestSuit, never from the human's last choice.
    const Case cases[] = {
        {1, 300, 20, {120, 40, 80, 60}, {"300", "Players 1 && 3", "Hearts", "200", "100"}},
        {3, 250, 20, {150, 10, 130, 0}, {"250", "Players 1 && 3", "Hearts", "280", "20"}},
        {2, 60, 30, {0, 20, 0, 15}, {"60", "Players 2 && 4", "Hearts", "35", "30"}},
        {4, 100, 20, {90, 30, 90, 40}, {"100", "Players 2 && 4", "Hearts", "70", "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bidder " + std::to_string(c.bidder));
        PlayTable t;
        t.g().SetBidMinimum = i16(c.setBid);
        t.g().TrumpName = "Clubs";
        for (Player pl : ComputerPlayers) t.g().BestSuit[pl] = "Diamonds";
        t.open(kH1, kH2, kH3, kH4, {c.bidder, c.bid, HeartsBase}, c.melds);
        const ui::FrmPlayScreen& s = t.screen();
        EXPECT_EQ((std::vector<std::string>{s.SSPanel15.caption, s.SSPanel16.caption, s.SSPanel17.caption,
                                            s.SSPanel18.caption, s.SSPanel19.caption}),
                  c.shown);
        EXPECT_EQ(RequiredPlayPoints(t.g()), CellNumber(c.shown[4]));
    }
}

// ---- Next Hand and Replay

namespace {

std::vector<std::string> PadRow(const ui::Grid& pad, int row) { return pad.cells.at(size_t(row)); }

void PlayOut(PlayTable& t) {
    while (t.g().TricksLeft > 0) t.playLegalTrick();
}

// The cards each player was dealt, early in the first trick: what he holds and
// what he has put on the table.
PerPlayer<KindTable> DealtCounts(PlayTable& t) {
    PerPlayer<KindTable> counts = t.g().KindCounts;
    for (int pl = 1; pl <= 4; ++pl) {
        const ui::Picture& onTable = t.screen().trickCard(pl).picture;
        if (onTable.kind == ui::Picture::CardFace) ++counts[Player(pl)][CardKind::OfNumber(onTable.cardKind)];
    }
    return counts;
}

}  // namespace

TEST(PlayFlow, ReplayOfTheFirstHandStartsTheGameAgain) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {2, 60, HeartsBase});
    const PerPlayer<KindTable> dealt = DealtCounts(t);
    const PerPlayer<i16> meld = t.g().PlayerMeld;
    PlayOut(t);
    ASSERT_EQ(t.g().HandNumber, 1);
    ASSERT_TRUE(t.g().GameTotal13 != 0 || t.g().GameTotal24 != 0);
    const ui::Grid& pad = t.p().frmScorePad.grdScorePad;

    // The new deal waits until the menu's handler has returned.
    t.click([&] {
        t.screen().mnuReplay().onClick();
        EXPECT_EQ(t.g().HandNumber, 1);
        EXPECT_EQ(t.g().TricksLeft, 0);
    });
    EXPECT_EQ(t.g().HandNumber, 0);
    EXPECT_EQ(t.g().GameTotal13, 0);
    EXPECT_EQ(t.g().GameTotal24, 0);
    EXPECT_EQ(t.screen().statusBar.panels[3], "Players 1 & 3:  0");
    EXPECT_EQ(t.screen().statusBar.panels[4], "Players 2 & 4:  0");
    EXPECT_EQ(PadRow(pad, 1), std::vector<std::string>(17, " "));
    // The same cards, the same contract and meld, the same opening cards.
    EXPECT_EQ(t.g().TricksLeft, 20);
    EXPECT_EQ(t.g().TrickLeader, 2);
    EXPECT_EQ(DealtCounts(t), dealt);
    EXPECT_EQ(t.g().PlayerMeld, meld);
    EXPECT_EQ(t.g().TrumpBase, HeartsBase);
    EXPECT_EQ(t.table(), "234");
    EXPECT_FALSE(t.screen().ShapeLastTrick.visible);
    EXPECT_EQ(t.screen().imgLastTrick[0].picture, ui::Picture{});

    PlayOut(t);
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(pad.cell(1, 0), "1");
    EXPECT_EQ(CellNumber(pad.cell(1, 8)), t.g().GameTotal13);
    EXPECT_EQ(CellNumber(pad.cell(1, 10)), t.g().GameTotal24);
    EXPECT_EQ(pad.cell(1, 7), pad.cell(1, 8));  // the only hand: its sub total is the game total
    EXPECT_EQ(pad.cell(2, 0), " ");
}

TEST(PlayFlow, ReplayOfALaterHandRestoresTheTotalsOfTheRowBefore) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});
    PlayOut(t);
    const ui::Grid& pad = t.p().frmScorePad.grdScorePad;
    const std::vector<std::string> row1 = PadRow(pad, 1);

    // Hand 2 comes through the flow: Next Hand, the bidding, the meld screen.
    fake::HandDriver d(t, 3);
    ASSERT_TRUE(d.nextHand());
    ASSERT_TRUE(d.bid());
    const std::array<i16, 81> deck = t.g().Deck;
    const PerPlayer<KindTable> counts = t.g().KindCounts;
    const int bidder = t.g().HighBidder;
    d.meld();
    ASSERT_TRUE(d.play());
    ASSERT_EQ(t.g().HandNumber, 2);

    d.click(t.screen().mnuReplay().onClick);
    EXPECT_EQ(t.g().HandNumber, 1);
    EXPECT_EQ(t.g().GameTotal13, CellNumber(row1[8]));
    EXPECT_EQ(t.g().GameTotal24, CellNumber(row1[10]));
    // The status bar shows those totals from the first card of the replay on.
    EXPECT_EQ(t.screen().statusBar.panels[3], "Players 1 & 3:  " + row1[8]);
    EXPECT_EQ(t.screen().statusBar.panels[4], "Players 2 & 4:  " + row1[10]);
    EXPECT_EQ(PadRow(pad, 1), row1);
    EXPECT_EQ(PadRow(pad, 2), std::vector<std::string>(17, " "));
    EXPECT_EQ(t.g().Deck, deck);
    EXPECT_EQ(t.g().TrickLeader, bidder);
    EXPECT_EQ(DealtCounts(t), counts);

    ASSERT_TRUE(d.play());
    EXPECT_EQ(t.g().HandNumber, 2);
    EXPECT_EQ(CellNumber(pad.cell(2, 8)), CellNumber(row1[8]) + CellNumber(pad.cell(2, 7)));
    EXPECT_EQ(CellNumber(pad.cell(2, 10)), CellNumber(row1[10]) + CellNumber(pad.cell(2, 11)));
    EXPECT_EQ(CellNumber(pad.cell(2, 8)), t.g().GameTotal13);
}

TEST(PlayFlow, NextHandDealsOnceTheMenuHandlerHasReturned) {
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {3, 60, HeartsBase});
    PlayOut(t);
    const int dealer = t.g().Dealer;
    ASSERT_TRUE(t.p().frmScorePad.visible);
    t.click([&] {
        t.screen().mnuNextHand().onClick();
        EXPECT_EQ(t.g().Dealer, dealer);
        EXPECT_EQ(t.g().TricksLeft, 0);
        EXPECT_FALSE(t.screen().mnuNextHand().enabled);
        EXPECT_FALSE(t.screen().mnuReplay().enabled);
        EXPECT_FALSE(t.p().frmScorePad.visible);
        EXPECT_FALSE(t.wave.isOpen());
    });
    EXPECT_EQ(t.g().Dealer, dealer % 4 + 1);
    EXPECT_TRUE(t.p().frmBidScreen.visible);
    EXPECT_EQ(t.g().HandNumber, 1);
    // A second click on the disabled menu deals nothing more.
    const std::array<i16, 81> deck = t.g().Deck;
    t.clickMenu(t.screen().mnuNextHand());
    EXPECT_EQ(t.g().Dealer, dealer % 4 + 1);
    EXPECT_EQ(t.g().Deck, deck);
}

// ---- The last-trick view

TEST(PlayFlow, LastTrickViewShowsTheTrickJustCollected) {
    PlayTable t;
    ui::FrmPlayScreen& s = t.screen();
    auto showing = [&] {
        bool all = s.ShapeLastTrick.visible && s.lblLastTrick.visible;
        bool any = s.ShapeLastTrick.visible || s.lblLastTrick.visible;
        for (int i = 0; i <= 3; ++i) {
            all = all && s.imgLastTrick[i].visible;
            any = any || s.imgLastTrick[i].visible;
        }
        EXPECT_EQ(all, any) << "the frame, label and cards show together";
        return all;
    };
    std::vector<ui::Picture> full;
    t.onPlayWait = [&] {
        if (t.table() == "1234")
            for (int pl = 1; pl <= 4; ++pl) full.push_back(s.trickCard(pl).picture);
    };
    t.open(kH1, kH2, kH3, kH4, {1, 60, HeartsBase});

    t.clickMenu(t.screen().mnuLastTrick());  // no trick collected yet
    EXPECT_FALSE(showing());

    t.playLegalTrick();
    EXPECT_FALSE(showing());  // collected without being shown
    ASSERT_GE(full.size(), 4u);
    const std::vector<ui::Picture> trick(full.end() - 4, full.end());
    for (int pl = 1; pl <= 4; ++pl) EXPECT_EQ(s.imgLastTrick[pl - 1].picture, trick[size_t(pl - 1)]) << pl;

    t.clickMenu(t.screen().mnuLastTrick());
    EXPECT_TRUE(showing());
    const ui::PlayTable& at = ui::PlayTableFor(kLargeScreen);
    for (int pl = 1; pl <= 4; ++pl) {
        EXPECT_EQ(s.imgLastTrick[pl - 1].rect.left, at.lastTrick[pl].x);
        EXPECT_EQ(s.imgLastTrick[pl - 1].rect.top, at.lastTrick[pl].y);
    }
    t.clickMenu(t.screen().mnuLastTrick());
    EXPECT_FALSE(showing());

    // A click on any of its cards hides it.
    for (int i = 0; i <= 3; ++i) {
        t.clickMenu(t.screen().mnuLastTrick());
        ASSERT_TRUE(showing());
        t.click(s.imgLastTrick[i].onClick);
        EXPECT_FALSE(showing()) << i;
    }

    // Showing while the next trick is played, it follows the trick just collected.
    t.clickMenu(t.screen().mnuLastTrick());
    full.clear();
    t.playLegalTrick();
    EXPECT_TRUE(showing());
    const std::vector<ui::Picture> second(full.end() - 4, full.end());
    for (int pl = 1; pl <= 4; ++pl) EXPECT_EQ(s.imgLastTrick[pl - 1].picture, second[size_t(pl - 1)]) << pl;

    // With the option off the menu does nothing at all, whether showing or not.
    t.g().LastTrickViewing = False;
    t.clickMenu(t.screen().mnuLastTrick());
    EXPECT_TRUE(showing());
    HideLastTrick(t.p());
    t.clickMenu(t.screen().mnuLastTrick());
    EXPECT_FALSE(showing());
}

// ---- Whole hands with their expected tricks and score pad row

namespace {

struct WholeHand {
    const char* name;
    const char* hands[4];  // partial hands are filled with the lowest cards nobody named
    PlayTable::Contract contract;
    const char* human;     // Player 1's twenty cards in the order he plays them
    int tricks[4];
    std::vector<std::string> row;  // score pad row 1, columns 0..16
};

const WholeHand kWholeHands[] = {
    // Every trump in the human's hand: each of his leads wins, the others discard.
    // Bidders: meld 60 (four runs) + 8, 50 points, 118. Defenders: no point, set, 0.
    {"HumanHoldsEveryTrump",
     {"AH AH AH AH TH TH TH TH KH KH KH KH QH QH QH QH JH JH JH JH", "", "", ""},
     {1, 60, HeartsBase},
     "AH AH AH AH TH TH TH TH KH KH KH KH QH QH QH QH JH JH JH JH",
     {20, 0, 0, 0},
     {"1", " ", "20", "60", "68", "50", "", "118", "118", " ", "0", "0", "Yes", "0", "16", " ", "0"}},
    // The partner's contract at 60 over 70 meld: 15 points are short of the 20 the
    // set-bid minimum asks, so it is set; the defenders keep 81 meld and 35 points.
    {"PartnerSetBelowTheMinimum",
     {kH1, kH2, kH3, kH4},
     {3, 60, HeartsBase},
     "AD AC KC AS TS TD KD QC JC KS AH JC QS AH TH QD JS KH JD QH",
     {2, 5, 5, 8},
     {"1", " ", "7", "60", "70", "15", "Yes", "-60", "-60", " ", "116", "116", "", "35", "81", " ", "13"}},
    // A bid of 250 on Jacks and Queens (84 + 4 meld) needs 162 points and takes 25.
    {"HumanOverbidsAndIsSet",
     {"JC JC JC JC JH JH JH JH JS JS JS JS JD JD JD JD QH QH QH KH", "", "", ""},
     {1, 250, HeartsBase},
     "JC JS JC KH JC QH JC QH QH JS JS JS JH JH JH JH JD JD JD JD",
     {4, 4, 8, 4},
     {"1", " ", "12", "250", "88", "25", "Yes", "-250", "-250", " ", "41", "41", "", "25", "16", " ", "8"}},
};

// Opens the hand and plays the human's twenty cards in order; `afterTrick` runs after each.
void PlayOut(PlayTable& t, const WholeHand& w, const std::function<void()>& afterTrick = {}) {
    t.open(w.hands[0], w.hands[1], w.hands[2], w.hands[3], w.contract);
    std::istringstream cards(w.human);
    std::string card;
    for (int trick = 1; trick <= 20; ++trick) {
        ASSERT_TRUE(bool(cards >> card)) << "trick " << trick;
        const CardKind kind = KindOf(ParseCards(card).at(0));
        int slot = 0;
        for (int n = 20; n >= 1; --n)
            if (t.g().HandCards[Player1][size_t(n)] <= 80 && KindOf(t.g().HandCards[Player1][size_t(n)]) == kind) slot = n;
        ASSERT_GT(slot, 0) << card << " not held at trick " << trick;
        t.clickSlot(slot);
        ASSERT_EQ(t.g().TricksLeft, 20 - trick) << card << " refused at trick " << trick;
        if (afterTrick) afterTrick();
    }
}

}  // namespace

TEST(WholeHands, PlayedOutGiveTheirTricksAndScorePadRow) {
    for (const WholeHand& w : kWholeHands) {
        SCOPED_TRACE(w.name);
        PlayTable t;
        PlayOut(t, w);
        int tricks = 0, points = 0;
        for (Player pl : AllPlayers) {
            EXPECT_EQ(CellNumber(t.screen().Grid1.cell(pl.number(), 2)), w.tricks[pl.index()]) << "player " << pl.number();
            tricks += w.tricks[pl.index()];
            points += t.g().PlayPoints[pl];
        }
        EXPECT_EQ(tricks, 20);
        EXPECT_EQ(points, 50);
        EXPECT_EQ(PadRow(t.p().frmScorePad.grdScorePad, 1), w.row);
        EXPECT_EQ(t.g().GameTotal13, CellNumber(w.row[8]));
        EXPECT_EQ(t.g().GameTotal24, CellNumber(w.row[10]));
    }
}

// ---- What the table shows beyond the rules

namespace {

// Who holds the ring and the corner mark among the four cards of a row of images; 0 for
// nobody, -1 for more than one.
int Marked(const std::array<ui::Image*, 4>& cards, bool ui::Image::*mark) {
    int who = 0;
    for (int pl = 1; pl <= 4; ++pl)
        if (cards[size_t(pl - 1)]->*mark) who = who ? -1 : pl;
    return who;
}

}  // namespace

// At its own pause the finished trick has its winner's card ringed, its leader's marked and
// a caption whose winner and points are those the trick then scores (the last trick's 2
// included); while a trick is played only its leader's card is marked.
TEST(TrickResult, EachFinishedTrickIsRingedAndCaptionedAsItThenScores) {
    for (const WholeHand& w : kWholeHands) {
        SCOPED_TRACE(w.name);
        PlayTable t;
        ui::FrmPlayScreen& s = t.screen();
        std::vector<std::string> captions;
        std::vector<int> intervals;
        const auto rulesWaits = t.events.duringWait;
        t.events.duringWait = [&](const ui::Timer& timer) {
            rulesWaits(timer);
            if (&timer != &s.TimerTrickResult) return;
            EXPECT_EQ(t.table(), "1234");
            EXPECT_EQ(Marked(s.trickCards(), &ui::Image::ringed), t.g().TrickWinner);
            EXPECT_EQ(Marked(s.trickCards(), &ui::Image::cornerMark), t.g().TrickLeader);
            EXPECT_TRUE(s.lblTrickResult.visible);
            EXPECT_EQ(s.lblTrickResult.rect, ui::PlayTableFor(t.g().ScreenMode).trickCaption[t.g().TrickWinner]);
            captions.push_back(s.lblTrickResult.caption);
            intervals.push_back(timer.interval);
        };
        t.onPlayWait = [&] {
            if (t.table().size() == 4) return;  // the rules' own wait over the finished trick
            EXPECT_EQ(Marked(s.trickCards(), &ui::Image::ringed), 0);
            EXPECT_EQ(Marked(s.trickCards(), &ui::Image::cornerMark), t.g().TrickLeader);
            EXPECT_FALSE(s.lblTrickResult.visible);
        };
        PerPlayer<i16> points{};
        int total = 0;
        PlayOut(t, w, [&] {
            ASSERT_FALSE(captions.empty());
            const int winner = t.g().TricksLeft > 0 ? t.g().TrickLeader : t.g().TrickWinner;
            const int won = t.g().PlayPoints[Player(winner)] - points[Player(winner)];
            EXPECT_EQ(captions.back(), "Player " + std::to_string(winner) + " takes the trick: " + std::to_string(won) +
                                           (won == 1 ? " point" : " points"));
            // The last-trick view keeps the marks of the trick it shows.
            EXPECT_EQ(Marked(s.lastTrickCards(), &ui::Image::ringed), winner);
            total += won;
            points = t.g().PlayPoints;
        });
        EXPECT_EQ(captions.size(), 20u);
        EXPECT_EQ(total, 50);
        EXPECT_EQ(intervals, std::vector<int>(20, DefaultTrickPause));
    }
}

// With no trick pause the table is as the rules draw it, and the hand as they play it:
// the same waits of the rules, the same cards, the same score.
TEST(TrickResult, WithNoPauseTheTableAndTheHandAreTheRules) {
    std::vector<std::string> rows[2];
    std::vector<std::string> waits[2];
    for (int pause : {DefaultTrickPause, 0}) {
        PlayTable t;
        t.p().settings.trickPause = pause;
        ui::FrmPlayScreen& s = t.screen();
        std::vector<std::string>& seen = waits[pause == 0];
        const auto rulesWaits = t.events.duringWait;
        t.events.duringWait = [&](const ui::Timer& timer) {
            rulesWaits(timer);
            if (&timer == &s.TimerTrickResult) EXPECT_NE(pause, 0) << "a trick pause of 0 is none";
            else seen.push_back(timer.name + ":" + t.table());
            if (pause == 0) {
                EXPECT_EQ(Marked(s.trickCards(), &ui::Image::ringed), 0);
                EXPECT_EQ(Marked(s.trickCards(), &ui::Image::cornerMark), 0);
                EXPECT_FALSE(s.lblTrickResult.visible);
            }
        };
        PlayOut(t, kWholeHands[1]);
        rows[pause == 0] = PadRow(t.p().frmScorePad.grdScorePad, 1);
    }
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(waits[1], waits[0]);
    EXPECT_GT(waits[0].size(), 40u);
}

// "Show Point Totals": under the hand both sides' play points and what each still needs,
// counted as each trick's caption appears, then one line on the contract, which the score
// pad says too, for its hand.
TEST(PointTotals, FollowEveryTrickAndEndInTheHandsLine) {
    const char* const lines[] = {
        "Players 1 && 3 bid 60, needed 20, took 50: +118",
        "Players 1 && 3 bid 60, needed 20, took 15, set: -60",
        "Players 1 && 3 bid 250, needed 162, took 25, set: -250",
    };
    for (size_t i = 0; i < std::size(kWholeHands); ++i) {
        const WholeHand& w = kWholeHands[i];
        SCOPED_TRACE(w.name);
        PlayTable t;
        ui::FrmPlayScreen& s = t.screen();
        const int needed = PointsToSaveMeld(w.contract.bid, CellNumber(w.row[4]), 20);
        const bool defendersMeld = CellNumber(w.row[14]) > 0;
        std::string atCaption13, atCaption24, lineAtCaption;
        const auto rulesWaits = t.events.duringWait;
        t.events.duringWait = [&](const ui::Timer& timer) {
            rulesWaits(timer);
            if (&timer != &s.TimerTrickResult) return;
            atCaption13 = s.lblPoints13.caption;
            atCaption24 = s.lblPoints24.caption;
            lineAtCaption = s.lblHandResult.visible ? s.lblHandResult.caption : "";
        };
        bool made = false, lost = false;
        PlayOut(t, w, [&] {
            if (t.g().TricksLeft == 0) return;
            const int p13 = t.g().PlayPoints[Player1] + t.g().PlayPoints[Player3], p24 = t.g().PlayPoints[Player2] + t.g().PlayPoints[Player4];
            made = p13 >= needed;
            lost = !made && p13 + 50 - p13 - p24 < needed;
            EXPECT_EQ(s.lblPoints13.caption, "Players 1 && 3: " + std::to_string(p13) + " taken, " +
                                                 (made ? "made" : lost ? "cannot be made" : std::to_string(needed - p13) + " to go"));
            EXPECT_EQ(s.lblPoints24.caption, "Players 2 && 4: " + std::to_string(p24) + " taken" +
                                                 (!defendersMeld ? "" : p24 > 0 ? ", meld saved" : ", 1 to save meld"));
            EXPECT_EQ(atCaption13, s.lblPoints13.caption) << "the totals change as the caption appears";
            EXPECT_EQ(atCaption24, s.lblPoints24.caption);
            EXPECT_TRUE(s.lblPoints13.visible && s.lblPoints24.visible);
            EXPECT_FALSE(s.lblHandResult.visible);
        });
        EXPECT_EQ(made, w.row[6].empty());
        EXPECT_EQ(lost, !made && i > 0) << "a set contract is seen lost before the end";
        EXPECT_FALSE(s.lblPoints13.visible || s.lblPoints24.visible);
        EXPECT_TRUE(s.lblHandResult.visible);
        EXPECT_EQ(s.lblHandResult.caption, lines[i]);
        EXPECT_EQ(lineAtCaption, lines[i]) << "the line shows with the last trick's caption";
        EXPECT_EQ(HandResultText(t.p()), lines[i]);
        const ui::Label& padLine = t.p().frmScorePad.lblHandResult;
        EXPECT_TRUE(padLine.visible);
        EXPECT_EQ(padLine.caption, std::string("Hand 1: ") + lines[i]);
    }
    // The defenders' contract reads from their side.
    PlayTable t;
    t.open(kH1, kH2, kH3, kH4, {4, 55, SpadesBase}, {10, 20, 10, 30});
    EXPECT_EQ(t.screen().lblPoints24.caption, "Players 2 && 4: 0 taken, 20 to go");
    EXPECT_EQ(t.screen().lblPoints13.caption, "Players 1 && 3: 0 taken, 1 to save meld");
    PlayTable noMeld;
    noMeld.open(kH1, kH2, kH3, kH4, {4, 55, SpadesBase}, {0, 20, 0, 30});
    EXPECT_EQ(noMeld.screen().lblPoints13.caption, "Players 1 && 3: 0 taken");
}

// The pad's line is the last hand's: a Replay, a new game and the option take it away.
TEST(PointTotals, ThePadsLineGoesWithItsHand) {
    PlayTable t;
    PlayOut(t, kWholeHands[0]);
    ui::Label& line = t.p().frmScorePad.lblHandResult;
    ASSERT_TRUE(line.visible);
    ui::CheckBox& box = t.p().frmOptions.chkShowPointTotals;
    box.value = False;
    t.click(box.onClick);
    EXPECT_FALSE(line.visible);
    box.value = True;
    t.click(box.onClick);
    EXPECT_TRUE(line.visible);
    t.click(t.screen().mnuReplay().onClick);
    EXPECT_FALSE(line.visible);
    EXPECT_TRUE(line.caption.empty());
    PlayOut(t, kWholeHands[0]);
    EXPECT_TRUE(line.visible);
    t.click([&] { StartNewGame(t.p()); });
    EXPECT_FALSE(line.visible);
}

// Off, nothing of it shows; the box on the options screen shows or hides it at once.
TEST(PointTotals, TheOptionHidesThemAndShowsThemAgainAtOnce) {
    PlayTable t;
    t.g().ShowPointTotals = False;
    ui::FrmPlayScreen& s = t.screen();
    t.open(kH1, kH2, kH3, kH4, {2, 60, HeartsBase});
    t.playLegalTrick();
    EXPECT_FALSE(s.lblPoints13.visible || s.lblPoints24.visible || s.lblHandResult.visible);
    ui::CheckBox& box = t.p().frmOptions.chkShowPointTotals;
    box.value = True;
    t.click(box.onClick);
    EXPECT_TRUE(s.lblPoints13.visible && s.lblPoints24.visible);
    EXPECT_EQ(t.g().ShowPointTotals, True);
    box.value = False;
    t.click(box.onClick);
    EXPECT_FALSE(s.lblPoints13.visible || s.lblPoints24.visible);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "game/hand_cycle.h"
#include "game/navigation.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

using namespace corvella;

namespace {
struct Started : fake::TestProgram {
    explicit Started(std::string mode = "1024x768") : fake::TestProgram(std::move(mode)) {
        if (g().ScreenMode == kSmallScreen) screen.size = {800, 600};
        EXPECT_TRUE(startUp());
    }
};

// Row 0 holds the headings, so the four players are read from rows 1 to 4.
std::vector<std::string> column0(ui::Grid& grid) {
    std::vector<std::string> v;
    for (int r = 1; r <= 4; ++r) v.push_back(grid.cell(r, 0));
    return v;
}
}  // namespace

// The deal passes to the next seat, 4 wrapping round to 1, and the rows begin with the player
// after the dealer and end with the dealer. With 4 before, Player 1 deals and the rows run 2, 3,
// 4, 1.
TEST(HandCycle, DealerRotatesAndTheTableListsTheBiddingOrder) {
    struct Case {
        i16 before, dealer;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {3, 4, {"Player 1", "Player 2", "Player 3", "Player 4"}},
        {4, 1, {"Player 2", "Player 3", "Player 4", "Player 1"}},
        {1, 2, {"Player 3", "Player 4", "Player 1", "Player 2"}},
        {2, 3, {"Player 4", "Player 1", "Player 2", "Player 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Started t;
        t.g().Dealer = c.before;
        StartNewGame(t.p());
        EXPECT_EQ(t.g().Dealer, c.dealer);
        ui::FrmBidScreen& b = t.p().frmBidScreen;
        EXPECT_EQ(column0(b.grdTable), c.rows);
        EXPECT_EQ(b.grdTable.cell(0, 0), "Round");
        EXPECT_EQ(b.grdTable.cell(0, 9), "9");
        EXPECT_EQ(b.playerLabel(c.dealer).caption, "Player " + std::to_string(c.dealer) + " is Dealer");
        // The next seat's label must not carry the dealer's mark; for dealer 4 this is 4 % 4 + 1 =
        // 1.
        EXPECT_EQ(b.playerLabel(c.dealer % 4 + 1).caption, "Player " + std::to_string(c.dealer % 4 + 1));
    }
}

TEST(HandCycle, DealerOutsideTheTableIsSeated) {
    Started t;
    t.g().RegularGame = -1;
    // Moving on one seat from -3 would still be off the table. Which seat is chosen is left open:
    // it must be 1 to 4, and the last row must name it.
    t.g().Dealer = -3;
    StartNewHand(t.p());
    ASSERT_GE(t.g().Dealer, 1);
    ASSERT_LE(t.g().Dealer, 4);
    EXPECT_EQ(t.p().frmBidScreen.grdTable.cell(4, 0), "Player " + std::to_string(t.g().Dealer));
}

TEST(HandCycle, KeepDealerKeepsItOnceAndIsCleared) {
    Started t;
    t.g().RegularGame = -1;
    t.g().Dealer = 2;
    t.g().KeepDealer = -1;
    StartNewHand(t.p());
    // Without KeepDealer the deal would have passed to Player 3. The flag is cleared by the hand
    // that uses it, so it does not hold the dealer for later hands.
    EXPECT_EQ(t.g().Dealer, 2);
    EXPECT_EQ(t.g().KeepDealer, 0);
}

TEST(HandCycle, NewGameResetsTotalsAndScorePad) {
    Started t;
    t.g().GameTotal13 = 400;
    t.g().GameTotal24 = 300;
    t.g().HandNumber = 13;
    ui::Grid& pad = t.p().frmScorePad.grdScorePad;
    for (int hand = 11; hand <= 13; ++hand) pad.appendRow(" ");  // a game of 13 hands grew it
    pad.cell(3, 4) = "120";
    StartNewGame(t.p());
    EXPECT_EQ(pad.rows(), 20);  // twenty rows up to the tenth hand of the new game
    EXPECT_EQ(t.g().GameTotal13, 0);
    EXPECT_EQ(t.g().GameTotal24, 0);
    // HandNumber counts completed hands, as the tournament status bar shows, so it is still 0 with
    // the first hand dealt.
    EXPECT_EQ(t.g().HandNumber, 0);
    // A cleared cell holds one space, not an empty string.
    EXPECT_EQ(t.p().frmScorePad.grdScorePad.cell(3, 4), " ");
    EXPECT_EQ(t.p().frmScorePad.grdScorePad.cell(0, 0), "Hand No");
    EXPECT_EQ(t.g().RegularGame, -1);
    EXPECT_EQ(t.g().TournamentGame, 0);
    EXPECT_FALSE(t.p().frmScorePad.findMenu("mnuViewScorePad")->enabled);
    EXPECT_TRUE(t.p().frmScorePad.findMenu("mnuSaveGame")->enabled);
    EXPECT_FALSE(t.p().frmGameScreen.visible);
    EXPECT_TRUE(t.p().frmBidScreen.visible);
    EXPECT_TRUE(t.p().frmBidScreen.enabled);
    EXPECT_FALSE(t.events.busy);
}

// The halves fit (width - 641) / 2: 1024 gives 191.5 and 1022 gives 190.5. Always rounding halves
// up would put the second at 191, so the pair tells the two rules apart.
TEST(HandCycle, HumanCardsAreCentredHalfToEven) {
    EXPECT_EQ(HandOriginX(1024), 192);  // 191.5 goes to the even neighbour
    EXPECT_EQ(HandOriginX(800), 80);    // 79.5 -> 80
    EXPECT_EQ(HandOriginX(1022), 190);  // 190.5 -> 190
    for (const char* mode : {"1024x768", "800x600"}) {
        SCOPED_TRACE(mode);
        Started t(mode);
        StartNewGame(t.p());
        ui::FrmBidScreen& b = t.p().frmBidScreen;
        const int y = std::string(mode) == "1024x768" ? 501 : 358;
        for (int i = 1; i <= 20; ++i) {
            EXPECT_TRUE(b.imgObject[i].visible);
            EXPECT_EQ(b.imgObject[i].rect.left, HandOriginX(t.g().FullScreenWidth) + 30 * (i - 1));
            EXPECT_EQ(b.imgObject[i].rect.top, y);
            // Slot i must show the kind of the i-th card in Player 1's hand, so the order on
            // screen is checked as well as the position.
            EXPECT_EQ(b.imgObject[i].picture, ui::Picture::face(KindOf(t.g().HandCards[Player1][size_t(i)]).number()));
        }
    }
}

TEST(HandCycle, DealAnimationIsPacedByTheTimersAndEndsWithThreePiles) {
    Started t;
    const int before = t.events.timerWaits["Timer1"];
    StartNewGame(t.p());
    EXPECT_EQ(t.events.timerWaits["Timer1"] - before, 40);  // the deal timer (the title's is Timer1 too)
    EXPECT_GE(t.events.timerWaits["Timer2"], 2);            // after the deal and before the bidding
    ui::FrmBidScreen& b = t.p().frmBidScreen;
    EXPECT_EQ(b.Timer1.interval, 10);
    for (int i = 0; i <= 11; ++i) EXPECT_TRUE(b.imgBkg[i].visible) << i;
    // Of the 80 card backs only the first twelve stay visible, four to a pile, starting at 0, 4
    // and 8. Within a pile each lies 2 pixels further on: the fourth is at 216 + 3 * 2 = 222.
    for (int i = 12; i <= 79; ++i) EXPECT_FALSE(b.imgBkg[i].visible) << i;
    EXPECT_EQ(b.imgBkg[0].rect.left, 216);
    EXPECT_EQ(b.imgBkg[3].rect.left, 222);
    EXPECT_EQ(b.imgBkg[3].rect.top, 235);
    EXPECT_EQ(b.imgBkg[4].rect.left, 472);
    EXPECT_EQ(b.imgBkg[8].rect.top, 241);
    EXPECT_GT(b.imgBkg[3].z, b.imgBkg[2].z);
}

TEST(HandCycle, TheShuffleSoundsWhileTheCardsAreDealtAndEndsBeforeTheBidding) {
    Started t;
    ASSERT_EQ(t.g().SoundCapability, WaveCapability::Bit8);
    int dealWaits = 0, dealWaitsWhileShuffling = 0;
    t.events.duringWait = [&](const ui::Timer& timer) {
        // Compared by address, because other forms have a Timer1 of their own.
        if (&timer != &t.p().frmBidScreen.Timer1) return;
        ++dealWaits;
        if (t.wave.sounding && t.wave.openFile.find("cvlshu08") != std::string::npos) ++dealWaitsWhileShuffling;
    };
    // Drops the calls made during start-up, so the list begins with the new game's first sound.
    t.wave.calls.clear();
    StartNewGame(t.p());
    EXPECT_EQ(dealWaits, 40);
    EXPECT_EQ(dealWaitsWhileShuffling, 40);
    // Dealer, shuffle (begun, then waited for), who starts the bidding.
    std::vector<std::string> steps;
    for (const auto& c : t.wave.calls)
        if (c.op != "close") steps.push_back(c.op + " " + std::filesystem::path(c.file).filename().string());
    const std::vector<std::string> expected = {
        "open cvlvoc08.Wav", "play cvlvoc08.Wav", "play cvlvoc08.Wav", "open cvlshu08.wav", "start cvlshu08.wav",
        "finish cvlshu08.wav", "open cvlvoc08.Wav", "play cvlvoc08.Wav", "play cvlvoc08.Wav"};
    // Stops here if there are too few calls; otherwise the range below would run past the end of
    // steps. Only the beginning is compared, as the bidding may add sounds of its own.
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + long(expected.size())), expected);
    // The human's cards are on the table before the rest of the shuffle is waited for.
    EXPECT_TRUE(t.p().frmBidScreen.imgObject[20].visible);
}

TEST(HandCycle, BidScreenIsDisabledWhileTheDealRuns) {
    Started t;
    int waitsWhileEnabled = 0;
    t.events.duringWait = [&](const ui::Timer& timer) {
        // The screen may be visible during the deal, but not visible and enabled at once, or the
        // player could act on a hand still being dealt.
        if (timer.name == "Timer1" && t.p().frmBidScreen.visible && t.p().frmBidScreen.enabled) ++waitsWhileEnabled;
    };
    StartNewGame(t.p());
    EXPECT_EQ(waitsWhileEnabled, 0);
}

TEST(HandCycle, StatusBarsForRegularAndTournamentGames) {
    Started t;
    t.g().RegularGame = -1;
    t.g().GameTotal13 = 120;
    // 45000 is beyond 32767, the largest signed 16-bit value, and must still be shown whole.
    t.g().GameTotal24 = 45000;
    UpdateStatusBars(t.p());
    auto& bar = t.p().frmPlayScreen.statusBar.panels;
    EXPECT_EQ(bar[1], "Type of Game:  Regular");
    EXPECT_EQ(bar[2], "Game is 500 Points");
    EXPECT_EQ(bar[3], "Players 1 & 3:  120");
    EXPECT_EQ(bar[4], "Players 2 & 4:  45000");
    t.g().RegularGame = 0;
    t.g().TournamentGame = -1;
    // The panel shows the file name without its ending, so "Ann.12" appears as "Ann".
    t.g().TournamentPlayerFile = "Ann.12";
    t.g().TournamentHands = 12;
    t.g().HandNumber = 3;
    UpdateStatusBars(t.p());
    EXPECT_EQ(t.p().frmMeldScreen.statusBar.panels[1], "Type of Game:  Tournament");
    EXPECT_EQ(t.p().frmMeldScreen.statusBar.panels[2], "Player:  Ann");
    EXPECT_EQ(t.p().frmBidScreen.statusBar.panels[3], "Hands:  12");
    EXPECT_EQ(t.p().frmBidScreen.statusBar.panels[4], "Completed:  3");
}

TEST(HandCycle, TournamentRedealDealsTheSameHandsAgain) {
    Started t;
    std::array<i16, 81> deck{};
    for (int i = 1; i <= 80; ++i) deck[size_t(i)] = i16(i);  // the dealer, Player 1, holds every Club
    {
        std::ofstream out(t.folder + "/Tournaments/Tournament.1", std::ios::binary);
        // The record is 80 cards of two bytes each, low byte first, 160 bytes in all. The block
        // closes the stream, so the data is on disk before the hand is started.
        for (int i = 1; i <= 80; ++i) out.put(char(deck[size_t(i)] & 0xFF)).put(char(deck[size_t(i)] >> 8));
    }
    t.g().RegularGame = 0;
    t.g().TournamentGame = -1;
    t.g().TournamentName = "Tournament.1";
    t.g().HandNumber = 0;
    t.g().Dealer = 0;
    StartNewHand(t.p());
    // A copy, since Redeal writes the hands anew. The dealer moved from 0 to 1 for this hand and
    // must not move on to 2 when it is dealt again.
    const auto hands = t.g().HandCards;
    EXPECT_EQ(t.g().Dealer, 1);
    Redeal(t.p());
    EXPECT_EQ(t.g().HandCards, hands);
    EXPECT_EQ(t.g().Dealer, 1);
}

TEST(HandCycle, MissingTournamentRecordReturnsToGameSelection) {
    Started t;
    t.g().RegularGame = 0;
    t.g().TournamentGame = -1;
    t.g().TournamentName = "Tournament.9";
    StartNewHand(t.p());
    // Without this stop, back() on an empty list would be undefined.
    ASSERT_FALSE(t.dialogs.boxes.empty());
    EXPECT_NE(t.dialogs.boxes.back().text.find("cannot be read"), std::string::npos);
    EXPECT_TRUE(t.p().frmGameScreen.visible);
    EXPECT_FALSE(t.p().frmBidScreen.visible);
    EXPECT_FALSE(t.events.busy);
}

TEST(HandCycle, AHundredThrowInsInARowLeaveTheStackAsItWas) {
    Started t;
    // Nobody holds a marriage: Player 1 deals, the others pass, and he cannot bid.
    t.setDeck(
        "KC KC KC KC KH KH KH KH KS KS KS KS KD KD KD KD TC TH TS TD "
        "QC QC QC QC QH QH QH QH QS QS QS QS QD QD QD QD AC AH AS AD "
        "AC AC AC AH AH AH AS AS AS AD AD AD TC TC TH TH TS TS TD TD "
        "TC TH TS TD JC JC JC JC JH JH JH JH JS JS JS JS JD JD JD JD");
    // Each value times 80 gives the card less a half, midway between whole numbers, so rounding
    // error cannot tip it to a neighbour: card 37 gives 0.45625, and times 80 that is 36.5. The
    // 250 shuffles take 20000 values.
    const auto deck = t.g().Deck;
    // Values that make the shuffle draw exactly this deck, for 250 shuffles.
    for (int n = 0; n < 250; ++n)
        for (int i = 1; i <= 80; ++i) t.random.values.push_back((deck[size_t(i)] - 0.5) / 80);

    // Holds the address of a local variable at each wait, as a measure of how deep the stack is
    // there.
    std::vector<uintptr_t> probes;
    size_t firstDealProbes = 0;
    auto throwIns = [&t] {
        int n = 0;
        for (const fake::Box& b : t.dialogs.boxes) n += b.text.find("has no Marriage") != std::string::npos;
        return n;
    };
    t.events.duringWait = [&](const ui::Timer&) {
        volatile char probe = 0;
        // While no throw-in has been announced the count follows along, so it ends as the number
        // of probes belonging to the first deal.
        probes.push_back(reinterpret_cast<uintptr_t>(&probe));
        if (throwIns() == 0) firstDealProbes = probes.size();
    };
    // The deal moves on from 4, which makes Player 1 the dealer.
    t.g().Dealer = 4;
    RunHandler(t.p(), [&t] { StartNewGame(t.p()); });

    EXPECT_GE(throwIns(), 100);
    ASSERT_GT(firstDealProbes, 0u);
    // On the usual platforms the stack grows downwards, so the lowest address is the deepest
    // point.
    const uintptr_t firstDeepest = *std::min_element(probes.begin(), probes.begin() + long(firstDealProbes));
    const uintptr_t deepest = *std::min_element(probes.begin(), probes.end());
    // The first deal's probes are part of all the probes, so the difference cannot fall below
    // zero. If each throw-in started the next deal from inside itself, even 41 bytes a time would
    // pass 4096 after a hundred.
    EXPECT_LT(firstDeepest - deepest, 4096u) << "the stack grew by " << firstDeepest - deepest << " bytes";
    EXPECT_TRUE(t.p().waitingActions() == 0);
}

#include "play/play_flow.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "computer/driver.h"
#include "computer/leads.h"
#include "core/cards.h"
#include "core/consistency.h"
#include "core/flow.h"
#include "core/game_log.h"
#include "core/hand_events.h"
#include "core/hand_log.h"
#include "core/program.h"
#include "core/score_pad_rows.h"
#include "core/screens.h"
#include "core/seats.h"
#include "core/settings.h"
#include "core/table_events.h"
#include "core/waits.h"
#include "knowledge/expert.h"
#include "knowledge/fair_computer.h"
#include "meld/meld_screen.h"
#include "play/point_totals.h"
#include "play/trick_result.h"
#include "play/undo.h"
#include "scoring/score_pad.h"
#include "scoring/scoring.h"
#include "sound/sound.h"
#include "storage/recovery.h"
#include "storage/saved_games.h"
#include "tricks/trick_rules.h"
#include "tricks/turn.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"
#include "ui/score_pad.h"

namespace corvella {

namespace {

ui::FrmPlayScreen& screen(Program& p) { return p.frmPlayScreen; }

// StartPlay switches these off, and actOnHandEnd switches them on again when another hand can
// follow.
void setBetweenHandMenus(Program& p, bool on) {
    ui::FrmPlayScreen& s = screen(p);
    for (ui::MenuItem* m : {&s.mnuGameSelection(), &s.mnuNextHand(), &s.mnuReplay()}) m->enabled = on;
}

void layHumanHand(Program& p, int x) {
    const GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    const int y = ui::PlayTableFor(g.ScreenMode).handY;
    const int z = s.nextZs(20);  // brought to the front, left to right
    s.imgObject.forEach(1, 20, [&](int i, ui::Image& img) {
        img.move(x + 30 * (i - 1), y);
        const int id = g.HandCards[Player1][size_t(i)];
        img.picture = IsCardId(id) ? ui::Picture::face(KindOf(id).number()) : ui::Picture{};
        img.visible = true;
        img.z = z + i - 1;
    });
}

// ---- What only the eye reads, left out with nobody at the table: each checks here.

// The computers' backs in their piles and Player 1's hand, as play starts.
void drawHandsForPlay(Program& p) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    const ui::PlayTable& t = ui::PlayTableFor(g.ScreenMode);
    for (Player pl : ComputerPlayers)
        for (int k = 0; k < 4; ++k) {
            ui::Image& back = s.imgbkg[4 * (pl.number() - 2) + k];
            const ui::Point first = t.firstBack[pl.number()];
            back.move(first.x + 2 * k, first.y - 2 * k);
            back.visible = true;
            back.bringToFront();
        }
    layHumanHand(p, HandOriginX(g.FullScreenWidth) - 15);
    for (int i = 21; i <= 24; ++i) s.imgObject[i].bringToFront();
}

// Card `id` from `player`'s `slot` on the table, gone from his hand or his pile.
void drawPlacedCard(Program& p, Player player, int slot, int id) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    ui::Image& card = s.trickCard(player.number());
    const ui::Point at = ui::PlayTableFor(g.ScreenMode).trick[player.number()];
    card.move(at.x, at.y);
    card.picture = ui::Picture::face(KindOf(id).number());
    card.visible = true;
    card.bringToFront();
    s.requestDrawFirst(card);
    if (player == Player1) s.imgObject[slot].picture = {};
    // Each pile of four backs loses one in each of the last four tricks.
    else if (g.TricksLeft >= 1 && g.TricksLeft <= 4) s.imgbkg[4 * (player.number() - 2) + g.TricksLeft - 1].visible = false;
}

// Player 1's hand laid again without the card he played.
void closeHandGap(Program& p) {
    if (p.headless) return;
    const GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    layHumanHand(p, HandRowX(g.FullScreenWidth, g.TricksLeft));
    s.imgObject[g.TricksLeft].enabled = false;
}

// The trick's cards, with their marks, to the last-trick view.
void drawLastTrick(Program& p) {
    if (p.headless) return;
    ui::FrmPlayScreen& s = screen(p);
    for (int pl = 1; pl <= 4; ++pl) s.imgLastTrick[pl - 1].picture = s.trickCard(pl).picture;
    MarkLastTrick(p);
}

void fillSummary(Program& p) {
    const GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    const std::optional<Player> h = PlayerIfAny(g.HighBidder);
    // Without a high bidder the panels stay as clearSummary left them.
    if (!h) return;
    const int bid = g.PlayerBid[*h];
    const int teamMeld = g.PlayerMeld[*h] + g.PlayerMeld[PartnerOf(*h)];
    s.SSPanel15.caption = std::to_string(bid);
    // A single & in a caption marks an access key; the doubled one shows as a plain &.
    s.SSPanel16.caption = TeamOf(*h) == Team::P13 ? "Players 1 && 3" : "Players 2 && 4";
    s.SSPanel17.caption = *h == Player1 ? g.TrumpName : g.BestSuit[*h];
    s.SSPanel18.caption = std::to_string(teamMeld);
    s.SSPanel19.caption = std::to_string(RequiredPlayPoints(g));
}

void clearSummary(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    for (ui::Panel* v : {&s.SSPanel15, &s.SSPanel16, &s.SSPanel17, &s.SSPanel18, &s.SSPanel19}) v->caption.clear();
}

// Replay steps back one hand: its row is cleared and the totals are those of the hand
// before, which the game's record keeps equal to the pad's. A game saved meanwhile holds
// the hands before this one, so its dealer is the one before this hand's: opened, it deals
// this hand again by the same dealer.
void backOneHand(Program& p) {
    GameState& g = p.g;
    ui::Grid& pad = p.frmScorePad.grdScorePad;
    g.SavedDealer = PreviousPlayer(DealerSeat(g)).number();
    if (g.HandNumber >= 1 && g.HandNumber < pad.rows()) pad.fill(g.HandNumber, 0, g.HandNumber, ui::kScorePadColumns - 1, " ");
    p.frmScorePad.lblHandResult.caption.clear();  // the line was the cleared row's
    p.frmScorePad.lblHandResult.visible = false;
    std::vector<HandResult>& results = p.log.results;
    g.HandNumber = i16(std::max(0, g.HandNumber - 1));
    results.resize(std::min(results.size(), size_t(g.HandNumber)));
    const HandResult* before = g.HandNumber >= 1 && results.size() == size_t(g.HandNumber) ? &results.back() : nullptr;
    g.GameTotal13 = before ? before->side[0].gameTotal : 0;
    g.GameTotal24 = before ? before->side[1].gameTotal : 0;
    UpdateScorePadChart(p);
}

// What is left to do once the hand is scored: play on, or leave the finished game.
void actOnHandEnd(Program& p, HandEnd end) {
    ui::FrmPlayScreen& s = screen(p);
    // A game going on has a hand to lose; a finished one had the rules' own offer to save.
    p.unsavedHands = p.g.RegularGame == True && (end == HandEnd::GameGoesOn || end == HandEnd::TieGoesOn);
    p.saveDeclined = false;
    if (!p.unsavedHands) DropRecoveryCopy(p);  // a finished game is continued from nowhere
    switch (end) {
        case HandEnd::GameGoesOn:
        case HandEnd::TieGoesOn: setBetweenHandMenus(p, true); break;
        case HandEnd::GameOverSave:
            SaveGame(p);
            [[fallthrough]];
        case HandEnd::GameOver:
            UnloadScorePad(p);
            s.mnuGameSelection().enabled = true;
            RequestFlow(p, FlowStep::GameSelection);
            break;
        case HandEnd::GameOverStay:
            // The game is over; the way on is a new game from the game selection screen.
            s.mnuGameSelection().enabled = true;
            break;
        case HandEnd::TournamentSave:
            SaveGame(p);
            if (FinishTournamentHand(p)) s.mnuGameSelection().enabled = true;
            else setBetweenHandMenus(p, true);
            // The saved result is the first play of the deal: no retake once every card is seen.
            s.mnuReplay().enabled = false;
            break;
    }
}

void clearTable(Program& p) {
    for (int pl = 1; pl <= 4; ++pl) {
        ui::Image& img = screen(p).trickCard(pl);
        img.picture = {};
        img.enabled = false;
    }
    MarkTrickLeader(p);
}

// The trick's cards after the human's, in seat order, with the waits between.
void PlayAfterHuman(Program& p) {
    const Player leader(p.g.TrickLeader);
    // Stops at the leader, whose card is already down. With leader 3, players 3 and 4 have played
    // before the human and just player 2 is left; with leader 2 nobody is; with leader 1 players
    // 2, 3 and 4 follow.
    for (Player pl = Player2; pl != leader && pl != Player1; pl = NextPlayer(pl)) {
        WaitPlayTimer(p);
        PlayComputerCard(p, pl);
    }
    MarkTrickResult(p);
    // When the human led, the last card is player 4's and the trick is collected at
    // once; otherwise the human's or the last computer card stays a moment first.
    if (leader != Player1) WaitPlayTimer(p);
}

// Ours: while the table still waits before his turn (the rules' wait after he takes a trick,
// the announcement that he leads, the pause before his one legal card) his hand already
// takes a click: `wait` runs so, and the slot clicked meanwhile is returned (0: none).
template <class Wait>
int takingHisClick(Program& p, Wait wait) {
    ui::FrmPlayScreen& s = screen(p);
    struct Keeping {
        ui::FrmPlayScreen& s;
        ~Keeping() { s.keepsClick = false; }
    } keeping{s};
    s.keptSlot = 0;
    s.keepsClick = s.enabled = true;
    SetBusy(p, false);
    wait();
    return std::exchange(s.keptSlot, 0);
}

void enableForHuman(Program& p) {
    screen(p).enabled = true;
    SetBusy(p, false);
    UpdateHintMenu(p);
    if (p.g.TricksLeft > 0) NoteTableEvent(p, TableEvent::Kind::Turn, Player1.number(), 1);
}

// Ours ("autoplay"): his only legal card, the last of the hand always, played for him
// after a short pause in which his click on it is taken as well; 0 when it is his choice.
int forcedCard(Program& p) {
    if (!p.settings.autoplay || p.g.TricksLeft <= 0) return 0;
    const std::vector<int> slots = PlayableSlots(p);
    if (slots.size() != 1) return 0;
    ui::MenuItem& undo = screen(p).mnuUndo();
    const bool undoable = undo.enabled;
    undo.enabled = false;  // the card is as good as played
    const int kept = takingHisClick(p, [&p] { WaitTimer(p, screen(p).TimerAutoPlay); });
    undo.enabled = undoable;
    return kept ? kept : slots.front();
}

// His card in slot n, if he may play it now (or kept for when the table's wait is over);
// then the rest of the trick, its collection and the next trick's opening cards. Returns
// the card he plays next if that is known already (a click kept while the table waited,
// his only legal card), else 0.
int playHisCard(Program& p, int n) {
    GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    if (g.TricksLeft == 0 || !s.enabled || n < 1 || n > 20) return 0;
    const int card = g.HandCards[Player1][size_t(n)];
    if (!IsCardId(card)) return 0;
    if (g.TrickLeader != Player1) {
        CheckHumanCard(p, card);
        if (g.IllegalCard == True) return 0;
    }
    if (s.keepsClick) {
        s.keptSlot = n;
        return 0;
    }
    s.enabled = false;
    UpdateUndoMenu(p);  // off while the others answer
    UpdateHintMenu(p);
    SetBusy(p, true);

    PlayHumanCard(p, n);
    PlayAfterHuman(p);
    WaitTrickResult(p);
    if (g.TrickWinner != g.TrickLeader && g.TricksLeft > 1) PlayTrickSound(p, g.TrickWinner, Spoken::Leads);
    EndTrick(p);
    g.TrickCounters = 0;
    if (g.TricksLeft == 0) {
        UpdateUndoMenu(p);
        return 0;
    }

    clearTable(p);
    int next = 0;
    if (g.TrickLeader == Player1) next = takingHisClick(p, [&p] { WaitPlayTimer(p); });
    else WaitPlayTimer(p);
    PlayOpeningCards(p);
    enableForHuman(p);
    UpdateUndoMenu(p);
    return next ? next : forcedCard(p);
}

}  // namespace

i16 RequiredPlayPoints(const GameState& g) {
    const std::optional<Player> h = PlayerIfAny(g.HighBidder);
    if (!h) return g.SetBidMinimum;
    // The bid is the bidder's alone, but the meld counted towards it is that of both partners.
    return i16(PointsToSaveMeld(g.PlayerBid[*h], g.PlayerMeld[*h] + g.PlayerMeld[PartnerOf(*h)], g.SetBidMinimum));
}

// For width 800 and 20 cards, 159 / 2 + 15 = 94.5 gives 94; rounding 79.5 before adding 15 would
// give 95.
int HandRowX(int fullScreenWidth, int cards) {
    // The whole expression is rounded: the half of an odd width goes to the even neighbour.
    return int(std::nearbyint((fullScreenWidth - cards * 30 - 41) / 2.0 + 15));
}

void LeaveMeldScreenForPlay(Program& p) {
    ui::FrmMeldScreen& m = p.frmMeldScreen;
    m.hide();
    ClearMeldCards(p);
    ClearMeldGrids(p);
    StartPlay(p);
}

void PlayOpeningCards(Program& p) {
    const Player leader(p.g.TrickLeader);
    if (leader == Player1) return;
    for (Player pl = leader; pl != Player1; pl = NextPlayer(pl)) {
        // No wait before the leader's card, because both callers pause just before this call. With
        // leader 3 the order is card 3, wait, card 4, and then the human's turn.
        if (pl != leader) WaitPlayTimer(p);
        PlayComputerCard(p, pl);
    }
}

void StartPlay(Program& p) {
    GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    if (!s.loaded) LayoutPlayScreen(s, g.ScreenMode, g.FullScreenWidth, g.FullScreenHeight);
    setBetweenHandMenus(p, false);
    SetBusy(p, true);

    s.Grid1.fill(1, ui::FigureColumn::Meld, 4, ui::FigureColumn::Points, " ");
    s.enabled = false;
    UpdateHintMenu(p);
    clearSummary(p);
    HideLastTrick(p);
    for (int i = 0; i <= 3; ++i) s.imgLastTrick[i].picture = {};
    clearTable(p);

    for (int i = 0; i <= 11; ++i) {
        s.imgbkg[i].picture = ui::Picture::back();
        s.imgbkg[i].visible = false;
    }
    for (int i = 1; i <= 20; ++i) s.imgObject[i].enabled = true;
    s.showActivated();
    p.frmMeldScreen.hide();

    g.TricksLeft = 20;
    drawHandsForPlay(p);

    fillSummary(p);
    ShowPointTotals(p);
    for (Player pl : AllPlayers)
        if (g.PlayerMeld[pl] != 0) s.Grid1.cell(pl.number(), ui::FigureColumn::Meld) = std::to_string(g.PlayerMeld[pl]);

    NoteHandMoment(p, HandMoment::PlayStarted);
    ChoosePlayAlgorithms(g);
    p.computer.DefaultAceCursorAtPlay = p.computer.DefaultAceCursor;
    p.computer.Algo2AceCursorAtPlay = p.computer.Algo2AceCursor;
    Pause(p, 50);
    OpenVoiceFile(p);
    int next = 0;
    if (g.TrickLeader == Player1) next = takingHisClick(p, [&p] { PlayTrickSound(p, p.g.TrickLeader, Spoken::Leads); });
    else PlayTrickSound(p, g.TrickLeader, Spoken::Leads);
    ResetHandMemory(g);
    PlayOpeningCards(p);
    enableForHuman(p);
    if (!next) next = forcedCard(p);
    if (next) HumanCardClick(p, next);
}

void HumanCardClick(Program& p, int n) {
    for (int slot = n; slot != 0;) slot = playHisCard(p, slot);
}

void PlaceCard(Program& p, Player player, int slot) {
    GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    const int id = g.HandCards[player][size_t(slot)];
    if (g.TrickLeader == player) OpenTrick(g);
    RecordPlayedCard(g, slot);
    LogAction(p, {ActionKind::Card, int8_t(player.number()), i16(id), {}, 0, 0});
    drawPlacedCard(p, player, slot, id);
    s.statusBar.hint.clear();  // a hint is for the turn a card ends
    PlayTrickSound(p, 0, Spoken::Nothing);
    if (player == Player1) closeHandGap(p);
}

void PlayHumanCard(Program& p, int slot) {
    GameState& g = p.g;
    // RecordPlayedCard is passed just the slot, so the player and card must be set in g before
    // PlaceCard is called.
    g.CurrentPlayer = Player1.number();
    g.PlayedCard = g.HandCards[Player1][size_t(slot)];
    PlaceCard(p, Player1, slot);
}

CardDecision ComputerCard(Program& p, Player player) {
    switch (p.kindOf(player)) {
        case ComputerKind::Fair: return FairCard(p, player);
        case ComputerKind::Expert: return ExpertCard(p, player);
        case ComputerKind::Rules: break;
    }
    return RulesCard(p.g, p.computer, player);
}

void PlayComputerCard(Program& p, Player player) {
    const CardDecision d = ComputerCard(p, player);
    RecordDecision(p.computer, player, d);
    PlaceCard(p, player, ApplyDecision(p.g, player, d));
}

void EndTrick(Program& p) {
    GameState& g = p.g;
    ui::FrmPlayScreen& s = screen(p);
    drawLastTrick(p);
    const int points = g.TrickCounters + (g.TricksLeft == 1 ? 2 : 0);
    ScoreTrick(g);
    ui::Grid& grid = s.Grid1;
    const Player winner(g.TrickLeader);
    const int row = winner.number();
    std::string& tricks = grid.cell(row, ui::FigureColumn::Tricks);
    ui::WriteNumber(tricks, CellNumber(tricks) + 1);
    ui::WriteNumber(grid.cell(row, ui::FigureColumn::Points), g.PlayPoints[winner]);
    LogAction(p, {ActionKind::Trick, int8_t(row), i16(points), {}, 0, 0});
    if (g.TricksLeft == 1) NoteTableEvent(p, TableEvent::Kind::HandOver, row);
    ShowPointTotals(p);
    WaitPlayTimer(p);
    if (g.TricksLeft == 1) {
        const HandEnd end = FinishHand(p);
        --g.TricksLeft;
        AssertConsistent(p, HandStage::InPlay, "after the last trick");
        actOnHandEnd(p, end);
        return;
    }
    --g.TricksLeft;
    AssertConsistent(p, HandStage::InPlay, "after a trick");
}

void NextHandClick(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    // Switching the entry off at once makes a second call of this handler do nothing.
    if (!s.mnuNextHand().enabled) return;
    s.mnuNextHand().enabled = false;
    s.mnuReplay().enabled = false;
    CloseSoundDevice(p);
    p.frmScorePad.hide();
    RequestFlow(p, FlowStep::NextHand);
}

void ReplayClick(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    if (!s.mnuReplay().enabled || p.g.TournamentGame == True) return;
    s.mnuNextHand().enabled = false;
    s.mnuReplay().enabled = false;
    p.afterHandler("Replay", [&p] {
        GameState& g = p.g;
        CloseSoundDevice(p);
        g.TrickLeader = g.HighBidder;
        backOneHand(p);
        UpdateStatusBars(p);
        DealHand(g);
        BeginReplayLog(p);
        KeepComputerSamplers(p);
        StartPlay(p);
    });
}

// The pictures are kept, so LastTrickClick can show the same trick again.
void HideLastTrick(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    s.ShapeLastTrick.visible = s.lblLastTrick.visible = false;
    for (int i = 0; i <= 3; ++i) s.imgLastTrick[i].visible = false;
}

void LastTrickClick(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    if (p.g.LastTrickViewing != True) return;
    // A second click on the menu entry puts the trick away.
    if (s.ShapeLastTrick.visible) {
        HideLastTrick(p);
        return;
    }
    if (s.imgLastTrick[0].picture.kind == ui::Picture::None) return;
    s.ShapeLastTrick.visible = s.lblLastTrick.visible = true;
    s.ShapeLastTrick.bringToFront();
    // The cards overlap in their diamond: stacked top, left, right, bottom, every
    // corner index stays in sight.
    for (int i : {2, 1, 3, 0}) {
        s.imgLastTrick[i].visible = true;
        s.imgLastTrick[i].bringToFront();
    }
}

void UpdateHintMenu(Program& p) {
    if (p.headless) return;  // nobody to ask for a hint
    ui::FrmPlayScreen& s = screen(p);
    // Depends on the enabled state, so callers that change it must call this again afterwards.
    s.mnuHint().enabled = p.g.TournamentGame != True && s.enabled && PlayerToPlay(p) == Player1;
}

void WirePlayScreen(Program& p) {
    ui::FrmPlayScreen& s = screen(p);
    for (int n = 1; n <= 20; ++n) s.imgObject[n].onClick = [&p, n] { HumanCardClick(p, n); };
    for (int i = 0; i <= 3; ++i) s.imgLastTrick[i].onClick = [&p] { HideLastTrick(p); };
    s.mnuLastTrick().onClick = [&p] { LastTrickClick(p); };
    s.mnuNextHand().onClick = [&p] { NextHandClick(p); };
    s.mnuReplay().onClick = [&p] { ReplayClick(p); };
    p.frmMeldScreen.mnuPlayScreen().onClick = [&p] { LeaveMeldScreenForPlay(p); };
}

}  // namespace corvella

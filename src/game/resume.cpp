#include "game/resume.h"

#include "core/cards.h"
#include "core/consistency.h"
#include "core/game_log.h"
#include "core/hand_log.h"
#include "core/messages.h"
#include "core/program.h"
#include "game/hand_cycle.h"
#include "game/replay.h"
#include "meld/meld_screen.h"
#include "storage/unfinished_hand.h"
#include "ui/meld_screen.h"

namespace corvella {

namespace {

std::optional<UnfinishedHand> recordOf(Program& p) {
    const GameState& g = p.g;
    const bool tournament = g.TournamentGame == True;
    const std::string path = tournament ? TournamentHandPath(p, g.TournamentPlayerFile) : RecoveryHandPath(p);
    std::optional<UnfinishedHand> h = ReadUnfinishedHand(path);
    if (h && (h->log.tournament != tournament || h->log.handNumber != g.HandNumber + 1 || h->scored)) h.reset();
    return h;
}

// The Deck that deals `dealt`: each player's block his cards.
std::array<i16, 81> deckOf(const PerPlayer<CardTable>& dealt) {
    std::array<i16, 81> deck{};
    for (Player pl : AllPlayers)
        for (size_t slot = 1; slot <= 20; ++slot) deck[size_t(20 * pl.index()) + slot] = dealt[pl][slot];
    return deck;
}

// What the file keeps of the hand's beginning, put into its start: the Ace cursors, the
// options that steer the computers and the computers' generators (for a Replay's bidding,
// those its first play's bidding began with).
void putBackStart(Program& p, const UnfinishedHand& left, bool replaysBidding) {
    HandStart& start = p.log.start;
    start.computer.DefaultAceCursor = left.defaultAceCursor;
    start.computer.Algo2AceCursor = left.algo2AceCursor;
    start.fairSampler = replaysBidding ? left.biddingFairSampler : left.fairSampler;
    start.expertSampler = replaysBidding ? left.biddingExpertSampler : left.expertSampler;
    const UnfinishedHand::Rules& r = left.rules;
    start.g.AggressivePlay = r.aggressivePlay;
    start.g.AllowMyLeadBacks = r.myLeadBacks;
    start.g.AllowPartnerLeadBacks = r.partnerLeadBacks;
    start.g.CardRankPriority = r.rankPriority;
    start.g.SetBidMinimum = r.setBidMinimum;
}

// A Replay's play left unfinished: its bidding and meld come again as the first play bid
// them, by the same computers from the same beginning, and the Replay begins on them as its
// menu begins it.
void resumeReplay(Program& p, const UnfinishedHand& left) {
    HandLog bidding = left.log;
    bidding.actions.resize(left.replayFrom);
    if (!ReplayHand(p, bidding, bidding.actions.size()).faithful) return;  // the hand stands where it parted
    ui::FrmMeldScreen& m = p.frmMeldScreen;
    m.hide();
    ClearMeldCards(p);
    ClearMeldGrids(p);
    p.g.TrickLeader = p.g.HighBidder;
    BeginReplayLog(p);
    putBackStart(p, left, false);
    ReplayHand(p, left.log, left.log.actions.size());
}

}  // namespace

void ResumeUnfinishedHand(Program& p) {
    GameState& g = p.g;
    const std::optional<UnfinishedHand> left = recordOf(p);
    if (!left) {
        StartNewHand(p);
        return;
    }
    LoadBidScreen(p);
    // The deal: a tournament's from its file, as every player of it gets it.
    if (g.TournamentGame == True && !PrepareDeck(p)) {
        StartNewHand(p);  // says what is wrong with the tournament's file
        return;
    }
    if (g.TournamentGame != True) g.Deck = deckOf(left->log.dealt);
    DealHand(g);
    if (g.HandCards != left->log.dealt) {
        Warn(p, "The hand you left unfinished is not this tournament's deal any more.\r\n\r\nThe hand is dealt afresh.");
        StartNewHand(p);
        return;
    }
    AssertConsistent(p, HandStage::Dealt, "after the deal of a hand left unfinished");
    g.Dealer = PreviousPlayer(Player(left->log.dealer)).number();
    g.KeepDealer = False;
    PrepareBidding(p);
    BeginHandLog(p);
    putBackStart(p, *left, left->replayFrom > 0);
    if (left->replayFrom) resumeReplay(p, *left);
    else ReplayHand(p, left->log, left->log.actions.size());
    KeepTournamentHand(p);
}

}  // namespace corvella

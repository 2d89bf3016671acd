// A hand dealt and not yet scored, kept in a file of our own so that it goes on from where
// it was left instead of being dealt again: a tournament's from its deal on, after every
// action, beside the player's file (".Ann.25.hand": a deal whose cards were seen is never
// begun again from its first card); a regular game's at the session's end, beside the
// game's recovery copy (".Recovery.hand"). It holds the hand's log (the deal, the dealer,
// every action) and what the log leaves to the hand's beginning: the computers' Ace
// cursors, the fair and Expert computers' generators and the options that steer the
// computers, as the hand began.
#pragma once

#include <optional>
#include <string>

#include "core/hand_log.h"
#include "core/score_pad_record.h"

namespace corvella {

class Program;

struct UnfinishedHand {
    HandLog log;
    PerPlayer<i16> defaultAceCursor{}, algo2AceCursor{};
    std::optional<std::array<uint64_t, 4>> fairSampler, expertSampler;
    // A Replay's play: the log's first `replayFrom` actions (its bidding and meld) are the
    // first play's, bid with the generators as that bidding began; 0 for a hand's first play.
    size_t replayFrom = 0;
    std::optional<std::array<uint64_t, 4>> biddingFairSampler, biddingExpertSampler;
    struct Rules {
        i16 aggressivePlay = True, myLeadBacks = True, partnerLeadBacks = True, rankPriority = True;
        i16 setBidMinimum = 20;
        bool operator==(const Rules&) const = default;
    } rules;
    // A tournament hand scored whose row could not be added to the player's file: the row.
    std::optional<ScorePadRow> scored;
    bool operator==(const UnfinishedHand&) const = default;
};

// The hand in play as the program holds it (its log and its beginning).
UnfinishedHand UnfinishedHandOf(const Program& p);
// One "key=value" a line; reading it back refuses anything that is not a whole record of a
// deal of 80 different cards, with the reason in `why`.
std::string UnfinishedHandText(const UnfinishedHand& h);
std::optional<UnfinishedHand> ParseUnfinishedHand(const std::string& text, std::string* why = nullptr);

// Where each kind of game keeps its hand: beside the tournament player's file, or beside
// the regular game's recovery copy.
std::string TournamentHandPath(const Program& p, const std::string& playerFile);
std::string RecoveryHandPath(const Program& p);

// The hand in play is dealt and not yet scored (nor left for another game).
bool HandUnfinished(const Program& p);
// Writes the hand in play to `path`, whole or not at all (and on the disk when `sync`);
// false when it could not be.
bool WriteUnfinishedHand(Program& p, const std::string& path, bool sync = true);
// A tournament hand's file after its deal and each action (not while a hand is played
// again, nor with nobody at the table); once scored, the file holds its row until the
// player's file has it (DropTournamentHand).
void KeepTournamentHand(Program& p);
void DropTournamentHand(Program& p, const std::string& playerFile);

// The file at `path`: nullopt when there is none; a damaged one says so in `why`.
std::optional<UnfinishedHand> ReadUnfinishedHand(const std::string& path, std::string* why = nullptr);

}  // namespace corvella

// The record of each hand of the game in progress: the hand's log as the review reads it
// (the deal, the bidding, the meld, every trick and the hand's result and score pad row),
// made from the log when the hand is scored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/hand_log.h"
#include "core/score_pad_record.h"

namespace corvella {

class Program;

struct TrickRecord {
    PerPlayer<i16> cards{};  // the card each player laid, by player
    i16 leader = 0;
    i16 winner = 0;
    i16 points = 0;          // its counters, and the last trick's 2
    bool operator==(const TrickRecord&) const = default;
};

// One player's line of the bidding: his bids round by round, and whether he passed
// after them (a bid winner never does).
struct BidLine {
    i16 player = 0;
    std::vector<i16> bids;
    bool passed = false;
    bool operator==(const BidLine&) const = default;
};

struct HandRecord {
    i16 handNumber = 0;  // the score pad row it was scored on
    i16 dealer = 0;
    PerPlayer<CardTable> dealt{};  // each hand as dealt, ascending ids in slots 1..20
    std::vector<BidLine> bidding;  // in turn order, from the dealer's left
    i16 highBidder = 0;
    i16 bid = 0;
    i16 trumpBase = 0;
    std::string trumpName;
    PerPlayer<i16> meld{};
    i16 pointsToSave = 0;  // the bidding side's play points to keep its meld
    // Each player's meld by component (meld/meld.h's MeldComponent, 1..8).
    PerPlayer<std::array<i16, 9>> meldParts{};
    std::vector<TrickRecord> tricks;  // in play order
    HandResult result;
    ScorePadRow score;  // the row the result wrote
    bool tournament = false;
    bool operator==(const HandRecord&) const = default;
};

struct HandHistory {
    // The hands scored in this game, oldest first; only those played in this run of the
    // program (an opened game's earlier hands were played elsewhere).
    std::vector<HandRecord> hands;
    const HandRecord* find(int handNumber) const {
        for (const HandRecord& h : hands)
            if (h.handNumber == handNumber) return &h;
        return nullptr;
    }
};

// The record of a scored hand, from its log.
HandRecord RecordOf(const HandLog& log);

// The program's records (Program::history), made at their first use.
HandHistory& HistoryOf(Program& p);
const HandHistory& HistoryOf(const Program& p);

}  // namespace corvella

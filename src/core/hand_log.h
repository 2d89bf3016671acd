// The record of a hand: its deal and, in order, what was done at the table (the program's
// whole record of the game, with the hand's start, is core/game_log.h). The rules'
// procedures append to it as they act; whatever looks back at a hand (the review, the
// statistics, Undo, a replay, what a screen reader hears) reads it, never a screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/score_pad_record.h"

namespace corvella {

class Program;


// ---- Actions

enum class ActionKind : uint8_t {
    Bid,      // seat, value the amount, call the status it leaves (Inquiry, Jump, Meld), round
    Pass,     // seat, round; ByRule: passed by the rules (no marriage, or nobody left to outbid)
    BidWon,   // seat the high bidder, value his bid, round; ByRule: the bid fell to him by default
    Trump,    // seat the bid winner, value the suit's base
    Meld,     // seat, value the meld he laid
    Card,     // seat, value the card's id
    Trick,    // seat the winner, value the points it took (the last trick's 2 included)
    Scored,   // the hand's result is in HandLog::result
    ThrowIn,  // seat the dealer: nobody could bid, the hand is dealt again
};

struct HandAction {
    enum Flag : uint8_t { ByRule = 1 };
    ActionKind kind = ActionKind::Bid;
    int8_t seat = 0;
    i16 value = 0;
    BidCall call;
    int8_t round = 0;
    uint8_t flags = 0;
    bool operator==(const HandAction&) const = default;
};

// ---- The hand's result, as ScoreHand counts it and the score pad row shows it

struct SideResult {
    i16 tricks = 0;
    bool bidding = false;  // the side held the contract
    i16 bid = 0;           // its bid, when bidding
    i32 needed = 0;        // the play points it needed to save its meld, when bidding (0 read from a row)
    i32 meld = 0;
    i32 points = 0;
    bool set = false;  // the bidders were set, or the defenders took nothing
    i32 score = 0;     // the hand's sub total
    i32 gameTotal = 0;
    bool operator==(const SideResult&) const = default;
};

struct HandResult {
    i16 handNumber = 0;
    std::array<SideResult, 2> side{};  // [0] Players 1 and 3, [1] Players 2 and 4
    bool operator==(const HandResult&) const = default;
};

// The pad row's cells from the result; a defenders' Bid cell keeps what `row` held.
void WriteResultCells(const HandResult& r, ScorePadRow& row);
// A row of a saved game or a player's file as a result (a blank bid: the defenders).
HandResult ResultOfRow(const ScorePadRow& row);
// The row the result writes on a cleared row of the pad.
ScorePadRow RowOfResult(const HandResult& r);

// ---- The hand

struct HandLog {
    i16 handNumber = 0;  // the score pad row it is to be scored on
    i16 dealer = 0;
    bool tournament = false;
    PerPlayer<CardTable> dealt{};  // each hand as dealt, ascending ids in slots 1..20
    std::vector<HandAction> actions;
    std::optional<HandResult> result;  // once scored
    bool operator==(const HandLog&) const = default;
};

// One line an action ("Player 3 bids 52, Meld", "Player 1 plays QS"), and the whole hand
// as a transcript: its heading, the four hands as dealt, then a line an action.
std::string ActionText(const HandAction& a, const HandLog* log = nullptr);
std::string TranscriptOf(const HandLog& log);

// Whether the log's action `index` is one of Player 1's own, which he can take back: a bid
// or call in the bidding (not a pass the rules made for him), his trump, a card.
bool IsPlayerOneAction(const HandLog& log, size_t index);

// Appends `a` to the hand in play and tells Program::onAction, save in a run with nobody
// at the table. By value: eight bytes, made where it is logged.
void LogAction(Program& p, HandAction a);
// The hand in play begins: its heading and deal from `g` (HandNumber + 1, the dealer, the
// hands), no actions yet, and its start taken from the program.
void BeginHandLog(Program& p);
// The hand is scored: its result ends its log and is the game's record of hand
// `r.handNumber` (a hand played again replaces its first play).
void NoteHandScored(Program& p, const HandResult& r);
// The score pad's rows changed wholesale: the game's record is theirs (none for a fresh pad).
void SetGameResults(Program& p, const std::vector<ScorePadRow>& rows);
// A Replay of the hand's play: the actions of the play and the result go, the rest stays,
// and the start is the program as it is now.
void BeginReplayLog(Program& p);

}  // namespace corvella

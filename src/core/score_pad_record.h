// One score pad row as typed cell texts, and its line in saved games and tournament
// player files. It lives in core so that the score pad, saved games and tournaments
// share one format without one subsystem reaching into another.
#pragma once

#include <optional>
#include <string>

namespace corvella {

// The cell texts of one hand's row: numbers in decimal, "Yes" or "" for a set bid,
// " " for a cleared cell (the defenders' Bid).
struct ScorePadRow {
    struct Team {
        std::string TricksWon, Bid, Meld, Points, SetBid, SubTotal, GameTotal;
        bool operator==(const Team&) const = default;
    };
    std::string HandNo;
    Team team13, team24;
    bool operator==(const ScorePadRow&) const = default;
};

// The 15 stored cells, in record order: the pad's columns without its spacers.
inline constexpr int kScorePadRecordFields = 15;
std::string& ScorePadField(ScorePadRow& row, int field);
const std::string& ScorePadField(const ScorePadRow& row, int field);

// 15 double-quoted fields separated by commas, ended by CR LF.
std::string ScorePadRecord(const ScorePadRow& row);

struct ScorePadRecordRead {
    std::optional<ScorePadRow> row;  // empty when the line is damaged
    std::string error;               // why, for the user
};
// Reads one line (with or without its CR LF). Every field must be quoted; a number
// field holds a whole number or a blank, a set-bid field "Yes" or a blank, the hand
// number a whole number of at least 1. Anything else is refused, never guessed at.
ScorePadRecordRead ReadScorePadRecord(const std::string& line);

}  // namespace corvella

// A saved game or a tournament player's file as a whole: a saved game's dealer line,
// then one ScorePadRecord per hand. A file is read and checked whole before any of it
// reaches the score pad, so a damaged file changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/score_pad_record.h"
#include "core/types.h"

namespace corvella {

struct ScorePadFile {
    i16 dealer = 0;  // a saved game's line 1; 0 for a tournament player's file
    std::vector<ScorePadRow> rows;
};

struct ScorePadFileRead {
    std::optional<ScorePadFile> file;  // empty when the file is missing or damaged
    std::string error;                 // why, for the user ("line 3: field 5 is not a number")
};

// Line 1 of a saved game is its dealer, 0..4; a tournament player's file has no such line.
// Lines end in CR LF (a bare LF is taken too; a CR alone is refused by name); blank lines
// after the last hand are left out. A file holds at most 32766 hands, so that the game's
// 16-bit hand count still counts the next one.
ScorePadFileRead ParseScorePadFile(const std::string& text, bool dealerLine);
ScorePadFileRead ReadScorePadFile(const std::string& path, bool dealerLine);
// The file's text: the dealer line when given, then one record per row.
std::string ScorePadFileText(const std::vector<ScorePadRow>& rows, std::optional<int> dealer);

}  // namespace corvella

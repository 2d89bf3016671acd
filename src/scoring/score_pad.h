// The score pad window in the running program: loading, showing, closing, printing.
#pragma once

#include <string>

namespace corvella {

class Program;

// The pad is built afresh the first time it is used after the program unloaded it;
// a pad the user only closed keeps its rows.
void EnsureScorePadLoaded(Program& p);
void ShowScorePad(Program& p);
// The program's unload (the end of a game): the rows are gone, Save Game is enabled.
void UnloadScorePad(Program& p);

// A cell's text as a 5-character right-aligned field of the printed sheet.
std::string ConvertNumber(const std::string& cell);
// Prints hands 1..HandNumber of the pad for both partnerships.
void PrintScoreSheet(Program& p);

// The pad's menus and close box (Save Game and View a Score Pad are the saved games' own).
void WireScorePad(Program& p);

}  // namespace corvella

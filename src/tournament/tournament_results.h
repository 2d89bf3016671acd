// The tournament results window: the players of a tournament summed up by category
// (multi-player view), or one player's side against Players 2 and 4 of his own games
// (single-player view); the leader of every category; the printed results.
#pragma once

#include <string>

namespace corvella {

class Program;

// "&Tournament Results" on the game selection screen.
void ShowTournamentResults(Program& p);
// The window's Load: tables blank, no tournament chosen, the multi-player view.
void LoadTournamentResults(Program& p);
void ResultsTournamentClick(Program& p);
void ResultsPlayerClick(Program& p);
void SinglePlayerClick(Program& p);
void MultiPlayerClick(Program& p);
void ShowResults(Program& p);
void PrintTournamentResults(Program& p);
// A table cell as a 5-character right-aligned field of the printed results.
std::string FormatPrintField(const std::string& value);

void WireTournamentResults(Program& p);

}  // namespace corvella

// Tournament players: a file per player and tournament ("Ann.25"), one score pad
// record per completed hand; adding and deleting players, and the start of a
// player's tournament game.
#pragma once

#include <cstddef>
#include <string>

namespace corvella {

class Program;

inline constexpr size_t kMostPlayerNameLetters = 64;

// Letters, digits and blanks, not blanks only, and a name a file can have
// (no device name such as CON); at most 64 characters.
bool IsValidPlayerName(const std::string& name);

void AddPlayer(Program& p);
void DeletePlayer(Program& p);
// "Start Game": the player's completed hands on the score pad, then the next hand
// of the tournament, dealt from its record by its dealer.
void StartTournamentGame(Program& p);

// The tournament controls of the game selection screen and the results window.
void WireTournament(Program& p);

}  // namespace corvella

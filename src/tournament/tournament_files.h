// Tournament files: one 160-byte record per hand, the 80 card ids of its deck as
// 16-bit little-endian numbers; hand n's dealer, Player ((n - 1) mod 4) + 1, always
// holds a marriage. Creation, deletion and the number-of-hands spin.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace corvella {

class Program;

inline constexpr int kTournamentRecordBytes = 160;
inline constexpr int kMostTournamentHands = 5000;

// The text after the first "." of a tournament or player file name ("12" of
// "Tournament.12" and of "Ann.12").
std::string HandsTextOf(const std::string& fileName);
// That text as a number of hands, 1..5000; nullopt when it is not one.
std::optional<int> HandsOf(const std::string& fileName);

struct TournamentDraw {
    std::string records;  // the file's bytes, complete when ok
    bool ok = true;       // false: a deck failed the integrity check
    long checksum = 0;    // the sum of the last deck's ids (3240 for a whole deck)
};
// Draws the decks of a tournament of `hands` hands from the program's generator into a
// working deck of its own (the Deck of the game in progress is left alone). `progress`
// hears of every hand written.
TournamentDraw DrawTournament(Program& p, int hands, const std::function<void(int)>& progress = {});

// Empty when the file at `path` is a whole tournament of `hands` hands, otherwise why not.
std::string CheckTournamentFile(const std::string& path, int hands);

// The number-of-hands spin of the game selection screen (its own count, 0..5000).
void NumberOfHandsUp(Program& p);
void NumberOfHandsDown(Program& p);
void CreateTournament(Program& p);
// Deletes the chosen tournament and every player of it.
void DeleteTournament(Program& p);

// Refuses a name from the tournament list that is not "something." and a number of
// hands, with a clear word. true when it is a tournament's name.
bool CheckTournamentName(Program& p, const std::string& name);

}  // namespace corvella

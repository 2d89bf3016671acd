// Figures across regular games, kept in a file of our own beside Settings: `Statistics`,
// one "key=value" a line, read again and written after every hand. src/history counts them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

class Program;

// The bid bands the contracts are counted in: 50-59, 60-69, 70-79, 80 and up.
inline constexpr int kBidBands = 4;
inline constexpr std::array<const char*, kBidBands> kBidBandNames = {"50-59", "60-69", "70-79", "80+"};
inline int BidBand(int bid) { return bid < 60 ? 0 : bid < 70 ? 1 : bid < 80 ? 2 : 3; }
// The finished games whose scores are kept hand by hand, and how many hands of each.
inline constexpr size_t kKeptGames = 10;
inline constexpr size_t kKeptHandsAGame = 500;

struct SideFigures {
    int64_t gamesWon = 0;
    int64_t bidsWon = 0;  // hands in which the side held the contract
    std::array<int64_t, kBidBands> made{}, set{};
    int64_t meld = 0, points = 0;  // summed over the hands
    std::optional<int64_t> bestHand;  // the highest hand score (sub total)
    int64_t longestRun = 0;  // contracts made in a row
    int64_t run = 0;         // the run going on now
    bool operator==(const SideFigures&) const = default;
};

// Both sides' game totals after each hand of one finished game.
struct GameScores {
    std::vector<int32_t> totals13, totals24;
    bool operator==(const GameScores&) const = default;
};

struct Statistics {
    int64_t games = 0;  // regular games played to their end
    int64_t hands = 0;
    std::array<SideFigures, 2> side;  // [0] Player 1's side, [1] the opponents'
    std::deque<GameScores> lastGames;  // oldest first, at most kKeptGames
    bool operator==(const Statistics&) const = default;
};

// The file's text, with `foreign` (the lines of another version's keys and comments, as
// ForeignStatisticsLines finds them) kept after the heading; and reading it back: nullopt
// when the text is not a whole file of ours (an unknown key is no damage), with the reason
// in `why`.
std::string StatisticsText(const Statistics& s, const std::string& foreign = "");
std::optional<Statistics> ParseStatistics(const std::string& text, std::string* why = nullptr);
std::string ForeignStatisticsLines(const std::string& text);
// Why figures cannot stand together in a file ("more games are won than were played"), or
// empty when they can.
std::string StatisticsInconsistency(const Statistics& s);

// The figures a save writes when the file may have changed since this run read it (another
// copy of the program, another version, a hand edit): the file's figures `now`, with what
// this run changed from `before` (the file as it last read or wrote it) to `mine` added.
// Counts add; the highest hand and the runs take whichever side changed them, or, both
// changed, this run's contracts after the file's. Unchanged either side, the other's
// figures are the result as they are.
Statistics MergeStatistics(const Statistics& now, const Statistics& before, const Statistics& mine);

// `DataPath`/Statistics.
std::string StatisticsPath(const Program& p);
// The name a damaged file is kept under beside the fresh one.
inline constexpr const char* kDamagedStatisticsName = "Statistics.damaged";

struct StatisticsRead {
    enum class Outcome { Missing, Read, Damaged } outcome = Outcome::Missing;
    Statistics figures;  // empty unless Read
    std::string foreign;  // Read: the lines that are not ours, kept when it is written
    std::string why;     // Damaged: what is wrong
};
StatisticsRead ReadStatisticsFile(const std::string& path);

// What the program holds of them: read at their first use, not at start-up.
struct KeptStatistics {
    Statistics figures;
    bool loaded = false;
    // The figures as this run last read or wrote the file: a save adds what changed since
    // to what the file holds then (MergeStatistics).
    Statistics asRead;
    // The figures before the last hand was counted, and its number: a Replay of that
    // hand puts them back, so a hand played again counts once.
    std::optional<Statistics> beforeLastHand;
    int lastHand = 0;
    // A file that could not be written is said once a run.
    bool writeFailed = false;
    // Off when a damaged file could not be set aside: it is not written over.
    bool keepFile = true;
};

}  // namespace corvella

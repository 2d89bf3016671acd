/*
 * Writes the figures of regular games as key=value text and reads them back strictly.
 * ParseStatistics first gathers every line into a map, then takes the required keys from it, then
 * the kept games, and last checks that the figures agree with each other; the first thing wrong
 * refuses the whole text with a reason. ReadStatisticsFile wraps this for a file on disk and tells
 * a missing file from a damaged one. The key helpers serve both directions, so a change to them
 * changes what older files are read as.
 */
#include "core/statistics.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <system_error>

#include "core/files.h"
#include "core/program.h"

namespace corvella {

namespace {

// Ten games of 500 hands each stay far below this; a larger file is not ours.
constexpr size_t MaxBytes = 1 << 20;
// No count the game makes comes near it; a larger one was written by hand.
constexpr int64_t MostCount = 1'000'000'000'000'000;

const char* const kSides[2] = {"13", "24"};

// Side 0 and band 1 with "made" give "made.13.60": the band is named by its lowest bid.
std::string bandKey(const char* what, int side, int band) {
    static const char* const lows[kBidBands] = {"50", "60", "70", "80"};
    return std::string(what) + "." + kSides[side] + "." + lows[band];
}

std::string sideKey(const char* what, int side) { return std::string(what) + "." + kSides[side]; }

std::string joined(const std::vector<int32_t>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out;
}

// Accepts a text only if all of it is one number that fits T, so "12x", "" and an overflowing
// value give nullopt.
template <class T>
std::optional<T> whole(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

// Splits at commas: "120,250" gives 120 and 250. An empty piece, as in "120,", refuses the row,
// and so does a number after the first kKeptHandsAGame.
std::optional<std::vector<int32_t>> totalsOf(const std::string& text) {
    std::vector<int32_t> out;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const auto v = whole<int32_t>(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (!v || out.size() == kKeptHandsAGame) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

// Lets each check end with a single return: the call stores the reason, if the caller asked for
// one, and yields nullopt.
struct Fail {
    std::string* why;
    std::optional<Statistics> operator()(const std::string& reason) const {
        if (why) *why = reason;
        return std::nullopt;
    }
};

}  // namespace

// ParseStatistics requires every key written here except the game lines, so a key added on one
// side must be added on the other.
std::string StatisticsText(const Statistics& s) {
    std::string t = "# Corvella statistics of regular games: 13 is Player 1's side, 24 the opponents'.\n";
    auto line = [&t](const std::string& key, const std::string& value) { t += key + "=" + value + "\n"; };
    line("games", std::to_string(s.games));
    line("hands", std::to_string(s.hands));
    for (int i = 0; i < 2; ++i) {
        const SideFigures& f = s.side[size_t(i)];
        line(sideKey("won", i), std::to_string(f.gamesWon));
        line(sideKey("bids", i), std::to_string(f.bidsWon));
        for (int b = 0; b < kBidBands; ++b) line(bandKey("made", i, b), std::to_string(f.made[size_t(b)]));
        for (int b = 0; b < kBidBands; ++b) line(bandKey("set", i, b), std::to_string(f.set[size_t(b)]));
        line(sideKey("meld", i), std::to_string(f.meld));
        line(sideKey("points", i), std::to_string(f.points));
        // An empty value means no hand has been scored; 0 would be a real score.
        line(sideKey("best", i), f.bestHand ? std::to_string(*f.bestHand) : "");
        line(sideKey("longestrun", i), std::to_string(f.longestRun));
        line(sideKey("run", i), std::to_string(f.run));
    }
    for (size_t g = 0; g < s.lastGames.size(); ++g)
        line("game." + std::to_string(g + 1), joined(s.lastGames[g].totals13) + "/" + joined(s.lastGames[g].totals24));
    return t;
}

std::optional<Statistics> ParseStatistics(const std::string& text, std::string* why) {
    const Fail fail{why};
    if (text.size() > MaxBytes) return fail("it is larger than a statistics file can be");
    std::map<std::string, std::string> values;
    size_t from = 0;
    int lineNumber = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        // For a last line without a newline this goes one past the size, which ends the loop.
        from = end + 1;
        ++lineNumber;
        // Only a line-end '\r' is removed. Blanks elsewhere stay part of the key or value, so
        // "games = 3" does not supply "games".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            return fail("line " + std::to_string(lineNumber) + " is not a key=value line");
        // Applies to unknown keys as well; those are otherwise ignored.
        if (!values.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            return fail("\"" + line.substr(0, eq) + "\" is given twice");
    }
    // Leaves `into` untouched unless the value is a number from 0 to MostCount. That ceiling also
    // keeps the sums below far from overflowing: eight contract counts reach at most 8 * 10^15.
    auto count = [&](const std::string& key, int64_t& into) {
        auto it = values.find(key);
        if (it == values.end()) return false;
        const auto v = whole<int64_t>(it->second);
        if (!v || *v < 0 || *v > MostCount) return false;
        into = *v;
        return true;
    };
    Statistics s;
    std::string bad;
    // Once `bad` is set the later calls do nothing, so the reason names the first key at fault.
    auto need = [&](const std::string& key, int64_t& into) {
        if (!bad.empty() || count(key, into)) return;
        bad = "\"" + key + "\" is missing or not a count";
    };
    need("games", s.games);
    need("hands", s.hands);
    for (int i = 0; i < 2; ++i) {
        SideFigures& f = s.side[size_t(i)];
        need(sideKey("won", i), f.gamesWon);
        need(sideKey("bids", i), f.bidsWon);
        for (int b = 0; b < kBidBands; ++b) need(bandKey("made", i, b), f.made[size_t(b)]);
        for (int b = 0; b < kBidBands; ++b) need(bandKey("set", i, b), f.set[size_t(b)]);
        need(sideKey("meld", i), f.meld);
        need(sideKey("points", i), f.points);
        need(sideKey("longestrun", i), f.longestRun);
        need(sideKey("run", i), f.run);
        const auto best = values.find(sideKey("best", i));
        if (bad.empty() && best == values.end()) bad = "\"" + sideKey("best", i) + "\" is missing";
        // The line before sets `bad` when the key is absent, so `best` is dereferenced only when
        // it was found.
        if (bad.empty() && !best->second.empty()) {
            const auto v = whole<int64_t>(best->second);
            // Unlike the counts this may be negative, since a lost bid scores minus the bid.
            if (!v || *v < -MostCount || *v > MostCount) bad = "\"" + sideKey("best", i) + "\" is not a score";
            else f.bestHand = *v;
        }
    }
    if (!bad.empty()) return fail(bad);
    // Games are numbered from 1 without gaps. Reading stops at the first number absent, so with
    // game.1 and game.3 only the first is taken.
    for (size_t g = 1;; ++g) {
        const auto it = values.find("game." + std::to_string(g));
        if (it == values.end()) break;
        if (g > kKeptGames) return fail("it keeps more than " + std::to_string(kKeptGames) + " games");
        const size_t slash = it->second.find('/');
        std::optional<std::vector<int32_t>> a, b;
        // "120,250/80,90" gives two rows of two totals. A second slash would stay in the right
        // half and make its number unreadable.
        if (slash != std::string::npos) a = totalsOf(it->second.substr(0, slash)), b = totalsOf(it->second.substr(slash + 1));
        if (!a || !b || a->size() != b->size()) return fail("game " + std::to_string(g) + " is not two rows of totals");
        s.lastGames.push_back({std::move(*a), std::move(*b)});
    }
    // The figures must agree with each other as the counting leaves them.
    if (s.side[0].gamesWon + s.side[1].gamesWon > s.games) return fail("more games are won than were played");
    if (int64_t(s.lastGames.size()) > s.games) return fail("it keeps more games than were played");
    if (s.side[0].bidsWon + s.side[1].bidsWon > s.hands) return fail("more bids are won than hands were played");
    for (const SideFigures& f : s.side) {
        int64_t contracts = 0, made = 0;
        // With made 3, 2, 0, 1 and set 1, 0, 1, 0 there are 8 contracts, 6 of them made: bidsWon
        // must be 8, and neither run may exceed 6.
        for (int b = 0; b < kBidBands; ++b) contracts += f.made[size_t(b)] + f.set[size_t(b)], made += f.made[size_t(b)];
        if (contracts != f.bidsWon) return fail("the contracts made and set do not add up to the bids won");
        if (f.run > f.longestRun || f.longestRun > made) return fail("a run of contracts is longer than it can be");
        // The best score must be present once a hand was played and absent before, for both sides.
        if (f.bestHand.has_value() != (s.hands > 0)) return fail("the highest hand score does not match the hands");
    }
    return s;
}

std::string StatisticsPath(const Program& p) { return JoinPath(p.g.DataPath, "Statistics"); }

// Missing is reported only when no such file exists; one that exists but does not open is Damaged.
// An empty file is Damaged too, because "games" is not in it.
StatisticsRead ReadStatisticsFile(const std::string& path) {
    StatisticsRead r;
    const std::string found = ResolveNoCase(path);
    std::ifstream in(found, std::ios::binary);
    if (!in) {
        r.outcome = FileExistsNoCase(path) ? StatisticsRead::Outcome::Damaged : StatisticsRead::Outcome::Missing;
        if (r.outcome == StatisticsRead::Outcome::Damaged) r.why = "it cannot be read";
        return r;
    }
    // Only what is there is read, and no more than one byte past the limit.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which the clamp turns into 0. The extra byte lets ParseStatistics
    // see that a file is over the limit without loading the rest.
    std::string text(size_t(std::clamp<std::streamoff>(size, 0, std::streamoff(MaxBytes) + 1)), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // The read may deliver less than the size promised; without this the text would end in zero
    // bytes.
    text.resize(size_t(in.gcount()));
    if (std::optional<Statistics> s = ParseStatistics(text, &r.why)) {
        r.outcome = StatisticsRead::Outcome::Read;
        r.figures = std::move(*s);
    } else {
        r.outcome = StatisticsRead::Outcome::Damaged;
    }
    return r;
}

}  // namespace corvella

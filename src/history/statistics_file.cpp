#include "history/statistics_file.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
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

std::string bandKey(const char* what, int side, int band) {
    static const char* const lows[kBidBands] = {"50", "60", "70", "80"};
    return std::string(what) + "." + kSides[side] + "." + lows[band];
}

std::string sideKey(const char* what, int side) { return std::string(what) + "." + kSides[side]; }

int64_t sum(const std::array<int64_t, kBidBands>& bands) {
    int64_t total = 0;
    for (int64_t n : bands) total += n;
    return total;
}

constexpr const char* kHeading = "# Corvella statistics of regular games: 13 is Player 1's side, 24 the opponents'.";

std::string joined(const std::vector<int32_t>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out;
}

template <class T>
std::optional<T> whole(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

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

// Each line without its end ('\n' or "\r\n").
template <class F>
void forEachLine(const std::string& text, F&& f) {
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f(line);
    }
}

struct Fail {
    std::string* why;
    std::optional<Statistics> operator()(const std::string& reason) const {
        if (why) *why = reason;
        return std::nullopt;
    }
};

}  // namespace

std::string StatisticsText(const Statistics& s, const std::string& foreign) {
    std::string t = std::string(kHeading) + "\n" + foreign;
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
    int lineNumber = 0;
    std::string wrong;
    forEachLine(text, [&](const std::string& line) {
        ++lineNumber;
        if (!wrong.empty() || line.empty() || line[0] == '#') return;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) wrong = "line " + std::to_string(lineNumber) + " is not a key=value line";
        else if (!values.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            wrong = "\"" + line.substr(0, eq) + "\" is given twice";
    });
    if (!wrong.empty()) return fail(wrong);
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
        if (bad.empty() && !best->second.empty()) {
            const auto v = whole<int64_t>(best->second);
            if (!v || *v < -MostCount || *v > MostCount) bad = "\"" + sideKey("best", i) + "\" is not a score";
            else f.bestHand = *v;
        }
    }
    if (!bad.empty()) return fail(bad);
    for (size_t g = 1;; ++g) {
        const auto it = values.find("game." + std::to_string(g));
        if (it == values.end()) break;
        if (g > kKeptGames) return fail("it keeps more than " + std::to_string(kKeptGames) + " games");
        const size_t slash = it->second.find('/');
        std::optional<std::vector<int32_t>> a, b;
        if (slash != std::string::npos) a = totalsOf(it->second.substr(0, slash)), b = totalsOf(it->second.substr(slash + 1));
        if (!a || !b || a->size() != b->size()) return fail("game " + std::to_string(g) + " is not two rows of totals");
        s.lastGames.push_back({std::move(*a), std::move(*b)});
    }
    if (const std::string wrong = StatisticsInconsistency(s); !wrong.empty()) return fail(wrong);
    return s;
}

std::string ForeignStatisticsLines(const std::string& text) {
    // Every key this version writes, the most games it keeps included.
    static const std::set<std::string> ours = [] {
        std::set<std::string> keys;
        Statistics all;
        all.lastGames.resize(kKeptGames);
        forEachLine(StatisticsText(all), [&keys](const std::string& line) { keys.insert(line.substr(0, line.find('='))); });
        return keys;
    }();
    std::string foreign;
    forEachLine(text, [&foreign](const std::string& line) {
        if (!line.empty() && line != kHeading && !ours.contains(line.substr(0, line.find('=')))) foreign += line + "\n";
    });
    return foreign;
}

std::string StatisticsInconsistency(const Statistics& s) {
    if (s.side[0].gamesWon + s.side[1].gamesWon > s.games) return "more games are won than were played";
    if (int64_t(s.lastGames.size()) > s.games) return "it keeps more games than were played";
    if (s.side[0].bidsWon + s.side[1].bidsWon > s.hands) return "more bids are won than hands were played";
    for (const SideFigures& f : s.side) {
        if (sum(f.made) + sum(f.set) != f.bidsWon) return "the contracts made and set do not add up to the bids won";
        if (f.run > f.longestRun || f.longestRun > sum(f.made)) return "a run of contracts is longer than it can be";
        if (f.bestHand.has_value() != (s.hands > 0)) return "the highest hand score does not match the hands";
    }
    return "";
}

namespace {

// A count of the file now, with what this run changed of it since it last read the file.
int64_t moved(int64_t now, int64_t before, int64_t mine) { return std::max<int64_t>(0, now + (mine - before)); }

template <class T>
T eitherChange(const T& now, const T& before, const T& mine, const T& both) {
    return mine == before ? now : now == before ? mine : both;
}

SideFigures mergeSide(const SideFigures& now, const SideFigures& before, const SideFigures& mine) {
    SideFigures f;
    f.gamesWon = moved(now.gamesWon, before.gamesWon, mine.gamesWon);
    f.bidsWon = moved(now.bidsWon, before.bidsWon, mine.bidsWon);
    for (size_t b = 0; b < size_t(kBidBands); ++b) {
        f.made[b] = moved(now.made[b], before.made[b], mine.made[b]);
        f.set[b] = moved(now.set[b], before.set[b], mine.set[b]);
    }
    f.meld = moved(now.meld, before.meld, mine.meld);
    f.points = moved(now.points, before.points, mine.points);
    f.bestHand = eitherChange(now.bestHand, before.bestHand, mine.bestHand, std::max(now.bestHand, mine.bestHand));
    // This run's contracts follow the file's: made ones carry its run on, a set one ended it.
    const bool noneSet = sum(mine.set) == sum(before.set);
    f.run = eitherChange(now.run, before.run, mine.run, noneSet ? moved(now.run, before.run, mine.run) : mine.run);
    // Without a set of ours, our runs were the file's carried on, and the last is the longest.
    const int64_t bothLongest = noneSet ? std::max(now.longestRun, f.run) : std::max({now.longestRun, mine.longestRun, f.run});
    f.longestRun = std::max(eitherChange(now.longestRun, before.longestRun, mine.longestRun, bothLongest), f.run);
    f.longestRun = std::min(f.longestRun, sum(f.made));
    f.run = std::min(f.run, f.longestRun);
    return f;
}

}  // namespace

Statistics MergeStatistics(const Statistics& now, const Statistics& before, const Statistics& mine) {
    if (now == before) return mine;
    if (mine == before) return now;
    Statistics s;
    s.games = moved(now.games, before.games, mine.games);
    s.hands = moved(now.hands, before.hands, mine.hands);
    for (size_t i = 0; i < 2; ++i) s.side[i] = mergeSide(now.side[i], before.side[i], mine.side[i]);
    for (size_t i = 0; i < 2; ++i) {
        // A hand taken back took its score with it; what the others were is not known.
        std::optional<int64_t>& best = s.side[i].bestHand;
        if (s.hands == 0) best.reset();
        else if (!best) best = now.side[i].bestHand ? now.side[i].bestHand : mine.side[i].bestHand;
    }
    s.lastGames = now.lastGames;
    const int64_t newGames = std::min(mine.games - before.games, int64_t(mine.lastGames.size()));
    for (int64_t g = std::max<int64_t>(newGames, 0); g > 0; --g) s.lastGames.push_back(mine.lastGames[mine.lastGames.size() - size_t(g)]);
    while (s.lastGames.size() > kKeptGames || int64_t(s.lastGames.size()) > s.games) s.lastGames.pop_front();
    // Figures the merge cannot make agree (a hand edit gone wrong): this run's own.
    return StatisticsInconsistency(s).empty() ? s : mine;
}

std::string StatisticsPath(const Program& p) { return JoinPath(p.g.DataPath, "Statistics"); }

StatisticsRead ReadStatisticsFile(const std::string& path) {
    StatisticsRead r;
    // No more than one byte past the limit is read: enough to know it is not ours.
    FileRead file = ReadFileWhole(ResolveNoCase(path), MaxBytes + 1);
    if (file.outcome == FileRead::Outcome::Missing) return r;
    if (file.outcome == FileRead::Outcome::NotAFile || file.outcome == FileRead::Outcome::Unreadable) {
        r.outcome = StatisticsRead::Outcome::Damaged;
        r.why = file.outcome == FileRead::Outcome::NotAFile ? file.why : "it cannot be read (" + file.why + ")";
        return r;
    }
    if (std::optional<Statistics> s = ParseStatistics(file.text, &r.why)) {
        r.outcome = StatisticsRead::Outcome::Read;
        r.figures = std::move(*s);
        r.foreign = ForeignStatisticsLines(file.text);
    } else {
        r.outcome = StatisticsRead::Outcome::Damaged;
    }
    return r;
}

}  // namespace corvella

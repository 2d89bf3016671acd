#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/program.h"

namespace corvella {

namespace {

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// The lines as they stand in the file, without their '\n' (a '\r' stays: a line written
// over keeps it).
std::vector<std::string> rawLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// The number must fill the whole text, so "1.5s" and "" are refused. The finite check is needed
// because from_chars also accepts "inf" and "nan".
std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc{} || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A factor on the grid of steps from 1 to the largest; anything else is fit.
double zoomOf(const std::string& text) {
    if (text == "fit") return 0;
    const std::optional<double> z = number(text);
    if (!z || *z < 1 || *z > MaxZoom) return 0;
    const double steps = *z / ZoomStep;
    return std::abs(steps - std::round(steps)) > 1e-9 ? 0 : std::round(steps) * ZoomStep;
}

int trickPauseOf(const std::string& text) {
    const std::optional<double> seconds = number(text);
    if (!seconds || *seconds < 0 || *seconds > MaxTrickPause / 1000.0) return DefaultTrickPause;
    const double ms = *seconds * 1000;
    const long whole = std::lround(ms);
    // "1.5" becomes 1500 ms and is kept; "1.2" becomes 1200, no multiple of 500, and gives the
    // default.
    if (std::abs(ms - double(whole)) > 1e-6 || whole % TrickPauseStep != 0) return DefaultTrickPause;
    return int(whole);
}

std::string lowered(const std::string& text) {
    std::string t = text;
    for (char& c : t) c = char(std::tolower((unsigned char)c));
    return t;
}

// On unless the file says off.
bool switchOf(const std::string& text) { return lowered(text) != "off"; }
// Off unless the file says on.
bool optInOf(const std::string& text) { return lowered(text) == "on"; }
std::string onOff(bool on) { return on ? "on" : "off"; }

Speak speakOf(const std::string& text) {
    const std::string t = lowered(text);
    return t == "mine" ? Speak::Mine : t == "off" ? Speak::Off : Speak::All;
}

GameSpeed speedOf(const std::string& text) {
    const std::string t = lowered(text);
    return t == "relaxed" ? GameSpeed::Relaxed : t == "fast" ? GameSpeed::Fast : GameSpeed::Normal;
}

int backOf(const std::string& text) {
    return text.size() == 1 && text[0] >= '1' && text[0] < char('1' + CardBacks) ? text[0] - '0' : 1;
}

// "x,y" of two numbers of at most five digits, else the rules' place.
void padPlaceOf(Settings& s, const std::string& text) {
    s.padLeft = s.padTop = -1;
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return;
    const std::optional<double> x = number(trimmed(text.substr(0, comma))), y = number(trimmed(text.substr(comma + 1)));
    if (!x || !y || *x < 0 || *y < 0 || *x > 99999 || *y > 99999 || *x != std::floor(*x) || *y != std::floor(*y)) return;
    s.padLeft = int(*x);
    s.padTop = int(*y);
}

std::string shortest(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

ComputerKind computersOf(const std::string& text) {
    const std::string word = lowered(text);
    for (ComputerKind k : {ComputerKind::Fair, ComputerKind::Expert})
        if (word == ComputerKindKey(k)) return k;
    return ComputerKind::Rules;
}

// One key of the file: how its value reads into the settings and how it is written. A new
// setting is one more row.
struct Key {
    const char* name;
    void (*read)(Settings&, const std::string& value);
    std::string (*write)(const Settings&);
};

const Key kKeys[] = {
    {"zoom", [](Settings& s, const std::string& v) { s.zoom = zoomOf(v); },
     [](const Settings& s) { return s.zoom > 0 ? shortest(s.zoom) : std::string("fit"); }},
    {"guides", [](Settings& s, const std::string& v) { s.guides = switchOf(v); },
     [](const Settings& s) { return onOff(s.guides); }},
    {"trickpause", [](Settings& s, const std::string& v) { s.trickPause = trickPauseOf(v); },
     [](const Settings& s) { return shortest(s.trickPause / 1000.0); }},
    {"dim", [](Settings& s, const std::string& v) { s.dim = switchOf(v); }, [](const Settings& s) { return onOff(s.dim); }},
    {"computers", [](Settings& s, const std::string& v) { s.computers = computersOf(v); },
     [](const Settings& s) { return std::string(ComputerKindKey(s.computers)); }},
    // An older file's switch, read and never written: "computers" is its place now.
    {"fair", [](Settings& s, const std::string& v) {
         if (optInOf(v) && s.computers == ComputerKind::Rules) s.computers = ComputerKind::Fair;
     },
     [](const Settings&) { return std::string(); }},
    {"padchart", [](Settings& s, const std::string& v) { s.padChart = switchOf(v); },
     [](const Settings& s) { return onOff(s.padChart); }},
    {"speak", [](Settings& s, const std::string& v) { s.speak = speakOf(v); },
     [](const Settings& s) { return std::string(SpeakWord(s.speak)); }},
    {"speed", [](Settings& s, const std::string& v) { s.speed = speedOf(v); },
     [](const Settings& s) { return std::string(SpeedWord(s.speed)); }},
    {"autoplay", [](Settings& s, const std::string& v) { s.autoplay = optInOf(v); },
     [](const Settings& s) { return onOff(s.autoplay); }},
    {"back", [](Settings& s, const std::string& v) { s.back = backOf(v); },
     [](const Settings& s) { return std::to_string(s.back); }},
    {"padplace", padPlaceOf,
     [](const Settings& s) {
         return s.padLeft < 0 ? std::string("rules") : std::to_string(s.padLeft) + "," + std::to_string(s.padTop);
     }},
};

const Key* keyNamed(const std::string& name) {
    for (const Key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

// The key of a "key=value" line, trimmed; empty for any other line.
std::string keyOf(const std::string& line) {
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : trimmed(line.substr(0, eq));
}

// The first form of the file: the zoom alone on its one line. Its index, or none.
size_t bareZoomLine(const std::vector<std::string>& lines) {
    size_t found = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]).empty()) continue;
        if (found != std::string::npos || lines[i].find('=') != std::string::npos) return std::string::npos;
        found = i;
    }
    return found;
}

// A file that is missing or cannot be read (a FIFO, a folder) reads as no settings.
FileRead readFile(const std::string& path) { return ReadFileWhole(ResolveNoCase(path)); }

}  // namespace

Settings ParseSettings(const std::string& text) {
    Settings s;
    const std::vector<std::string> lines = rawLines(text);
    const size_t bare = bareZoomLine(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == bare) s.zoom = zoomOf(trimmed(line));
        if (const Key* k = keyNamed(keyOf(line))) k->read(s, trimmed(line.substr(line.find('=') + 1)));
    }
    // The computers named win over an older file's fair, wherever it stands.
    for (const std::string& line : lines)
        if (keyOf(line) == "computers") s.computers = computersOf(trimmed(line.substr(line.find('=') + 1)));
    return s;
}

std::string SettingsText(const Settings& s, const Settings& before, const std::string& now) {
    std::vector<const Key*> changed;
    for (const Key& k : kKeys)
        if (k.write(s) != k.write(before)) changed.push_back(&k);
    std::vector<bool> written(changed.size(), false);
    const std::vector<std::string> lines = rawLines(now);
    const size_t bare = bareZoomLine(lines);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string key = i == bare ? "zoom" : keyOf(lines[i]);
        const auto at = std::find_if(changed.begin(), changed.end(), [&key](const Key* k) { return key == k->name; });
        if (at == changed.end()) {
            // A bare zoom with a line after it would no longer be one.
            text += i == bare && !changed.empty() ? "zoom=" + trimmed(lines[i]) : lines[i];
            if (i + 1 < lines.size() || now.ends_with('\n')) text += "\n";
            continue;
        }
        // The first line of a changed key takes its value; a later one would win over it.
        const size_t c = size_t(at - changed.begin());
        if (written[c]) continue;
        written[c] = true;
        text += std::string((*at)->name) + "=" + (*at)->write(s) + (lines[i].ends_with('\r') ? "\r\n" : "\n");
    }
    for (size_t c = 0; c < changed.size(); ++c) {
        if (written[c]) continue;
        if (!text.empty() && !text.ends_with('\n')) text += "\n";
        text += std::string(changed[c]->name) + "=" + changed[c]->write(s) + "\n";
    }
    return text;
}

const char* ComputerKindKey(ComputerKind k) {
    return k == ComputerKind::Fair ? "fair" : k == ComputerKind::Expert ? "expert" : "rules";
}

const char* SpeakWord(Speak s) { return s == Speak::Mine ? "mine" : s == Speak::Off ? "off" : "all"; }

const char* SpeedWord(GameSpeed s) {
    return s == GameSpeed::Relaxed ? "relaxed" : s == GameSpeed::Fast ? "fast" : "normal";
}

int PacedMs(int ms, GameSpeed s) {
    if (ms <= 0) return ms;
    const long paced = s == GameSpeed::Relaxed ? std::lround(ms * 1.5) : s == GameSpeed::Fast ? std::lround(ms * 0.4) : ms;
    return std::max(1, int(paced));
}

std::string SettingsPath(const Program& p) { return JoinPath(p.g.DataPath, "Settings"); }

Settings ReadSettingsFile(const std::string& path) { return ParseSettings(readFile(path).text); }

void LoadSettings(Program& p) {
    p.settings = ReadSettingsFile(SettingsPath(p));
    p.settingsAsRead = p.settings;
    ApplyComputerSetting(p);
}

void ApplyComputerSetting(Program& p) {
    for (Player q : ComputerPlayers) p.computerKind[q] = p.settings.computers;
}

bool SaveSettings(Program& p) {
    // Read again: another copy of the program, another version or a hand edit may have
    // changed other keys since, and only what this run changed is written over them.
    const std::string path = SettingsPath(p);
    const FileRead read = readFile(path);
    // What cannot be read is not written over: its lines could not be kept.
    if (read.outcome != FileRead::Outcome::Read && read.outcome != FileRead::Outcome::Missing) return false;
    const std::string& now = read.text;
    const std::string text = SettingsText(p.settings, p.settingsAsRead, now);
    if (text != now && !WriteFileAtomic(ResolveNoCase(path), text, nullptr, p.syncsToDisk)) return false;
    p.settingsAsRead = p.settings;
    return true;
}

}  // namespace corvella

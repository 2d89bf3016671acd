#include "core/settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/program.h"

namespace corvella {

namespace {

// Far more than the few settings there are; a larger file is not ours.
constexpr size_t MaxBytes = 4096;

const char* const kOurKeys[] = {"zoom", "guides", "trickpause", "dim", "fair", "padchart", "speak"};

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    if (text.size() > MaxBytes) return lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(trimmed(text.substr(from, at - from)));
    lines.push_back(trimmed(text.substr(from)));
    return lines;
}

bool isOurs(const std::string& key) {
    for (const char* k : kOurKeys)
        if (key == k) return true;
    return false;
}

std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc{} || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A factor on the grid of steps from 1 to the largest; anything else is fit.
double zoomOf(const std::string& text) {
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

Speak speakOf(const std::string& text) {
    const std::string t = lowered(text);
    return t == "mine" ? Speak::Mine : t == "off" ? Speak::Off : Speak::All;
}

std::string shortest(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string readAll(const std::string& path) {
    std::ifstream in(ResolveNoCase(path), std::ios::binary);
    std::string text;
    // One byte past the limit is enough to know the file is not ours.
    char buf[MaxBytes + 1];
    in.read(buf, sizeof buf);
    text.assign(buf, size_t(in.gcount()));
    return text;
}

}  // namespace

Settings ParseSettings(const std::string& text) {
    Settings s;
    const std::vector<std::string> lines = linesOf(text);
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // The first form of the file: the zoom alone on one line.
            if (lines.size() <= 2 && !line.empty()) s.zoom = zoomOf(line);
            continue;
        }
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "zoom") s.zoom = value == "fit" ? 0 : zoomOf(value);
        else if (key == "guides") s.guides = switchOf(value);
        else if (key == "trickpause") s.trickPause = trickPauseOf(value);
        else if (key == "dim") s.dim = switchOf(value);
        else if (key == "fair") s.fair = optInOf(value);
        else if (key == "padchart") s.padChart = switchOf(value);
        else if (key == "speak") s.speak = speakOf(value);
    }
    return s;
}

std::string SettingsText(const Settings& s, const std::string& previous) {
    std::string ours = "zoom=" + (s.zoom > 0 ? shortest(s.zoom) : std::string("fit")) + "\n";
    ours += std::string("guides=") + (s.guides ? "on" : "off") + "\n";
    ours += "trickpause=" + shortest(s.trickPause / 1000.0) + "\n";
    ours += std::string("dim=") + (s.dim ? "on" : "off") + "\n";
    ours += std::string("fair=") + (s.fair ? "on" : "off") + "\n";
    ours += std::string("padchart=") + (s.padChart ? "on" : "off") + "\n";
    ours += std::string("speak=") + SpeakWord(s.speak) + "\n";
    std::string others;
    for (const std::string& line : linesOf(previous)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || isOurs(trimmed(line.substr(0, eq)))) continue;
        // What would make the file too long to be read back stays out.
        if (others.size() + line.size() + 1 + ours.size() > MaxBytes) break;
        others += line + "\n";
    }
    return others + ours;
}

const char* SpeakWord(Speak s) { return s == Speak::Mine ? "mine" : s == Speak::Off ? "off" : "all"; }

std::string SettingsPath(const Program& p) { return JoinPath(p.g.DataPath, "Settings"); }

Settings ReadSettingsFile(const std::string& path) { return ParseSettings(readAll(path)); }

void LoadSettings(Program& p) {
    p.settings = ReadSettingsFile(SettingsPath(p));
    ApplyFairSetting(p);
}

void ApplyFairSetting(Program& p) {
    for (Player q : ComputerPlayers) p.fairComputer[q] = p.settings.fair;
}

bool SaveSettings(Program& p) {
    const std::string path = SettingsPath(p);
    return WriteFileAtomic(ResolveNoCase(path), SettingsText(p.settings, readAll(path)));
}

}  // namespace corvella

// Our own settings, beside the options file, which stays as the rules write it: the
// file `Settings` of "key=value" lines. A missing or damaged file, or a missing or
// unreadable key, means the default. A write changes only the keys this run changed, over
// the file as it is then: every other line (comments, keys of another version, a key
// another copy of the program wrote meanwhile) stays as it was.
#pragma once

#include <string>

namespace corvella {

class Program;

// ---- Zoom: the display drawn larger in steps of 1/8, up to eight times.
inline constexpr double ZoomStep = 0.125;
inline constexpr double MaxZoom = 8;

// ---- The pause that shows a finished trick: 0 to 5 s in steps of 0.5; 0 shows none.
inline constexpr int MaxTrickPause = 5000;
inline constexpr int TrickPauseStep = 500;
inline constexpr int DefaultTrickPause = 1500;

// ---- What the screen reader is told of the table: everything, only what is Player 1's
// (his turn, the results, the game's words to him, not the other seats' bids and cards),
// or nothing.
enum class Speak : unsigned char { All, Mine, Off };
const char* SpeakWord(Speak s);

// ---- Who plays Players 2, 3 and 4: the rules' computers, which see every hand, or players
// that see only what their seats can (src/knowledge): the fair computer, which plays the
// rules' strategy on deals it could believe, and the Expert, which plays each card out.
enum class ComputerKind : unsigned char { Rules, Fair, Expert };
// "rules", "fair", "expert".
const char* ComputerKindKey(ComputerKind k);

// ---- The game's pace: Normal is the rules' own waits and every word; Relaxed waits half as
// long again; Fast waits under half as long and says only what Player 1 needs (his
// partner's bids and who won the bid).
enum class GameSpeed : unsigned char { Relaxed, Normal, Fast };
const char* SpeedWord(GameSpeed s);
// The length of a wait of `ms` at this speed, never under a millisecond.
int PacedMs(int ms, GameSpeed s);

// ---- The card backs of our own drawing, 1..CardBacks; 1 is the first the game had.
inline constexpr int CardBacks = 3;

struct Settings {
    // "zoom=fit" or a step such as "zoom=1.25"; 0 is fit, the largest that fits.
    double zoom = 0;
    // "guides=on|off": the turn marker and the highlighted next-step menu.
    bool guides = true;
    // "trickpause=1.5", in seconds in the file: the ring, the caption and the pause of a
    // finished trick. 0 draws the table as the rules do.
    int trickPause = DefaultTrickPause;  // ms
    // "dim=on|off": the cards Player 1 may not play drawn dimmed at his turn.
    bool dim = true;
    // "computers=rules|fair|expert" (above): the rules' unless the file names another; an
    // older file's "fair=on" reads as fair.
    ComputerKind computers = ComputerKind::Rules;
    // "padchart=on|off": the chart of the game under the score pad's grid; off, the pad is
    // laid out as the rules give it.
    bool padChart = true;
    // "speak=all|mine|off": what the announcer tells a screen reader (above).
    Speak speak = Speak::All;
    // "speed=relaxed|normal|fast" (above).
    GameSpeed speed = GameSpeed::Normal;
    // "autoplay=on|off": Player 1's one legal card (the last of a hand always) played for
    // him after a short pause. Off unless the file says "on".
    bool autoplay = false;
    // "back=1".."back=3": the card back drawn.
    int back = 1;
    // "padplace=x,y": where the score pad was last put, in the display's pixels at zoom 1;
    // "padplace=rules" (x < 0) where the rules place it.
    int padLeft = -1, padTop = -1;
    bool operator==(const Settings&) const = default;
};

Settings ParseSettings(const std::string& text);
Settings ReadSettingsFile(const std::string& path);
// The file's new text: `now`, the file as it is, with each key whose value `s` changed
// from `before` written over (in its first line, later ones dropped, or added at the end).
std::string SettingsText(const Settings& s, const Settings& before, const std::string& now);

// `DataPath`/Settings.
std::string SettingsPath(const Program& p);
// Read once, when the program is built, before the display is shown (the zoom decides
// its size).
void LoadSettings(Program& p);
// Writes what changed since the file was last read or written (Program::settingsAsRead).
// false when the file could not be written; the old one is then whole.
bool SaveSettings(Program& p);
// The computer seats play as `computers` says (LoadSettings does it too).
void ApplyComputerSetting(Program& p);

}  // namespace corvella

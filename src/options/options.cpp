#include "options/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/files.h"
#include "core/program.h"
#include "core/settings.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella {

namespace {

// In the file's red + 256 * green + 65536 * blue form this is 256 * 95 = 24320.
constexpr uint32_t DefaultColour = RGB(0, 95, 0);
// Milliseconds. The spins move by 100 between these bounds.
constexpr int MinTimer = 100, MaxTimer = 5000, DefaultTimer = 500;

std::string optionsPath(const Program& p) { return JoinPath(p.g.DataPath, "Options"); }

// The settings that are flags, in file order for lines 2..15 (line 8 and 9 are numbers).
struct FlagSetting {
    // Pointers to members, so a row names a field and a box without being tied to a particular
    // Program.
    i16 GameState::*field;
    ui::CheckBox ui::FrmOptions::*box;
};

// Row i is v[1 + i] in LoadOptions and entry i of KeptSoundSettings. Moving a row would swap
// settings in files already saved.
const FlagSetting kSoundFlags[] = {
    {&GameState::BiddingDealingSound, &ui::FrmOptions::chkBiddingDealingSoundOption},
    {&GameState::ScreenAnnouncements, &ui::FrmOptions::chkScreenAnnouncementOption},
    {&GameState::TrickWinnerAndLeader, &ui::FrmOptions::chkTrickWinnerAndLeaderOption},
    {&GameState::BidPassSound, &ui::FrmOptions::chkBidPassSoundOption},
    {&GameState::CardSlapSound, &ui::FrmOptions::chkCardSlapSoundOption},
    {&GameState::ShufflingSound, &ui::FrmOptions::chkShufflingSoundOption},
};
const FlagSetting kPlayFlags[] = {
    {&GameState::AggressivePlay, &ui::FrmOptions::chkAggressivePlay},
    {&GameState::AllowMyLeadBacks, &ui::FrmOptions::chkAllowMyLeadBacks},
    {&GameState::AllowPartnerLeadBacks, &ui::FrmOptions::chkAllowMyPartnerLeadBacks},
    {&GameState::CardRankPriority, &ui::FrmOptions::chkCardRankPriority},
    {&GameState::ShowPointTotals, &ui::FrmOptions::chkShowPointTotals},
    {&GameState::LastTrickViewing, &ui::FrmOptions::chkLastTrickViewing},
};

// The timer captions come from the intervals themselves, so callers must set those first.
void showNumbers(Program& p) {
    ui::FrmOptions& o = p.frmOptions;
    o.panelSetBid.caption = std::to_string(p.g.SetBidMinimum);
    o.panelBidTimer.caption = SecondsText(p.frmBidScreen.Timer2.interval);
    o.panelPlayTimer.caption = SecondsText(p.frmPlayScreen.Timer2.interval);
    o.panelTrickPause.caption = SecondsText(p.settings.trickPause);
    p.frmGameScreen.panelGameOver.caption = std::to_string(p.g.GameOverPoints);
}

// Ours: kept in our settings file at once, as the zoom is.
void setTrickPause(Program& p, int ms) {
    p.settings.trickPause = ms;
    p.frmOptions.panelTrickPause.caption = SecondsText(ms);
    SaveSettings(p);
}

void showComputers(Program& p) { p.frmOptions.computerButtons()[size_t(p.settings.computers)]->choose(); }

void setComputers(Program& p, ComputerKind kind) {
    p.settings.computers = kind;
    showComputers(p);
    ApplyComputerSetting(p);
    SaveSettings(p);
}

void showSpeed(Program& p) {
    ui::FrmOptions& o = p.frmOptions;
    const GameSpeed speed = p.settings.speed;
    o.optSpeedRelaxed.value = speed == GameSpeed::Relaxed;
    o.optSpeedNormal.value = speed == GameSpeed::Normal;
    o.optSpeedFast.value = speed == GameSpeed::Fast;
    o.chkAutoPlay.value = Flag(p.settings.autoplay);
}

void setSpeed(Program& p, GameSpeed speed) {
    p.settings.speed = speed;
    showSpeed(p);
    SaveSettings(p);
}

void showBack(Program& p) {
    for (int i = 1; i <= CardBacks; ++i) p.frmOptions.optCardBack[i].value = p.settings.back == i;
}

void setBack(Program& p, int design) {
    p.settings.back = design;
    showBack(p);
    SaveSettings(p);
}

// The card size is the display's zoom: from 1 up to the largest its monitor holds, which
// is kept as "fit" (0) so that another monitor fits it again.
double shownZoom(const Program& p) {
    const double largest = std::max(1.0, p.frmOptions.largestZoom);
    return p.settings.zoom > 0 ? std::min(p.settings.zoom, largest) : largest;
}

void showCardSize(Program& p) {
    p.frmOptions.panelCardSize.caption = std::to_string(int(std::lround(shownZoom(p) * 100))) + " %";
}

void stepCardSize(Program& p, int steps) {
    const double largest = std::max(1.0, p.frmOptions.largestZoom);
    const double next = std::clamp(shownZoom(p) + steps * ZoomStep, 1.0, largest);
    p.settings.zoom = next >= largest ? 0 : next;
    showCardSize(p);
    SaveSettings(p);
}

// Writes field and box together so that the screen cannot show something other than what the game
// uses.
void setFlag(Program& p, const FlagSetting& s, i16 v) {
    p.g.*s.field = v;
    (p.frmOptions.*s.box).value = v;
}

// One number per line, blanks around it allowed; nothing else.
std::optional<long long> parseNumber(const std::string& line) {
    // The trimming also drops the carriage return that getline leaves at the end of a line, since
    // LoadOptions reads the file in binary mode.
    size_t b = 0, e = line.size();
    while (b < e && std::isspace((unsigned char)line[b])) ++b;
    while (e > b && std::isspace((unsigned char)line[e - 1])) --e;
    if (b == e) return std::nullopt;
    size_t i = b;
    if (line[i] == '-' || line[i] == '+') ++i;
    // A sign with no digits after it; std::stoll would throw on it.
    if (i == e) return std::nullopt;
    for (size_t j = i; j < e; ++j)
        if (!std::isdigit((unsigned char)line[j])) return std::nullopt;
    // Twelve digits fit easily in a long long, so std::stoll below cannot throw for a number that
    // is too large.
    if (e - i > 12) return std::nullopt;
    return std::stoll(line.substr(b, e - b));
}

// A 1 is refused, and one such value makes LoadOptions discard the whole file.
bool isFlag(long long v) { return v == -1 || v == 0; }

}  // namespace

std::string SecondsText(int ms) {
    std::string s = std::to_string(ms / 1000);
    int frac = ms % 1000;
    if (frac == 0) return s;
    // Adding 1000 keeps the leading zeros: for 1050 ms the fraction 50 becomes "1050", then "050",
    // then "05", giving "1.05".
    std::string f = std::to_string(1000 + frac).substr(1);
    while (!f.empty() && f.back() == '0') f.pop_back();
    return (ms < 1000 ? "0" : s) + "." + f;
}

// The three screens must stay alike, because OptionsFileLines saves the bid screen's colour for
// all of them.
void SetScreenColour(Program& p, uint32_t colour) {
    p.frmBidScreen.backColor = colour;
    p.frmMeldScreen.backColor = colour;
    p.frmPlayScreen.backColor = colour;
}

void RestoreOptions(Program& p) {
    SetScreenColour(p, DefaultColour);
    for (const FlagSetting& s : kSoundFlags) setFlag(p, s, True);
    // While kept values exist they are what OptionsFileLines writes, so they must take the
    // defaults too.
    if (p.g.KeptSoundSettings) p.g.KeptSoundSettings->fill(True);
    for (const FlagSetting& s : kPlayFlags) setFlag(p, s, True);
    p.g.SetBidMinimum = 20;
    p.g.GameOverPoints = 500;
    p.frmBidScreen.Timer2.interval = DefaultTimer;
    p.frmPlayScreen.Timer2.interval = DefaultTimer;
    showNumbers(p);
}

void LoadOptions(Program& p) {
    // Seventeen short lines; what follows them is never looked at. A FIFO, a folder or a file
    // that cannot be read gives nothing, and so the defaults.
    const std::string text = ReadFileWhole(ResolveNoCase(optionsPath(p)), 1 << 16).text;
    std::vector<long long> v;
    // Line by line without a stream: the options are read at every start, before the first
    // screen, and a stream's locale would be set up for them alone.
    for (size_t at = 0; v.size() < 17 && at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        auto n = parseNumber(text.substr(at, end - at));
        if (!n) break;
        v.push_back(*n);
        at = end + 1;
    }
    // A file that is short, not numeric or out of range would leave settings the game
    // cannot work with (a zero timer stalls every wait): treat it as damaged.
    bool ok = v.size() == 17 && v[0] >= 0 && v[0] <= 0xFFFFFF && v[7] >= 1 && v[7] <= 40 &&
              v[8] >= 100 && v[8] <= 50000 && v[15] >= MinTimer && v[15] <= MaxTimer &&
              v[16] >= MinTimer && v[16] <= MaxTimer &&
              // The spins stop at their bounds by equality, so values must lie on their step.
              v[8] % 100 == 0 && v[15] % 100 == 0 && v[16] % 100 == 0;
    for (int i : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) ok = ok && isFlag(v[size_t(i)]);
    if (!ok) {
        RestoreOptions(p);
        return;
    }
    SetScreenColour(p, uint32_t(v[0]));
    for (size_t i = 0; i < 6; ++i) setFlag(p, kSoundFlags[i], i16(v[1 + i]));
    p.g.SetBidMinimum = i16(v[7]);
    p.g.GameOverPoints = i32(v[8]);
    for (size_t i = 0; i < 6; ++i) setFlag(p, kPlayFlags[i], i16(v[9 + i]));
    p.frmBidScreen.Timer2.interval = int(v[15]);
    p.frmPlayScreen.Timer2.interval = int(v[16]);
    showNumbers(p);
}

// Belongs after LoadOptions, whose setFlag calls would switch the sounds on again, and is meant to
// run once: a second call would keep the False values in place of the user's.
void SuspendSoundSettings(Program& p) {
    GameState& g = p.g;
    std::array<i16, 6> kept{};
    for (size_t i = 0; i < 6; ++i) kept[i] = g.*kSoundFlags[i].field;
    g.KeptSoundSettings = kept;
    for (const FlagSetting& s : kSoundFlags) {
        g.*s.field = False;
        ui::CheckBox& box = p.frmOptions.*s.box;
        box.value = False;
        box.enabled = false;
    }
}

// The order must match the indexes LoadOptions uses: colour, six sounds, minimum bid, game total,
// six play flags, two timers.
std::vector<std::string> OptionsFileLines(const Program& p) {
    const GameState& g = p.g;
    std::vector<std::string> lines;
    lines.push_back(std::to_string(p.frmBidScreen.backColor));
    for (size_t i = 0; i < 6; ++i)
        lines.push_back(std::to_string(g.KeptSoundSettings ? (*g.KeptSoundSettings)[i] : g.*kSoundFlags[i].field));
    lines.push_back(std::to_string(g.SetBidMinimum));
    lines.push_back(std::to_string(g.GameOverPoints));
    for (const FlagSetting& s : kPlayFlags) lines.push_back(std::to_string(g.*s.field));
    lines.push_back(std::to_string(p.frmBidScreen.Timer2.interval));
    lines.push_back(std::to_string(p.frmPlayScreen.Timer2.interval));
    return lines;
}

bool SaveOptions(Program& p) {
    std::string text;
    for (const std::string& l : OptionsFileLines(p)) text += l + "\r\n";
    // A failed or interrupted save keeps the settings file the user had.
    return WriteFileAtomic(optionsPath(p), text, nullptr, p.syncsToDisk);
}

void ActivateOptions(Program& p) {
    ui::FrmOptions& o = p.frmOptions;
    o.chkLastTrickViewing.value = p.g.LastTrickViewing;
    showNumbers(p);
    o.chkAggressivePlay.value = p.g.AggressivePlay;
    o.chkAllowMyLeadBacks.value = p.g.AllowMyLeadBacks;
    o.chkAllowMyPartnerLeadBacks.value = p.g.AllowPartnerLeadBacks;
    o.chkCardRankPriority.value = p.g.CardRankPriority;
    o.chkShowPointTotals.value = p.g.ShowPointTotals;
    showComputers(p);
    // The sound found unable to play since start-up (its module): as a missing device.
    if (p.g.SoundCapability == WaveCapability::None && !p.g.KeptSoundSettings) SuspendSoundSettings(p);
    showSpeed(p);
    showBack(p);
    showCardSize(p);
    if (p.g.SoundCapability != WaveCapability::None)
        for (const FlagSetting& s : kSoundFlags) (o.*s.box).value = p.g.*s.field;
}

void SpinGameOverUp(Program& p) {
    // The bound is tested by equality: from 49950 a step would give 50050 and the value would
    // climb on, hence the multiple of 100 that LoadOptions demands.
    if (p.g.GameOverPoints != 50000) p.g.GameOverPoints += 100;
    p.frmGameScreen.panelGameOver.caption = std::to_string(p.g.GameOverPoints);
}

void SpinGameOverDown(Program& p) {
    if (p.g.GameOverPoints != 100) p.g.GameOverPoints -= 100;
    p.frmGameScreen.panelGameOver.caption = std::to_string(p.g.GameOverPoints);
}

void WireOptionsScreen(Program& p) {
    ui::FrmOptions& o = p.frmOptions;
    for (const auto* list : {&kSoundFlags, &kPlayFlags})
        for (const FlagSetting& s : *list) {
            ui::CheckBox& box = o.*s.box;
            box.onClick = [&p, &box, s] { p.g.*s.field = box.value; };
        }
    auto timerSpin = [](ui::SpinButton& spin, ui::Timer& timer, ui::Panel& panel) {
        spin.onUp = [&] {
            if (timer.interval != MaxTimer) timer.interval += 100;
            panel.caption = SecondsText(timer.interval);
        };
        spin.onDown = [&] {
            if (timer.interval != MinTimer) timer.interval -= 100;
            panel.caption = SecondsText(timer.interval);
        };
    };
    timerSpin(o.spinBidTimer, p.frmBidScreen.Timer2, o.panelBidTimer);
    timerSpin(o.spinPlayTimer, p.frmPlayScreen.Timer2, o.panelPlayTimer);
    o.spinSetBid.onUp = [&p] {
        if (p.g.SetBidMinimum != 40) ++p.g.SetBidMinimum;
        p.frmOptions.panelSetBid.caption = std::to_string(p.g.SetBidMinimum);
    };
    o.spinSetBid.onDown = [&p] {
        if (p.g.SetBidMinimum != 1) --p.g.SetBidMinimum;
        p.frmOptions.panelSetBid.caption = std::to_string(p.g.SetBidMinimum);
    };
    for (const ComputerKind kind : {ComputerKind::Rules, ComputerKind::Fair, ComputerKind::Expert})
        o.computerButtons()[size_t(kind)]->onClick = [&p, kind] { setComputers(p, kind); };
    o.spinTrickPause.onUp = [&p] {
        setTrickPause(p, p.settings.trickPause >= MaxTrickPause ? MaxTrickPause : p.settings.trickPause + TrickPauseStep);
    };
    o.spinTrickPause.onDown = [&p] {
        setTrickPause(p, p.settings.trickPause <= 0 ? 0 : p.settings.trickPause - TrickPauseStep);
    };
    // The button puts back everything the screen shows; a damaged options file, which
    // also restores the options, leaves our own file alone.
    o.cmdRestoreOptions.onClick = [&p] {
        RestoreOptions(p);
        if (p.settings.trickPause != DefaultTrickPause) setTrickPause(p, DefaultTrickPause);
        if (p.settings.computers != ComputerKind::Rules) setComputers(p, ComputerKind::Rules);
        const Settings ours;
        p.settings.speed = ours.speed;
        p.settings.autoplay = ours.autoplay;
        p.settings.back = ours.back;
        p.settings.zoom = ours.zoom;
        showSpeed(p);
        showBack(p);
        showCardSize(p);
        SaveSettings(p);
    };
    o.optSpeedRelaxed.onClick = [&p] { setSpeed(p, GameSpeed::Relaxed); };
    o.optSpeedNormal.onClick = [&p] { setSpeed(p, GameSpeed::Normal); };
    o.optSpeedFast.onClick = [&p] { setSpeed(p, GameSpeed::Fast); };
    o.chkAutoPlay.onClick = [&p] {
        p.settings.autoplay = p.frmOptions.chkAutoPlay.value != 0;
        SaveSettings(p);
    };
    for (int i = 1; i <= CardBacks; ++i) {
        o.optCardBack[i].onClick = [&p, i] { setBack(p, i); };
        o.imgCardBack[i].onClick = [&p, i] { setBack(p, i); };
    }
    o.spinCardSize.onUp = [&p] { stepCardSize(p, 1); };
    o.spinCardSize.onDown = [&p] { stepCardSize(p, -1); };
    o.onActivate = [&p] { ActivateOptions(p); };
    o.mnuColors().onClick = [&p] {
        if (auto c = p.os.dialogs.chooseColor(p.frmBidScreen.backColor)) SetScreenColour(p, *c);
    };
    p.frmGameScreen.spinGameOver.onUp = [&p] { SpinGameOverUp(p); };
    p.frmGameScreen.spinGameOver.onDown = [&p] { SpinGameOverDown(p); };
}

}  // namespace corvella

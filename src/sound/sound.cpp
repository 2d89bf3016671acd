#include "sound/sound.h"

#include <array>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/files.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/waits.h"

namespace fs = std::filesystem;

namespace corvella {

// ---- Segment tables -------------------------------------------------------

namespace {

struct NamedSegment {
    const char* key;
    SoundSegment range;
};

constexpr std::array<NamedSegment, 15> kVoice{{
    {"Player1", {0, 8290}},
    {"Player2", {8290, 17248}},
    {"Player3", {17248, 27200}},
    {"Player4", {27200, 35888}},
    {"Leads", {35888, 40160}},
    {"Deals", {40160, 45024}},
    {"StartsTheBidding", {45024, 55600}},
    {"WinsTheBid", {55600, 65584}},
    {"ClickMeldScreen", {65584, 87078}},
    {"ClickPlayScreen", {87078, 108996}},
    {"ClickNextHand", {108996, 130748}},
    {"Slap1", {130748, 131595}},
    {"Slap2", {131595, 132508}},
    {"Slap3", {132508, 133494}},
    {"Slap4", {133494, 134268}},
}};

struct AmountSegment {
    int amount;
    SoundSegment range;
};

// The recording's own positions: 59 starts 100 samples before 58 ends, and 90 and 95
// leave a gap, as the file was cut.
constexpr std::array<AmountSegment, 30> kNumbers{{
    {0, {229775, 234030}},    {50, {0, 5840}},          {51, {5840, 13980}},
    {52, {13980, 22780}},     {53, {22780, 31340}},     {54, {31340, 40457}},
    {55, {40457, 48355}},     {56, {48355, 54371}},     {57, {54371, 63107}},
    {58, {63107, 69687}},     {59, {69587, 78147}},     {60, {78147, 84659}},
    {65, {84659, 92771}},     {70, {92771, 98195}},     {75, {98195, 107091}},
    {80, {107091, 112643}},   {85, {112643, 120931}},   {90, {120931, 127907}},
    {95, {127927, 136403}},   {100, {136403, 142963}},  {105, {142963, 151219}},
    {110, {151219, 159859}},  {115, {159859, 171107}},  {120, {171107, 179139}},
    {125, {179139, 191027}},  {130, {191027, 198771}},  {135, {198771, 210675}},
    {140, {210675, 218915}},  {145, {218915, 229779}},
}};

// The "one" of 150..195, borrowed from the tail of the 51 recording.
constexpr SoundSegment kOne{9569, 12600};

std::optional<SoundSegment> numberSegment(int amount) {
    for (const AmountSegment& s : kNumbers)
        if (s.amount == amount) return s.range;
    return std::nullopt;
}

}  // namespace

std::vector<SoundSegment> BidSegments(int amount) {
    if (amount >= 150 && amount <= 195 && amount % 5 == 0) return {kOne, *numberSegment(amount - 100)};
    if (auto s = numberSegment(amount)) return {*s};
    return {};
}

std::optional<SoundSegment> VoiceSegment(const std::string& key) {
    for (const NamedSegment& s : kVoice)
        if (key == s.key) return s.range;
    return std::nullopt;
}

std::vector<std::string> VoiceSegmentKeys() {
    std::vector<std::string> keys;
    for (const NamedSegment& s : kVoice) keys.emplace_back(s.key);
    return keys;
}

// ---- Device helpers -------------------------------------------------------

namespace {

bool silenced(const GameState& g) { return g.SoundFilesFailed == True || g.SoundDeviceFailed == True; }

// At the fast pace only what Player 1 needs is said: who won the bid, and his partner's bids.
bool fast(const Program& p) { return p.settings.speed == GameSpeed::Fast; }

}  // namespace

// Each sound file's path as found on disk, by folder and name, so that its search
// without regard to letter case runs once.
class SoundFiles {
public:
    std::string& known(const std::string& folder, const char* name) { return paths_[folder + '\n' + name]; }

private:
    std::map<std::string, std::string> paths_;
};

namespace {

// The folder is searched once per name; a file renamed or removed since is searched again.
std::string soundFile(Program& p, const char* name) {
    if (!p.soundFiles) p.soundFiles = std::make_shared<SoundFiles>();
    std::string& known = p.soundFiles->known(p.g.SoundPath, name);
    std::error_code ec;
    if (known.empty() || !fs::exists(known, ec)) known = ResolveNoCase(p.g.SoundPath, name);
    return known;
}

// A device that can play nothing in this run (its module missing, broken or of another
// version) is said once, by the first sound that needed it; the game goes on silent, and
// the options screen's sound boxes are cleared and disabled as for a missing device.
void noteUnavailable(Program& p) {
    GameState& g = p.g;
    const std::string why = p.os.wave.unavailable();
    if (why.empty() || g.SoundDeviceFailed == True) return;
    g.SoundDeviceFailed = True;
    g.SoundCapability = WaveCapability::None;
    p.os.wave.close();
    Warn(p, why + "\r\n\r\nThe game goes on without sound.");
}

// Any other command that fails changes nothing and is not reported. The window stays alive
// while a range sounds, so the program may have been closed meanwhile: then the game
// unwinds. false when the user cut the range short: the rest of what was being said is
// dropped, and the game goes on as if it had been said.
bool play(Program& p, int64_t from, int64_t to) {
    if (p.replaying) return true;  // heard when the hand was played; the files open and close as then
    if (!p.os.wave.play(from, to)) noteUnavailable(p);
    p.checkEnded();
    return !p.os.wave.skipped();
}

bool playSegment(Program& p, const std::optional<SoundSegment>& s) {
    if (s && p.os.wave.isOpen()) return play(p, s->from, s->to);
    return true;
}

bool playKey(Program& p, const std::string& key) { return playSegment(p, VoiceSegment(key)); }

bool playPlayer(Program& p, int player) {
    if (player >= 1 && player <= 4) return playKey(p, "Player" + std::to_string(player));
    return true;
}

// Opens a file of the Sound folder with positions in samples; with no sound hardware
// nothing is opened.
void openSoundFile(Program& p, const char* name) {
    if (p.g.SoundCapability == WaveCapability::Bit8) p.os.wave.open(soundFile(p, name));
}

void reportError(Program& p, long long number, const std::string& text) {
    Warn(p, "Error  " + WithLeadingBlank(number) + "\r" + text, platform::Icon::Information);
}

}  // namespace

// ---- The operations -------------------------------------------------------

void ProbeSoundDevice(Program& p) {
    GameState& g = p.g;
    g.SoundCapability = WaveCapability::None;
    const std::optional<uint32_t> formats = p.os.wave.queryFormats();
    if (!formats) return;
    if (*formats & (platform::Mono16Bit11k | platform::Stereo16Bit11k)) g.SoundCapability = WaveCapability::Bit16;
    else if (*formats & (platform::Mono8Bit11k | platform::Stereo8Bit11k)) g.SoundCapability = WaveCapability::Bit8;
}

void SpeakBid(Program& p, int amount) {
    const GameState& g = p.g;
    // Nothing is played on a closed device (no sound device, or the numbers file not open).
    if (silenced(g) || g.BidPassSound == False || !p.os.wave.isOpen()) return;
    for (const SoundSegment& s : BidSegments(amount))
        if (!playSegment(p, s)) return;
}

void SpeakCall(Program& p, Player bidder, int amount) {
    if (fast(p) && (bidder != Player3 || amount <= 0)) return;
    SpeakBid(p, amount);
}

namespace {
constexpr const char* kSpokenKeys[] = {"",           "Leads",           "Deals",           "StartsTheBidding",
                                       "WinsTheBid", "ClickMeldScreen", "ClickPlayScreen", "ClickNextHand"};
}

Spoken::Spoken(const char* key) : v_(Value::Nothing) {
    for (size_t i = 0; i < std::size(kSpokenKeys); ++i)
        if (std::string_view(key) == kSpokenKeys[i]) {
            v_ = Value(i);
            return;
        }
    throw std::invalid_argument(std::string("not a word the game says: \"") + key + "\"");
}

const char* Spoken::key() const { return kSpokenKeys[size_t(v_)]; }

void Announce(Program& p, int player, Spoken text) {
    GameState& g = p.g;
    if (silenced(g) || g.SoundCapability == WaveCapability::None) return;
    Pause(p, 50);
    g.SoundPath = JoinPath(g.SharePath, "Sound") + char(fs::path::preferred_separator);
    p.os.wave.close();
    p.os.wave.open(soundFile(p, kVoiceFile));
    const bool said = !fast(p) || text == Spoken::WinsTheBid;
    if (said && player != 0 && g.BiddingDealingSound == True && playPlayer(p, player)) {
        if (text == Spoken::Deals || text == Spoken::StartsTheBidding || text == Spoken::WinsTheBid)
            playKey(p, text.key());
    }
    if (said && player == 0 && g.ScreenAnnouncements == True) {
        if (text == Spoken::ClickMeldScreen || text == Spoken::ClickPlayScreen || text == Spoken::ClickNextHand)
            playKey(p, text.key());
    }
    p.os.wave.close();
}

namespace {

// Out of line, so that a card played without sound costs its caller a test.
[[gnu::noinline]] void playTrickSound(Program& p, int player, Spoken text) {
    const GameState& g = p.g;
    Pause(p, 50);
    if (player != 0) {
        if (g.TrickWinnerAndLeader != True || fast(p)) return;
        if (playPlayer(p, player) && text == Spoken::Leads) playKey(p, Spoken::Leads.key());
        return;
    }
    if (g.CardSlapSound != True) return;
    // One well-seeded generator serves every draw; no re-seeding from the clock.
    int k = int(4 * p.os.random.next()) + 1;
    if (k < 1 || k > 4) k = 1;
    playKey(p, "Slap" + std::to_string(k));
}

}  // namespace

void PlayTrickSound(Program& p, int player, Spoken text) {
    const GameState& g = p.g;
    if (!silenced(g) && g.SoundCapability != WaveCapability::None) playTrickSound(p, player, text);
}

void PlayShuffleSound(Program& p) {
    const GameState& g = p.g;
    if (silenced(g) || g.ShufflingSound == False) return;
    if (g.SoundCapability != WaveCapability::None) p.os.wave.open(soundFile(p, kShuffleFile));
    if (p.os.wave.isOpen() && !p.replaying && !p.os.wave.start(0, -1)) noteUnavailable(p);
}

void EndShuffleSound(Program& p) {
    const GameState& g = p.g;
    if (silenced(g) || g.ShufflingSound == False) return;
    p.os.wave.finish();
    p.checkEnded();
    p.os.wave.close();
}

void CutShuffleSound(Program& p) {
    const GameState& g = p.g;
    if (silenced(g) || g.ShufflingSound == False) return;
    p.os.wave.close();
}

void CloseSoundDevice(Program& p) { p.os.wave.close(); }

void OpenNumbersFile(Program& p) { openSoundFile(p, kNumbersFile); }

void OpenVoiceFile(Program& p) { openSoundFile(p, kVoiceFile); }

void CheckSoundFiles(Program& p) {
    GameState& g = p.g;
    g.SoundFilesFailed = False;
    for (const char* name : {"cvlnum08.wav", "cvlshu08.wav", "cvlvoc08.Wav"}) {
        // A FIFO or a device is refused as a folder is, never opened in a way that waits.
        const FileRead probe = ProbeFile(soundFile(p, name));
        std::pair<int, std::string> error{0, ""};
        if (probe.outcome == FileRead::Outcome::Missing) error = {53, "File not found"};
        else if (probe.outcome == FileRead::Outcome::NotAFile) error = {75, "Path/File access error"};
        else if (probe.outcome != FileRead::Outcome::Read) error = {70, "Permission denied"};
        if (error.first != 0) {
            g.SoundFilesFailed = True;
            reportError(p, error.first, error.second + ".");
            return;
        }
    }
}

void CheckSoundDevice(Program& p) {
    GameState& g = p.g;
    g.SoundDeviceFailed = False;
    if (g.SoundCapability != WaveCapability::Bit8) return;
    platform::WaveDevice& wave = p.os.wave;
    if (!wave.open(soundFile(p, "cvlshu08.wav"))) {
        g.SoundDeviceFailed = True;
        reportError(p, wave.lastError(), wave.lastErrorText());
        return;
    }
    wave.close();
}

}  // namespace corvella

// The committed recordings against the positions the game plays them by: every range must
// hold sound and begin and end quietly, so no word is cut off or runs into the next.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "sound/sound.h"

using namespace corvella;

namespace {

// An empty error means the file could be read. The samples are the raw bytes of the data chunk,
// which equal sample positions only for mono 8-bit sound; expectGameFormat checks that before
// ranges are measured.
struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<uint8_t> samples;  // the data chunk
    std::string error;
};

// Reads up to four bytes with the lowest first, starting from the highest so that each step shifts
// the rest up: 11 2B 00 00 gives 0x2B11, which is 11025. The cast to uint8_t keeps bytes from 0x80
// up from being sign-extended. The caller must make sure that the bytes lie inside b.
uint32_t le(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// Checks the 12-byte header, then walks the chunks in whatever order they come and skips unknown
// ones. Problems are returned in error instead of failing here, so the calling test can name the
// file.
Wave readWave(const std::string& path) {
    Wave w;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") {
        w.error = "not a RIFF/WAVE file: " + path;
        return w;
    }
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const size_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds ends the walk; if no data was found by
        // then, that becomes the error below.
        if (body + size > b.size()) break;
        // At least 16 bytes are needed because the bits per sample sit at offset 14 and take two.
        if (id == "fmt " && size >= 16) {
            if (le(b, body, 2) != 1) w.error = "not PCM";
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            w.bits = int(le(b, body + 14, 2));
        } else if (id == "data") {
            w.samples.assign(b.begin() + long(body), b.begin() + long(body + size));
        }
        // Chunks are padded to an even length that their size does not include, so a chunk of 5
        // bytes is followed by the next one 6 bytes on.
        at = body + size + (size & 1);
    }
    if (w.samples.empty() && w.error.empty()) w.error = "no data chunk";
    return w;
}

std::string soundFolder() { return std::string(CORVELLA_SOURCE_DIR) + "/assets/Sound/"; }

// At 11025 samples a second, 32 samples are about 3 milliseconds.
constexpr int kEdge = 32;             // samples at each end that must be quiet
constexpr int kQuietEdge = 5;         // of 128: the loudest sample allowed there
constexpr double kMinRms = 0.02;      // of full scale: the softest a range may be

struct Level {
    double rms = 0;
    int headPeak = 0, tailPeak = 0;
};

// Silence in unsigned 8-bit sound is 128, so samples 133 and 123 both have a level of 5. The range
// must not be empty and must lie within the samples, as neither is checked here.
Level measure(const Wave& w, SoundSegment s) {
    Level l;
    double sum = 0;
    for (int64_t i = s.from; i < s.to; ++i) {
        const int v = int(w.samples[size_t(i)]) - 128;
        sum += double(v) * v;
        if (i < s.from + kEdge) l.headPeak = std::max(l.headPeak, std::abs(v));
        if (i >= s.to - kEdge) l.tailPeak = std::max(l.tailPeak, std::abs(v));
    }
    l.rms = std::sqrt(sum / double(s.to - s.from)) / 128.0;
    return l;
}

void expectSoundWithQuietEnds(const Wave& w, SoundSegment s, const std::string& name) {
    // Must come before measure, which indexes the samples unchecked. It leaves this helper alone,
    // so the caller goes on with the next range.
    ASSERT_LE(size_t(s.to), w.samples.size()) << name;
    const Level l = measure(w, s);
    EXPECT_GT(l.rms, kMinRms) << name << " " << s.from << ".." << s.to << " is nearly silent";
    EXPECT_LE(l.headPeak, kQuietEdge) << name << " starts loud at " << s.from;
    EXPECT_LE(l.tailPeak, kQuietEdge) << name << " ends loud at " << s.to;
}

void expectGameFormat(const Wave& w, const std::string& name) {
    ASSERT_EQ(w.error, "") << name;
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.rate, 11025) << name;
    EXPECT_EQ(w.bits, 8) << name;
}

}  // namespace

TEST(SoundRecordings, NumbersFileHoldsEverySpokenAmount) {
    const Wave w = readWave(soundFolder() + "cvlnum08.wav");
    expectGameFormat(w, "cvlnum08.wav");
    EXPECT_GE(w.samples.size(), 234030u);
    std::set<std::pair<int64_t, int64_t>> seen;
    // Goes from 0 straight to 50 and then one by one, so unspoken amounts are asked for too and
    // simply add no segments.
    for (int amount = 0; amount <= 200; amount += (amount < 50 ? 50 : 1)) {
        for (const SoundSegment& s : BidSegments(amount)) {
            // Bids from 150 up reuse ranges that were measured before; 150 adds just the borrowed
            // "one".
            if (!seen.insert({s.from, s.to}).second) continue;
            expectSoundWithQuietEnds(w, s, "amount " + std::to_string(amount));
        }
    }
    EXPECT_EQ(seen.size(), 30u);  // 28 amounts, pass and the borrowed "one"
}

TEST(SoundRecordings, NumbersFileKeepsItsOverlapsQuiet) {
    const Wave w = readWave(soundFolder() + "cvlnum08.wav");
    ASSERT_EQ(w.error, "");
    // Shared by 58 and 59, between 90 and 95, shared by 145 and pass, and around the
    // borrowed "one" inside 51: quiet, so neither neighbour is heard in the other.
    for (SoundSegment quiet : {SoundSegment{69587, 69687}, SoundSegment{127907, 127927},
                               SoundSegment{229775, 229779}, SoundSegment{9569 - kEdge, 9569 + kEdge},
                               SoundSegment{12600 - kEdge, 12600 + kEdge}}) {
        int peak = 0;
        for (int64_t i = quiet.from; i < quiet.to; ++i) peak = std::max(peak, std::abs(int(w.samples[size_t(i)]) - 128));
        EXPECT_LE(peak, kQuietEdge) << quiet.from << ".." << quiet.to;
    }
    // The 51 recording says "fifty" before the borrowed "one".
    EXPECT_GT(measure(w, {5840, 9569}).rms, kMinRms);
}

TEST(SoundRecordings, VoiceFileHoldsEveryAnnouncementAndSlap) {
    const Wave w = readWave(soundFolder() + "cvlvoc08.Wav");
    expectGameFormat(w, "cvlvoc08.Wav");
    EXPECT_GE(w.samples.size(), 134268u);
    const std::vector<std::string> keys = VoiceSegmentKeys();
    // Four names, four phrases, three prompts and four slaps make 15.
    EXPECT_EQ(keys.size(), 15u);
    for (const std::string& key : keys) expectSoundWithQuietEnds(w, *VoiceSegment(key), key);
}

TEST(SoundRecordings, ShuffleFileIsAboutOneAndAHalfSeconds) {
    const Wave w = readWave(soundFolder() + "cvlshu08.wav");
    expectGameFormat(w, "cvlshu08.wav");
    // At 11025 samples a second these limits mean between one and two seconds.
    EXPECT_GE(w.samples.size(), 11025u);
    EXPECT_LE(w.samples.size(), 2u * 11025u);
    expectSoundWithQuietEnds(w, {0, int64_t(w.samples.size())}, "shuffle");
}

#include "qt/wave_file.h"

#include "core/files.h"

#include <QFileInfo>

#include <algorithm>

namespace corvella::qtui {

namespace {

// Little-endian, so the last byte is taken first: 0x11 0x2B gives 0x2B11, or 11025. The caller
// must have checked that the bytes lie within the array.
uint32_t readLe(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<WaveData> ParseWave(const QByteArray& b, std::string& error) {
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") {
        error = "is not a RIFF/WAVE file";
        return std::nullopt;
    }
    WaveData w;
    bool haveFormat = false;
    qsizetype dataAt = -1, dataSize = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qsizetype(readLe(b, at + 4, 4));
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                error = "has a damaged format header";
                return std::nullopt;
            }
            uint16_t tag = uint16_t(readLe(b, body, 2));
            // An extensible header holds the real format tag at offset 24. If it is too short for
            // that, the tag stays 0xFFFE and is refused below.
            if (tag == kExtensible && size >= 40 && body + 26 <= b.size()) tag = uint16_t(readLe(b, body + 24, 2));
            w.channels = int(readLe(b, body + 2, 2));
            w.sampleRate = int(readLe(b, body + 4, 4));
            const int blockAlign = int(readLe(b, body + 12, 2));
            w.bitsPerSample = int(readLe(b, body + 14, 2));
            if (tag != kPcm) {
                error = "is compressed (format " + std::to_string(tag) + "); only PCM can be played";
                return std::nullopt;
            }
            if (w.bitsPerSample != 8 && w.bitsPerSample != 16) {
                error = "has " + std::to_string(w.bitsPerSample) + "-bit samples; only 8-bit and 16-bit can be played";
                return std::nullopt;
            }
            if (w.channels != 1 && w.channels != 2) {
                error = "has " + std::to_string(w.channels) + " channels; only mono and stereo can be played";
                return std::nullopt;
            }
            // Channels and sample size are already checked, so a frame is 1, 2 or 4 bytes and can
            // serve as a divisor later. A rate too large for int turns negative and is refused
            // here.
            if (w.sampleRate <= 0 || blockAlign != w.bytesPerFrame()) {
                error = "has a damaged format header";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data" && dataAt < 0) {
            dataAt = body;
            // A file cut short keeps what it holds.
            dataSize = std::min(size, b.size() - body);
        }
        // A chunk that claims more than is left ends the walk, which keeps the samples of a file
        // cut short.
        if (size > b.size() - body) break;
        // Chunks start at even offsets: a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat) {
        error = "has no format header";
        return std::nullopt;
    }
    if (dataAt < 0) {
        error = "has no sample data";
        return std::nullopt;
    }
    // A partial last frame is dropped: 1003 bytes of 4-byte frames leave 1000.
    w.pcm = b.mid(dataAt, dataSize - dataSize % w.bytesPerFrame());
    return w;
}

std::optional<WaveData> ReadWaveFile(const std::string& path, int& error, std::string& text) {
    const QString qpath = QString::fromStdString(path);
    const std::string name = QFileInfo(qpath).fileName().toStdString();
    auto fail = [&](int number, std::string why) -> std::optional<WaveData> {
        error = number;
        text = std::move(why);
        return std::nullopt;
    };
    // Far above any recording of ours; a FIFO or a device is never read.
    constexpr size_t kMostBytes = size_t(1) << 28;
    const FileRead file = ReadFileWhole(path, kMostBytes);
    if (file.outcome == FileRead::Outcome::Missing) return fail(WaveFileNotFound, "The sound file " + name + " cannot be found.");
    if (file.outcome != FileRead::Outcome::Read) return fail(WaveFileUnreadable, "The sound file " + name + " cannot be read.");
    std::string why;
    std::optional<WaveData> w = ParseWave(QByteArray(file.text.data(), qsizetype(file.text.size())), why);
    if (!w) return fail(WaveUnsupportedFile, "The sound file " + name + " " + why + ".");
    error = WaveNoError;
    text.clear();
    return w;
}

}  // namespace corvella::qtui

// A PCM wave file as the game's sound files hold it, and its reader: the program checks
// the files at start-up with it, and the sound module plays what it reads.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace corvella::qtui {

// Error numbers of the wave device's commands, for the start-up report.
enum WaveError : int {
    WaveNoError = 0,
    WaveFileNotFound = 275,
    WaveFileUnreadable = 276,
    WaveUnsupportedFile = 277,
    WaveNoOutputDevice = 278,
    WaveUnsupportedByDevice = 279,
    WaveNotOpen = 280,
    WavePlaybackFailed = 281,
    WaveInterrupted = 282,
    WaveBusy = 283,
};

// A PCM wave file as read from disk.
struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray pcm;  // the sample data, whole frames only
    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    int64_t frames() const { return bytesPerFrame() > 0 ? pcm.size() / bytesPerFrame() : 0; }
};

// Reads a RIFF/WAVE file of 8-bit or 16-bit PCM, mono or stereo. On anything else returns
// nullopt and says why in `error`.
std::optional<WaveData> ParseWave(const QByteArray& bytes, std::string& error);

// Reads the file at `path` as a wave file: nullopt with the error number and the message
// ("The sound file X cannot be found.") when it is missing, unreadable or not one.
std::optional<WaveData> ReadWaveFile(const std::string& path, int& error, std::string& text);

}  // namespace corvella::qtui

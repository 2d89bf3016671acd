// The wave-audio device on Qt Multimedia, the sound module (libcorvella_sound.so): one
// open wave file, ranges of it played to the end before play() returns. While a range
// sounds, a nested event loop keeps the window alive, like the program's other waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "qt/module_api.h"
#include "qt/wave_file.h"

class QEventLoop;

namespace corvella::qtui {

class QtWaveDevice : public platform::WaveDevice {
public:
    // Error numbers of the commands, for the start-up report.
    enum Error : int {
        NoError = WaveNoError,
        FileNotFound = WaveFileNotFound,
        FileUnreadable = WaveFileUnreadable,
        UnsupportedFile = WaveUnsupportedFile,
        NoOutputDevice = WaveNoOutputDevice,
        UnsupportedByDevice = WaveUnsupportedByDevice,
        NotOpen = WaveNotOpen,
        PlaybackFailed = WavePlaybackFailed,
        Interrupted = WaveInterrupted,
        Busy = WaveBusy,
    };

    // With the program's event loop, a play first brings the views up to date, and the
    // program closing ends it at once (as it ends every wait). Without one (tests of the
    // device alone) a play still runs a nested loop.
    explicit QtWaveDevice(WaveHost* events = nullptr) : events_(events) {}

    std::optional<uint32_t> queryFormats() override;
    bool open(const std::string& path) override;
    bool play(int64_t from, int64_t to) override;
    void close() override;
    bool isOpen() const override { return file_.has_value(); }
    int lastError() const override { return error_; }
    std::string lastErrorText() const override { return errorText_; }

    // The open file, for tests.
    const WaveData* file() const { return file_ ? &*file_ : nullptr; }

private:
    bool fail(Error number, std::string text);
    bool interrupted() const;
    void runLoop(QEventLoop& loop);

    WaveHost* events_ = nullptr;
    // The loop of the range now playing, and whether close() has cut it short.
    QEventLoop* playing_ = nullptr;
    bool cut_ = false;
    std::optional<WaveData> file_;
    std::string name_;
    int error_ = NoError;
    std::string errorText_;
};

}  // namespace corvella::qtui

// The wave-audio device on Qt Multimedia, the sound module (libcorvella_sound.so): one
// open wave file, ranges of it played to the end before play() returns, or begun by start()
// and waited for by finish(). While the game waits for a range, a nested event loop keeps
// the window alive, like the program's other waits, and a click or a key cuts the range short.
#pragma once

#include <cstdint>
#include <memory>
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
    explicit QtWaveDevice(WaveHost* events = nullptr);
    ~QtWaveDevice() override;

    std::optional<uint32_t> queryFormats() override;
    bool open(const std::string& path) override;
    bool play(int64_t from, int64_t to) override;
    bool start(int64_t from, int64_t to) override;
    void finish() override;
    bool skipped() const override { return skipped_; }
    void close() override;
    bool isOpen() const override { return file_.has_value(); }
    int lastError() const override { return error_; }
    std::string lastErrorText() const override { return errorText_; }

    // The open file, for tests.
    const WaveData* file() const { return file_ ? &*file_ : nullptr; }

private:
    struct Sounding;
    bool fail(Error number, std::string text);
    bool interrupted() const;
    void runLoop(QEventLoop& loop);
    // Waits for the range now sounding; false when it failed or was cut short.
    bool await();
    void stopSounding();

    WaveHost* events_ = nullptr;
    // The range now sounding, if any; the loop that waits for it; whether close() or the
    // user has cut it short.
    std::unique_ptr<Sounding> sounding_;
    QEventLoop* waiting_ = nullptr;
    bool cut_ = false;
    bool skipped_ = false;
    std::optional<WaveData> file_;
    std::string name_;
    int error_ = NoError;
    std::string errorText_;
};

}  // namespace corvella::qtui

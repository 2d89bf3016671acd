#include "qt/sound/qt_wave_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>


namespace corvella::qtui {

namespace {

// Output latency allowed for after the device reports a range played (typical desktop
// sound servers hold a few tens of milliseconds).
constexpr int kGraceMs = 60;

QAudioFormat formatOf(int rate, int channels, QAudioFormat::SampleFormat sample) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sample);
    return f;
}

std::string describe(const QAudioFormat& f) {
    return std::to_string(f.sampleRate()) + " Hz " +
           (f.sampleFormat() == QAudioFormat::UInt8 ? "8-bit" : "16-bit") + " " +
           (f.channelCount() == 1 ? "mono" : "stereo");
}

// Unsigned 8-bit samples as signed 16-bit ones, for devices that take no 8-bit data.
QByteArray widen(const QByteArray& u8) {
    QByteArray out(u8.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < u8.size(); ++i) {
        const int16_t v = int16_t((int(uint8_t(u8[i])) - 128) << 8);
        out[2 * i] = char(v & 0xFF);
        out[2 * i + 1] = char((v >> 8) & 0xFF);
    }
    return out;
}

}  // namespace

bool QtWaveDevice::fail(Error number, std::string text) {
    error_ = number;
    errorText_ = std::move(text);
    return false;
}

std::optional<uint32_t> QtWaveDevice::queryFormats() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return std::nullopt;
    uint32_t flags = 0;
    const struct {
        int channels;
        QAudioFormat::SampleFormat sample;
        uint32_t flag;
    } formats[] = {
        {1, QAudioFormat::UInt8, platform::Mono8Bit11k},
        {2, QAudioFormat::UInt8, platform::Stereo8Bit11k},
        {1, QAudioFormat::Int16, platform::Mono16Bit11k},
        {2, QAudioFormat::Int16, platform::Stereo16Bit11k},
    };
    for (const auto& f : formats)
        if (device.isFormatSupported(formatOf(11025, f.channels, f.sample))) flags |= f.flag;
    return flags;
}

bool QtWaveDevice::open(const std::string& path) {
    // One file at a time: opening another replaces it.
    close();
    int error = NoError;
    std::string why;
    std::optional<WaveData> w = ReadWaveFile(path, error, why);
    if (!w) return fail(Error(error), why);
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return fail(NoOutputDevice, "There is no sound output device.");
    const QAudioFormat format =
        formatOf(w->sampleRate, w->channels, w->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format) &&
        !device.isFormatSupported(formatOf(w->sampleRate, w->channels, QAudioFormat::Int16)))
        return fail(UnsupportedByDevice, "The sound device cannot play " + describe(format) + ".");
    file_ = std::move(w);
    name_ = name;
    error_ = NoError;
    errorText_.clear();
    return true;
}

bool QtWaveDevice::interrupted() const { return cut_ || (events_ && events_->stopping()); }

void QtWaveDevice::runLoop(QEventLoop& loop) {
    if (events_) events_->run(loop);
    else loop.exec();
}

bool QtWaveDevice::play(int64_t from, int64_t to) {
    if (!file_) return fail(NotOpen, "No sound file is open.");
    // One device: a handler that runs while a range sounds cannot start another.
    if (playing_) return fail(Busy, "The sound device is busy.");
    if (events_ && events_->stopping()) return fail(Interrupted, "The program is closing.");
    const int64_t frames = file_->frames();
    if (to < 0 || to > frames) to = frames;
    from = std::clamp<int64_t>(from, 0, frames);
    error_ = NoError;
    errorText_.clear();
    if (to <= from) return true;

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return fail(NoOutputDevice, "There is no sound output device.");
    const int bpf = file_->bytesPerFrame();
    QByteArray data = file_->pcm.mid(qsizetype(from * bpf), qsizetype((to - from) * bpf));
    QAudioFormat format = formatOf(file_->sampleRate, file_->channels,
                                   file_->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format) && format.sampleFormat() == QAudioFormat::UInt8) {
        data = widen(data);
        format.setSampleFormat(QAudioFormat::Int16);
    }
    if (!device.isFormatSupported(format))
        return fail(UnsupportedByDevice, "The sound device cannot play " + describe(format) + ".");

    // What the game wrote before speaking is on screen while it speaks.
    if (events_) events_->syncViews();
    // The file may be closed by a handler while the range sounds: keep what is needed.
    const std::string name = name_;
    const int64_t durationUs = (to - from) * 1000000 / file_->sampleRate;
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    // A sink's destructor runs pending events, which must not happen in the middle of a
    // game step: the sink is deleted once control is back in the loop.
    QAudioSink& sink = *new QAudioSink(device, format);
    QEventLoop loop;
    struct Playing {
        QtWaveDevice& d;
        QAudioSink& s;
        Playing(QtWaveDevice& dev, QAudioSink& sink, QEventLoop& l) : d(dev), s(sink) {
            d.playing_ = &l;
            d.cut_ = false;
        }
        ~Playing() {
            s.stop();
            s.deleteLater();
            d.playing_ = nullptr;
            d.cut_ = false;
        }
    } playing(*this, sink, loop);
    bool handedOver = false;
    // Idle: all data handed over. Stopped with an error: the device gave up.
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
        if (s == QAudio::IdleState || (s == QAudio::StoppedState && sink.error() != QAudio::NoError)) {
            handedOver = true;
            loop.quit();
        }
    });
    // A device that never reports the end must not hang the game.
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        loop.quit();
    });
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    sink.start(&source);
    if (sink.state() == QAudio::StoppedState && sink.error() != QAudio::NoError)
        return fail(PlaybackFailed, "The sound device could not start playing " + name + ".");
    deadline.start(int(durationUs / 1000) + 2000);
    // Every event is handled meanwhile (menus, repaints, the close box); the game screens
    // are disabled while the game speaks, so no second game action can start.
    if (!handedOver) runLoop(loop);
    const QAudio::Error error = sink.error();
    const bool failed = error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    if (handedOver && !failed && !interrupted()) {
        // The sink runs dry as soon as the last data is handed over, while that data is still
        // sounding: wait until the device says it has played it, and a little more for its
        // own output latency, because stopping drops whatever it still holds.
        // (A device that never reports progress is trusted once the range's time is over.)
        const int64_t patienceMs = durationUs / 1000 + 500;
        poll.start();
        while (!late && !interrupted() && sink.processedUSecs() < durationUs && clock.elapsed() < patienceMs)
            runLoop(loop);
        QElapsedTimer grace;
        grace.start();
        while (!late && !interrupted() && grace.elapsed() < kGraceMs) runLoop(loop);
        poll.stop();
    }
    if (interrupted()) return fail(Interrupted, "The sound of " + name + " was cut short.");
    if (failed) return fail(PlaybackFailed, "The sound device failed while playing " + name + ".");
    if (!handedOver) return fail(PlaybackFailed, "The sound device did not finish playing " + name + " in time.");
    return true;
}

void QtWaveDevice::close() {
    // Closing the device stops a range that is sounding.
    if (playing_) {
        cut_ = true;
        playing_->quit();
    }
    file_.reset();
    name_.clear();
}

}  // namespace corvella::qtui

// The module's entry point: the device, for the program's LazyWaveDevice.
extern "C" Q_DECL_EXPORT corvella::platform::WaveDevice* corvella_make_wave_device(corvella::qtui::WaveHost* host) {
    return new corvella::qtui::QtWaveDevice(host);
}

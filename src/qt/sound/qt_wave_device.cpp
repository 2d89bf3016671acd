#include "qt/sound/qt_wave_device.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "qt/user_input.h"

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

QtWaveDevice::QtWaveDevice(WaveHost* events) : events_(events) {}

QtWaveDevice::~QtWaveDevice() { stopSounding(); }

// A range begun and not yet waited for to its end: its samples, the sink playing them and
// the clock of its start.
struct QtWaveDevice::Sounding {
    QByteArray data;
    QBuffer source;
    QAudioSink* sink = nullptr;
    std::string name;
    int64_t durationUs = 0;
    QElapsedTimer clock;
    // Idle: all data handed over. Stopped with an error: the device gave up.
    bool handedOver = false;
};


bool QtWaveDevice::interrupted() const { return cut_ || skipped_ || (events_ && events_->stopping()); }

void QtWaveDevice::runLoop(QEventLoop& loop) {
    if (events_) events_->run(loop);
    else loop.exec();
}

void QtWaveDevice::stopSounding() {
    if (!sounding_) return;
    // A sink's destructor runs pending events, which must not happen in the middle of a
    // game step: the sink is deleted once control is back in the loop.
    QObject::disconnect(sounding_->sink, nullptr, nullptr, nullptr);
    sounding_->sink->stop();
    sounding_->sink->deleteLater();
    sounding_.reset();
}

bool QtWaveDevice::start(int64_t from, int64_t to) {
    skipped_ = false;
    if (!file_) return fail(NotOpen, "No sound file is open.");
    // One device: a handler that runs while a range sounds cannot start another.
    if (sounding_) return fail(Busy, "The sound device is busy.");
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
    auto s = std::make_unique<Sounding>();
    s->data = file_->pcm.mid(qsizetype(from * bpf), qsizetype((to - from) * bpf));
    QAudioFormat format = formatOf(file_->sampleRate, file_->channels,
                                   file_->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format) && format.sampleFormat() == QAudioFormat::UInt8) {
        s->data = widen(s->data);
        format.setSampleFormat(QAudioFormat::Int16);
    }
    if (!device.isFormatSupported(format))
        return fail(UnsupportedByDevice, "The sound device cannot play " + describe(format) + ".");
    // The file may be closed by a handler while the range sounds: keep what is needed.
    s->name = name_;
    s->durationUs = (to - from) * 1000000 / file_->sampleRate;
    s->source.setBuffer(&s->data);
    s->source.open(QIODevice::ReadOnly);
    s->sink = new QAudioSink(device, format);
    Sounding& r = *s;
    QObject::connect(r.sink, &QAudioSink::stateChanged, r.sink, [this, &r](QAudio::State state) {
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && r.sink->error() != QAudio::NoError)) {
            r.handedOver = true;
            if (waiting_) waiting_->quit();
        }
    });
    r.clock.start();
    r.sink->start(&r.source);
    if (r.sink->state() == QAudio::StoppedState && r.sink->error() != QAudio::NoError) {
        sounding_ = std::move(s);
        stopSounding();
        return fail(PlaybackFailed, "The sound device could not start playing " + name_ + ".");
    }
    sounding_ = std::move(s);
    return true;
}

bool QtWaveDevice::await() {
    if (!sounding_) return error_ == NoError;
    Sounding& r = *sounding_;
    // What the game wrote before speaking is on screen while it speaks.
    if (events_) events_->syncViews();
    QEventLoop loop;
    struct Waiting {
        QtWaveDevice& d;
        Waiting(QtWaveDevice& dev, QEventLoop& l) : d(dev) {
            d.waiting_ = &l;
            d.cut_ = false;
        }
        ~Waiting() {
            d.waiting_ = nullptr;
            d.cut_ = false;
        }
    } waiting(*this, loop);
    OnUserInput cutOnInput([this, &loop] {
        skipped_ = true;
        loop.quit();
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
    deadline.start(int(std::max<int64_t>(0, r.durationUs / 1000 + 2000 - r.clock.elapsed())));
    // Every event is handled meanwhile (menus, repaints, the close box); the game screens
    // are disabled while the game speaks, so no second game action can start.
    while (!r.handedOver && !late && !interrupted()) runLoop(loop);
    const QAudio::Error error = r.sink->error();
    const bool failed = error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    if (r.handedOver && !failed && !interrupted()) {
        // The sink runs dry as soon as the last data is handed over, while that data is still
        // sounding: wait until the device says it has played it, and a little more for its
        // own output latency, because stopping drops whatever it still holds.
        // (A device that never reports progress is trusted once the range's time is over.)
        const int64_t patienceMs = r.durationUs / 1000 + 500;
        poll.start();
        while (!late && !interrupted() && r.sink->processedUSecs() < r.durationUs && r.clock.elapsed() < patienceMs)
            runLoop(loop);
        QElapsedTimer grace;
        grace.start();
        while (!late && !interrupted() && grace.elapsed() < kGraceMs) runLoop(loop);
        poll.stop();
    }
    const bool handedOver = r.handedOver;
    const std::string name = r.name;
    const bool cut = interrupted();
    // close() during the wait left the range for this wait to put away.
    stopSounding();
    if (cut) return fail(Interrupted, "The sound of " + name + " was cut short.");
    if (failed) return fail(PlaybackFailed, "The sound device failed while playing " + name + ".");
    if (!handedOver) return fail(PlaybackFailed, "The sound device did not finish playing " + name + " in time.");
    return true;
}

bool QtWaveDevice::play(int64_t from, int64_t to) {
    if (!start(from, to)) return false;
    return await();
}

void QtWaveDevice::finish() {
    skipped_ = false;
    await();
}

void QtWaveDevice::close() {
    // Closing the device stops a range that is sounding; a wait for it ends at once and
    // puts it away itself.
    if (waiting_) {
        cut_ = true;
        waiting_->quit();
    } else {
        stopSounding();
    }
    file_.reset();
    name_.clear();
}

}  // namespace corvella::qtui

// The module's entry point: the device, for the program's LazyWaveDevice.
CORVELLA_MODULE_INTERFACE()

extern "C" Q_DECL_EXPORT corvella::platform::WaveDevice* corvella_make_wave_device(corvella::qtui::WaveHost* host) {
    return new corvella::qtui::QtWaveDevice(host);
}

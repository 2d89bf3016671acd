// The wave device: reading wave files, and playing ranges through a real (silent) sound server.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "fakes/fifo.h"
#include "qt/modules.h"
#include "qt/qt_platform.h"
#include "qt/sound/qt_wave_device.h"

#ifndef CORVELLA_SOURCE_DIR
#error "CORVELLA_SOURCE_DIR must name the repository root"
#endif

using corvella::qtui::ParseWave;
using corvella::qtui::QtEventLoop;
using corvella::qtui::QtWaveDevice;
using corvella::qtui::WaveData;

namespace {

// Set during static initialisation, before the main() made by QTEST_MAIN builds the application
// object, because Qt chooses its platform plugin at that moment. A platform already named in the
// environment is kept.
const bool offscreen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// The name must match the file on disk in letter case too, as in "cvlvoc08.Wav", or a
// case-sensitive file system will not find it.
QString soundFile(const char* name) {
    return QDir(QString::fromUtf8(CORVELLA_SOURCE_DIR)).filePath(QStringLiteral("assets/Sound/") + name);
}

// A file that cannot be opened comes back as an empty array, so a missing file shows up as
// ParseWave's "RIFF/WAVE" error and not as a separate failure.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lowest byte first, as RIFF stores its numbers: le(1000, 4) gives E8 03 00 00. bytes may be at
// most 4, since a shift by 32 or more on a 32-bit value is undefined.
QByteArray le(uint32_t v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// The size field holds the body's own length, and an odd body is followed by a zero byte that the
// size does not count. The body "abc" gives size 3 and 12 bytes in total: 4 of id, 4 of size, 3 of
// body, 1 of padding.
QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    QByteArray c = id + le(uint32_t(body.size()), 4) + body;
    if (body.size() & 1) c.append('\0');
    return c;
}

// The 16-byte PCM format body. Block align and byte rate are derived, so they agree with the other
// fields: 2 channels of 16 bits at 11025 give an align of 4 and 44100 bytes a second. The align
// sits at offset 12, which the damaged row in the parser's table relies on.
QByteArray fmtBody(int tag, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return le(uint32_t(tag), 2) + le(uint32_t(channels), 2) + le(uint32_t(rate), 4) +
           le(uint32_t(rate * align), 4) + le(uint32_t(align), 2) + le(uint32_t(bits), 2);
}

// The outer size covers "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself,
// hence the 4 added.
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks; }

QByteArray wave(int channels, int rate, int bits, const QByteArray& data) {
    return riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) + chunk("data", data));
}

// Whether `f` returns without waiting at all: it runs no event loop, so a timer due at
// once has not fired. (How long the device's answers take is measured in first_use.)
template <class F>
bool withoutAWait(F&& f) {
    bool waited = false;
    QTimer due;
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [&waited] { waited = true; });
    due.start(0);
    f();
    return !waited;
}

// Presses `press` every 100 ms while it lives, as a user who clicks again when the
// first did not take.
struct RepeatedInput {
    explicit RepeatedInput(std::function<void()> press) {
        QObject::connect(&timer, &QTimer::timeout, std::move(press));
        timer.start(100);
    }
    QTimer timer;
};

}  // namespace

class TestWaveDevice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Both processes live from initTestCase() to cleanupTestCase(). They are declared after the
    // scratch folder, so they are destroyed before it and their files outlast them.
    QProcess server_;
    QProcess keeper_;
    // Empty means the server is usable. Once set it stays set, so later playing tests skip with
    // the same reason, and its text is the skip message.
    QString serverProblem_;

    // A short write counts as failure, so a test never goes on with a file that write() accepted
    // only in part.
    bool writeFile(const QString& name, const QByteArray& data) {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

    // A private sound server with a null sink, so playing is real but silent and touches
    // nobody's session. Must run before anything asks Qt for audio devices.
    void startSoundServer() {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (exe.isEmpty()) {
            serverProblem_ = QStringLiteral("pulseaudio is not installed");
            return;
        }
        // The socket lies in the scratch folder, so it cannot collide with a server the user
        // already runs. Its path is used three times: for the client's address, for the server's
        // module, and to see when the server is ready.
        const QString socket = dir_.filePath(QStringLiteral("native"));
        QDir(dir_.path()).mkpath(QStringLiteral("runtime"));
        QDir(dir_.path()).mkpath(QStringLiteral("state"));
        // Without this the client library could launch a server of its own when it cannot reach
        // ours, and the tests would play through that one.
        writeFile(QStringLiteral("client.conf"), "autospawn = no\n");
        // The client side (this process) and the server see the same places.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", dir_.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("PULSE_STATE_PATH", dir_.filePath(QStringLiteral("state")).toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", dir_.filePath(QStringLiteral("client.conf")).toLocal8Bit());
        // Copied after the qputenv() calls so that the server inherits the PULSE_ paths. HOME is
        // changed in this copy alone; the test process keeps its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.path());  // its cookie stays in the scratch folder
        server_.setProcessEnvironment(env);
        // The server logs to stderr; merging it into standard output lets the readAll() below pick
        // up the log for the failure message.
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // -n: no default configuration; the server exits only when told to. A root user
        // gets a warning, not a refusal, in this per-user mode.
        server_.start(exe, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                            QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                            QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                            QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
        // This says that the process runs, not that it accepts connections; the socket file,
        // waited for next, is the sign of that.
        if (!server_.waitForStarted(5000)) {
            serverProblem_ = QStringLiteral("pulseaudio could not be started: ") + server_.errorString();
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket) && server_.state() == QProcess::Running && waited.elapsed() < 10000)
            QThread::msleep(50);
        // The wait above can also end without a socket, so its presence is checked again before
        // going on.
        if (!QFile::exists(socket)) {
            // A short wait here lets QProcess collect what the server wrote before it is read; the
            // last 400 characters of it go into the message.
            server_.waitForFinished(200);
            serverProblem_ = QStringLiteral("pulseaudio did not open its socket: ") +
                             QString::fromLocal8Bit(server_.readAll()).trimmed().right(400);
            return;
        }
        // An idle null sink works in two-second blocks, which would hold every new stream back
        // by up to that long; a silent low-latency stream keeps it working in small steps.
        const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
        // The keeper is optional. Without pacat the server is still used and serverProblem_ stays
        // empty.
        if (!pacat.isEmpty()) {
            keeper_.start(pacat, {QStringLiteral("--playback"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=10"),
                                  QStringLiteral("/dev/zero")});
            // The pause is longer than one two-second block, so the sink has left its idle step
            // before the first test measures time.
            if (keeper_.waitForStarted(3000)) QTest::qWait(2500);
        }
    }

    // Asks first and forces after three seconds, so the recorder has a chance to finish its wave
    // file and a hung process delays the run by about four seconds at most. A process that was
    // never started returns at once.
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(1000);
        }
    }

    // Samples well above the recordings' dither (a step or two of 8 bits, which the server's
    // resampling smooths away), so they survive unchanged in a recording.
    static qint64 audibleSamples(const WaveData& w, int64_t from, int64_t to) {
        // Counts samples in [from, to) of mono data; the range must lie within pcm, as nothing
        // here checks it. With stereo data the indices would mean single samples, not frames.
        qint64 n = 0;
        for (int64_t i = from; i < to; ++i) {
            // Both widths are brought to the 16-bit scale so that one threshold serves the source
            // and the recording. Eight-bit samples are unsigned around 128: a byte of 136 becomes
            // 8 * 256 = 2048 and counts, 135 becomes 1792 and does not. Sixteen-bit samples are
            // joined low byte first, and the int16_t cast restores the sign.
            const int v = w.bitsPerSample == 8 ? (int(uint8_t(w.pcm[qsizetype(i)])) - 128) * 256
                                               : int(int16_t(uint8_t(w.pcm[qsizetype(2 * i)]) |
                                                             (uint8_t(w.pcm[qsizetype(2 * i + 1)]) << 8)));
            if (std::abs(v) > 2000) ++n;
        }
        return n;
    }

    // The device, with the private server reachable, or a skip saying why not.
    bool haveDevice(QtWaveDevice& device) {
        // A known problem answers at once, without asking Qt for devices again. A failed query is
        // recorded in the same string, so each later playing test skips as well.
        if (!serverProblem_.isEmpty()) return false;
        if (!device.queryFormats()) {
            serverProblem_ = QStringLiteral("Qt sees no audio output on the private pulseaudio server");
            return false;
        }
        return true;
    }

private slots:
    // A missing server is a warning, not a failure, because the tests that play nothing can still
    // run. The scratch folder is required, since the server's files and the test waves go there.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        startSoundServer();
        if (!serverProblem_.isEmpty()) qWarning("No sound server: %s", qPrintable(serverProblem_));
    }

    void cleanupTestCase() {
        // The keeper is a client of the server, so it goes first; the other way round it would
        // lose its connection while still playing.
        stop(keeper_);
        stop(server_);
    }

    // The counts are lower limits, as the test compares with >=. They should cover the ranges
    // played elsewhere in this class.
    void committedFilesParse_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("frames");
        QTest::newRow("numbers") << "cvlnum08.wav" << qint64(234030);
        QTest::newRow("voice") << "cvlvoc08.Wav" << qint64(134268);
        QTest::newRow("shuffle") << "cvlshu08.wav" << qint64(16538);
    }
    // The playing tests rest on this format: at 11025 mono frames a second, a range's length in
    // frames divided by 11025 is its time in seconds.
    void committedFilesParse() {
        QFETCH(QString, name);
        QFETCH(qint64, frames);
        std::string error;
        const std::optional<WaveData> w = ParseWave(readAll(soundFile(name.toLatin1().constData())), error);
        QVERIFY2(w.has_value(), error.c_str());
        QCOMPARE(w->channels, 1);
        QCOMPARE(w->sampleRate, 11025);
        QCOMPARE(w->bitsPerSample, 8);
        QVERIFY(w->frames() >= frames);
    }

    void parsesOrRejects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("frames");  // -1: rejected
        QTest::addColumn<QString>("why");
        // Ten bytes of 128, which is silence in unsigned 8-bit samples; as 8-bit mono they make
        // ten frames.
        const QByteArray eight(10, char(128));
        QTest::newRow("8-bit mono") << wave(1, 11025, 8, eight) << qint64(10) << "";
        // A stereo frame of 16 bits takes 4 bytes, so 40 bytes are 10 frames.
        QTest::newRow("16-bit stereo") << wave(2, 22050, 16, QByteArray(40, 0)) << qint64(10) << "";
        // The three-byte body brings a padding byte with it. A parser that trusted the size alone
        // would look for "fmt " one byte too early.
        QTest::newRow("odd chunk before the format") << riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(1, 1, 11025, 8)) +
                                                              chunk("data", eight))
                                                     << qint64(10) << "";
        // The data header is written by hand because chunk() would store the true size. It
        // promises 1000 bytes, 10 follow, and at 4 bytes a frame that leaves 2 whole frames and 2
        // bytes to drop.
        QTest::newRow("data cut short keeps whole frames")
            << riff(chunk("fmt ", fmtBody(1, 2, 11025, 16)) + "data" + le(1000, 4) + QByteArray(10, 0)) << qint64(2) << "";
        // The extension is 22 bytes: 2 for valid bits, 4 for the channel mask, and 16 of
        // sub-format, whose first two bytes hold the PCM tag 1. Eight bytes of 16-bit mono data
        // are then 4 frames.
        QByteArray ext = fmtBody(0xFFFE, 1, 11025, 16) + le(22, 2) + le(16, 2) + le(4, 4) + le(1, 2) + QByteArray(14, 0);
        QTest::newRow("extensible PCM") << riff(chunk("fmt ", ext) + chunk("data", QByteArray(8, 0))) << qint64(4) << "";
        QTest::newRow("not RIFF") << QByteArray("hello, world") << qint64(-1) << "RIFF/WAVE";
        QTest::newRow("empty") << QByteArray() << qint64(-1) << "RIFF/WAVE";
        QTest::newRow("float") << riff(chunk("fmt ", fmtBody(3, 1, 11025, 32)) + chunk("data", eight)) << qint64(-1)
                               << "only PCM";
        // Nine bytes are three whole frames here and in the next row, so the rejection comes from
        // the format and not from a broken length.
        QTest::newRow("24-bit") << wave(1, 11025, 24, QByteArray(9, 0)) << qint64(-1) << "24-bit";
        QTest::newRow("3 channels") << wave(3, 11025, 8, QByteArray(9, 0)) << qint64(-1) << "3 channels";
        QTest::newRow("no data") << riff(chunk("fmt ", fmtBody(1, 1, 11025, 8))) << qint64(-1) << "no sample data";
        QTest::newRow("no format") << riff(chunk("data", eight)) << qint64(-1) << "no format";
        // Two channels of 16 bits need an align of 4. Writing 3 into its low byte makes the header
        // contradict itself while the chunk sizes stay right.
        QByteArray badAlign = fmtBody(1, 2, 11025, 16);
        badAlign[12] = 3;
        QTest::newRow("damaged format") << riff(chunk("fmt ", badAlign) + chunk("data", eight)) << qint64(-1) << "damaged";
    }
    // A rejected row must give an error that contains its "why" text, so the rest of the wording
    // may change. An accepted row is judged by its frame count.
    void parsesOrRejects() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, frames);
        QFETCH(QString, why);
        std::string error;
        const std::optional<WaveData> w = ParseWave(bytes, error);
        if (frames < 0) {
            QVERIFY(!w);
            QVERIFY2(QString::fromStdString(error).contains(why), error.c_str());
        } else {
            QVERIFY2(w.has_value(), error.c_str());
            QCOMPARE(w->frames(), frames);
        }
    }

    void openReportsWhatIsWrong() {
        QtWaveDevice device;
        QVERIFY(!device.open(dir_.filePath(QStringLiteral("missing.wav")).toStdString()));
        QCOMPARE(device.lastError(), int(QtWaveDevice::FileNotFound));
        QVERIFY(QString::fromStdString(device.lastErrorText()).contains(QLatin1String("missing.wav")));
        QVERIFY(!device.isOpen());

        QVERIFY(writeFile(QStringLiteral("text.wav"), "not a wave"));
        QVERIFY(!device.open(dir_.filePath(QStringLiteral("text.wav")).toStdString()));
        QCOMPARE(device.lastError(), int(QtWaveDevice::UnsupportedFile));
        QCOMPARE(QString::fromStdString(device.lastErrorText()),
                 QStringLiteral("The sound file text.wav is not a RIFF/WAVE file."));

        QVERIFY(!device.play(0, 10));
        QCOMPARE(device.lastError(), int(QtWaveDevice::NotOpen));

        // A FIFO in a sound file's place is not waited for.
        const std::string fifo = dir_.filePath(QStringLiteral("fifo.wav")).toStdString();
        QVERIFY(corvella::fake::MakeFifo(fifo));
        bool opened = true;
        QVERIFY2(corvella::fake::WithinDeadline(fifo, [&] { opened = device.open(fifo); }), "opening waits on a FIFO");
        QVERIFY(!opened);
        QCOMPARE(device.lastError(), int(QtWaveDevice::FileUnreadable));
    }

    void playsRangesToTheEnd() {
        QtWaveDevice device;
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        const uint32_t formats = *device.queryFormats();
        QVERIFY(formats & corvella::platform::Mono8Bit11k);
        QVERIFY(formats & corvella::platform::Mono16Bit11k);

        QVERIFY2(device.open(soundFile("cvlvoc08.Wav").toStdString()), device.lastErrorText().c_str());
        QVERIFY(device.isOpen());
        QCOMPARE(device.file()->frames(), qint64(134268));

        // "Player 1" and a card slap, recorded from the sink's monitor: play() returns only
        // when a range is over, and all of it is heard, the end of each word included.
        QProcess recorder;
        const QString recording = dir_.filePath(QStringLiteral("heard.wav"));
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (!parec.isEmpty()) {
            recorder.start(parec, {QStringLiteral("--device=null.monitor"), QStringLiteral("--format=s16le"),
                                   QStringLiteral("--channels=1"), QStringLiteral("--rate=11025"),
                                   QStringLiteral("--file-format=wav"), recording});
            QVERIFY(recorder.waitForStarted(3000));
            QTest::qWait(500);
        }
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(device.play(0, 8290), device.lastErrorText().c_str());
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 720, qPrintable(QString::number(took) + " ms for 752 ms"));  // returns when it is over
        QVERIFY2(device.play(130748, 131595), device.lastErrorText().c_str());
        if (!parec.isEmpty()) {
            QTest::qWait(300);
            stop(recorder);
            std::string error;
            const std::optional<WaveData> heard = ParseWave(readAll(recording), error);
            QVERIFY2(heard.has_value(), error.c_str());
            const qint64 played = audibleSamples(*device.file(), 0, 8290) + audibleSamples(*device.file(), 130748, 131595);
            const qint64 got = audibleSamples(*heard, 0, heard->frames());
            QVERIFY2(std::abs(got - played) < played / 50,
                     qPrintable(QStringLiteral("heard %1 loud samples of %2").arg(got).arg(played)));
        }

        QVERIFY(withoutAWait([&] {
            QVERIFY(device.play(500, 500));   // empty
            QVERIFY(device.play(9000, 100));  // backwards: empty
        }));

        // A range past the end is cut to the file: the last 268 samples.
        QVERIFY2(device.play(134000, 999999), device.lastErrorText().c_str());

        device.close();
        QVERIFY(!device.isOpen());
        QVERIFY(!device.play(0, 100));
    }

    void playsOneRangeAfterAnotherAcrossFiles() {
        // As a hand runs: a name and an action, the shuffle, a name and an action again.
        QtWaveDevice device;
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        // Each round opens one file over the other without a close() between them, and the repeats
        // also cover going back from the shuffle to the voice file. The second voice range begins
        // at the frame number where the first ends.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
            QVERIFY2(device.play(130748, 131595), device.lastErrorText().c_str());
            QVERIFY2(device.play(131595, 132508), device.lastErrorText().c_str());
            QVERIFY(device.open(soundFile("cvlshu08.wav").toStdString()));
            QVERIFY2(device.play(0, 2205), device.lastErrorText().c_str());
        }
    }

    void windowStaysAliveWhileARangeSounds() {
        // "Click on the meld screen", about two seconds: a timer set off during it runs
        // before play() returns, and the views are brought up to date first.
        int syncs = 0;
        QtEventLoop events([&] { ++syncs; });
        QtWaveDevice device(&events);
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
        QElapsedTimer clock;
        clock.start();
        bool ticked = false;
        QTimer::singleShot(100, [&] { ticked = true; });
        QVERIFY2(device.play(65584, 87078), device.lastErrorText().c_str());
        const qint64 took = clock.elapsed();
        QVERIFY(ticked);  // during the range
        QVERIFY2(took >= 1900, qPrintable(QString::number(took) + " ms for 1950 ms"));
        QCOMPARE(syncs, 1);
    }

    void closingDuringARangeEndsItAtOnce_data() {
        QTest::addColumn<bool>("programEnds");  // else the device is closed by a handler
        QTest::newRow("program closing") << true;
        QTest::newRow("device closed") << false;
    }
    void closingDuringARangeEndsItAtOnce() {
        QFETCH(bool, programEnds);
        QtEventLoop events(nullptr);
        QtWaveDevice device(&events);
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
        QTimer::singleShot(150, [&] {
            if (programEnds) events.quitAll();
            else device.close();
        });
        QVERIFY(!device.play(65584, 87078));  // about two seconds, had it not been cut
        QCOMPARE(device.lastError(), int(QtWaveDevice::Interrupted));
        if (programEnds) {
            // Once the program is closing nothing more is played.
            QVERIFY(withoutAWait([&] { QVERIFY(!device.play(0, 8290)); }));
            QCOMPARE(device.lastError(), int(QtWaveDevice::Interrupted));
        } else {
            QVERIFY(!device.isOpen());
        }
    }

    void aRangeCannotStartInsideAnother() {
        QtEventLoop events(nullptr);
        QtWaveDevice device(&events);
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
        // Starts as true so that the test fails if the handler never ran, not just if the nested
        // play() succeeded.
        bool nested = true;
        int nestedError = 0;
        QTimer::singleShot(50, [&] {
            nested = device.play(130748, 131595);
            // Read inside the handler, since the outer play() has yet to finish and may change the
            // last error.
            nestedError = device.lastError();
        });
        QVERIFY2(device.play(0, 8290), device.lastErrorText().c_str());
        QVERIFY(!nested);
        QCOMPARE(nestedError, int(QtWaveDevice::Busy));
        // The refusal must not leave the device busy: once the outer range is over, the next one
        // plays.
        QVERIFY2(device.play(130748, 131595), device.lastErrorText().c_str());
    }

    void aClickOrAKeyCutsARangeShort_data() {
        QTest::addColumn<int>("input");  // 0 a mouse press, 1 a key, 2 a modifier alone (no cut)
        QTest::newRow("click") << 0;
        QTest::newRow("key") << 1;
        QTest::newRow("shift alone") << 2;
    }
    void aClickOrAKeyCutsARangeShort() {
        QFETCH(int, input);
        QtEventLoop events(nullptr);
        QtWaveDevice device(&events);
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
        QElapsedTimer clock;
        clock.start();
        bool played = false;
        {
            RepeatedInput user([&] {
                if (input == 0) QTest::mousePress(&window, Qt::LeftButton);
                else QTest::keyPress(&window, input == 1 ? Qt::Key_Space : Qt::Key_Shift);
            });
            played = device.play(65584, 87078);  // about two seconds
        }
        const qint64 took = clock.elapsed();
        if (input == 2) {
            QVERIFY2(played, device.lastErrorText().c_str());
            QVERIFY(!device.skipped());
            QVERIFY2(took >= 1900, qPrintable(QString::number(took) + " ms"));
            return;
        }
        QVERIFY(!played);
        QVERIFY(device.skipped());
        // The file stays open and the next range plays whole.
        QVERIFY(device.isOpen());
        QVERIFY2(device.play(130748, 131595), device.lastErrorText().c_str());
        QVERIFY(!device.skipped());
    }

    void aStartedRangeSoundsWhileTheProgramGoesOn() {
        QtEventLoop events(nullptr);
        QtWaveDevice device(&events);
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QVERIFY(device.open(soundFile("cvlshu08.wav").toStdString()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(device.start(0, -1), device.lastErrorText().c_str());  // 1.5 s
        // It returned while the range sounds: one device, so nothing else plays meanwhile.
        QVERIFY(!device.play(0, 100));
        QCOMPARE(device.lastError(), int(QtWaveDevice::Busy));
        QTest::qWait(500);  // the game's own waits
        device.finish();
        QVERIFY2(clock.elapsed() >= 1450, qPrintable(QString::number(clock.elapsed()) + " ms"));  // to its end
        QVERIFY(!device.skipped());
        // Waited for to its end, finishing again returns at once.
        QVERIFY(withoutAWait([&] { device.finish(); }));

        // Past its end by the time it is waited for.
        QVERIFY(device.start(0, 1103));  // 100 ms
        QTest::qWait(600);
        device.finish();
        QVERIFY(!device.skipped());

        // Closing the device stops a started range; the next one can start.
        QVERIFY(device.start(0, -1));
        device.close();
        QVERIFY(!device.isOpen());
        QVERIFY(device.open(soundFile("cvlshu08.wav").toStdString()));
        QVERIFY2(device.play(0, 1103), device.lastErrorText().c_str());
    }

    void playsSixteenBitStereoAndWholeFiles() {
        QtWaveDevice device;
        if (!haveDevice(device)) QSKIP(qPrintable(serverProblem_));
        QByteArray tone;
        for (int i = 0; i < 4410; ++i) {  // 100 ms at 44.1 kHz
            const int16_t v = int16_t((i % 100) * 300 - 15000);
            tone += le(uint16_t(v), 2) + le(uint16_t(v), 2);
        }
        QVERIFY(writeFile(QStringLiteral("tone.wav"), wave(2, 44100, 16, tone)));
        QVERIFY2(device.open(dir_.filePath(QStringLiteral("tone.wav")).toStdString()), device.lastErrorText().c_str());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(device.play(0, -1), device.lastErrorText().c_str());
        QVERIFY2(clock.elapsed() >= 90, qPrintable(QString::number(clock.elapsed()) + " ms"));

        // Opening another file replaces the first, and its own format is played.
        QVERIFY(device.open(soundFile("cvlshu08.wav").toStdString()));
        QCOMPARE(device.file()->sampleRate, 11025);
        clock.restart();
        QVERIFY2(device.play(0, 1103), device.lastErrorText().c_str());
        QVERIFY2(clock.elapsed() >= 90, qPrintable(QString::number(clock.elapsed()) + " ms"));
    }

    // The program's device checks the files at start-up without the sound module, and
    // loads it beside the program at the first range played (without it, see
    // test_qt_platform's aBrokenModuleIsRefusedByItsFileAndTheReason).
    void programDeviceLoadsItsModuleAtTheFirstSound() {
        if (!serverProblem_.isEmpty()) QSKIP(qPrintable(serverProblem_));
        corvella::qtui::LazyWaveDevice device(QStringLiteral(CORVELLA_PROGRAM_DIR), nullptr);
        QVERIFY(device.queryFormats());
        QVERIFY(!device.open(dir_.filePath(QStringLiteral("missing.wav")).toStdString()));
        QCOMPARE(device.lastError(), int(QtWaveDevice::FileNotFound));
        QVERIFY(device.open(soundFile("cvlvoc08.Wav").toStdString()));
        QVERIFY(device.isOpen());
        QVERIFY(!device.moduleLoaded());
        QVERIFY2(device.play(130748, 131595), device.lastErrorText().c_str());  // a card slap
        QVERIFY(device.moduleLoaded());
        QVERIFY2(device.play(131595, 132508), device.lastErrorText().c_str());
        device.close();
        QVERIFY(!device.isOpen());
        QVERIFY(!device.play(0, 100));
        QCOMPARE(device.lastError(), int(QtWaveDevice::NotOpen));
    }
};

QTEST_MAIN(TestWaveDevice)
#include "test_wave_device.moc"

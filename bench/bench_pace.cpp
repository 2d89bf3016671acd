// The pace of the start of a hand with every sound on: from Start New Game to the first
// spoken bid and to Player 1's first bid turn, on the real front end and the real sound
// device, with the deal and the bids fixed. Run it through bench/pace.sh, which gives it a
// private X server and a private sound server.
// usage: bench_pace SOUND_FOLDER [RUNS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/program.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/sound/qt_wave_device.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"

using namespace corvella;

namespace {

// The real device, noting when the first range of the numbers file begins to sound.
class TimedWave : public qtui::QtWaveDevice {
public:
    using QtWaveDevice::QtWaveDevice;
    bool open(const std::string& path) override {
        numbers_ = QFileInfo(QString::fromStdString(path)).fileName().toLower() == "cvlnum08.wav";
        return QtWaveDevice::open(path);
    }
    bool play(int64_t from, int64_t to) override {
        if (numbers_ && firstBidMs < 0 && clock) firstBidMs = double(clock->nsecsElapsed()) / 1e6;
        return QtWaveDevice::play(from, to);
    }
    const QElapsedTimer* clock = nullptr;
    double firstBidMs = -1;

private:
    bool numbers_ = false;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_pace SOUND_FOLDER [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QApplication app(argc, argv);
    const QSize size(1024, 768);
    qtui::Display display(size);
    display.setLogicalSize(size);
    qtui::QtScreenMetrics screen(size, size);
    qtui::QtPrinter printer;
    fake::Dialogs dialogs;  // nobody sits at this table: every box answers at once
    qtui::QtEventLoop events([&display] { display.sync(); });
    TimedWave wave(&events);
    qtui::QtHelpViewer help;
    fake::Random random;  // the same deals on every run
    const QString folder = QDir::tempPath() + "/corvella-bench-pace";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/Sound");
    for (const char* name : {"cvlnum08.wav", "cvlshu08.wav", "cvlvoc08.Wav"})
        QFile::copy(QString(argv[1]) + "/" + name, folder + "/Sound/" + name);
    Program p(platform::Services{screen, dialogs, events, printer, wave, help, random}, folder.toStdString());
    display.attach(p, events);
    display.present(false, size + QSize(64, 64));
    QCoreApplication::processEvents();
    screen.setClient(display.maximisedClientSize());
    WireScreens(p);
    RunHandler(p, [&] { Main(p); });
    if (p.g.SoundCapability == WaveCapability::None || p.g.SoundFilesFailed == True || p.g.SoundDeviceFailed == True) {
        std::fprintf(stderr, "bench_pace: no sound device or files; nothing measured\n");
        return 1;
    }

    std::vector<double> toFirstBid, toHumanTurn;
    for (int run = 0; run < runs; ++run) {
        random = fake::Random{};
        // Player 1 deals, so Players 2, 3 and 4 bid before him.
        p.g.Dealer = 4;
        QElapsedTimer clock;
        wave.clock = &clock;
        wave.firstBidMs = -1;
        clock.start();
        RunHandler(p, [&] { p.frmGameScreen.cmdStartRegularGame.onClick(); });
        toHumanTurn.push_back(double(clock.nsecsElapsed()) / 1e6);
        toFirstBid.push_back(wave.firstBidMs);
        RunHandler(p, [&] { p.frmBidScreen.menu("mnuGameSelection").onClick(); });
    }
    std::printf("Start New Game to the first spoken bid  %8.0f ms (median of %d)\n", median(toFirstBid), runs);
    std::printf("Start New Game to Player 1's first turn %8.0f ms (median of %d)\n", median(toHumanTurn), runs);
    QDir(folder).removeRecursively();
    return 0;
}

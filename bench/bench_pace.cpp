// The pace of the start of a hand with every sound on: from Start New Game to the first
// bid on the table, the first spoken bid, Player 1's first bid turn and the first card on
// the table (Player 1 passing, and going on to the meld and play screens, as soon as he
// may), on the real front end and the real sound device, with the deal and the bids fixed.
// Run it through bench/pace.sh, which gives it a private X server and a private sound server.
// usage: bench_pace SOUND_FOLDER [RUNS] [relaxed|normal|fast]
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
#include "core/settings.h"
#include "fakes/fake_platform.h"
#include "game/navigation.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "qt/sound/qt_wave_device.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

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

// The first moment each of two things showed on the table, as the views were synced.
struct FirstSeen {
    const QElapsedTimer* clock = nullptr;
    double bidMs = -1, cardMs = -1;
    bool meldSeen = false;  // the play screen of this hand comes after its meld screen
    void look(Program& p) {
        if (!clock) return;
        const double now = double(clock->nsecsElapsed()) / 1e6;
        const ui::FrmBidScreen& b = p.frmBidScreen;
        if (bidMs < 0 && b.visible)
            for (int pl = 2; pl <= 4; ++pl)
                if (!b.bidPanel(pl).caption.empty()) bidMs = now;
        meldSeen = meldSeen || p.frmMeldScreen.visible;
        ui::FrmPlayScreen& s = p.frmPlayScreen;
        if (cardMs < 0 && meldSeen && s.visible)
            for (int pl = 1; pl <= 4; ++pl)
                if (s.trickCard(pl).picture.kind == ui::Picture::CardFace) cardMs = now;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_pace SOUND_FOLDER [RUNS] [relaxed|normal|fast]\n");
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
    FirstSeen seen;
    Program* program = nullptr;
    qtui::QtEventLoop events([&] {
        display.sync();
        if (program) seen.look(*program);
    });
    TimedWave wave(&events);
    qtui::QtHelpViewer help;
    fake::Random random;  // the same deals on every run
    const QString folder = QDir::tempPath() + "/corvella-bench-pace";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/Sound");
    for (const char* name : {"cvlnum08.wav", "cvlshu08.wav", "cvlvoc08.Wav"})
        QFile::copy(QString(argv[1]) + "/" + name, folder + "/Sound/" + name);
    Program p(platform::Services{screen, dialogs, events, printer, wave, help, random}, folder.toStdString());
    program = &p;
    display.attach(p, events);
    display.present(false, size + QSize(64, 64));
    QCoreApplication::processEvents();
    screen.setClient(display.maximisedClientSize());
    WireScreens(p);
    const std::string speed = argc > 3 ? argv[3] : "normal";
    p.settings.speed = speed == "fast" ? GameSpeed::Fast : speed == "relaxed" ? GameSpeed::Relaxed : GameSpeed::Normal;
    RunHandler(p, [&] { Main(p); });
    if (p.g.SoundCapability == WaveCapability::None || p.g.SoundFilesFailed == True || p.g.SoundDeviceFailed == True) {
        std::fprintf(stderr, "bench_pace: no sound device or files; nothing measured\n");
        return 1;
    }

    std::vector<double> toBidShown, toFirstBid, toHumanTurn, toFirstCard;
    for (int run = 0; run < runs; ++run) {
        random = fake::Random{};
        // Player 1 deals, so Players 2, 3 and 4 bid before him.
        p.g.Dealer = 4;
        QElapsedTimer clock;
        wave.clock = &clock;
        wave.firstBidMs = -1;
        seen = FirstSeen{&clock};
        clock.start();
        RunHandler(p, [&] { p.frmGameScreen.cmdStartRegularGame.onClick(); });
        toHumanTurn.push_back(double(clock.nsecsElapsed()) / 1e6);
        toFirstBid.push_back(wave.firstBidMs);
        // He passes at once and opens each next screen as soon as its menu is there.
        ui::FrmBidScreen& b = p.frmBidScreen;
        if (b.cmdPass.enabled) RunHandler(p, [&] { b.cmdPass.onClick(); });
        if (b.mnuMeldScreen().enabled) RunHandler(p, [&] { b.mnuMeldScreen().onClick(); });
        ui::MenuItem& play = p.frmMeldScreen.mnuPlayScreen();
        if (play.enabled) RunHandler(p, [&] { play.onClick(); });
        events.syncViews();
        toBidShown.push_back(seen.bidMs);
        toFirstCard.push_back(seen.cardMs);
        seen.clock = nullptr;
        RunHandler(p, [&] { p.frmPlayScreen.mnuGameSelection().enabled = true; });
        RunHandler(p, [&] { p.frmPlayScreen.mnuGameSelection().onClick(); });
    }
    std::printf("Game Speed %s\n", SpeedWord(p.settings.speed));
    std::printf("Start New Game to the first bid shown   %8.0f ms (median of %d)\n", median(toBidShown), runs);
    std::printf("Start New Game to the first spoken bid  %8.0f ms (median of %d)\n", median(toFirstBid), runs);
    std::printf("Start New Game to Player 1's first turn %8.0f ms (median of %d)\n", median(toHumanTurn), runs);
    std::printf("Start New Game to the first card shown  %8.0f ms (median of %d)\n", median(toFirstCard), runs);
    QDir(folder).removeRecursively();
    return 0;
}

// The waits as the player sees them: the title, the deal animation and each trick of a
// hand, measured on the real front end against the sum of the intervals they were
// designed to last. Run under a display (QT_QPA_PLATFORM=xcb under Xvfb, or offscreen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "core/program.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "game/navigation.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/qt_platform.h"
#include "ui/controls.h"

using namespace corvella;

namespace {

// The real event loop, adding up the intervals of the timer waits it runs.
class RecordingLoop : public qtui::QtEventLoop {
public:
    using QtEventLoop::QtEventLoop;
    void waitTimer(ui::Timer& timer) override {
        designed += timer.interval;
        QtEventLoop::waitTimer(timer);
    }
    long designed = 0;
};

struct Measure {
    const char* what;
    double measured = 0, designed = 0;
    int count = 0;
    void print() const {
        std::printf("%-26s measured %8.1f ms, designed %8.1f ms, off by %+.2f %%  (%d)\n", what, measured / count,
                    designed / count, 100.0 * (measured - designed) / designed, count);
    }
};

template <class F>
void time(Measure& m, RecordingLoop& events, F&& f) {
    events.designed = 0;
    QElapsedTimer clock;
    clock.start();
    f();
    m.measured += double(clock.nsecsElapsed()) / 1e6;
    m.designed += double(events.designed);
    ++m.count;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QSize size(1024, 768);
    qtui::Display display(size);
    display.setLogicalSize(size);
    qtui::QtScreenMetrics screen(size, size);
    qtui::QtPrinter printer;
    // Boxes answer at once and the sound device is a stand-in: nobody sits at this table.
    fake::Dialogs dialogs;
    RecordingLoop events([&display] { display.sync(); });
    fake::WaveDevice wave;
    qtui::QtHelpViewer help;
    qtui::QtRandom random;
    const std::string folder = QDir::tempPath().toStdString() + "/corvella-bench-waits";
    QDir().mkpath(QString::fromStdString(folder));
    Program p(platform::Services{screen, dialogs, events, printer, wave, help, random}, folder);
    display.attach(p, events);
    display.present(false, size + QSize(64, 64));
    QCoreApplication::processEvents();
    screen.setClient(display.maximisedClientSize());
    WireScreens(p);

    Measure title{"title"}, deal{"deal animation"}, trick{"trick"};
    time(title, events, [&] { RunHandler(p, [&] { Main(p); }); });
    // Silent: the sound plays its own lengths, which are not waits of the timers.
    for (i16* f : {&p.g.BiddingDealingSound, &p.g.ScreenAnnouncements, &p.g.TrickWinnerAndLeader, &p.g.BidPassSound,
                   &p.g.CardSlapSound, &p.g.ShufflingSound})
        *f = False;
    fake::HandDriver d(p, 3);
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    for (int i = 0; i < 5; ++i) time(deal, events, [&] { RunHandler(p, [&] { AnimateDeal(p); }); });
    if (argc > 1 && std::string(argv[1]) == "--no-tricks") {
        title.print();
        deal.print();
        return 0;
    }
    for (int hand = 0; hand < 1; ++hand) {  // at the default waits a hand lasts about a minute
        if (!d.bid()) break;
        d.meld();
        while (p.g.TricksLeft > 1) {
            const std::vector<int> legal = d.legalSlots();
            if (legal.empty()) break;
            time(trick, events, [&] { d.click(p.frmPlayScreen.imgObject[legal[0]].onClick); });
        }
        if (!d.play() || !d.nextHand()) break;
    }
    title.print();
    deal.print();
    trick.print();
    QDir(QString::fromStdString(folder)).removeRecursively();
    return 0;
}

// The waits as the player sees them: the title, the deal animation and each trick of a
// hand, measured on the real front end against the sum of the intervals they were
// designed to last, with the CPU time the program spent on each; a wait with a slow
// repaint inside, and a big tournament made with its bar on screen. Run under a display
// (QT_QPA_PLATFORM=xcb under Xvfb, or offscreen).
//
//   bench_waits [--no-tricks] [--busy]
//     --no-tricks  the title and the deals only
//     --busy       with every core of the machine kept busy by another program meanwhile
//                  (one busy loop per core, at normal priority)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/program.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/hand_cycle.h"
#include "game/navigation.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/modules.h"
#include "qt/qt_platform.h"
#include "ui/controls.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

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

// The CPU time of this process so far, user and system, in ms.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Measure {
    const char* what;
    double measured = 0, designed = 0, cpu = 0;
    int count = 0;
    void print() const {
        if (count == 0) return;
        std::printf("%-16s measured %8.1f ms, designed %8.1f ms, off by %+.2f %%, CPU %6.1f ms  (%d)\n", what,
                    measured / count, designed / count, 100.0 * (measured - designed) / designed, cpu / count, count);
    }
};

template <class F>
void time(Measure& m, RecordingLoop& events, F&& f) {
    events.designed = 0;
    const double cpu = CpuMs();
    QElapsedTimer clock;
    clock.start();
    f();
    m.measured += double(clock.nsecsElapsed()) / 1e6;
    m.cpu += CpuMs() - cpu;
    m.designed += double(events.designed);
    ++m.count;
}

// One busy loop per core in processes of their own, at normal priority, until the end.
struct BusyMachine {
    std::vector<pid_t> loops;
    BusyMachine() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0)
                for (unsigned long n = 0;; ++n) asm volatile("" : "+r"(n));  // spins, kept by the compiler
            if (pid > 0) loops.push_back(pid);
        }
        std::printf("%zu busy loops running\n", loops.size());
    }
    ~BusyMachine() {
        for (pid_t pid : loops) kill(pid, SIGKILL);
        for (pid_t pid : loops) waitpid(pid, nullptr, 0);
    }
};

// A wait with a slow repaint inside it (40 ms of a 100 ms wait), which it should not
// lengthen, and Create Tournament of 5000 hands with its bar moving on screen.
void RepaintAndTournament(Program& p) {
    Measure repaint{"slow repaint"};
    RecordingLoop slow([] { QThread::msleep(40); });
    for (int i = 0; i < 10; ++i)
        time(repaint, slow, [&] {
            ui::Timer timer{"Timer2", 100};
            timer.enabled = true;
            slow.waitTimer(timer);
        });
    repaint.print();
    p.frmGameScreen.txtTournamentName.caption = "Tournament.5000";
    QElapsedTimer clock;
    clock.start();
    RunHandler(p, p.frmGameScreen.cmdCreateTournament.onClick);
    std::printf("%-16s %8.1f ms for 5000 hands, its bar on screen\n", "tournament", double(clock.nsecsElapsed()) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    bool tricks = true, busy = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-tricks")) tricks = false;
        else if (!std::strcmp(argv[i], "--busy")) busy = true;
    }
    std::optional<BusyMachine> load;
    if (busy) load.emplace();
    QApplication app(argc, argv);
    const QSize size(1024, 768);
    qtui::Display display(size);
    display.setLogicalSize(size);
    qtui::QtScreenMetrics screen(size, size);
    qtui::LazyPrinter printer(QCoreApplication::applicationDirPath());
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
    RepaintAndTournament(p);
    // Silent: the sound plays its own lengths, which are not waits of the timers.
    for (i16* f : {&p.g.BiddingDealingSound, &p.g.ScreenAnnouncements, &p.g.TrickWinnerAndLeader, &p.g.BidPassSound,
                   &p.g.CardSlapSound, &p.g.ShufflingSound})
        *f = False;
    fake::HandDriver d(p, 3);
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    for (int i = 0; i < 5; ++i) time(deal, events, [&] { RunHandler(p, [&] { AnimateDeal(p); }); });
    if (!tricks) {
        title.print();
        deal.print();
        QDir(QString::fromStdString(folder)).removeRecursively();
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

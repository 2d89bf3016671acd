// The game at Player 1's turn in the second trick (or with --first-trick the first) on the
// play screen, on the real display, waiting for a click on one of his cards: prints the "ready" lines bench/click_frame.cpp reads (the
// card's visible strip, the place of his card on the table). After each click the trick
// is played on with short waits up to his next turn and taken back (Undo), so every click
// plays the same card from the same table. The display is as large as fits the screen,
// as the game starts. Sound off; boxes answer at once. It ends when its input does.
//
//   click_game [--first-trick] [SEED]
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/program.h"
#include "fakes/fake_platform.h"
#include "fakes/hand_driver.h"
#include "game/navigation.h"
#include "play/undo.h"
#include "qt/display.h"
#include "qt/form_view.h"
#include "qt/help_window.h"
#include "qt/modules.h"
#include "qt/qt_platform.h"
#include "ui/game_screens.h"
#include "ui/play_screen.h"

using namespace corvella;

namespace {

// The real waits, each cut to a few ms: the clicks need the table, not its pace.
class ShortWaits : public qtui::QtEventLoop {
public:
    using QtEventLoop::QtEventLoop;
    void waitTimer(ui::Timer& timer) override {
        timer.paced = std::min(timer.waitMs(), 20);
        QtEventLoop::waitTimer(timer);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool firstTrick = argc > 1 && std::string(argv[1]) == "--first-trick";
    const uint64_t seed = argc > 1 + firstTrick ? std::strtoull(argv[1 + firstTrick], nullptr, 10) : 7;
    const QSize size(1024, 768);
    qtui::Display display(size);
    display.setLogicalSize(size);
    qtui::QtScreenMetrics screen(size, size);
    qtui::LazyPrinter printer(QCoreApplication::applicationDirPath());
    fake::Dialogs dialogs;
    ShortWaits events([&display] { display.sync(); });
    fake::WaveDevice wave;
    qtui::QtHelpViewer help;
    qtui::QtRandom random;
    const std::string folder = QDir::tempPath().toStdString() + "/corvella-click-" + std::to_string(QCoreApplication::applicationPid());
    QDir().mkpath(QString::fromStdString(folder));
    Program p(platform::Services{screen, dialogs, events, printer, wave, help, random}, folder);
    display.attach(p, events);
    const QScreen* monitor = app.primaryScreen();
    display.present(false, monitor ? monitor->availableGeometry().size() : size);
    QCoreApplication::processEvents();
    screen.setClient(display.maximisedClientSize());
    WireScreens(p);
    RunHandler(p, [&] { Main(p); });
    p.g.SoundCapability = WaveCapability::None;

    fake::HandDriver d(p, seed);
    d.click(p.frmGameScreen.cmdStartRegularGame.onClick);
    if (!d.bid()) return 1;
    d.meld();
    // The first trick played through, unless asked for: its cards are the first to be shown
    // on the table this hand, which costs the window system a word more.
    if (!firstTrick) {
        const std::vector<int> first = d.legalSlots();
        if (first.empty()) return 1;
        d.click(p.frmPlayScreen.imgObject[first[0]].onClick);
    }
    display.sync();
    const std::vector<int> legal = d.legalSlots();
    if (legal.empty()) return 1;
    // The legal card nearest the middle of the hand: the row closes its gap on both sides.
    int slot = legal[0];
    for (int n : legal)
        if (std::abs(n - 10) < std::abs(slot - 10)) slot = n;
    ui::FrmPlayScreen& s = p.frmPlayScreen;
    qtui::FormView* view = display.viewOf(&s);
    auto sayReady = [&, slot] {
        QWidget* card = view->widgetOf(&s.imgObject[slot]);
        QWidget* table = view->widgetOf(&s.trickCard(1));
        if (!card || !table) return;
        const QPoint c = card->mapToGlobal(QPoint(0, 0)), t = table->mapToGlobal(QPoint(0, 0));
        std::printf("ready %d %d %d %d %d %d\n", c.x() + int(15 * display.zoom()), c.y() + card->height() / 2, t.x(),
                    t.y(), table->width(), table->height());
        std::fflush(stdout);
    };
    const std::function<void()> played = s.imgObject[slot].onClick;
    s.imgObject[slot].onClick = [&, played, sayReady] {
        played();
        QTimer::singleShot(0, &display, [&, sayReady] {
            if (!UndoPossible(p)) {
                std::fprintf(stderr, "no undo after the card\n");
                QCoreApplication::exit(1);
                return;
            }
            display.dispatch(s.mnuUndo().onClick);
            sayReady();
        });
    };
    std::printf("display %d %d %g\n", display.width(), display.height(), display.zoom());
    QTimer::singleShot(200, &display, sayReady);
    // Ends when its input does (click_frame closes it).
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char c;
        if (read(0, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    const int status = app.exec();
    QDir(QString::fromStdString(folder)).removeRecursively();
    return status;
}

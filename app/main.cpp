// Builds the Qt platform, runs start-up and hands control to the event loop.
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "game/navigation.h"
#include "core/program.h"
#include "qt/art/card_art.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/modules.h"
#include "qt/qt_platform.h"
#include "qt/zoom.h"

using namespace corvella;

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for all threads: the game runs in one, and each helper thread Qt starts
    // would otherwise keep a heap of its own for as long as the program runs.
    mallopt(M_ARENA_MAX, 1);
#endif
    QApplication app(argc, argv);
    app.setApplicationName("Corvella");
    app.setQuitOnLastWindowClosed(false);
    // The pictures are painted in a thread of the pool (qt/art): it goes once idle for a
    // moment instead of staying half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(2000);

    QScreen* monitor = app.primaryScreen();
    const QSize available = monitor ? monitor->availableGeometry().size() : QSize(1024, 768);
    const QSize whole = monitor ? monitor->geometry().size() : available;
    qtui::Display display(QSize(1024, 768));
    // A monitor below 800x600 gets its notice before any window is shown.
    const bool large = whole.width() >= 800 && whole.height() >= 600;
    const QSize frame = large ? display.probeFrame() : QSize(0, 0);
    const qtui::DisplayChoice choice = qtui::ChooseDisplaySize(available, whole, frame);
    const QSize displaySize = choice.size;
    display.setLogicalSize(displaySize);

    qtui::QtScreenMetrics screen(displaySize, displaySize);
    // Printing and sound load their modules, from beside the program, when first used.
    const QString folder = QCoreApplication::applicationDirPath();
    qtui::LazyPrinter printer(folder);
    qtui::QtDialogs dialogs([&display]() -> QWidget* { return display.isVisible() ? &display : nullptr; }, printer);
    qtui::QtEventLoop events([&display] { display.sync(); });
    dialogs.setSync([&display] { display.sync(); });
    qtui::LazyWaveDevice wave(folder, &events);
    qtui::QtHelpViewer help;
    qtui::QtRandom random;

    Program program(platform::Services{screen, dialogs, events, printer, wave, help, random},
                    QCoreApplication::applicationDirPath().toStdString());
    display.attach(program, events);
    help.setHost(display.area());

    if (displaySize.width() >= 800 && displaySize.height() >= 600) {
        const bool fullScreen = choice.fullScreen || displaySize == whole;
        // Our own settings (zoom, guides) live beside the options file, which stays as the
        // game writes it.
        const QSize room = fullScreen ? whole : available - frame;
        const QString settings = QCoreApplication::applicationDirPath() + "/Settings";
        // The title is painted meanwhile, for the zoom the display gets.
        display.prepare(fullScreen, room, settings);
        const ui::Rect title = program.frmCVLTitle.imgTitle.rect;
        qtui::art::paintTitleAhead(QSize(qtui::Zoomed(title.width, display.zoom()), qtui::Zoomed(title.height, display.zoom())),
                                   display.devicePixelRatioF());
        display.present(fullScreen, room, settings);
        QCoreApplication::processEvents();
        screen.setClient(display.maximisedClientSize());
    }
    // The window's icon once the title is up: a picture the first frame can do without.
    QTimer::singleShot(250, &app, [] { QApplication::setWindowIcon(QIcon(qtui::art::aboutPicture(QSize(64, 64), 1.0))); });
    bool started = false;
    WireScreens(program);
    RunHandler(program, [&] { started = Main(program); });
    if (!started || program.ended) return 0;
    display.sync();
    return app.exec();
}

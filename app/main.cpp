// Builds the Qt platform, runs start-up and hands control to the event loop.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/messages.h"
#include "core/program.h"
#include "core/program_folders.h"
#include "core/terminal_text.h"
#include "game/navigation.h"
#include "qt/art/card_art.h"
#include "qt/display.h"
#include "qt/help_window.h"
#include "qt/modules.h"
#include "qt/qt_platform.h"
#include "qt/session_watch.h"
#include "qt/single_copy.h"
#include "qt/zoom.h"
#include "ui/game_screens.h"

using namespace corvella;

namespace {

#ifndef CORVELLA_VERSION
#define CORVELLA_VERSION "unknown"
#endif

std::string executableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

void printUsage() {
    const ProgramFolders folders = LocateProgramFolders(executableFolder(), UserDataFolder());
    std::printf("Usage: corvella [--help | --version] [Qt options]\n"
                "Double-deck partnership Pinochle: you and a computer partner against two computer opponents.\n"
                "\n"
                "  --help      print this help and exit\n"
                "  --version   print the version and exit\n"
                "\n"
                "Qt's own options, such as -platform NAME, -display DISPLAY or -style NAME, are\n"
                "passed to Qt.\n"
                "\n"
                "Saved games, tournaments and settings are kept in\n  %s\n",
                folders.data.empty() ? "a new folder for each run: there is no home folder" : folders.data.c_str());
}

// Qt's own options, which QApplication takes out of the arguments; the first list takes a value.
bool isQtOption(const std::string& name, bool& takesValue) {
    static const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
                                            "geometry", "style", "stylesheet", "session", "name", "title",
                                            "visual", "qmljsdebugger"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* o : withValue)
        if (name == o) {
            takesValue = true;
            return true;
        }
    for (const char* o : flags)
        if (name == o) {
            takesValue = false;
            return true;
        }
    return false;
}

// Answers --help and --version without a display; returns the exit status, or -1 to start.
int commandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage();
            return 0;
        }
        if (arg == "--version") {
            std::printf("corvella %s\n", CORVELLA_VERSION);
            return 0;
        }
        std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : arg.rfind('-', 0) == 0 ? arg.substr(1) : "";
        const size_t equals = name.find('=');
        const bool valueGiven = equals != std::string::npos;
        if (valueGiven) name.resize(equals);
        bool takesValue = false;
        if (!name.empty() && isQtOption(name, takesValue)) {
            if (takesValue && !valueGiven) ++i;
            continue;
        }
        std::fprintf(stderr, "corvella: unknown argument '%s' (try corvella --help)\n", TerminalText(arg).c_str());
        return 2;
    }
    return -1;
}

// Qt's messages while the application opens its display are held back: one that cannot be
// opened ends the program with one line and status 1, not with Qt's abort and a core dump.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The platform's own warning says why ("could not connect to display :9"); else the
        // first line of Qt's.
        QString why = text.section(QLatin1Char('\n'), 0, 0);
        for (const HeldMessage& m : heldMessages)
            if (m.type == QtWarningMsg || m.type == QtCriticalMsg) why = m.text.trimmed();
        if (why.endsWith(QLatin1String("display")) && qEnvironmentVariableIsEmpty("DISPLAY")) why += " (DISPLAY is not set)";
        std::fprintf(stderr, "corvella: cannot open a display: %s\n", TerminalText(why.toStdString()).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

std::unique_ptr<QApplication> openDisplay(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileOpening);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : heldMessages) previous(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.c_str()), m.text);
    heldMessages.clear();
    return app;
}

// The display's size for the monitor: 1024x768, 800x600 where that cannot be held in a
// window with its frame, or refused; a monitor below 800x600 gets its notice before any
// window is shown.
struct DisplayPlan {
    QSize available, whole, frame;
    qtui::DisplayChoice choice;
};

DisplayPlan planDisplay(QApplication& app, qtui::Display& display) {
    DisplayPlan plan;
    QScreen* monitor = app.primaryScreen();
    plan.available = monitor ? monitor->availableGeometry().size() : QSize(1024, 768);
    plan.whole = monitor ? monitor->geometry().size() : plan.available;
    const bool large = plan.whole.width() >= 800 && plan.whole.height() >= 600;
    plan.frame = large ? display.probeFrame() : QSize(0, 0);
    plan.choice = qtui::ChooseDisplaySize(plan.available, plan.whole, plan.frame);
    display.setLogicalSize(plan.choice.size);
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = commandLine(argc, argv); status >= 0) return status;
#ifdef __GLIBC__
    // One heap for all threads: the game runs in one, and each helper thread Qt starts
    // would otherwise keep a heap of its own for as long as the program runs.
    mallopt(M_ARENA_MAX, 1);
#endif
    const std::unique_ptr<QApplication> app = openDisplay(argc, argv);
    app->setApplicationName("Corvella");
    app->setQuitOnLastWindowClosed(false);
    // The pictures are painted in a thread of the pool (qt/art): it goes once idle for a
    // moment instead of staying half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(2000);

    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    const ProgramFolders folders = LocateProgramFolders(programFolder, UserDataFolder());
    // An installed program with no home to keep the player's files in keeps them for this run
    // only, and says so; never in its own folder.
    const RunFolder runFolder = folders.data.empty() ? MakeRunFolder() : RunFolder{};
    const std::string dataPath = runFolder.folder.empty() ? folders.data : runFolder.folder;
    // One copy on a data folder at a time: a second one says so and, once the player has
    // read it, brings the first to the front (before, the first would cover the box).
    const QString dataFolder = QString::fromStdString(dataPath);
    QDir().mkpath(dataFolder);
    qtui::SingleCopy single(dataFolder);
    const qtui::SingleCopy::Outcome lock = single.take();
    if (lock == qtui::SingleCopy::Outcome::AnotherCopy) {
        std::fprintf(stderr, "corvella: %s\n", qtui::kAlreadyRunning);
        QMessageBox::information(nullptr, "Corvella", qtui::kAlreadyRunning);
        single.askToRaise();
        return 0;
    }
    // From here a logout's signal waits for the game to take it (below).
    qtui::CatchEndSignals();

    qtui::Display display(QSize(1024, 768));
    const DisplayPlan plan = planDisplay(*app, display);
    const QSize displaySize = plan.choice.size;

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

    Program program(platform::Services{screen, dialogs, events, printer, wave, help, random}, programFolder);
    program.g.SharePath = folders.share;
    program.g.DataPath = dataPath;
    program.holdsDataFolder = lock == qtui::SingleCopy::Outcome::Ours;
    // Our own settings (zoom, guides, the trick pause ...) live beside the options file,
    // which stays as the game writes it; the zoom decides the display's size.
    LoadSettings(program);
    display.attach(program, events);
    help.setHost(display.area(), [&display] { display.sync(); });

    if (displaySize.width() >= 800 && displaySize.height() >= 600) {
        const bool fullScreen = plan.choice.fullScreen || displaySize == plan.whole;
        const QSize room = fullScreen ? plan.whole : plan.available - plan.frame;
        // The title is painted meanwhile, for the zoom the display gets.
        display.prepare(fullScreen, room);
        const ui::Rect title = program.frmCVLTitle.imgTitle.rect;
        qtui::art::paintTitleAhead(QSize(qtui::Zoomed(title.width, display.zoom()), qtui::Zoomed(title.height, display.zoom())),
                                   display.devicePixelRatioF());
        display.present(fullScreen, room);
        QCoreApplication::processEvents();
        screen.setClient(display.maximisedClientSize());
    }
    // The window's icon once the title is up: a picture the first frame can do without.
    QTimer::singleShot(250, app.get(), [] { QApplication::setWindowIcon(QIcon(qtui::art::aboutPicture(QSize(64, 64), 1.0))); });
    bool started = false;
    WireScreens(program);
    single.listen([&display] {
        display.setWindowState(display.windowState() & ~Qt::WindowMinimized);
        display.raise();
        display.activateWindow();
    });
    // The end of the session goes the way of every end, through a handler: the waits
    // return and the game unwinds; the game is kept for the next start first.
    qtui::SessionWatch session([&] { display.dispatch([&] { KeepGameForSession(program); }); },
                               [&] { display.dispatch([&] { EndWithSession(program); }); },
                               [&] { return !program.ended; });
    RunHandler(program, [&] {
        started = Main(program);
        if (started && !runFolder.notice.empty()) Warn(program, runFolder.notice);
    });
    if (!started || program.ended) return 0;
    display.sync();
    return app->exec();
}

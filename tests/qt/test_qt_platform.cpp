// The Qt services behind the platform interfaces: printer, random, waits, and the boxes
// and save dialog with a scripted user.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>
#include <set>
#include <vector>

#include "qt/modules.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "ui/controls.h"
#include "qt/scripted_user.h"

using namespace corvella;

using qttest::ScriptedUser;

namespace {

// What the box says when a print cannot be made, answered as soon as it is up; empty if
// the printer dialog came instead.
QString refusedPrint(qtui::LazyPrinter& printer) {
    QString said;
    ScriptedUser user("the box that printing is not available", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        said = box->text();
        box->accept();
        return true;
    });
    return printer.dialog(nullptr) ? QString() : said;
}

}  // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void printerWritesOneDocumentPerJob() {
        QTemporaryDir dir;
        qtui::QtPrinter printer;
        const QString pdf = dir.filePath("sheet.pdf");
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(pdf);
        QVERIFY(printer.beginDocument("Score Sheet"));
        printer.printLine({{31, "Pinochle Score Sheet"}});
        printer.printLine({});
        for (int i = 0; i < 120; ++i)  // more lines than a page holds
            printer.printLine({{11, std::to_string(i + 1)}, {18, "12"}, {66, "1450"}});
        QVERIFY(printer.endDocument());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const auto pages = bytes.count("/Type /Page") - bytes.count("/Type /Pages");
        QVERIFY2(pages >= 2, "a long sheet goes on to a second page");
        QVERIFY(!printer.endDocument());  // no job open any more
    }

    // The wait for a window to be put away: it ends once a handler has changed what it
    // waits on (here a timer's, as a click would), and at once when the program closes.
    void waitWhileEndsWhenItsWindowGoesOrTheProgramCloses() {
        int syncs = 0;
        qtui::QtEventLoop events([&syncs] { ++syncs; });
        bool shown = true;
        QTimer::singleShot(60, [&shown] { shown = false; });
        {
            qttest::Deadline deadline("the wait to end when its window goes", nullptr);
            events.waitWhile([&] { return shown && !deadline.passed(); });
        }
        QVERIFY(!shown);
        QVERIFY(syncs >= 1);  // the window is drawn before the wait
        QTimer::singleShot(30, [&events] { events.quitAll(); });
        for (const char* wait : {"the wait to end as the program closes", "a wait after the closing to end at once"}) {
            qttest::Deadline deadline(wait, nullptr);
            events.waitWhile([&] { return !deadline.passed(); });
        }
        QVERIFY(events.stopping());
    }

    void printLineWithoutAJobIsIgnored() {
        qtui::QtPrinter printer;
        printer.printLine({{1, "nothing"}});
        QVERIFY(!printer.endDocument());
    }

    // The program's printer loads the print module beside the program at the first print;
    // without the module a print says why it cannot print, and nothing is printed.
    void programPrinterLoadsItsModuleAtTheFirstPrint() {
        QTemporaryDir dir;
        qtui::LazyPrinter printer(QStringLiteral(CORVELLA_PROGRAM_DIR));
        QVERIFY(!printer.moduleLoaded());
        auto* module = dynamic_cast<qtui::QtPrinter*>(printer.service());
        QVERIFY(module);
        QVERIFY(printer.moduleLoaded());
        const QString pdf = dir.filePath("sheet.pdf");
        module->printer().setOutputFormat(QPrinter::PdfFormat);
        module->printer().setOutputFileName(pdf);
        QVERIFY(printer.beginDocument("Score Sheet"));
        printer.printLine({{31, "Pinochle Score Sheet"}});
        QVERIFY(printer.endDocument());
        QVERIFY(QFileInfo(pdf).size() > 0);

        qtui::LazyPrinter missing(dir.path());
        const QString said = refusedPrint(missing);
        QVERIFY2(said.contains("Printing is not available") && said.contains("libcorvella_print.so"), qPrintable(said));
        QVERIFY(!missing.beginDocument("Score Sheet"));
        missing.printLine({{1, "nothing"}});
        QVERIFY(!missing.endDocument());
    }

    // A module missing, of random bytes, of another version or not the game's is refused
    // by its file and the reason, never called: a print says so, and the sound device says
    // so at the first sound (the start-up checks do not load it).
    void aBrokenModuleIsRefusedByItsFileAndTheReason_data() {
        QTest::addColumn<QString>("copied");  // the module put in place: none, random bytes, or this file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << "is missing.";
        QTest::newRow("random bytes") << "random" << "will not load: ";
        QTest::newRow("another version") << CORVELLA_ODD_MODULES "/libcorvella_odd_module_version.so"
                                         << "is of another version of the game: its interface is 1000, this program's is " +
                                                QString::number(qtui::kModuleInterface) + ".";
        QTest::newRow("not the game's") << CORVELLA_ODD_MODULES "/libcorvella_odd_module_foreign.so"
                                        << "is not one of this program's: it says no interface version.";
    }

    void aBrokenModuleIsRefusedByItsFileAndTheReason() {
        QFETCH(QString, copied);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        for (const char* name : {qtui::PrintModuleFile, qtui::SoundModuleFile}) {
            const QString at = dir.filePath(name);
            if (copied == "random") {
                QFile out(at);
                QVERIFY(out.open(QIODevice::WriteOnly));
                QByteArray bytes(4096, '\0');
                for (char& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
                out.write(bytes);
            } else if (!copied.isEmpty()) {
                QVERIFY(QFile::copy(copied, at));
            }
        }
        qtui::LazyPrinter printer(dir.path());
        const QString said = refusedPrint(printer);
        const QString printFile = "The print module " + dir.filePath(qtui::PrintModuleFile) + " ";
        QVERIFY2(said.contains("Printing is not available") && said.contains(printFile + reason), qPrintable(said));
        QVERIFY(!printer.beginDocument("Score Sheet"));

        // A sound server taken at its word, so that only the module stands in the way.
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "tcp:localhost:1");
        qtui::LazyWaveDevice wave(dir.path(), nullptr);
        const bool probed = wave.queryFormats().has_value();
        const bool opened = wave.open(CORVELLA_PROGRAM_DIR "/Sound/cvlshu08.wav");
        const std::string before = wave.unavailable();
        const bool played = wave.play(0, 100);
        server.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", server);
        QVERIFY(probed && opened && before.empty() && !played);
        const QString why = QString::fromStdString(wave.unavailable());
        QVERIFY2(why.startsWith("The sound module " + dir.filePath(qtui::SoundModuleFile) + " " + reason), qPrintable(why));
        QVERIFY(!wave.open(CORVELLA_PROGRAM_DIR "/Sound/cvlshu08.wav"));  // and never tried again
    }

    void randomIsUniformInTheUnitInterval() {
        qtui::QtRandom a, b;
        std::set<int> faces;
        bool differ = false;
        for (int i = 0; i < 2000; ++i) {
            const double x = a.next(), y = b.next();
            QVERIFY(x >= 0.0 && x < 1.0);
            faces.insert(int(80 * x + 1));
            differ = differ || x != y;
        }
        QCOMPARE(int(faces.size()), 80);  // every card id can be drawn
        QVERIFY(differ);                  // two generators are seeded apart
    }

    // The dialog returns a name of an existing game without a question of its own: the
    // game asks once, for every name that comes to that game.
    void saveDialogLeavesTheReplaceQuestionToTheGame() {
        QTemporaryDir dir;
        QFile existing(dir.filePath("Three.CVL"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([] { return nullptr; }, printer);
        bool askedByTheDialog = false;
        ScriptedUser user("the save dialog to take Three.CVL", [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                askedByTheDialog = true;
                box->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                // Typed into the name line, as a user does: selectFile() leaves a line that
                // has the keyboard as it is, and the dialog, active once it is shown, would
                // take the empty line for the folder and stay open.
                auto* line = dialog->findChild<QLineEdit*>("fileNameEdit");
                auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
                if (!line || !buttons) return false;
                line->setText("Three.CVL");
                // Queued, as the Save button is pressed: a question of the dialog's would
                // wait inside this tick for a user this timer could not be.
                QAbstractButton* save = buttons->button(QDialogButtonBox::Save);
                QMetaObject::invokeMethod(save, [save] { save->click(); }, Qt::QueuedConnection);
            }
            return false;  // again at the next tick, until the dialog has closed
        });
        const auto name = dialogs.saveFile("Save Game", dir.path().toStdString(), "(*.CVL)|*.CVL|", "");
        QVERIFY(name);
        QCOMPARE(QFileInfo(QString::fromStdString(*name)).fileName(), QString("Three.CVL"));
        QVERIFY(!askedByTheDialog);
    }

    // A file name of 251 letters in a box breaks over lines instead of widening the box
    // past the screen; the text itself is unchanged.
    void aBoxWithALongWordIsNoWiderThanTheScreen() {
        qtui::QtPrinter printer;
        qtui::QtDialogs dialogs([] { return nullptr; }, printer);
        const QString text = "Delete " + QString(251, 'x') + ".CVL?";
        QRect frame;
        QString shown;
        ScriptedUser user("the question about the long name", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return false;
            frame = box->frameGeometry();
            shown = box->text();
            box->button(QMessageBox::No)->click();
            return true;
        });
        dialogs.messageBox(text.toStdString(), "Corvella", platform::Icon::Question, platform::Buttons::YesNo);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(frame.width() > 0 && frame.width() <= screen.width() * 3 / 4,
                 qPrintable(QString("%1 of %2").arg(frame.width()).arg(screen.width())));
        QCOMPARE(QString(shown).remove(QChar(0x200B)), text);
        QCOMPARE(qtui::QtDialogs::wrappable("Delete Old.CVL?"), QString("Delete Old.CVL?"));
    }

    // Undo puts the generator back: the numbers drawn after a state come again after it,
    // and a state of the wrong size changes nothing.
    void randomStateComesBack() {
        qtui::QtRandom r;
        r.next();
        const std::string state = r.state();
        std::vector<double> first;
        for (int i = 0; i < 5; ++i) first.push_back(r.next());
        r.setState(state);
        std::vector<double> again;
        for (int i = 0; i < 5; ++i) again.push_back(r.next());
        QVERIFY(first == again);
        r.setState("damaged");
        QVERIFY(r.next() != first[0]);
    }

    // A wait never ends before its interval, a slow repaint inside it included (that the
    // repaint does not add to it is measured in bench_waits).
    void timerWaitNeverEndsEarly() {
        int syncs = 0;
        qtui::QtEventLoop events([&syncs] {
            ++syncs;
            QThread::msleep(40);  // a slow repaint
        });
        ui::Timer timer{"Timer2", 100};
        QElapsedTimer clock;
        clock.start();
        timer.enabled = true;
        events.waitTimer(timer);
        const qint64 ms = clock.elapsed();
        QVERIFY(!timer.enabled);
        QCOMPARE(syncs, 1);
        QVERIFY2(ms >= 100, qPrintable(QString::number(ms)));
        qtui::QtEventLoop quick([] {});
        ui::Timer deal{"Timer1", 10};
        for (int i = 0; i < 5; ++i) {
            clock.restart();
            deal.enabled = true;
            quick.waitTimer(deal);
            QVERIFY(clock.nsecsElapsed() >= 10'000'000);
        }
    }

    // A pause that only shows something ends at the first click or key (a pause of a
    // minute, clicked on again and again as a user would); the game's other waits keep
    // their length whatever the user does.
    void aClickOrAKeyEndsOnlyTheWaitsThatAskForIt() {
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        qtui::QtEventLoop events([] {});
        bool key = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, &window, [&] {
            if (key) QTest::keyClick(&window, Qt::Key_Space);
            else QTest::mouseClick(&window, Qt::LeftButton);
        });
        user.start(30);
        for (bool withKey : {false, true}) {
            key = withKey;
            ui::Timer pause{"TimerTrickResult", 60000};
            pause.endsOnInput = true;
            qttest::Deadline deadline(withKey ? "the pause to end at a key" : "the pause to end at a click",
                                      [&events] { events.quitAll(); });
            pause.enabled = true;
            events.waitTimer(pause);
            QVERIFY(!pause.enabled);
            QVERIFY(pause.cut);  // the game learns that the click ended it
            QVERIFY(!deadline.passed());
        }
        key = false;
        ui::Timer play{"Timer2", 200};
        QElapsedTimer clock;
        clock.start();
        play.enabled = true;
        events.waitTimer(play);
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!play.cut);
    }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"

// The Qt services behind the platform interfaces that need no user: printer and random.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <set>

#include "qt/modules.h"
#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"
#include "ui/controls.h"

using namespace corvella;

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
        QString said;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        QVERIFY(!missing.dialog(nullptr));
        QVERIFY2(said.contains("Printing is not available") && said.contains("libcorvella_print.so"), qPrintable(said));
        QVERIFY(!missing.beginDocument("Score Sheet"));
        missing.printLine({{1, "nothing"}});
        QVERIFY(!missing.endDocument());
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

    // A wait lasts its interval from its start: the views' sync inside it does not add
    // to it, and it never ends early.
    void timerWaitCountsFromItsStart() {
        qtui::QtEventLoop events([] { QThread::msleep(40); });  // a slow repaint
        ui::Timer timer{"Timer2", 100};
        QElapsedTimer clock;
        clock.start();
        timer.enabled = true;
        events.waitTimer(timer);
        const qint64 ms = clock.elapsed();
        QVERIFY(!timer.enabled);
        QVERIFY2(ms >= 100, qPrintable(QString::number(ms)));
        QVERIFY2(ms < 130, qPrintable(QString::number(ms)));  // 140 if the sync came first
        qtui::QtEventLoop quick([] {});
        ui::Timer deal{"Timer1", 10};
        for (int i = 0; i < 5; ++i) {
            clock.restart();
            deal.enabled = true;
            quick.waitTimer(deal);
            QVERIFY(clock.nsecsElapsed() >= 10'000'000);
        }
    }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"

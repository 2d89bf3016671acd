// The Qt services behind the platform interfaces that need no user: printer and random.
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "qt/qt_platform.h"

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
};

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"

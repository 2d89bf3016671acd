// Printing to a PDF file and reading the page back as text, so a test can check the
// printed columns. Needs pdftotext (poppler-utils); the tests skip without it.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

#include "qt/print/qt_printer.h"
#include "qt/qt_platform.h"

namespace corvella::qttest {

inline QString pdftotext() { return QStandardPaths::findExecutable("pdftotext"); }

inline void printToPdf(qtui::QtPrinter& printer, const QString& pdf) {
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(pdf);
}

// The page's lines as laid out at 6 points a character (the printer's font is a 10-point
// fixed-pitch face), without trailing blanks and without empty lines.
inline void readPdfLines(const QString& pdf, QStringList& page) {
    QProcess run;
    run.start(pdftotext(), {"-fixed", "6", pdf, "-"});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    page = QString::fromUtf8(run.readAllStandardOutput()).split('\n');
    for (QString& l : page)
        while (l.endsWith(' ') || l.endsWith('\f')) l.chop(1);
    page.removeAll(QString());
}

}  // namespace corvella::qttest

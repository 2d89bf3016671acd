// A test program in one of the two screen modes with the real display on it, started up:
// what the tests of a screen "in both modes" begin with.
#pragma once

#include <QString>
#include <QtTest>

#include "fakes/fake_platform.h"
#include "qt/display.h"
#include "qt/qt_platform.h"

namespace corvella::qttest {

// The data of a test run once in each screen mode, as the column "mode".
inline void addScreenModes() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("1024x768") << QString("1024x768");
    QTest::newRow("800x600") << QString("800x600");
}

struct ShownProgram {
    explicit ShownProgram(const QString& mode)
        : t(mode.toStdString()), display(QSize(t.screen.size.width, t.screen.size.height)),
          events([this] { display.sync(); }) {
        display.attach(t.p(), events);
        display.show();
        // As the program's own start does: without a window manager nobody else gives the
        // display the keyboard, and a key sent to the focus would find no widget.
        display.activateWindow();
        active = QTest::qWaitForWindowActive(&display, 5000);
        started = t.startUp();
    }
    fake::TestProgram t;
    qtui::Display display;
    qtui::QtEventLoop events;
    bool active = false;
    bool started = false;
};

}  // namespace corvella::qttest

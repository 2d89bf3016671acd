// The user of a test who answers the program's modal windows, and the deadline of every
// scripted wait: a test that waits for a window or an event fails after a few seconds,
// naming what it waited for, instead of hanging until the test runner kills it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <utility>

namespace corvella::qttest {

inline constexpr int kDeadlineMs = 10'000;  // far more than any window or wait needs, even on a busy machine

// Closes every modal window, the top one first, so that the call waiting in one returns.
inline void closeModalWindows() {
    for (int i = 0; i < 20; ++i) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->close();
        QCoreApplication::processEvents();
    }
}

// Runs `act` on the top modal window at every tick until `act` says it is done and the
// window it was done with has closed: a user who clicks again when a click did not take.
// A window still open after the deadline fails the test, naming `waitingFor` and the
// window, and is closed.
class ScriptedUser {
public:
    ScriptedUser(QString waitingFor, std::function<bool(QWidget*)> act, int pollMs = 10)
        : waitingFor_(std::move(waitingFor)), act_(std::move(act)) {
        poll_.setInterval(pollMs);
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
        poll_.start();
    }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    bool gaveUp() const { return gaveUp_; }

private:
    void tick() {
        if (finished_ && (!last_ || !last_->isVisible())) {
            poll_.stop();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (w != shown_) {  // each window gets the whole deadline
            shown_ = w;
            since_.start();
        }
        if (since_.elapsed() > kDeadlineMs) {
            if (!gaveUp_) {
                gaveUp_ = true;
                const QString what = QString("%1: \"%2\" (%3) still open after %4 ms")
                                         .arg(waitingFor_, w->windowTitle(), w->metaObject()->className())
                                         .arg(kDeadlineMs);
                QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            }
            closeModalWindows();
            return;
        }
        if (act_(w)) {
            finished_ = true;
            last_ = w;
        }
    }

    QString waitingFor_;
    std::function<bool(QWidget*)> act_;
    QTimer poll_;
    QPointer<QWidget> shown_, last_;
    QElapsedTimer since_;
    bool gaveUp_ = false, finished_ = false;
};

// The deadline of a wait that a handler ends: when it passes, the test fails naming
// `waitingFor`, and `endTheWait` is called (it closes the window or quits the loop
// waited on). Cancelled when it goes out of scope.
class Deadline {
public:
    Deadline(QString waitingFor, std::function<void()> endTheWait, int deadlineMs = kDeadlineMs)
        : waitingFor_(std::move(waitingFor)), end_(std::move(endTheWait)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this, deadlineMs] {
            passed_ = true;
            QTest::qFail(qPrintable(QString("%1: not done after %2 ms").arg(waitingFor_).arg(deadlineMs)), __FILE__,
                         __LINE__);
            closeModalWindows();
            if (end_) end_();
        });
        timer_.start(deadlineMs);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool passed() const { return passed_; }

private:
    QString waitingFor_;
    std::function<void()> end_;
    QTimer timer_;
    bool passed_ = false;
};

}  // namespace corvella::qttest

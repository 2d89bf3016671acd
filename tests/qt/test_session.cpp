// The session's end reaches the game through the event loop, never inside a signal's
// handler; one copy of the program holds a data folder, a dead copy's lock is taken over,
// and a later copy brings the first to the front.
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/read_only_folder.h"
#include "qt/session_watch.h"
#include "qt/single_copy.h"

using namespace corvella;

namespace {

// The exit status of `child`, waited for at most ten seconds (then it is killed: -1).
int exitStatusOf(pid_t child) {
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (clock.elapsed() > 10000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QTest::qSleep(10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void theSignalsEndTheSessionFromTheEventLoop() {
        qtui::CatchEndSignals();
        int ends = 0, keeps = 0;
        bool running = true;
        qtui::SessionWatch watch([&] { ++keeps; }, [&] { ++ends; }, [&] { return running; });
        for (const int signal : {SIGTERM, SIGHUP}) {
            const int before = ends;
            QCOMPARE(::raise(signal), 0);
            QCOMPARE(ends, before);  // nothing ran in the handler
            QTRY_COMPARE_WITH_TIMEOUT(ends, before + 1, 5000);
        }
        // Two signals before the loop turns are one end.
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 3, 5000);
        QTest::qWait(50);
        QCOMPARE(ends, 3);
        QCOMPARE(keeps, 0);
    }

    void theManagersQuitEndsTheProgramTheSameWay() {
        int ends = 0;
        bool running = true;
        qtui::SessionWatch watch([] {}, [&] { ++ends; }, [&] { return running; });
        QEvent quit(QEvent::Quit);
        QVERIFY(QCoreApplication::sendEvent(qApp, &quit));  // taken, not passed on to end every loop
        QCOMPARE(ends, 1);
    }

    void oneCopyHoldsTheFolderAndALaterOneRaisesIt() {
        QTemporaryDir folder;
        qtui::SingleCopy first(folder.path());
        QCOMPARE(first.take(), qtui::SingleCopy::Outcome::Ours);
        int raised = 0;
        first.listen([&] { ++raised; });
        qtui::SingleCopy second(folder.path());
        QCOMPARE(second.take(), qtui::SingleCopy::Outcome::AnotherCopy);
        QVERIFY(second.askToRaise());
        QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 5000);
        // The lock's file is hidden from every list.
        QVERIFY(QFileInfo::exists(QDir(folder.path()).filePath(qtui::kDataFolderLockName)));
        QVERIFY(QString(qtui::kDataFolderLockName).startsWith('.'));
        // Another folder is another game's.
        QTemporaryDir other;
        qtui::SingleCopy elsewhere(other.path());
        QCOMPARE(elsewhere.take(), qtui::SingleCopy::Outcome::Ours);
        QVERIFY(!elsewhere.askToRaise());  // nobody listens for that folder
    }

    void theLockOfACopyThatDiedIsTakenOver() {
        QTemporaryDir folder;
        const QString lock = QDir(folder.path()).filePath(qtui::kDataFolderLockName);
        // A copy that takes the folder and dies without letting it go.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            qtui::SingleCopy dying(folder.path());
            ::_exit(dying.take() == qtui::SingleCopy::Outcome::Ours ? 0 : 1);
        }
        QCOMPARE(exitStatusOf(child), 0);
        QVERIFY(QFileInfo::exists(lock));  // left behind
        qtui::SingleCopy next(folder.path());
        QCOMPARE(next.take(), qtui::SingleCopy::Outcome::Ours);
    }

    void aFolderThatCannotBeWrittenHasNoLockAndNoOtherCopy() {
        QTemporaryDir folder;
        fake::ReadOnlyFolder readOnly(folder.path().toStdString());
        qtui::SingleCopy copy(folder.path());
        QCOMPARE(copy.take(), qtui::SingleCopy::Outcome::Unavailable);
    }
};

QTEST_MAIN(TestSession)
#include "test_session.moc"

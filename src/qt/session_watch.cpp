#include "qt/session_watch.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvella::qtui {

namespace {

int endPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno as it was.
void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void CatchEndSignals() {
    if (endPipe[0] >= 0 || ::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

SessionWatch::SessionWatch(std::function<void()> keep, std::function<void()> end, std::function<bool()> running)
    : keep_(std::move(keep)), end_(std::move(end)), running_(std::move(running)) {
    if (endPipe[0] >= 0) {
        notifier_ = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
            }
            end_();
        });
    }
    // The manager may still cancel the logout, so the program goes on after keeping.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { keep_(); });
    qApp->installEventFilter(this);
}

SessionWatch::~SessionWatch() { qApp->removeEventFilter(this); }

bool SessionWatch::eventFilter(QObject* watched, QEvent* event) {
    // The manager's quit would end every loop at once and leave the game running on
    // through its waits; it ends the program the way a signal does instead.
    if (event->type() == QEvent::Quit && watched == qApp && running_()) {
        end_();
        return true;
    }
    return false;
}

}  // namespace corvella::qtui

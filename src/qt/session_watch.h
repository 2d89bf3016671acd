// The end of the session, by every way it reaches the program: SIGTERM and SIGHUP (a
// logout, a shutdown, a closed terminal), the session manager's request to keep what is
// unsaved, and its order to quit. None of them runs game code where it arrives: the
// signals' handler writes one byte into a pipe, which the event loop reads like any
// other event, also inside the nested loops of the game's waits.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace corvella::qtui {

// From here on SIGTERM and SIGHUP no longer end the process: each waits in the pipe
// until a SessionWatch reads it.
void CatchEndSignals();

class SessionWatch : public QObject {
    Q_OBJECT
public:
    // `keep` when the session manager asks for what is unsaved to be kept (the session
    // may go on); `end` when the session ends: a signal, or the manager's quit while
    // `running`.
    SessionWatch(std::function<void()> keep, std::function<void()> end, std::function<bool()> running);
    ~SessionWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> keep_, end_;
    std::function<bool()> running_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace corvella::qtui

// The one place the program speaks through a screen reader. A screen reader does not speak
// a changed name of a control that has no focus, but it does present a notification
// shown: so a sentence becomes the name of a small notification shown for a moment (or,
// from Qt 6.8, an announcement event). Nothing happens while no assistive technology
// listens.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

class QWidget;

namespace corvella::qtui {

class Announcer : public QObject {
public:
    // The notifications are drawn nowhere, in a corner of `window`.
    explicit Announcer(QWidget* window);
    // Said once the event loop turns: sentences of one step of the game go together.
    void say(const QString& sentence);
    // What was said last, for a test without a screen reader.
    QString lastSaid() const { return last_; }

private:
    void flush();
    QPointer<QWidget> window_;
    // Several, used in turn: the reader asks a notification's name after it is shown, and
    // the next sentence must not have renamed it by then.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    std::array<QPointer<QWidget>, 6> notes_{};
    size_t next_ = 0;
#endif
    QStringList waiting_;
    QString last_;
};

// Gives the announcer's notifications their role for a screen reader. Once.
void InstallAnnouncerRole();

}  // namespace corvella::qtui

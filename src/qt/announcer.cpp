#include "qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <utility>

namespace corvella::qtui {

namespace {

class Note : public QWidget {
public:
    explicit Note(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

QAccessibleInterface* noteRole(const QString&, QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && dynamic_cast<Note*>(w)) return new QAccessibleWidget(w, QAccessible::Notification);
    return nullptr;
}

}  // namespace

void InstallAnnouncerRole() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    QAccessible::installFactory(noteRole);
}

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) { InstallAnnouncerRole(); }

void Announcer::say(const QString& sentence) {
    if (sentence.isEmpty()) return;
    last_ = sentence;
    if (!QAccessible::isActive()) return;
    if (waiting_.isEmpty()) QTimer::singleShot(0, this, [this] { flush(); });
    waiting_ << sentence;
}

void Announcer::flush() {
    QString text;
    for (QString s : std::exchange(waiting_, {})) {
        s = s.trimmed();
        if (s.isEmpty()) continue;
        if (!text.isEmpty()) text += ' ';
        const QChar end = s.back();
        text += s + (end == '.' || end == '!' || end == '?' ? "" : ".");
    }
    if (text.isEmpty() || !window_) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window_, text);
    QAccessible::updateAccessibility(&event);
#else
    QPointer<QWidget>& note = notes_[next_];
    next_ = (next_ + 1) % notes_.size();
    if (!note) note = new Note(window_);
    // Shown again, so the reader hears it again, however often the same words come.
    note->hide();
    note->setAccessibleName(text);
    note->show();
    note->raise();
#endif
}

}  // namespace corvella::qtui

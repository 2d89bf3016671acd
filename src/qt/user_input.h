// A press of a mouse button or a key (not a modifier alone, not a key held down) anywhere
// in the program, while this object lives: what ends a trick's pause early or cuts a
// recording short. The click or key still goes where it was meant to.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace corvella::qtui {

class OnUserInput : public QObject {
public:
    explicit OnUserInput(std::function<void()> action) : action_(std::move(action)) { QCoreApplication::instance()->installEventFilter(this); }
    ~OnUserInput() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) action_();
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool modifier = k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt ||
                                  k->key() == Qt::Key_Meta || k->key() == Qt::Key_AltGr;
            if (!modifier && !k->isAutoRepeat()) action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace corvella::qtui

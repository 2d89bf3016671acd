// The display's zoom: the window's size, its place on the monitor and the player's choice.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <algorithm>

#include "qt/display.h"

namespace corvella::qtui {

void Display::setLogicalSize(QSize clientSize) {
    logical_ = clientSize;
    applyZoom(zoom_);
}

QSize Display::probeFrame() {
    show();
    // The window manager adds its frame some time after the window is mapped; without
    // one there is no frame to wait for.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400 && frameGeometry().size() == size()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return frameGeometry().size() - size();
}

void Display::present(bool fullScreen, QSize room) {
    fullScreen_ = fullScreen;
    guides_ = !program_ || program_->settings.guides;
    fitZoom_ = FitZoom(logical_, room);
    const double chosen = program_ ? program_->settings.zoom : 0;
    applyZoom(chosen > 0 ? std::min(chosen, fitZoom_) : fitZoom_);
    if (fullScreen) {
        showFullScreen();
    } else {
        show();
        centreInWorkArea();
    }
    // Without a window manager nobody else gives the display the keyboard.
    activateWindow();
}

void Display::chooseZoom(double zoom) {
    const double next = zoom > 0 ? std::clamp(zoom, 1.0, fitZoom_) : fitZoom_;
    // Zooming in to the largest that fits is fit, on whatever monitor comes next.
    if (program_) {
        program_->settings.zoom = next == fitZoom_ ? 0 : next;
        SaveSettings(*program_);
    }
    if (next == zoom_) return;
    applyZoom(next);
    if (!fullScreen_ && isVisible()) centreInWorkArea();
}

void Display::applyZoom(double zoom) {
    zoom_ = zoom;
    const QSize size(Zoomed(logical_.width(), zoom), Zoomed(logical_.height(), zoom));
    area_->setFixedSize(size);
    if (fullScreen_) {
        setMinimumSize(size);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size);
    }
    sync();
}

void Display::centreInWorkArea() {
    const QScreen* monitor = screen();
    if (!monitor) return;
    const QRect work = monitor->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(work.left() + std::max(0, (work.width() - outer.width()) / 2),
         work.top() + std::max(0, (work.height() - outer.height()) / 2));
}

}  // namespace corvella::qtui

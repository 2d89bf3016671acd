// The display's zoom: the window's size, its place on the monitor and the player's choice.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>

#ifdef CORVELLA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdlib>
#endif

#include "qt/display.h"
#include "ui/game_screens.h"

namespace corvella::qtui {

void Display::setLogicalSize(QSize clientSize) {
    logical_ = clientSize;
    applyZoom(zoom_);
}

namespace {

// Whether a window manager runs, which frames the window: an EWMH one says so on the root
// window (_NET_SUPPORTING_WM_CHECK naming a window that names itself). Asked on X only;
// elsewhere one is taken to run.
bool WindowManagerRunning() {
#ifdef CORVELLA_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    const xcb_atom_t check = atom->atom;
    free(atom);
    if (check == XCB_ATOM_NONE) return false;
    auto named = [&](xcb_window_t w) -> xcb_window_t {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t found = XCB_WINDOW_NONE;
        if (r && xcb_get_property_value_length(r) == 4) found = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
        free(r);
        return found;
    };
    const xcb_window_t wm = named(root);
    return wm != XCB_WINDOW_NONE && named(wm) == wm;
#else
    return true;
#endif
}

}  // namespace

QSize Display::probeFrame() {
    // Without a window manager there is no frame to wait for (and nothing should be shown
    // before the title).
    if (!WindowManagerRunning()) return {0, 0};
    show();
    // The window manager adds its frame some time after the window is mapped; its
    // events wake the wait as soon as they come.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400 && frameGeometry().size() == size())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return frameGeometry().size() - size();
}

void Display::prepare(bool fullScreen, QSize room) {
    fullScreen_ = fullScreen;
    guides_ = !program_ || program_->settings.guides;
    fitZoom_ = FitZoom(logical_, room);
    if (program_) program_->frmOptions.largestZoom = fitZoom_;  // the top of its Card Size
    const double chosen = program_ ? program_->settings.zoom : 0;
    applyZoom(chosen > 0 ? std::min(chosen, fitZoom_) : fitZoom_);
}

void Display::present(bool fullScreen, QSize room) {
    prepare(fullScreen, room);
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

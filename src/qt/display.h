// The one display window: every screen of the program is a sub-window inside it,
// drawn from its model. No game logic lives here.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "core/program.h"
#include "qt/control_widgets.h"
#include "qt/view_host.h"
#include "qt/zoom.h"

namespace corvella::qtui {

class QtEventLoop;
class FormView;
class FocusMark;
class Announcer;

class Display : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    // `clientSize` is the logical size of the display, the screen the game's layouts are for.
    Display(QSize clientSize);
    ~Display() override;

    // ---- Zoom: the logical display drawn `zoom()` times larger.
    void setLogicalSize(QSize clientSize);
    QSize logicalSize() const { return logical_; }
    double zoom() const override { return zoom_; }
    // Shows the window and waits briefly for the window manager's frame: its size.
    QSize probeFrame();
    // Shows the display covering the screen or as a window, zoomed to the player's choice
    // in the program's settings (core/settings.h) or, by default, to the largest step at
    // which it fits `room`; the guides as the settings say.
    void present(bool fullScreen, QSize room);
    // present's choices alone, without showing the display: the zoom is known then.
    void prepare(bool fullScreen, QSize room);
    // A zoom the player picked (0: fit), kept in the settings file.
    void chooseZoom(double zoom);
    void zoomIn() { chooseZoom(zoom_ + ZoomStep); }
    void zoomOut() { chooseZoom(zoom_ - ZoomStep); }

    // ---- Guides: the turn marker beside the seat of the player to act and the next-step
    // menu shown highlighted; on unless the settings turn them off.
    bool guides() const override { return guides_; }
    void setGuides(bool on);

    // ---- Keyboard: the focus mark and the raised card show once a key has been used,
    // until the mouse is.
    bool keyboardMode() const override { return keyboardMode_; }
    void setKeyboardMode(bool on) override;
    FocusMark* focusMark() const { return focusMark_.data(); }
    // Speaks the game's sentences through a screen reader (qt/announcer.h).
    Announcer& announcer() const { return *announcer_; }
    // The view of the screen in front, or nullptr.
    FormView* frontView() const;
    // The shown window the game waits for (ui::Form::keepInFront), if any, and putting it
    // back in front of the others.
    QMdiSubWindow* keptInFront() const;
    void bringForward(QMdiSubWindow* w);

    // Creates the views; the program must outlive the display.
    void attach(Program& program, QtEventLoop& events);
    // Brings every view up to date with its model.
    void sync() override;
    bool syncing() const override { return syncing_; }
    // Runs a handler of a user event at the boundary: sync afterwards, end the
    // application when the program has ended.
    void dispatch(const std::function<void()>& handler) override;
    QMdiArea* area() const override { return area_; }
    Program* program() const override { return program_; }
    // The form's view, made now if it was not yet (views are made when first shown or asked for).
    FormView* viewOf(const ui::Form* f) const;
    // The client size of a maximised screen (below its menu bar, above its status bar).
    QSize maximisedClientSize() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void finishIfEnded();
    void applyZoom(double zoom);
    void centreInWorkArea();
    void updateFocusMark();
    bool menuKey(class QKeyEvent* e);
    bool readKey(class QKeyEvent* e);
    void activateBehindHidden();
    QMdiArea* area_;
    QSize logical_;
    double zoom_ = 1, fitZoom_ = 1;
    bool fullScreen_ = false;
    bool guides_ = true;
    bool keyboardMode_ = false;
    QPointer<FocusMark> focusMark_;
    Announcer* announcer_ = nullptr;
    Program* program_ = nullptr;
    QtEventLoop* events_ = nullptr;
    // A view of each form, in the program's order; made at its first use (`made`).
    std::vector<ui::Form*> forms_;
    mutable std::vector<std::unique_ptr<FormView>> views_;
    FormView* made(size_t i) const;
    bool syncing_ = false;
    bool finishing_ = false;
    ui::Form* lastActive_ = nullptr;
};

}  // namespace corvella::qtui

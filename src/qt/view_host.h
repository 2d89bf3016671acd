// What a screen's view asks of the display it lies in. The display makes the views and
// answers through this, so the views know nothing of the display above them.
#pragma once

#include <functional>

class QMdiArea;

namespace corvella {
class Program;
}

namespace corvella::qtui {

class ViewHost {
public:
    // The one factor from the models' pixels to the widgets' (qt/zoom.h).
    virtual double zoom() const = 0;
    // The focus mark and the raised card show once a key has been used, until the mouse is.
    virtual bool keyboardMode() const = 0;
    virtual void setKeyboardMode(bool on) = 0;
    // The turn marker and the next-step menu.
    virtual bool guides() const = 0;
    // nullptr until the program is attached.
    virtual Program* program() const = 0;
    virtual QMdiArea* area() const = 0;
    // Runs a handler of a user event, then brings every view up to date.
    virtual void dispatch(const std::function<void()>& handler) = 0;
    virtual void sync() = 0;
    // True while the views are brought up to date: a widget's signal then comes from the
    // sync, not from the user.
    virtual bool syncing() const = 0;

protected:
    ~ViewHost() = default;
};

}  // namespace corvella::qtui

// The one display window: every screen of the program is a sub-window inside it,
// drawn from its model. No game logic lives here.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>
#include <memory>

#include "core/program.h"

namespace corvella::qtui {

class QtEventLoop;
class FormView;

class Display : public QMainWindow {
    Q_OBJECT
public:
    Display(QSize clientSize);
    ~Display() override;

    // Creates the views; the program must outlive the display.
    void attach(Program& program, QtEventLoop& events);
    // Brings every view up to date with its model.
    void sync();
    // Runs a handler of a user event at the boundary: sync afterwards, end the
    // application when the program has ended.
    void dispatch(const std::function<void()>& handler);
    QMdiArea* area() const { return area_; }
    Program* program() const { return program_; }
    FormView* viewOf(const ui::Form* f) const;
    // The client size of a maximised screen (below its menu bar, above its status bar).
    QSize maximisedClientSize() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void finishIfEnded();
    QMdiArea* area_;
    Program* program_ = nullptr;
    QtEventLoop* events_ = nullptr;
    std::vector<std::unique_ptr<FormView>> views_;
    bool syncing_ = false;
    bool finishing_ = false;
    ui::Form* lastActive_ = nullptr;
};

}  // namespace corvella::qtui

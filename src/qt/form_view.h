// A screen model shown as an MDI sub-window with its menu bar, status bar and controls.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>
#include <vector>

#include "ui/controls.h"

class QAction;
class QMenu;
class QStatusBar;

namespace corvella::qtui {

class Display;

class SubWindow : public QMdiSubWindow {
public:
    SubWindow(Display& d, ui::Form& f);
    bool closingByProgram = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    Display& display_;
    ui::Form& form_;
};

class FormView {
public:
    FormView(Display& d, ui::Form& f);
    ~FormView();
    void sync();
    ui::Form& form() { return form_; }
    SubWindow* window() { return sub_; }
    QWidget* client() { return client_; }
    // The widget that draws a control, or nullptr.
    QWidget* widgetOf(ui::Control* c) const {
        auto it = widgets_.find(c);
        return it == widgets_.end() ? nullptr : it->second.data();
    }

private:
    void buildMenus();
    void syncMenus();
    void syncGeometry();
    void applyZoom();
    QWidget* widgetFor(ui::Control* c);
    void create(ui::Control* c);
    void syncControl(ui::Control* c, QWidget* w);
    void restack();

    Display& display_;
    ui::Form& form_;
    SubWindow* sub_;
    QMainWindow* inner_;
    QWidget* client_;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 5> statusPanels_{};
    std::vector<std::pair<ui::MenuItem*, QAction*>> actions_;
    std::map<ui::Control*, QPointer<QWidget>> widgets_;
    std::map<ui::Control*, int> appliedZ_;
    bool wasVisible_ = false;
    unsigned generation_ = ~0u;
    bool maximisedApplied_ = false;
    double appliedZoom_ = 0;
};

}  // namespace corvella::qtui

// A screen model shown as an MDI sub-window with its menu bar, status bar and controls,
// each control drawn as its kind says (qt/control_kinds.h).
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qt/control_kinds.h"
#include "qt/form_keys.h"
#include "ui/controls.h"

class QAction;
class QStatusBar;

namespace corvella::qtui {

class FocusMark;
class GuideMenuBar;
class HintPanel;
class TurnMarker;
class ViewHost;

class SubWindow : public QMdiSubWindow {
public:
    SubWindow(ViewHost& d, ui::Form& f);
    bool closingByProgram = false;
    // The view places it: a move now is not the user's.
    bool placingByProgram = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    ViewHost& display_;
    ui::Form& form_;
};

class FormView final : public ControlHost {
public:
    FormView(ViewHost& d, ui::Form& f);
    ~FormView();
    void sync();
    // The control the game asked to be seen at once (ui::Form::drawFirst), brought up to
    // date and drawn on the screen on its own, before any other change is.
    void drawFirst();
    ui::Form& form() { return form_; }
    SubWindow* window() { return sub_; }
    QWidget* client() { return client_; }
    // The widget that draws a control, or nullptr.
    QWidget* widgetOf(const ui::Control* c) const override;
    // The control a widget draws, or nullptr.
    ui::Control* controlOf(const QWidget* w) const override;
    FormKeys& keys() { return *keys_; }

    // The menu item shown as the next step, or nullptr.
    QAction* highlightedAction() const;
    QWidget* turnMarker() const;

private:
    // ---- ControlHost, for the kinds' widgets
    double zoom() const override;
    void dispatch(const std::function<void()>& handler) override;
    void syncViews() override;
    bool syncing() const override;
    bool dimmedInRow(const ui::Control* c) const override { return keys_->dimmed(c); }
    bool unplayableInRow(const ui::Control* c) const override { return keys_->unplayable(c); }
    bool rowInPlay() const override { return keys_->rowInPlay(); }
    int cardBack() const override;

    void buildMenus();
    void syncMenus();
    void syncGeometry();
    void applyZoom();
    void create(ui::Control* c);
    void syncControl(ui::Control* c, QWidget* w);
    // true when it raised any widget.
    bool restack();
    void syncGuides();
    void syncRings();
    void syncName(ui::Control* c, QWidget* w);

    ViewHost& display_;
    ui::Form& form_;
    SubWindow* sub_;
    QMainWindow* inner_;
    QWidget* client_;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 5> statusPanels_{};
    HintPanel* hintPanel_ = nullptr;  // the status bar's `hint`, before the four panels
    unsigned noteId_ = 0;
    std::vector<std::pair<ui::MenuItem*, QAction*>> actions_;
    std::vector<QAction*> spacers_;
    std::map<ui::Control*, QPointer<QWidget>> widgets_;
    std::map<ui::Control*, int> appliedZ_;
    std::map<ui::Control*, size_t> stackedAt_;  // each control's place in the stack last made
    // What a control's widget was last given, so a sync that finds it unchanged makes no
    // font and no spoken name anew.
    struct Applied {
        bool fontSet = false;
        ui::Font font;
        double zoom = 0;
        bool coloured = false;
        uint32_t foreColor = 0, backColor = 0;
        bool named = false, described = false;
        std::string accessible, caption, borrowed, description;
    };
    std::map<ui::Control*, Applied> applied_;
    bool wasVisible_ = false;
    unsigned generation_ = ~0u;
    unsigned drawFirstId_ = 0;
    double appliedZoom_ = 0;
    std::unique_ptr<FormKeys> keys_;
    GuideMenuBar* menuBar_ = nullptr;
    TurnMarker* turnMarker_ = nullptr;
    // The gold rings around the images the game rings (the card that takes a trick).
    std::vector<QPointer<FocusMark>> rings_;
};

}  // namespace corvella::qtui

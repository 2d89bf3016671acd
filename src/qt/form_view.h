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
class FocusMark;
class GuideMenuBar;
class KeyRouter;
class TurnMarker;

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
    QWidget* widgetOf(const ui::Control* c) const {
        auto it = widgets_.find(const_cast<ui::Control*>(c));
        return it == widgets_.end() ? nullptr : it->second.data();
    }
    // The control a widget draws, or nullptr.
    ui::Control* controlOf(const QWidget* w) const;

    // ---- Keyboard
    // The controls Tab and Shift+Tab move through, in reading order: every enabled one
    // that takes the focus, the human's playable cards as one stop.
    std::vector<QWidget*> focusOrder();
    // Handles a key on one of this screen's widgets; true when it was used.
    bool key(QWidget* w, class QKeyEvent* e);
    // Gives the focus to the first stop when this screen is in front and nothing of it
    // holds the focus (after its controls were disabled, or at the human's turn).
    void ensureFocus();
    // The menu item shown as the next step, or nullptr.
    QAction* highlightedAction() const;
    QWidget* turnMarker() const;

private:
    void buildMenus();
    void syncMenus();
    void syncGeometry();
    void applyZoom();
    QWidget* widgetFor(ui::Control* c);
    void create(ui::Control* c);
    void syncControl(ui::Control* c, QWidget* w);
    void restack();
    QRect placeOf(ui::Control* c) const;
    int raiseAbove(const QRect& card) const;
    bool takesFocus(ui::Control* c, QWidget* w) const;
    bool inRow(const ui::Control* c, bool playableOnly) const;
    int rowIndexOf(const ui::Control* c) const;
    QWidget* rowStop() const;
    void moveFocus(int direction);
    bool moveInRow(QWidget* w, int key);
    bool moveSpatially(QWidget* w, int key);
    void syncGuides();
    void syncRings();
    void takeFocusRequest();
    void syncName(ui::Control* c, QWidget* w);
    friend class KeyRouter;

    Display& display_;
    ui::Form& form_;
    SubWindow* sub_;
    QMainWindow* inner_;
    QWidget* client_;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 5> statusPanels_{};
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
        bool named = false, described = false;
        std::string accessible, caption, parentCaption, description;
        std::vector<std::vector<std::string>> cells;  // a grid's, as its description told them
        int fixedRows = -1, fixedCols = -1;
    };
    std::map<ui::Control*, Applied> applied_;
    bool wasVisible_ = false;
    unsigned generation_ = ~0u;
    bool maximisedApplied_ = false;
    double appliedZoom_ = 0;
    KeyRouter* keys_ = nullptr;
    GuideMenuBar* menuBar_ = nullptr;
    TurnMarker* turnMarker_ = nullptr;
    // The human's cards this sync, from the game; and the slot the keyboard last stood on.
    std::vector<const ui::Control*> rowCards_, rowPlayable_, rowDimmed_;
    // The gold rings around the images the game rings (the card that takes a trick).
    std::vector<QPointer<FocusMark>> rings_;
    int lastRowIndex_ = 0;
    unsigned focusRequestId_ = 0;
};

}  // namespace corvella::qtui

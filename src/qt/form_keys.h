// The keyboard on one screen: Tab and Shift+Tab in reading order, the human's playable
// cards as one stop with the card under the keyboard raised, arrows to the neighbours in
// a panel, each kind's own keys (qt/control_kinds.h), and the focus given back when the
// screen's controls return.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

#include "ui/controls.h"

class QKeyEvent;
class QMdiSubWindow;
class QWidget;

namespace corvella::qtui {

class ControlHost;
class ViewHost;

class FormKeys : public QObject {
public:
    FormKeys(ui::Form& form, ViewHost& display, ControlHost& controls, QWidget* client, QMdiSubWindow* window);
    // Sends a control widget's keys and focus changes here.
    void watch(QWidget* w);
    // The human's cards as the game sees them now; once a sync, before the controls.
    void readRow();
    bool dimmed(const ui::Control* c) const;
    bool unplayable(const ui::Control* c) const { return inRow(c, false) && !inRow(c, true); }
    bool rowInPlay() const { return !rowPlayable_.empty(); }
    // Where a control's widget stands: its model's place, the card under the keyboard a
    // little above its row.
    QRect placeOf(const ui::Control* c) const;

    // The controls Tab and Shift+Tab move through, in reading order: every enabled one
    // that takes the focus, the human's playable cards as one stop.
    std::vector<QWidget*> focusOrder();
    // Handles a key on one of this screen's widgets; true when it was used.
    bool key(QWidget* w, QKeyEvent* e);
    // Gives the focus to the first stop when this screen is in front and nothing of it
    // holds the focus (after its controls were disabled, or at the human's turn).
    void ensureFocus();
    // The control the game put the keyboard on, once its widget is up to date.
    void takeFocusRequest();
    // The raised card in front of its neighbours, so its ring frames it and not the next
    // card; once down, back under the card it lay under. `restacked`: the screen's order
    // was just applied again, over it.
    void stackRaisedCard(bool restacked = false);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool takesFocus(const ui::Control* c, const QWidget* w) const;
    bool inRow(const ui::Control* c, bool playableOnly) const;
    int rowIndexOf(const ui::Control* c) const;
    QWidget* rowStop() const;
    QWidget* firstStop();
    int raiseAbove(const QRect& card) const;
    void moveFocus(int direction);
    bool moveInRow(QWidget* w, int key);
    bool moveToNeighbour(QWidget* w, int key);

    ui::Form& form_;
    ViewHost& display_;
    ControlHost& controls_;
    QWidget* client_;
    QMdiSubWindow* window_;
    // The human's cards this sync, from the game; and the slot the keyboard last stood on.
    std::vector<const ui::Control*> rowCards_, rowPlayable_, rowDimmed_;
    int lastRowIndex_ = 0;
    unsigned focusRequestId_ = 0;
    // The card standing raised in front, and the widget it lay under before.
    QPointer<QWidget> raised_, raisedUnder_;
    // Where Tab last went: a table to read keeps the focus only when the player chose it.
    QPointer<QWidget> tabbedTo_;
};

}  // namespace corvella::qtui

#include "qt/form_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "game/guide.h"
#include "qt/control_kinds.h"
#include "qt/control_widgets.h"
#include "qt/view_host.h"
#include "qt/zoom.h"

namespace corvella::qtui {

namespace {

// Lets key() use up an arrow that found no neighbour, while other keys still go on to the widget.
bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

// Only stores what it is given: FormView passes itself as `controls` from inside its own
// constructor, before it has created the controls' widgets, so nothing can be asked of it here.
FormKeys::FormKeys(ui::Form& form, ViewHost& display, ControlHost& controls, QWidget* client, QMdiSubWindow* window)
    : form_(form), display_(display), controls_(controls), client_(client), window_(window) {}

void FormKeys::watch(QWidget* w) { w->installEventFilter(this); }

// The lists are emptied first, so no pointer of an earlier sync stays behind. Without a program
// they remain empty and every control is treated as an ordinary one, not as a card.
void FormKeys::readRow() {
    rowCards_.clear();
    rowPlayable_.clear();
    rowDimmed_.clear();
    if (Program* p = display_.program()) {
        CardRow row = KeyboardCardRow(*p, form_);
        rowCards_ = std::move(row.cards);
        rowPlayable_ = std::move(row.playable);
        rowDimmed_ = std::move(row.dimmed);
    }
}

bool FormKeys::dimmed(const ui::Control* c) const {
    return std::find(rowDimmed_.begin(), rowDimmed_.end(), c) != rowDimmed_.end();
}

bool FormKeys::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    switch (e->type()) {
        case QEvent::KeyPress: return key(w, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The card under the keyboard stands raised while it holds the focus.
            if (const ui::Control* c = controls_.controlOf(w); c && inRow(c, false)) {
                if (e->type() == QEvent::FocusIn) lastRowIndex_ = rowIndexOf(c);
                const QRect r = placeOf(c);
                if (w->geometry() != r) w->setGeometry(r);
                stackRaisedCard();
            }
            return false;
        default: return false;
    }
}

QRect FormKeys::placeOf(const ui::Control* c) const {
    // Starts from the model's place on each call, not from where the widget stands, so repeated
    // calls do not lift a raised card further.
    QRect r = KindViewOf(*c).place(*c, display_.zoom());
    // The playable card under the keyboard stands a little above the row.
    if (display_.keyboardMode() && inRow(c, true))
        if (QWidget* w = controls_.widgetOf(c); w && w->hasFocus()) r.translate(0, -raiseAbove(r));
    return r;
}

void FormKeys::stackRaisedCard(bool restacked) {
    QWidget* raised = nullptr;
    if (display_.keyboardMode())
        for (const ui::Control* c : rowPlayable_)
            if (QWidget* w = controls_.widgetOf(c); w && w->hasFocus()) raised = w;
    if (raised == raised_ && !restacked) return;
    if (raised_ && raised_ != raised && raisedUnder_ && raisedUnder_->parentWidget() == raised_->parentWidget())
        raised_->stackUnder(raisedUnder_);
    raised_ = raised;
    raisedUnder_ = nullptr;
    if (!raised) return;
    const QObjectList& siblings = raised->parentWidget()->children();
    for (qsizetype k = siblings.indexOf(raised) + 1; k < siblings.size() && !raisedUnder_; ++k)
        if (auto* above = qobject_cast<QWidget*>(siblings[k]); above && above->isVisible()) raisedUnder_ = above;
    raised->raise();
}

// As far as 12 pixels, but never over the text of a label above the row (the seat label,
// with the turn marker on its text's line), the focus mark's margin included.
int FormKeys::raiseAbove(const QRect& card) const {
    const double zoom = display_.zoom();
    int raise = Zoomed(12, zoom);
    // Widened to all the shown cards, so a label above one end of the row also limits a card at
    // the other end.
    QRect row = card;
    for (const ui::Control* c : rowCards_)
        if (QWidget* w = controls_.widgetOf(c); w && w->isVisibleTo(client_)) row |= w->geometry();
    for (const ui::Control* c : form_.controls) {
        if (c->kind != ui::Control::Kind::Label || !c->visible || c->caption.empty()) continue;
        auto* l = qobject_cast<QLabel*>(controls_.widgetOf(c));
        if (!l || l->parentWidget() != client_) continue;
        const QRect text = LabelTextRect(*l).adjusted(-Zoomed(24, zoom), 0, 0, 0);  // the marker's room
        if (text.bottom() >= card.top() || text.right() < row.left() || text.left() > row.right()) continue;
        raise = std::min(raise, card.top() - text.bottom() - 1 - FocusMark::Margin);
    }
    // Where not even the margin fits, the difference is negative; the card then stays in its row
    // and does not sink below it.
    return std::max(0, raise);
}

// The slot in the whole row, unplayable cards counted; -1 for a control that is not in it.
int FormKeys::rowIndexOf(const ui::Control* c) const {
    for (size_t i = 0; i < rowCards_.size(); ++i)
        if (rowCards_[i] == c) return int(i);
    return -1;
}

bool FormKeys::inRow(const ui::Control* c, bool playableOnly) const {
    const auto& list = playableOnly ? rowPlayable_ : rowCards_;
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool FormKeys::takesFocus(const ui::Control* c, const QWidget* w) const {
    // The model's `enabled` is asked besides the widgets' own state, because it can change before
    // the next sync passes it on to the client.
    if (!w->isVisibleTo(client_) || !w->isEnabled() || !client_->isEnabled() || !form_.enabled) return false;
    if (!KindViewOf(*c).takesFocus(*c, w)) return false;
    // Of the human's cards, only those he may play now.
    return !inRow(c, false) || inRow(c, true);
}

// The human's cards are one stop: the playable card the keyboard stands on, or the one
// nearest to where it last stood.
QWidget* FormKeys::rowStop() const {
    if (rowPlayable_.empty()) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    for (const ui::Control* c : rowPlayable_)
        if (controls_.widgetOf(c) == focus) return focus;
    const ui::Control* best = rowPlayable_.front();
    int bestDistance = 1 << 20;
    for (const ui::Control* c : rowPlayable_) {
        const int d = std::abs(rowIndexOf(c) - lastRowIndex_);
        // Strictly less, so the card listed first wins a tie: with the keyboard last on slot 5 and
        // slots 3 and 7 playable, both are 2 away and the earlier entry of rowPlayable_ is taken.
        if (d < bestDistance) best = c, bestDistance = d;
    }
    return controls_.widgetOf(best);
}

namespace {

// A stop, or a frame or panel holding stops (`block`), where it lies in the window.
struct Stop {
    QWidget* w;
    const ui::Control* block;
    QRect r;
};

// Reading order: lines from the top, each from the left; items whose tops lie within half
// an item's height of the line's first share the line.
void readingOrder(std::vector<Stop>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Stop& a, const Stop& b) { return a.r.top() < b.r.top(); });
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        const int limit = items[i].r.top() + std::max(1, items[i].r.height() / 2);
        while (j < items.size() && items[j].r.top() < limit) ++j;
        std::stable_sort(items.begin() + long(i), items.begin() + long(j),
                         [](const Stop& a, const Stop& b) { return a.r.left() < b.r.left(); });
        i = j;
    }
}

// The control holding `c` that stands directly in `container` (nullptr: the window), else nullptr.
const ui::Control* directlyIn(const ui::Control* c, const ui::Control* container) {
    for (const ui::Control* a = c; a; a = a->parent)
        if (a->parent == container) return a;
    return nullptr;
}

}  // namespace

std::vector<QWidget*> FormKeys::focusOrder() {
    std::vector<std::pair<const ui::Control*, QWidget*>> stops;
    QWidget* cards = rowStop();
    for (const ui::Control* c : form_.controls) {
        QWidget* w = controls_.widgetOf(c);
        if (!w || !takesFocus(c, w)) continue;
        if (inRow(c, false) && w != cards) continue;
        stops.push_back({c, w});
    }
    auto placed = [this](QWidget* w) { return QRect(w->mapTo(client_, QPoint(0, 0)), w->size()); };
    // A frame or a panel is read whole before what follows it, so frames side by side are
    // reached column by column, each from the top.
    std::vector<QWidget*> order;
    std::function<void(const ui::Control*)> walk = [&](const ui::Control* container) {
        std::vector<Stop> items;
        for (const auto& [c, w] : stops) {
            const ui::Control* in = directlyIn(c, container);
            if (in == c) {
                items.push_back({w, nullptr, placed(w)});
            } else if (in && std::none_of(items.begin(), items.end(), [in](const Stop& s) { return s.block == in; })) {
                QWidget* holder = controls_.widgetOf(in);
                items.push_back({nullptr, in, placed(holder ? holder : w)});
            }
        }
        readingOrder(items);
        for (const Stop& s : items) s.w ? order.push_back(s.w) : walk(s.block);
    };
    walk(nullptr);
    return order;
}

void FormKeys::moveFocus(int direction) {
    const std::vector<QWidget*> order = focusOrder();
    if (order.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    auto it = std::find(order.begin(), order.end(), focus);
    long at = it == order.end() ? (direction > 0 ? -1 : 0) : long(it - order.begin());
    at = (at + direction + long(order.size())) % long(order.size());
    tabbedTo_ = order[size_t(at)];
    tabbedTo_->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool FormKeys::moveInRow(QWidget* w, int key) {
    // The key counts as used even with nowhere to go, so it does not reach the card's widget.
    if (rowPlayable_.empty()) return true;
    // Playable cards in slot order, which is their order on the table.
    std::vector<const ui::Control*> cards = rowPlayable_;
    std::sort(cards.begin(), cards.end(),
              [this](const ui::Control* a, const ui::Control* b) { return rowIndexOf(a) < rowIndexOf(b); });
    const int here = rowIndexOf(controls_.controlOf(w));
    const ui::Control* next = nullptr;
    if (key == Qt::Key_Home) next = cards.front();
    else if (key == Qt::Key_End) next = cards.back();
    else if (key == Qt::Key_Right) {
        // Slots are compared, not positions in the list, so this also works from a card that is
        // not playable itself. With slots 2, 5 and 9 playable, Right goes from 5 to 9 and from 9
        // round to 2.
        for (const ui::Control* c : cards)
            if (rowIndexOf(c) > here) {
                next = c;
                break;
            }
        if (!next) next = cards.front();
    } else {
        for (auto it = cards.rbegin(); it != cards.rend(); ++it)
            if (rowIndexOf(*it) < here) {
                next = *it;
                break;
            }
        if (!next) next = cards.back();
    }
    if (QWidget* nw = controls_.widgetOf(next)) nw->setFocus(Qt::OtherFocusReason);
    return true;
}

// Arrow keys among the controls that share a panel, as they lie: the nearest one in
// the arrow's direction (the suit buttons, Bid and Pass).
bool FormKeys::moveToNeighbour(QWidget* w, int key) {
    const QPoint from = w->geometry().center();
    QWidget* best = nullptr;
    long bestScore = 0;
    for (const ui::Control* c : form_.controls) {
        QWidget* o = controls_.widgetOf(c);
        // Widgets with the same parent have their geometry in the same coordinates, which makes
        // the centres comparable.
        if (!o || o == w || o->parentWidget() != w->parentWidget() || !takesFocus(c, o)) continue;
        const QPoint d = o->geometry().center() - from;
        long along = 0, across = 0;
        switch (key) {
            case Qt::Key_Right: along = d.x(), across = d.y(); break;
            case Qt::Key_Left: along = -d.x(), across = d.y(); break;
            case Qt::Key_Down: along = d.y(), across = d.x(); break;
            case Qt::Key_Up: along = -d.y(), across = d.x(); break;
            default: return false;
        }
        if (along <= 0) continue;
        // A sideways offset counts double, so a control straight ahead is preferred: 40 along and
        // 0 across scores 40 and beats 20 along and 15 across, which scores 50.
        const long score = along + 2 * std::abs(across);
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) best->setFocus(Qt::OtherFocusReason);
    return best != nullptr;
}

bool FormKeys::key(QWidget* w, QKeyEvent* e) {
    // Arrows, Home and End on the numeric keypad carry this modifier and should work like the
    // plain keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int k = e->key();
    // Qt usually reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier is taken as
    // well. The key is used up even if there is no stop, which keeps Qt's own Tab order out.
    if ((k == Qt::Key_Tab && mods == Qt::NoModifier) || k == Qt::Key_Backtab ||
        (k == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
        moveFocus(k == Qt::Key_Tab && mods == Qt::NoModifier ? 1 : -1);
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    // Asked before the cards and the kinds, so a form that lists Left in ownKeys gets it even
    // while a card holds the focus.
    if (form_.onKey) {
        using Key = ui::Form::Key;
        const std::pair<int, Key> keys[] = {{Qt::Key_Left, Key::Left}, {Qt::Key_Right, Key::Right},
                                            {Qt::Key_Home, Key::Home}, {Qt::Key_End, Key::End},
                                            {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown}};
        for (const auto& [qtKey, key] : keys)
            if (qtKey == k && std::find(form_.ownKeys.begin(), form_.ownKeys.end(), key) != form_.ownKeys.end()) {
                display_.dispatch([this, key = key] { form_.onKey(key); });
                return true;
            }
    }
    ui::Control* c = controls_.controlOf(w);
    if (!c) return false;
    // Up and Down are not taken by the row; they go on to the card's kind below.
    if (inRow(c, false) && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End))
        return moveInRow(w, k);
    const KindView& kind = KindViewOf(*c);
    if (kind.key(*c, w, k, controls_)) return true;
    // Reached only when the kind did not use the key. Without a neighbour in the arrow's
    // direction, ToNeighbour leaves the key to the widget, while ToNeighbourOrStay uses it up.
    switch (kind.arrows()) {
        case Arrows::Ignored: return false;
        case Arrows::ToNeighbour: return moveToNeighbour(w, k);
        case Arrows::ToNeighbourOrStay: return moveToNeighbour(w, k) || IsArrow(k);
    }
    return false;
}

// The stop the view gives the focus to by itself: the playable card, else the first stop
// that acts, else the first to be read.
QWidget* FormKeys::firstStop() {
    if (QWidget* cards = rowStop()) return cards;
    const std::vector<QWidget*> order = focusOrder();
    for (QWidget* w : order)
        if (const ui::Control* c = controls_.controlOf(w); c && !KindViewOf(*c).readingStop()) return w;
    return order.empty() ? nullptr : order.front();
}

void FormKeys::ensureFocus() {
    if (!form_.visible || !form_.enabled || display_.area()->activeSubWindow() != window_) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != display_.area()->window()) return;  // another window is in front
    if (focus && qobject_cast<QMenuBar*>(focus)) return;                 // the player is in the menus
    QWidget* target = nullptr;
    if (focus && (focus == window_ || window_->isAncestorOf(focus))) {
        // Kept on a control that still takes it, unless it is a table to read that Tab did
        // not bring it to (the window's activation did, while nothing that acts could take
        // it); the window itself or its frame hands it on.
        if (const ui::Control* c = controls_.controlOf(focus); c && takesFocus(c, focus)) {
            if (!KindViewOf(*c).readingStop() || focus == tabbedTo_) return;
            target = firstStop();
            if (!target || target == focus) return;
        }
    } else if (focus && focus->isVisible()) {
        // In another screen's window in sight: leave it there. A hidden window never keeps it.
        for (QWidget* p = focus; p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) return;
    }
    if (!target) target = firstStop();
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void FormKeys::takeFocusRequest() {
    const ui::Form::FocusRequest& r = form_.focusRequest;
    if (r.id == focusRequestId_) return;
    focusRequestId_ = r.id;
    QWidget* w = r.control ? controls_.widgetOf(r.control) : nullptr;
    if (!w || !takesFocus(r.control, w)) return;
    if (r.asKeyboard) display_.setKeyboardMode(true);
    w->setFocus(Qt::OtherFocusReason);
    // Placed again: it may have held the focus already, before the keyboard's look.
    if (const QRect at = placeOf(r.control); w->geometry() != at) w->setGeometry(at);
    stackRaisedCard();
}

}  // namespace corvella::qtui

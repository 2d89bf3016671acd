#include "qt/form_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/program.h"
#include "game/guide.h"
#include "qt/art/card_art.h"
#include "qt/control_widgets.h"
#include "qt/view_host.h"
#include "qt/zoom.h"

namespace corvella::qtui {

using Kind = ui::Control::Kind;

// A menu bar that can show one item as the next step: a gold wash and frame around it,
// its caption as the game gives it.
class GuideMenuBar : public QMenuBar {
public:
    // Leaving early when nothing changed lets syncGuides() call this at each sync without a
    // repaint. Null takes the highlight away.
    void setHighlighted(QAction* a) {
        if (a == highlighted_) return;
        highlighted_ = a;
        update();
    }
    QAction* highlighted() const { return highlighted_; }

protected:
    // The bar paints itself first and the wash goes over it, its fill at alpha 90 of 255, so the
    // caption shows through.
    void paintEvent(QPaintEvent* e) override {
        QMenuBar::paintEvent(e);
        if (!highlighted_ || !highlighted_->isVisible()) return;
        // Inset by 1 here and by 1 more when drawn: the pen is 2 wide and reaches 1 pixel beyond
        // its path, so the frame stays inside the item.
        const QRect r = actionGeometry(highlighted_).adjusted(1, 1, -1, -1);
        if (r.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(176, 120, 0), 2));
        p.setBrush(QColor(255, 214, 0, 90));
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 3, 3);
    }

private:
    QAction* highlighted_ = nullptr;
};

// The client area of a screen, which the screen's enabling disables with its controls; it
// draws its background only.
class ClientArea : public QWidget {
protected:
    void changeEvent(QEvent* e) override {
        if (!SteadyEnabling(this, e, DrawnAlikeDisabled(*this, false))) QWidget::changeEvent(e);
    }
};

SubWindow::SubWindow(ViewHost& d, ui::Form& f) : display_(d), form_(f) {}

void SubWindow::closeEvent(QCloseEvent* e) {
    // With closingByProgram set the close goes through without asking the model.
    if (closingByProgram) {
        e->accept();
        return;
    }
    // The model decides what a user's close means; the view follows it on sync.
    e->ignore();
    // A form without a handler of its own is unloaded. Either way the event has been refused, so
    // the window itself is hidden only when sync() finds the form no longer visible.
    if (form_.onUserClose) display_.dispatch(form_.onUserClose);
    else display_.dispatch([this] { form_.unload(); });
}

void SubWindow::moveEvent(QMoveEvent* e) {
    QMdiSubWindow::moveEvent(e);
    // A maximised screen stays where it is.
    if (form_.maximised && !isMaximized() && isVisible()) showMaximized();
    // The user put it here: the model keeps the place, as the display's logical pixels.
    if (form_.keepsUserPlace && !form_.maximised && !placingByProgram && isVisible()) {
        form_.rect.left = Unzoomed(pos().x(), display_.zoom());
        form_.rect.top = Unzoomed(pos().y(), display_.zoom());
    }
}

// A view made after a passing word was said was not in sight to show it.
FormView::FormView(ViewHost& d, ui::Form& f) : display_(d), form_(f), noteId_(f.statusBar.noteId) {
    sub_ = new SubWindow(d, f);
    if (f.escapeCloses) MarkDialog(sub_);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    inner_ = new QMainWindow;
    inner_->setWindowFlags(Qt::Widget);
    client_ = new ClientArea;
    client_->setAutoFillBackground(true);
    inner_->setCentralWidget(client_);
    sub_->setWidget(inner_);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!f.captionButtons) flags = Qt::SubWindow | Qt::FramelessWindowHint;
    else flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;  // a game screen stays maximised
    sub_->setWindowFlags(flags);
    sub_->setWindowTitle(QString::fromStdString(f.caption));
    sub_->setOption(QMdiSubWindow::RubberBandResize, false);
    d.area()->addSubWindow(sub_);
    sub_->hide();
    keys_ = std::make_unique<FormKeys>(f, d, *this, client_, sub_);
    if (!f.menuBar.empty()) {
        menuBar_ = new GuideMenuBar;
        inner_->setMenuBar(menuBar_);
    }
    buildMenus();
    if (f.statusBar.visible) {
        status_ = new QStatusBar;
        status_->setSizeGripEnabled(false);
        auto panel = [this](QLabel* l, int stretch) {
            l->setTextFormat(Qt::PlainText);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setContentsMargins(4, 0, 4, 0);
            status_->addWidget(l, stretch);
            return l;
        };
        hintPanel_ = new HintPanel;
        panel(hintPanel_, 2);
        hintPanel_->hide();
        for (int i = 1; i <= 4; ++i) statusPanels_[size_t(i)] = panel(new QLabel, 1);
        inner_->setStatusBar(status_);
    }
    for (ui::Control* c : f.controls) create(c);
    turnMarker_ = new TurnMarker(client_);
}

FormView::~FormView() = default;

void FormView::buildMenus() {
    if (form_.menuBar.empty()) return;
    QMenuBar* bar = inner_->menuBar();
    std::function<void(QMenu*, ui::MenuItem&)> addItems = [&](QMenu* menu, ui::MenuItem& parent) {
        for (auto& item : parent.items) {
            if (item->caption == "-") {
                QAction* sep = menu->addSeparator();
                actions_.push_back({item.get(), sep});
                continue;
            }
            if (!item->items.empty()) {
                QMenu* sub = menu->addMenu(QString::fromStdString(item->caption));
                actions_.push_back({item.get(), sub->menuAction()});
                addItems(sub, *item);
                continue;
            }
            QAction* a = menu->addAction(QString::fromStdString(item->caption));
            ui::MenuItem* m = item.get();
            if (!m->shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(m->shortcut)));
            QObject::connect(a, &QAction::triggered, a, [this, m] {
                if (m->enabled && m->onClick) display_.dispatch(m->onClick);
            });
            actions_.push_back({m, a});
        }
    };
    for (auto& top : form_.menuBar) {
        ui::MenuItem* m = top.get();
        if (!m->items.empty()) {
            QMenu* menu = bar->addMenu(QString::fromStdString(m->caption));
            actions_.push_back({m, menu->menuAction()});
            addItems(menu, *m);
            continue;
        }
        // An empty caption is the spacer that pushes Help to the right; it does nothing,
        // so it is drawn disabled and a screen reader passes it by.
        auto* a = new QAction(m->caption.empty() ? QString(12, ' ') : QString::fromStdString(m->caption), bar);
        if (m->caption.empty()) {
            MarkSpacer(a);
            a->setEnabled(false);
            spacers_.push_back(a);
        }
        bar->addAction(a);
        // Only while this screen's menu bar is shown: the action's widget is that bar.
        if (!m->shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(m->shortcut)));
        QObject::connect(a, &QAction::triggered, a, [this, m] {
            if (m->enabled && m->onClick) display_.dispatch(m->onClick);
        });
        actions_.push_back({m, a});
    }
}

void FormView::syncMenus() {
    for (auto& [m, a] : actions_) {
        if (a->isSeparator()) continue;
        const bool enabled = m->enabled && std::find(spacers_.begin(), spacers_.end(), a) == spacers_.end();
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
        if (a->isVisible() != m->visible) a->setVisible(m->visible);
    }
}

// Null for a control that has no widget. The cast only fits the map's key type; the control is not
// changed.
QWidget* FormView::widgetOf(const ui::Control* c) const {
    auto it = widgets_.find(const_cast<ui::Control*>(c));
    return it == widgets_.end() ? nullptr : it->second.data();
}

// Finds only the very widget that create() stored, not a child inside it; null for any other.
ui::Control* FormView::controlOf(const QWidget* w) const {
    for (const auto& [c, widget] : widgets_)
        if (widget.data() == w) return c;
    return nullptr;
}

double FormView::zoom() const { return display_.zoom(); }

int FormView::cardBack() const {
    static_assert(art::BackDesigns == CardBacks, "a back of the settings for every design of the art");
    const Program* p = display_.program();
    return p ? p->settings.back : 1;
}

void FormView::dispatch(const std::function<void()>& handler) { display_.dispatch(handler); }

void FormView::syncViews() { display_.sync(); }

bool FormView::syncing() const { return display_.syncing(); }

void FormView::create(ui::Control* c) {
    // A control whose frame has no widget is placed on the client itself.
    QWidget* parent = c->parent ? widgetOf(c->parent) : client_;
    if (!parent) parent = client_;
    QWidget* w = KindViewOf(*c).create(*c, parent, *this);
    keys_->watch(w);
    widgets_[c] = w;
}

// What every control has: its place, font, colours, enabling, visibility and name; its
// kind the rest.
void FormView::syncControl(ui::Control* c, QWidget* w) {
    const KindView& kind = KindViewOf(*c);
    const double zoom = display_.zoom();
    const QRect r = keys_->placeOf(c);
    if (w->geometry() != r) w->setGeometry(r);
    Applied& applied = applied_[c];
    if (!applied.fontSet || !(applied.font == c->font) || applied.zoom != zoom) {
        // Given always, so the widget keeps it when a frame around it changes its own.
        w->setFont(ToQFont(c->font, zoom));
        applied.fontSet = true;
        applied.font = c->font;
        applied.zoom = zoom;
    }
    if (w->isEnabled() != c->enabled) w->setEnabled(c->enabled);
    // The colours again only when the model's changed: a palette is copied and compared
    // whole, and every wait syncs every control.
    if (!applied.coloured || applied.foreColor != c->foreColor || applied.backColor != c->backColor) {
        QPalette pal = w->palette();
        const QPalette before = pal;
        if (c->foreColor != ui::NoColor) {
            pal.setColor(QPalette::WindowText, ToQColor(c->foreColor));
            pal.setColor(QPalette::Text, ToQColor(c->foreColor));
            pal.setColor(QPalette::ButtonText, ToQColor(c->foreColor));
        }
        if (c->backColor != ui::NoColor) {
            pal.setColor(kind.backRole(), ToQColor(c->backColor));
            pal.setColor(QPalette::Base, ToQColor(c->backColor));
        }
        if (pal != before) w->setPalette(pal);
        applied.coloured = true;
        applied.foreColor = c->foreColor;
        applied.backColor = c->backColor;
    }
    kind.sync(*c, w, *this);
    if (w->isVisibleTo(w->parentWidget()) != c->visible) w->setVisible(c->visible);
    syncName(c, w);
}

void FormView::syncName(ui::Control* c, QWidget* w) {
    const KindView& kind = KindViewOf(*c);
    Applied& applied = applied_[c];
    Program* p = display_.program();
    std::string accessible = p ? AccessibleNameOf(*p, *c) : std::string();
    const std::string& own = kind.ownName(*c);
    // The words it borrows: its title's, else its frame's.
    const ui::Control* lender = c->labelledBy ? c->labelledBy : c->parent;
    const std::string& borrowed = lender ? lender->caption : std::string();
    if (!applied.named || accessible != applied.accessible || own != applied.caption || borrowed != applied.borrowed) {
        QString name = QString::fromStdString(accessible);
        if (name.isEmpty() && c->labelledBy) {
            name = Spoken(borrowed);
            if (const QString value = Spoken(own); !value.isEmpty()) name += ": " + value;
        }
        if (name.isEmpty()) name = Spoken(own);
        // A list or a spin without a caption of its own is named by the frame around it.
        if (name.isEmpty()) name = Spoken(borrowed);
        if (name.isEmpty()) name = kind.unnamed();
        if (w->accessibleName() != name) w->setAccessibleName(name);
        kind.named(w, name);
        applied.named = true;
        applied.accessible = std::move(accessible);
        applied.caption = own;
        applied.borrowed = borrowed;
        applied.described = false;  // the description again too, after the name
    }
    if (kind.describesItself()) return;
    std::string description = p ? AccessibleDescriptionOf(*p, *c) : std::string();
    if (!applied.described || description != applied.description) {
        kind.describe(w, QString::fromStdString(description));
        applied.described = true;
        applied.description = std::move(description);
    }
}

QAction* FormView::highlightedAction() const { return menuBar_ ? menuBar_->highlighted() : nullptr; }

QWidget* FormView::turnMarker() const { return turnMarker_->isVisibleTo(client_) ? turnMarker_ : nullptr; }

void FormView::syncGuides() {
    Program* p = display_.program();
    const bool on = p && display_.guides();
    QLabel* label = nullptr;
    if (on)
        if (const ui::Control* c = TurnMarkBeside(*p, form_)) label = qobject_cast<QLabel*>(widgetOf(c));
    turnMarker_->beside(label, display_.zoom());
    if (label) {
        // Line breaks and runs of spaces become single spaces, so a label of "North" and "leads"
        // on two lines gives "To act: North leads".
        const QString name = "To act: " + label->text().simplified();
        if (turnMarker_->accessibleName() != name) turnMarker_->setAccessibleName(name);
    }
    if (!menuBar_) return;
    QAction* next = nullptr;
    // With the guides off, or no next step, `next` stays null and an earlier highlight is removed.
    if (const ui::MenuItem* m = on ? NextStepMenu(*p, form_) : nullptr)
        for (auto& [item, a] : actions_)
            if (item == m) next = a;
    menuBar_->setHighlighted(next);
}

bool FormView::restack() {
    bool changed = false;
    for (ui::Control* c : form_.controls)
        if (appliedZ_[c] != c->z) changed = true;
    if (!changed) return false;
    std::vector<ui::Control*> order(form_.controls.begin(), form_.controls.end());
    std::stable_sort(order.begin(), order.end(), [](ui::Control* a, ui::Control* b) { return a->z < b->z; });
    // A raised widget repaints whatever it covers, so only the controls from the first
    // one out of its last stacked order on are raised: one card brought to the front
    // raises one widget, not the whole form's. The first time, every one is.
    size_t from = 0;
    if (!stackedAt_.empty())
        for (size_t last = 0; from < order.size(); ++from) {
            const size_t at = stackedAt_[order[from]];
            if (from > 0 && at < last) break;
            last = at;
        }
    for (size_t i = 0; i < order.size(); ++i) {
        ui::Control* c = order[i];
        if (i >= from)
            if (QWidget* w = widgetOf(c)) w->raise();
        appliedZ_[c] = c->z;
        stackedAt_[c] = i;
    }
    return true;
}

void FormView::syncGeometry() {
    if (form_.maximised) {
        if (!sub_->isMaximized()) sub_->showMaximized();
        return;
    }
    const double zoom = display_.zoom();
    client_->setFixedSize(Zoomed(form_.rect.width, zoom), Zoomed(form_.rect.height, zoom));
    // A window shown at another zoom before is free to shrink to its new size.
    sub_->setMinimumSize(0, 0);
    sub_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (inner_->layout()) inner_->layout()->activate();
    sub_->adjustSize();
    sub_->setFixedSize(sub_->sizeHint());
    const QSize area = display_.area()->viewport()->size();
    QPoint pos(Zoomed(form_.rect.left, zoom), Zoomed(form_.rect.top, zoom));
    if (form_.placement == ui::Form::Placement::Centre)
        pos = {(area.width() - sub_->width()) / 2, (area.height() - sub_->height()) / 2};
    else if (form_.placement == ui::Form::Placement::CentreUpperQuarter)
        pos = {(area.width() - sub_->width()) / 2, (area.height() - sub_->height()) / 4};
    sub_->placingByProgram = true;
    sub_->move(std::max(0, pos.x()), std::max(0, pos.y()));
    sub_->placingByProgram = false;
}

// Menus and status bar follow the zoom with the controls, the window frame does not.
void FormView::applyZoom() {
    const double zoom = display_.zoom();
    // Taken from the application's font each time, so successive zooms do not multiply.
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * zoom);
    if (!form_.menuBar.empty()) {
        inner_->menuBar()->setFont(font);
        // Menus are windows of their own and do not inherit the bar's font, so each is given it.
        for (QMenu* m : inner_->menuBar()->findChildren<QMenu*>()) m->setFont(font);
    }
    if (status_) status_->setFont(font);
    // On the first call appliedZoom_ is still 0 and no placing is needed, because sync() does that
    // when it shows the window.
    const bool resized = appliedZoom_ != 0;
    appliedZoom_ = zoom;
    if (resized && form_.visible) syncGeometry();
}

void FormView::sync() {
    if (appliedZoom_ != display_.zoom()) applyZoom();
    if (!form_.visible) {
        if (sub_->isVisible()) {
            // The keyboard leaves it first: hidden with the focus in it, it would hand the
            // focus on to its next control for a moment, and a screen reader says that one.
            if (QWidget* focus = QApplication::focusWidget(); focus && sub_->isAncestorOf(focus)) focus->clearFocus();
            sub_->hide();
        }
        wasVisible_ = false;
        noteId_ = form_.statusBar.noteId;  // a passing word is for the screens in sight
        syncGuides();
        return;
    }
    if (sub_->windowTitle() != QString::fromStdString(form_.caption))
        sub_->setWindowTitle(QString::fromStdString(form_.caption));
    QPalette pal = client_->palette();
    const QColor back = form_.backColor == ui::NoColor ? QColor(212, 208, 200) : ToQColor(form_.backColor);
    if (pal.color(QPalette::Window) != back) {
        pal.setColor(QPalette::Window, back);
        client_->setPalette(pal);
    }
    if (client_->isEnabled() != form_.enabled) client_->setEnabled(form_.enabled);
    syncMenus();
    if (status_) {
        for (int i = 1; i <= 4; ++i) {
            const QString t = QString::fromStdString(form_.statusBar.panels[size_t(i)]);
            if (statusPanels_[size_t(i)]->text() != t) statusPanels_[size_t(i)]->setText(t);
        }
        const QString hint = QString::fromStdString(form_.statusBar.hint);
        hintPanel_->setWords(hint);
        if (hintPanel_->isVisible() == hint.isEmpty()) {
            // Beside a hint the four keep the room of their words alone and the hint has the rest.
            const QSizePolicy::Policy across = hint.isEmpty() ? QSizePolicy::Preferred : QSizePolicy::Maximum;
            for (int i = 1; i <= 4; ++i) statusPanels_[size_t(i)]->setSizePolicy(across, QSizePolicy::Preferred);
            hintPanel_->setVisible(!hint.isEmpty());
        }
    }
    keys_->readRow();
    for (ui::Control* c : form_.controls)
        if (QWidget* w = widgetOf(c)) syncControl(c, w);
    keys_->stackRaisedCard(restack());
    keys_->takeFocusRequest();
    const bool justShown = !wasVisible_;
    const bool asked = generation_ != form_.generation;  // shown again, or laid out anew
    if (justShown || asked) {
        syncGeometry();
        generation_ = form_.generation;
        if (form_.maximised) sub_->showMaximized();
        else sub_->show();
        wasVisible_ = true;
        sub_->raise();
        display_.area()->setActiveSubWindow(sub_);
    }
    // Once in sight: the status bar hides its panels under a passing word only when shown.
    if (status_ && noteId_ != form_.statusBar.noteId) {
        noteId_ = form_.statusBar.noteId;
        status_->showMessage(QString::fromStdString(form_.statusBar.note), 10000);
    }
    syncRings();
    syncGuides();
}

void FormView::drawFirst() {
    const ui::Form::DrawFirst& r = form_.drawFirst;
    if (r.id == drawFirstId_) return;
    drawFirstId_ = r.id;
    QWidget* w = r.control ? widgetOf(r.control) : nullptr;
    if (!w || !form_.visible || !sub_->isVisible()) return;
    auto* c = const_cast<ui::Control*>(r.control);
    syncControl(c, w);
    if (appliedZ_[c] != c->z) w->raise();  // the stack is made again after, around it
    // Painted and shown now, while nothing else of the window waits to be: the rest
    // follows in the same turn of the event loop.
    if (w->isVisible()) w->repaint();
}

void FormView::syncRings() {
    // The marks are reused from sync to sync, and a new one is made only when more images are
    // ringed than ever before.
    size_t used = 0;
    for (ui::Control* c : form_.controls) {
        if (c->kind != Kind::Image) continue;
        const auto* m = static_cast<const ui::Image*>(c);
        QWidget* w = widgetOf(c);
        if (!m->ringed || m->picture.kind == ui::Picture::None || !w || !w->isVisibleTo(client_)) continue;
        if (used == rings_.size()) rings_.push_back(new FocusMark(client_));
        FocusMark* ring = rings_[used++];
        if (!ring) continue;
        ring->follow(w);
        // Just above its card: a card laid over it (the last-trick view's diamond) covers
        // the ring too.
        const QObjectList& siblings = w->parentWidget()->children();
        // Children are listed from the lowest to the topmost, so the first visible one after the
        // card is what lies directly over it. Other marks are passed over, as they are not cards.
        for (qsizetype k = siblings.indexOf(w) + 1; k < siblings.size(); ++k) {
            auto* above = qobject_cast<QWidget*>(siblings[k]);
            if (above && above->isVisible() && !dynamic_cast<FocusMark*>(above)) {
                ring->stackUnder(above);
                break;
            }
        }
    }
    // If three images were ringed before and one is now, the second and third marks are told to
    // follow nothing.
    for (size_t i = used; i < rings_.size(); ++i)
        if (rings_[i]) rings_[i]->follow(nullptr);
}

}  // namespace corvella::qtui

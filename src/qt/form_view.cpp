#include "qt/form_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <utility>

#include "game/guide.h"
#include "qt/chart_widget.h"
#include "qt/control_widgets.h"
#include "qt/display.h"
#include "qt/zoom.h"

namespace corvella::qtui {

using Kind = ui::Control::Kind;

namespace {

// A list view makes its first row current when it gets focus with none current; the
// focus that comes with a window's activation would so choose a file for the user.
class FileListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override {
        if (currentRow() < 0) QAbstractScrollArea::focusInEvent(e);
        else QListWidget::focusInEvent(e);
    }
};

}  // namespace

// A menu bar that can show one item as the next step: a gold wash and frame around it,
// its caption as the game gives it.
class GuideMenuBar : public QMenuBar {
public:
    void setHighlighted(QAction* a) {
        if (a == highlighted_) return;
        highlighted_ = a;
        update();
    }
    QAction* highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QMenuBar::paintEvent(e);
        if (!highlighted_ || !highlighted_->isVisible()) return;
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

// Sends the keys and focus changes of a screen's widgets to its view.
class KeyRouter : public QObject {
public:
    KeyRouter(FormView& view, QObject* parent) : QObject(parent), view_(view) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        switch (e->type()) {
            case QEvent::KeyPress: return view_.key(w, static_cast<QKeyEvent*>(e));
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                // The card under the keyboard stands raised while it holds the focus.
                if (ui::Control* c = view_.controlOf(w); c && view_.inRow(c, false)) {
                    if (e->type() == QEvent::FocusIn) view_.lastRowIndex_ = view_.rowIndexOf(c);
                    const QRect r = view_.placeOf(c);
                    if (w->geometry() != r) w->setGeometry(r);
                }
                return false;
            default: return false;
        }
    }

private:
    FormView& view_;
};

SubWindow::SubWindow(Display& d, ui::Form& f) : display_(d), form_(f) {}

void SubWindow::closeEvent(QCloseEvent* e) {
    if (closingByProgram) {
        e->accept();
        return;
    }
    // The model decides what a user's close means; the view follows it on sync.
    e->ignore();
    if (form_.onUserClose) display_.dispatch(form_.onUserClose);
    else display_.dispatch([this] { form_.unload(); });
}

void SubWindow::moveEvent(QMoveEvent* e) {
    QMdiSubWindow::moveEvent(e);
    // A maximised screen stays where it is.
    if (form_.maximised && !isMaximized() && isVisible()) showMaximized();
}

FormView::FormView(Display& d, ui::Form& f) : display_(d), form_(f) {
    sub_ = new SubWindow(d, f);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    inner_ = new QMainWindow;
    inner_->setWindowFlags(Qt::Widget);
    client_ = new QWidget;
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
    keys_ = new KeyRouter(*this, sub_);
    if (!f.menuBar.empty()) {
        menuBar_ = new GuideMenuBar;
        inner_->setMenuBar(menuBar_);
    }
    buildMenus();
    if (f.statusBar.visible) {
        status_ = new QStatusBar;
        status_->setSizeGripEnabled(false);
        for (int i = 1; i <= 4; ++i) {
            statusPanels_[size_t(i)] = new QLabel;
            statusPanels_[size_t(i)]->setTextFormat(Qt::PlainText);
            statusPanels_[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            statusPanels_[size_t(i)]->setContentsMargins(4, 0, 4, 0);
            status_->addWidget(statusPanels_[size_t(i)], 1);
        }
        inner_->setStatusBar(status_);
    }
    for (ui::Control* c : f.controls) create(c);
    turnMarker_ = new TurnMarker(client_);
}

FormView::~FormView() { delete keys_; }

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
        QAction* a = bar->addAction(m->caption.empty() ? QString(12, ' ') : QString::fromStdString(m->caption));
        if (m->caption.empty()) {
            a->setEnabled(false);
            spacers_.push_back(a);
        }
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

QWidget* FormView::widgetFor(ui::Control* c) {
    auto it = widgets_.find(c);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void FormView::create(ui::Control* c) {
    QWidget* parent = c->parent ? widgetFor(c->parent) : client_;
    if (!parent) parent = client_;
    QWidget* w = nullptr;
    switch (c->kind) {
        case Kind::Label: {
            auto* l = new QLabel(parent);
            l->setWordWrap(true);
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case Kind::Panel: {
            auto* p = new PanelWidget(parent);
            p->model = static_cast<ui::Panel*>(c);
            p->container = std::any_of(c->form.controls.begin(), c->form.controls.end(),
                                       [c](ui::Control* o) { return o->parent == c; });
            w = p;
            break;
        }
        case Kind::Frame: w = new QGroupBox(parent); break;
        case Kind::Button: {
            auto* b = new QPushButton(parent);
            auto* m = static_cast<ui::Button*>(c);
            QObject::connect(b, &QPushButton::clicked, b, [this, m] {
                if (m->enabled && m->onClick) display_.dispatch(m->onClick);
            });
            w = b;
            break;
        }
        case Kind::CheckBox: {
            auto* b = new QCheckBox(parent);
            auto* m = static_cast<ui::CheckBox*>(c);
            QObject::connect(b, &QCheckBox::clicked, b, [this, m](bool checked) {
                m->value = checked ? -1 : 0;
                if (m->onClick) display_.dispatch(m->onClick);
                else display_.sync();
            });
            w = b;
            break;
        }
        case Kind::OptionButton: {
            auto* b = new QRadioButton(parent);
            b->setAutoExclusive(false);  // the model keeps its group
            auto* m = static_cast<ui::OptionButton*>(c);
            QObject::connect(b, &QRadioButton::clicked, b, [this, m] {
                m->choose();
                if (m->onClick) display_.dispatch(m->onClick);
                else display_.sync();
            });
            w = b;
            break;
        }
        case Kind::SpinButton: {
            auto* m = static_cast<ui::SpinButton*>(c);
            auto* s = new SpinWidget(parent, [this, m](bool up) {
                if (!m->enabled) return;
                auto& h = up ? m->onUp : m->onDown;
                if (h) display_.dispatch(h);
            });
            s->setHorizontal(m->horizontal);
            s->setFocusPolicy(Qt::StrongFocus);
            w = s;
            break;
        }
        case Kind::Image: {
            auto* m = static_cast<ui::Image*>(c);
            w = new ImageWidget(parent, [this, m] {
                if (m->enabled && m->visible && m->form.enabled && m->onClick) display_.dispatch(m->onClick);
            });
            break;
        }
        case Kind::Grid: {
            auto* g = new GridWidget(parent);
            g->model = static_cast<ui::Grid*>(c);
            w = g;
            break;
        }
        case Kind::TextBox: w = new TextBoxWidget(parent); break;
        case Kind::FileList: {
            auto* l = new FileListWidget(parent);
            auto* m = static_cast<ui::FileList*>(c);
            // A click on a new row changes the current row first and then reports the
            // click: one handler call for it. A click on the current row only clicks.
            auto changed = std::make_shared<bool>(false);
            QObject::connect(l, &QListWidget::currentRowChanged, l, [this, m, changed](int row) {
                if (row < 0 || row == m->listIndex || display_.property("syncing").toBool()) return;
                m->listIndex = row;
                *changed = true;
                if (m->onClick) display_.dispatch(m->onClick);
            });
            QObject::connect(l, &QListWidget::itemClicked, l, [this, m, changed](QListWidgetItem*) {
                if (std::exchange(*changed, false)) return;
                if (m->listIndex >= 0 && m->onClick) display_.dispatch(m->onClick);
            });
            w = l;
            break;
        }
        case Kind::ProgressBar: {
            auto* b = new QProgressBar(parent);
            b->setTextVisible(false);
            w = b;
            break;
        }
        case Kind::Chart: w = new ChartWidget(parent); break;
    }
    w->installEventFilter(keys_);
    widgets_[c] = w;
}

static QPalette::ColorRole backRole(Kind k) {
    return k == Kind::Button ? QPalette::Button : QPalette::Window;
}

QRect FormView::placeOf(ui::Control* c) const {
    const double zoom = display_.zoom();
    QRect r = Zoomed(c->rect.left, c->rect.top, c->rect.width, c->rect.height, zoom);
    // A card keeps one size wherever it lies, so its picture maps pixel for pixel.
    if (c->kind == Kind::Image) r.setSize({Zoomed(c->rect.width, zoom), Zoomed(c->rect.height, zoom)});
    // The playable card under the keyboard stands a little above the row.
    if (display_.keyboardMode() && inRow(c, true))
        if (QWidget* w = widgetOf(c); w && w->hasFocus()) r.translate(0, -raiseAbove(r));
    return r;
}

// As far as 12 pixels, but never over the text of a label above the row (the seat label,
// with the turn marker on its text's line), the focus mark's margin included.
int FormView::raiseAbove(const QRect& card) const {
    int raise = Zoomed(12, display_.zoom());
    QRect row = card;
    for (const ui::Control* c : rowCards_)
        if (QWidget* w = widgetOf(c); w && w->isVisibleTo(client_)) row |= w->geometry();
    for (ui::Control* c : form_.controls) {
        if (c->kind != Kind::Label || !c->visible || c->caption.empty()) continue;
        auto* l = qobject_cast<QLabel*>(widgetOf(c));
        if (!l || l->parentWidget() != client_) continue;
        const QRect text = LabelTextRect(*l).adjusted(-Zoomed(24, display_.zoom()), 0, 0, 0);  // the marker's room
        if (text.bottom() >= card.top() || text.right() < row.left() || text.left() > row.right()) continue;
        raise = std::min(raise, card.top() - text.bottom() - 1 - FocusMark::Margin);
    }
    return std::max(0, raise);
}

void FormView::syncControl(ui::Control* c, QWidget* w) {
    const double zoom = display_.zoom();
    const QRect r = placeOf(c);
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
    const QString caption = QString::fromStdString(c->caption);
    QPalette pal = w->palette();
    const QPalette before = pal;
    if (c->foreColor != ui::NoColor) {
        pal.setColor(QPalette::WindowText, ToQColor(c->foreColor));
        pal.setColor(QPalette::Text, ToQColor(c->foreColor));
        pal.setColor(QPalette::ButtonText, ToQColor(c->foreColor));
    }
    if (c->backColor != ui::NoColor) {
        pal.setColor(backRole(c->kind), ToQColor(c->backColor));
        pal.setColor(QPalette::Base, ToQColor(c->backColor));
    }
    if (pal != before) w->setPalette(pal);

    switch (c->kind) {
        case Kind::Label: {
            auto* l = static_cast<QLabel*>(w);
            QString text = caption;
            text.replace("&&", "&");
            if (l->text() != text) l->setText(text);
            const bool top = static_cast<ui::Label*>(c)->textAtTop || caption.contains('\n');
            l->setAlignment(top ? (ToQAlign(c->align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop : ToQAlign(c->align));
            break;
        }
        case Kind::Panel: static_cast<PanelWidget*>(w)->refresh(zoom); break;
        case Kind::Frame: {
            auto* g = static_cast<QGroupBox*>(w);
            QString text = caption;
            text.replace("&&", "&");
            if (g->title() != text) g->setTitle(text);
            break;
        }
        case Kind::Button: {
            auto* b = static_cast<QPushButton*>(w);
            if (b->text() != caption) b->setText(caption);
            break;
        }
        case Kind::CheckBox: {
            auto* b = static_cast<QCheckBox*>(w);
            QString text = caption;
            text.replace("&&", "\x01").replace("&", "").replace("\x01", "&&");
            if (b->text() != text) b->setText(text);
            const bool checked = static_cast<ui::CheckBox*>(c)->value != 0;
            if (b->isChecked() != checked) b->setChecked(checked);
            break;
        }
        case Kind::OptionButton: {
            auto* b = static_cast<QRadioButton*>(w);
            QString text = caption;
            text.replace("&&", "\x01").replace("&", "").replace("\x01", "&&");
            if (b->text() != text) b->setText(text);
            const bool chosen = static_cast<ui::OptionButton*>(c)->value;
            if (b->isChecked() != chosen) b->setChecked(chosen);
            break;
        }
        case Kind::SpinButton: break;
        case Kind::Image: {
            // A picture that can be clicked can be chosen from the keyboard too; the
            // handlers are wired after the views are made.
            const Qt::FocusPolicy focus = static_cast<ui::Image*>(c)->onClick ? Qt::ClickFocus : Qt::NoFocus;
            if (w->focusPolicy() != focus) w->setFocusPolicy(focus);
            auto* image = static_cast<ImageWidget*>(w);
            auto* m = static_cast<ui::Image*>(c);
            image->setZoom(zoom);
            image->setPicture(m->picture);
            image->setMarks(m->cornerMark,
                            m->dimmed || std::find(rowDimmed_.begin(), rowDimmed_.end(), c) != rowDimmed_.end());
            break;
        }
        case Kind::Grid: static_cast<GridWidget*>(w)->refresh(zoom); break;
        case Kind::TextBox: {
            auto* t = static_cast<TextBoxWidget*>(w);
            QString text = caption;
            text.replace("\r\n", "\n");
            if (t->text() != text) t->setText(text);
            auto* m = static_cast<ui::TextBox*>(c);
            t->setAlignment(m->multiLine ? (ToQAlign(c->align) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter
                                         : ToQAlign(c->align));
            if (c->backColor == ui::NoColor) {
                QPalette p2 = t->palette();
                p2.setColor(QPalette::Window, QColor(255, 255, 255));
                t->setPalette(p2);
            }
            break;
        }
        case Kind::FileList: {
            auto* l = static_cast<QListWidget*>(w);
            auto* m = static_cast<ui::FileList*>(c);
            QStringList items;
            for (const auto& s : m->items) items << QString::fromStdString(s);
            QStringList current;
            for (int i = 0; i < l->count(); ++i) current << l->item(i)->text();
            if (current != items) {
                l->clear();
                l->addItems(items);
            }
            if (l->currentRow() != m->listIndex) l->setCurrentRow(m->listIndex);
            break;
        }
        case Kind::ProgressBar: {
            auto* b = static_cast<QProgressBar*>(w);
            auto* m = static_cast<ui::ProgressBar*>(c);
            if (b->minimum() != m->min || b->maximum() != m->max) b->setRange(m->min, std::max(m->min, m->max));
            if (b->value() != m->value) b->setValue(m->value);
            break;
        }
        case Kind::Chart: static_cast<ChartWidget*>(w)->show(*static_cast<ui::Chart*>(c), zoom); break;
    }
    if (w->isVisibleTo(w->parentWidget()) != c->visible) w->setVisible(c->visible);
    syncName(c, w);
}

namespace {

// A caption as read aloud: access-key marks dropped ("&&" is a plain "&"), one line.
QString spoken(const std::string& caption) {
    QString t = QString::fromStdString(caption);
    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
    t.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    return t.simplified();
}

}  // namespace

void FormView::syncName(ui::Control* c, QWidget* w) {
    Applied& applied = applied_[c];
    std::string accessible;
    if (Program* p = display_.program()) accessible = AccessibleNameOf(*p, *c);
    const ui::Chart* chart = c->kind == Kind::Chart ? static_cast<ui::Chart*>(c) : nullptr;
    const std::string& own = chart ? chart->title : c->caption;
    const std::string& parentCaption = c->parent ? c->parent->caption : std::string();
    if (!applied.named || accessible != applied.accessible || own != applied.caption ||
        parentCaption != applied.parentCaption) {
        QString name = QString::fromStdString(accessible);
        if (name.isEmpty()) name = spoken(own);
        if (name.isEmpty() && chart) name = "Chart";
        // A list or a spin without a caption of its own is named by the frame around it.
        if (name.isEmpty() && c->parent) name = spoken(c->parent->caption);
        if (name.isEmpty() && c->kind == Kind::Grid) name = "Table";
        if (w->accessibleName() != name) w->setAccessibleName(name);
        if (c->kind == Kind::SpinButton) static_cast<SpinWidget*>(w)->setArrowNames(name);
        applied.named = true;
        applied.accessible = std::move(accessible);
        applied.caption = own;
        applied.parentCaption = parentCaption;
        applied.cells.clear();  // the description again too, after the name
        applied.described = false;
    }
    if (chart) {
        // A chart's figures, for a listener who cannot see its lines and bars.
        const QString text = ChartWidget::describe(*chart);
        if (w->accessibleDescription() != text) w->setAccessibleDescription(text);
        return;
    }
    if (c->kind != Kind::Grid) {
        std::string description;
        if (Program* p = display_.program()) description = AccessibleDescriptionOf(*p, *c);
        if (!applied.described || description != applied.description) {
            w->setAccessibleDescription(QString::fromStdString(description));
            applied.described = true;
            applied.description = std::move(description);
        }
        return;
    }
    const auto& g = *static_cast<ui::Grid*>(c);
    if (applied.cells.empty() || applied.cells != g.cells || applied.fixedRows != g.fixedRows ||
        applied.fixedCols != g.fixedCols) {
        // Each filled cell with its row and column headings; the cells are the table's
        // children too (control_widgets.cpp).
        applied.cells = g.cells;
        applied.fixedRows = g.fixedRows;
        applied.fixedCols = g.fixedCols;
        QStringList cells;
        for (int r = g.fixedRows; r < g.rows(); ++r)
            for (int col = g.fixedCols; col < g.cols(); ++col)
                if (const QString cell = GridCellName(g, r, col); !cell.isEmpty()) cells << cell;
        const QString text = cells.join("; ");
        if (w->accessibleDescription() != text) w->setAccessibleDescription(text);
    }
}

ui::Control* FormView::controlOf(const QWidget* w) const {
    for (const auto& [c, widget] : widgets_)
        if (widget.data() == w) return c;
    return nullptr;
}

int FormView::rowIndexOf(const ui::Control* c) const {
    for (size_t i = 0; i < rowCards_.size(); ++i)
        if (rowCards_[i] == c) return int(i);
    return -1;
}

bool FormView::inRow(const ui::Control* c, bool playableOnly) const {
    const auto& list = playableOnly ? rowPlayable_ : rowCards_;
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool FormView::takesFocus(ui::Control* c, QWidget* w) const {
    if (!w->isVisibleTo(client_) || !w->isEnabled() || !client_->isEnabled() || !form_.enabled) return false;
    if (c->kind == Kind::Image) {
        if (!(w->focusPolicy() & Qt::ClickFocus) || static_cast<ImageWidget*>(w)->picture().kind == ui::Picture::None)
            return false;
        return !inRow(c, false) || inRow(c, true);
    }
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// The human's cards are one stop: the playable card the keyboard stands on, or the one
// nearest to where it last stood.
QWidget* FormView::rowStop() const {
    if (rowPlayable_.empty()) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    for (const ui::Control* c : rowPlayable_)
        if (widgetOf(c) == focus) return focus;
    const ui::Control* best = rowPlayable_.front();
    int bestDistance = 1 << 20;
    for (const ui::Control* c : rowPlayable_) {
        const int d = std::abs(rowIndexOf(c) - lastRowIndex_);
        if (d < bestDistance) best = c, bestDistance = d;
    }
    return widgetOf(best);
}

std::vector<QWidget*> FormView::focusOrder() {
    struct Stop {
        QWidget* w;
        QRect r;
    };
    std::vector<Stop> stops;
    QWidget* cards = rowStop();
    for (ui::Control* c : form_.controls) {
        QWidget* w = widgetFor(c);
        if (!w || !takesFocus(c, w)) continue;
        if (inRow(c, false) && w != cards) continue;
        stops.push_back({w, QRect(w->mapTo(client_, QPoint(0, 0)), w->size())});
    }
    // Reading order: lines from the top, each from the left; controls whose tops lie
    // within half a control's height of the line's first share the line.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.r.top() < b.r.top(); });
    std::vector<QWidget*> order;
    for (size_t i = 0; i < stops.size();) {
        size_t j = i + 1;
        const int limit = stops[i].r.top() + std::max(1, stops[i].r.height() / 2);
        while (j < stops.size() && stops[j].r.top() < limit) ++j;
        std::stable_sort(stops.begin() + long(i), stops.begin() + long(j),
                         [](const Stop& a, const Stop& b) { return a.r.left() < b.r.left(); });
        for (size_t k = i; k < j; ++k) order.push_back(stops[k].w);
        i = j;
    }
    return order;
}

void FormView::moveFocus(int direction) {
    const std::vector<QWidget*> order = focusOrder();
    if (order.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    auto it = std::find(order.begin(), order.end(), focus);
    long at = it == order.end() ? (direction > 0 ? -1 : 0) : long(it - order.begin());
    at = (at + direction + long(order.size())) % long(order.size());
    order[size_t(at)]->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool FormView::moveInRow(QWidget* w, int key) {
    if (rowPlayable_.empty()) return true;
    // Playable cards in slot order, which is their order on the table.
    std::vector<const ui::Control*> cards = rowPlayable_;
    std::sort(cards.begin(), cards.end(),
              [this](const ui::Control* a, const ui::Control* b) { return rowIndexOf(a) < rowIndexOf(b); });
    const int here = rowIndexOf(controlOf(w));
    const ui::Control* next = nullptr;
    if (key == Qt::Key_Home) next = cards.front();
    else if (key == Qt::Key_End) next = cards.back();
    else if (key == Qt::Key_Right) {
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
    if (QWidget* nw = widgetOf(next)) nw->setFocus(Qt::OtherFocusReason);
    return true;
}

// Arrow keys among the controls that share a panel, as they lie: the nearest one in
// the arrow's direction (the suit buttons, Bid and Pass).
bool FormView::moveSpatially(QWidget* w, int key) {
    const QPoint from = w->geometry().center();
    QWidget* best = nullptr;
    long bestScore = 0;
    for (ui::Control* c : form_.controls) {
        QWidget* o = widgetFor(c);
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
        const long score = along + 2 * std::abs(across);
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) best->setFocus(Qt::OtherFocusReason);
    return best != nullptr;
}

bool FormView::key(QWidget* w, QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int k = e->key();
    if ((k == Qt::Key_Tab && mods == Qt::NoModifier) || k == Qt::Key_Backtab ||
        (k == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
        moveFocus(k == Qt::Key_Tab && mods == Qt::NoModifier ? 1 : -1);
        return true;
    }
    if (mods != Qt::NoModifier) return false;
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
    ui::Control* c = controlOf(w);
    if (!c) return false;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    switch (c->kind) {
        case Kind::Image:
            if (inRow(c, false) && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End))
                return moveInRow(w, k);
            if (enter || k == Qt::Key_Space) {
                static_cast<ImageWidget*>(w)->press();
                return true;
            }
            return false;
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::OptionButton:
            if (enter) {
                static_cast<QAbstractButton*>(w)->click();
                return true;
            }
            // At the edge an arrow stays where it is rather than wander the whole screen.
            return moveSpatially(w, k) || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
        case Kind::SpinButton: {
            auto* m = static_cast<ui::SpinButton*>(c);
            const int up = m->horizontal ? Qt::Key_Right : Qt::Key_Up, down = m->horizontal ? Qt::Key_Left : Qt::Key_Down;
            auto run = [this, m](const std::function<void()>& h) {
                if (m->enabled && h) display_.dispatch(h);
                return true;
            };
            if (k == up) return run(m->onUp);
            if (k == down) return run(m->onDown);
            if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
                const bool pageUp = k == Qt::Key_PageUp;
                if (const auto& h = pageUp ? m->onPageUp : m->onPageDown) return run(h);
                const auto& step = pageUp ? m->onUp : m->onDown;
                return run([&step] {
                    for (int i = 0; i < 10 && step; ++i) step();
                });
            }
            if (enter && m->enterPresses) {
                if (auto* b = qobject_cast<QAbstractButton*>(widgetOf(m->enterPresses))) b->click();
                return true;
            }
            return moveSpatially(w, k);
        }
        default: return false;
    }
}

void FormView::ensureFocus() {
    if (!form_.visible || !form_.enabled || display_.area()->activeSubWindow() != sub_) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != display_.window()) return;  // another window is in front
    if (focus && qobject_cast<QMenuBar*>(focus)) return;        // the player is in the menus
    if (focus && (focus == sub_ || sub_->isAncestorOf(focus))) {
        // Kept on a control that still takes it; the window itself or its frame hands it on.
        if (ui::Control* c = controlOf(focus); c && takesFocus(c, focus)) return;
    } else if (focus) {
        // In another screen's window: leave it there.
        for (QWidget* p = focus; p; p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) return;
    }
    QWidget* target = rowStop();
    if (!target) {
        const std::vector<QWidget*> order = focusOrder();
        if (order.empty()) return;
        target = order.front();
    }
    target->setFocus(Qt::OtherFocusReason);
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
        const QString name = "To act: " + label->text().simplified();
        if (turnMarker_->accessibleName() != name) turnMarker_->setAccessibleName(name);
    }
    if (!menuBar_) return;
    QAction* next = nullptr;
    if (const ui::MenuItem* m = on ? NextStepMenu(*p, form_) : nullptr)
        for (auto& [item, a] : actions_)
            if (item == m) next = a;
    menuBar_->setHighlighted(next);
}

void FormView::restack() {
    bool changed = false;
    for (ui::Control* c : form_.controls)
        if (appliedZ_[c] != c->z) changed = true;
    if (!changed) return;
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
            if (QWidget* w = widgetFor(c)) w->raise();
        appliedZ_[c] = c->z;
        stackedAt_[c] = i;
    }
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
    sub_->move(std::max(0, pos.x()), std::max(0, pos.y()));
}

// Menus and status bar follow the zoom with the controls, the window frame does not.
void FormView::applyZoom() {
    const double zoom = display_.zoom();
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * zoom);
    if (!form_.menuBar.empty()) {
        inner_->menuBar()->setFont(font);
        for (QMenu* m : inner_->menuBar()->findChildren<QMenu*>()) m->setFont(font);
    }
    if (status_) status_->setFont(font);
    const bool resized = appliedZoom_ != 0;
    appliedZoom_ = zoom;
    if (resized && form_.visible) syncGeometry();
}

void FormView::sync() {
    if (appliedZoom_ != display_.zoom()) applyZoom();
    if (!form_.visible) {
        if (sub_->isVisible()) sub_->hide();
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
        if (noteId_ != form_.statusBar.noteId) {
            noteId_ = form_.statusBar.noteId;
            status_->showMessage(QString::fromStdString(form_.statusBar.note), 10000);
        }
    }
    rowCards_.clear();
    rowPlayable_.clear();
    rowDimmed_.clear();
    if (Program* p = display_.program()) {
        CardRow row = KeyboardCardRow(*p, form_);
        rowCards_ = std::move(row.cards);
        rowPlayable_ = std::move(row.playable);
        rowDimmed_ = std::move(row.dimmed);
    }
    for (ui::Control* c : form_.controls)
        if (QWidget* w = widgetFor(c)) syncControl(c, w);
    restack();
    takeFocusRequest();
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
    syncRings();
    syncGuides();
}

// The control the game put the keyboard on, once its widget is up to date (shown, enabled).
void FormView::takeFocusRequest() {
    const ui::Form::FocusRequest& r = form_.focusRequest;
    if (r.id == focusRequestId_) return;
    focusRequestId_ = r.id;
    auto* c = const_cast<ui::Control*>(r.control);
    QWidget* w = c ? widgetOf(c) : nullptr;
    if (!w || !takesFocus(c, w)) return;
    if (r.asKeyboard) display_.setKeyboardMode(true);
    w->setFocus(Qt::OtherFocusReason);
    // Placed again: it may have held the focus already, before the keyboard's look.
    if (const QRect at = placeOf(c); w->geometry() != at) w->setGeometry(at);
}

void FormView::syncRings() {
    size_t used = 0;
    for (ui::Control* c : form_.controls) {
        if (c->kind != Kind::Image) continue;
        const auto* m = static_cast<const ui::Image*>(c);
        QWidget* w = widgetFor(c);
        if (!m->ringed || m->picture.kind == ui::Picture::None || !w || !w->isVisibleTo(client_)) continue;
        if (used == rings_.size()) rings_.push_back(new FocusMark(client_));
        FocusMark* ring = rings_[used++];
        if (!ring) continue;
        ring->follow(w);
        // Just above its card: a card laid over it (the last-trick view's diamond) covers
        // the ring too.
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype k = siblings.indexOf(w) + 1; k < siblings.size(); ++k) {
            auto* above = qobject_cast<QWidget*>(siblings[k]);
            if (above && above->isVisible() && !dynamic_cast<FocusMark*>(above)) {
                ring->stackUnder(above);
                break;
            }
        }
    }
    for (size_t i = used; i < rings_.size(); ++i)
        if (rings_[i]) rings_[i]->follow(nullptr);
}

}  // namespace corvella::qtui

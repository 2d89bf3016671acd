#include "qt/form_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <utility>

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
        // An empty caption is the spacer that pushes Help to the right.
        QAction* a = bar->addAction(m->caption.empty() ? QString(12, ' ') : QString::fromStdString(m->caption));
        QObject::connect(a, &QAction::triggered, a, [this, m] {
            if (m->enabled && m->onClick) display_.dispatch(m->onClick);
        });
        actions_.push_back({m, a});
    }
}

void FormView::syncMenus() {
    for (auto& [m, a] : actions_) {
        if (a->isSeparator()) continue;
        if (a->isEnabled() != m->enabled) a->setEnabled(m->enabled);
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
    }
    widgets_[c] = w;
}

static QPalette::ColorRole backRole(Kind k) {
    return k == Kind::Button ? QPalette::Button : QPalette::Window;
}

void FormView::syncControl(ui::Control* c, QWidget* w) {
    const double zoom = display_.zoom();
    QRect r = Zoomed(c->rect.left, c->rect.top, c->rect.width, c->rect.height, zoom);
    // A card keeps one size wherever it lies, so its picture maps pixel for pixel.
    if (c->kind == Kind::Image) r.setSize({Zoomed(c->rect.width, zoom), Zoomed(c->rect.height, zoom)});
    if (w->geometry() != r) w->setGeometry(r);
    const QFont font = ToQFont(c->font, zoom);
    if (w->font() != font) w->setFont(font);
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
            l->setAlignment(ToQAlign(c->align) | (caption.contains('\n') ? Qt::AlignTop : Qt::Alignment()));
            break;
        }
        case Kind::Panel:
            static_cast<PanelWidget*>(w)->zoom = zoom;
            w->update();
            break;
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
        case Kind::Image:
            static_cast<ImageWidget*>(w)->setZoom(zoom);
            static_cast<ImageWidget*>(w)->setPicture(static_cast<ui::Image*>(c)->picture);
            break;
        case Kind::Grid:
            static_cast<GridWidget*>(w)->zoom = zoom;
            w->update();
            break;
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
    }
    if (w->isVisibleTo(w->parentWidget()) != c->visible) w->setVisible(c->visible);
}

void FormView::restack() {
    bool changed = false;
    for (ui::Control* c : form_.controls)
        if (appliedZ_[c] != c->z) changed = true;
    if (!changed) return;
    std::vector<ui::Control*> order(form_.controls.begin(), form_.controls.end());
    std::stable_sort(order.begin(), order.end(), [](ui::Control* a, ui::Control* b) { return a->z < b->z; });
    for (ui::Control* c : order) {
        if (QWidget* w = widgetFor(c)) w->raise();
        appliedZ_[c] = c->z;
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
    if (status_)
        for (int i = 1; i <= 4; ++i) {
            const QString t = QString::fromStdString(form_.statusBar.panels[size_t(i)]);
            if (statusPanels_[size_t(i)]->text() != t) statusPanels_[size_t(i)]->setText(t);
        }
    for (ui::Control* c : form_.controls)
        if (QWidget* w = widgetFor(c)) syncControl(c, w);
    restack();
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
}

}  // namespace corvella::qtui

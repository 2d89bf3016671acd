#include "qt/display.h"

#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QShortcut>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QMenuBar>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTimer>

#include "qt/announcer.h"
#include "qt/control_widgets.h"
#include "qt/form_view.h"
#include "qt/qt_platform.h"
#include "ui/bid_screen.h"
#include "ui/game_screens.h"
#include "ui/meld_screen.h"
#include "ui/play_screen.h"

namespace corvella::qtui {

namespace {
// Black around the zoomed display; painted, not set as a palette, which the screens would inherit.
class Stage : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};
}  // namespace

Display::Display(QSize clientSize) : logical_(clientSize) {
    setWindowTitle("Corvella");
    area_ = new QMdiArea;
    area_->setBackground(QColor(0, 64, 32));
    // A window shown over a maximised game screen keeps its own size and place.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The zoomed display sits in the middle of a window that covers the screen.
    auto* stage = new Stage;
    auto* layout = new QGridLayout(stage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 0, 0, Qt::AlignCenter);
    setCentralWidget(stage);
    applyZoom(1);
    // Zoom keys outside the screens' menus, which stay as the game gives them.
    auto key = [this](QKeySequence k, auto act) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, act);
    };
    key(QKeySequence::ZoomIn, [this] { zoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    key(QKeySequence::ZoomOut, [this] { zoomOut(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { chooseZoom(0); });
    InstallAccessibleRoles();
    focusMark_ = new FocusMark(area_);
    announcer_ = new Announcer(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { updateFocusMark(); });
    qApp->installEventFilter(this);
}

void Display::setGuides(bool on) {
    guides_ = on;
    sync();
}

void Display::setKeyboardMode(bool on) {
    if (on == keyboardMode_) return;
    keyboardMode_ = on;
    sync();
    updateFocusMark();
}

QMdiSubWindow* Display::keptInFront() const {
    for (const auto& v : views_)
        if (v && v->form().keepInFront && v->form().visible) return v->window();
    return nullptr;
}

void Display::bringForward(QMdiSubWindow* w) {
    w->raise();
    if (area_->activeSubWindow() != w) area_->setActiveSubWindow(w);
}

FormView* Display::frontView() const {
    QMdiSubWindow* w = area_->activeSubWindow();
    for (auto& v : views_)
        if (w && v && v->window() == w) return v.get();
    return nullptr;
}

void Display::updateFocusMark() {
    if (!focusMark_) return;
    QWidget* focus = QApplication::focusWidget();
    FormView* owner = nullptr;
    for (auto& v : views_)
        if (focus && v && v->controlOf(focus)) owner = v.get();
    focusMark_->follow(keyboardMode_ && owner ? focus : nullptr);
}

// Keys of the display's own: the access keys of the menus of the screen in front, so they
// work whichever screens lie behind it and with or without a window manager; and the
// switch between the mouse's and the keyboard's look.
bool Display::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::MouseButtonPress) {
        if (keyboardMode_ && o->isWidgetType() && static_cast<QWidget*>(o)->window() == this) setKeyboardMode(false);
        return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool alt = (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
    if (t == QEvent::ShortcutOverride) {
        // Taken here, so that the menu bars of the screens behind do not make it ambiguous.
        if (alt && frontView()) {
            e->accept();
            return true;
        }
        return false;
    }
    if (k->key() != Qt::Key_Alt && k->key() != Qt::Key_Shift && k->key() != Qt::Key_Control) setKeyboardMode(true);
    if (alt) return menuKey(k);
    if (readKey(k)) return true;
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier)
        if (FormView* v = frontView()) {
            if (v->form().escapeCloses) {
                v->window()->close();  // as its close box
                return true;
            }
            if (ui::Button* b = v->form().escapePresses; b && b->enabled && b->onClick) {
                dispatch(b->onClick);
                return true;
            }
        }
    // With nothing focused, Tab still walks the screen in front.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !QApplication::focusWidget())
        if (FormView* v = frontView()) return v->keys().key(w, k);
    return false;
}

// A letter that reads the table on a game screen, through the screen reader.
bool Display::readKey(QKeyEvent* e) {
    FormView* v = frontView();
    if (!v || !v->form().onReadKey || e->modifiers() != Qt::NoModifier || e->key() < Qt::Key_A || e->key() > Qt::Key_Z)
        return false;
    const std::string words = v->form().onReadKey(char('a' + (e->key() - Qt::Key_A)));
    if (words.empty()) return false;
    announcer_->say(QString::fromStdString(words));
    return true;
}

// The window in front first; a letter its menus do not have reaches the windows behind
// it (Next Hand with the score pad over the play screen).
bool Display::menuKey(QKeyEvent* e) {
    const QChar letter = QChar(char('a' + (e->key() - Qt::Key_A)));
    const QList<QMdiSubWindow*> stack = area_->subWindowList(QMdiArea::StackingOrder);
    for (auto w = stack.rbegin(); w != stack.rend(); ++w) {
        if (!(*w)->isVisible()) continue;
        auto* inner = qobject_cast<QMainWindow*>((*w)->widget());
        QMenuBar* bar = inner ? inner->menuBar() : nullptr;
        if (!bar || !bar->isVisible()) continue;
        for (QAction* a : bar->actions()) {
            const QString text = a->text();
            const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
            if (at < 0 || text.at(at + 1).toLower() != letter || !a->isVisible()) continue;
            if (!a->isEnabled()) return true;
            if (a->menu()) {
                area_->setActiveSubWindow(*w);
                bar->setActiveAction(a);
            } else {
                a->trigger();
            }
            return true;
        }
    }
    return false;
}

Display::~Display() {
    // The widgets outlive the views by a moment as the window closes: nothing may reach
    // the views from now on.
    disconnect(qApp, nullptr, this, nullptr);
    if (program_) program_->announce = nullptr;
    qApp->removeEventFilter(this);
    views_.clear();
    focusMark_ = nullptr;
}

void Display::attach(Program& program, QtEventLoop& events) {
    program_ = &program;
    events_ = &events;
    program.announce = [this](const std::string& s) { announcer_->say(QString::fromStdString(s)); };
    // Each view is made when its screen is first shown (or asked for): the title should
    // not wait for the widgets of every screen of the game.
    forms_ = program.forms();
    views_.resize(forms_.size());
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (!w || syncing_) return;
        if (QMdiSubWindow* kept = keptInFront(); kept && kept != w) {
            bringForward(kept);
            return;
        }
        for (auto& v : views_) {
            if (!v || v->window() != w) continue;
            ui::Form* f = &v->form();
            if (f == lastActive_) return;
            lastActive_ = f;
            // Before the click that activated the window reaches its control, as the
            // window's own activation comes first.
            if (f->onActivate) dispatch(f->onActivate);
            return;
        }
    });
}

FormView* Display::viewOf(const ui::Form* f) const {
    for (size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i] == f) return made(i);
    return nullptr;
}

FormView* Display::made(size_t i) const {
    if (!views_[i]) views_[i] = std::make_unique<FormView>(const_cast<Display&>(*this), *forms_[i]);
    return views_[i].get();
}

QSize Display::maximisedClientSize() const {
    // A maximised screen has a menu bar and a status bar of the platform's height, drawn
    // at the zoom like the screen's controls.
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * zoom_);
    QMenuBar bar;
    bar.setFont(font);
    bar.addMenu("&Help");
    QStatusBar status;
    status.setFont(font);
    status.addWidget(new QLabel("Type of Game"));
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int h = area_->height() - title - bar.sizeHint().height() - status.sizeHint().height();
    return {logical_.width(), int(h / zoom_)};
}

void Display::sync() {
    if (!program_ || syncing_) return;
    syncing_ = true;
    for (auto& v : views_)
        if (v) v->drawFirst();
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i] || forms_[i]->visible) made(i)->sync();
    // A screen shown after the one the game waits for does not cover it.
    if (QMdiSubWindow* kept = keptInFront(); kept && area_->activeSubWindow() != kept) bringForward(kept);
    activateBehindHidden();
    // Track the front screen the user sees, so re-activation is only a real change.
    if (QMdiSubWindow* w = area_->activeSubWindow())
        for (auto& v : views_)
            if (v && v->window() == w) lastActive_ = &v->form();
    if (FormView* front = frontView()) front->keys().ensureFocus();
    syncing_ = false;
    updateFocusMark();
    finishIfEnded();
}

// A window put away leaves the keyboard with the window behind it: the topmost one in
// sight becomes the active one, and the focus leaves the hidden window for it.
void Display::activateBehindHidden() {
    QMdiSubWindow* active = area_->activeSubWindow();
    if (!active || !active->isVisible()) {
        const QList<QMdiSubWindow*> stack = area_->subWindowList(QMdiArea::StackingOrder);
        for (auto w = stack.rbegin(); w != stack.rend(); ++w)
            if ((*w)->isVisible()) {
                area_->setActiveSubWindow(*w);
                break;
            }
    }
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this && !focus->isVisible())
        focus->clearFocus();
}

void Display::dispatch(const std::function<void()>& handler) {
    if (!program_ || program_->ended) return;
    const double zoom = program_->settings.zoom;
    RunHandler(*program_, handler);
    // The options screen's Card Size chose another zoom.
    if (!program_->ended && program_->settings.zoom != zoom) chooseZoom(program_->settings.zoom);
    sync();
}

void Display::finishIfEnded() {
    if (!program_ || !program_->ended || finishing_) return;
    finishing_ = true;
    if (events_) events_->quitAll();
    // A box or dialog still up (the close reached the display past it, or came before the
    // main loop runs, where quit does not reach) goes with the program, answered No.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    for (auto& v : views_) {
        if (!v) continue;
        v->window()->closingByProgram = true;
        v->window()->hide();
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void Display::closeEvent(QCloseEvent* e) {
    // The window manager's close (Alt+F4) while the help is in front closes the help alone:
    // it is a window of the display's, not one of the game's screens.
    if (QMdiSubWindow* w = area_->activeSubWindow(); program_ && !program_->ended && w && w->isVisible()) {
        bool screen = false;
        for (auto& v : views_) screen = screen || (v && v->window() == w);
        if (!screen) {
            w->close();
            e->ignore();
            sync();
            return;
        }
    }
    if (program_ && !program_->ended) {
        // Closing the display is the close box of the game screen in front: end without
        // saving. A game screen's close box ends the program; any other window's would
        // only close that window, so the game selection screen's stands in for it.
        ui::Form* front = lastActive_;
        const bool gameScreen = front && (front == &program_->frmGameScreen || front == &program_->frmBidScreen ||
                                          front == &program_->frmMeldScreen || front == &program_->frmPlayScreen);
        if (!gameScreen) front = &program_->frmGameScreen;
        if (front->onUserClose) dispatch(front->onUserClose);
        finishIfEnded();
        // The player chose to stay (Cancel to saving the game first).
        if (!program_->ended) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

}  // namespace corvella::qtui

#include "qt/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#ifdef __linux__
#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include "ui/controls.h"
#include "qt/user_input.h"
#include "qt/view_host.h"

namespace corvella::qtui {

DisplayChoice ChooseDisplaySize(QSize available, QSize screen, QSize frame) {
    for (QSize mode : {QSize(1024, 768), QSize(800, 600)}) {
        const QSize window = mode + frame;
        if (available.width() >= window.width() && available.height() >= window.height()) return {mode, false};
        // A monitor of just this size, less its panels: cover the whole screen instead.
        if (screen.width() >= mode.width() && screen.height() >= mode.height()) return {mode, true};
    }
    return {screen, false};
}

QString QtDialogs::boxText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

QString QtDialogs::wrappable(const QString& text) {
    // A word too long for a line (a file name of 200 letters) would make the box as wide
    // as the screen, or wider: a long word may break after any of its letters.
    constexpr int kLongWord = 40;
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongWord && !c.isLowSurrogate() && !c.isMark()) out += QChar(0x200B);  // zero-width space
        out += c;
    }
    return out;
}

QWidget* QtDialogs::owner() {
    if (sync_) sync_();
    return owner_();
}

namespace {
// Once a box has closed the keyboard goes back to the window it stood over; without a
// window manager nobody else would give it back.
struct KeyboardBack {
    QWidget* owner;
    ~KeyboardBack() {
        if (owner && owner->isVisible()) owner->activateWindow();
    }
};
}  // namespace

// A box over a zoomed display is lettered at the same zoom.
static void zoomLike(QWidget* owner, QWidget& box) {
    const auto* display = dynamic_cast<const ViewHost*>(owner);
    if (!display || display->zoom() == 1) return;
    QFont font = box.font();
    font.setPointSizeF(font.pointSizeF() * display->zoom());
    box.setFont(font);
}

// A window manager letters the title in its own, often larger and bold, type, with the
// window's icon and buttons beside it: a box as narrow as its prompt would cut the title
// ("New T… Player").
static void roomForTitle(QDialog& box) {
    QFont title = box.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const int needed = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + QFontMetrics(box.font()).height() * 9;
    // The box's layout keeps its own size within what its contents need: the entry line
    // is what is made wider.
    auto* line = box.findChild<QLineEdit*>();
    for (int pass = 0; line && pass < 2 && box.sizeHint().width() < needed; ++pass)
        line->setMinimumWidth(std::max(line->minimumWidth(), line->sizeHint().width()) + needed - box.sizeHint().width());
}

void QtDialogs::shareButtonIcons(QDialog& dialog) {
    for (QDialogButtonBox* row : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : row->buttons()) {
            if (button->icon().isNull()) continue;  // the style draws no pictures on buttons
            auto [known, added] = buttonIcons_.try_emplace(int(row->standardButton(button)), button->icon());
            if (!added) button->setIcon(known->second);
        }
}

int16_t QtDialogs::messageBox(const std::string& text, const std::string& title, platform::Icon icon,
                              platform::Buttons buttons) {
    QWidget* parent = owner();
    KeyboardBack back{parent};
    QMessageBox box(parent);
    zoomLike(parent, box);
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(wrappable(boxText(text)));
    switch (icon) {
        case platform::Icon::Information: box.setIcon(QMessageBox::Information); break;
        case platform::Icon::Question: box.setIcon(QMessageBox::Question); break;
        case platform::Icon::Stop: box.setIcon(QMessageBox::Critical); break;
        case platform::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case platform::Icon::None: break;
    }
    if (buttons == platform::Buttons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        shareButtonIcons(box);
        const int answer = box.exec();
        return answer == QMessageBox::Yes ? platform::AnswerYes
               : answer == QMessageBox::No ? platform::AnswerNo
                                           : platform::AnswerCancel;
    }
    if (buttons == platform::Buttons::YesNo || buttons == platform::Buttons::YesNoNoFirst) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == platform::Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        shareButtonIcons(box);
        return box.exec() == QMessageBox::Yes ? platform::AnswerYes : platform::AnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    shareButtonIcons(box);
    box.exec();
    return platform::AnswerOk;
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& initial) {
    QWidget* parent = owner();
    KeyboardBack back{parent};
    QInputDialog box(parent);
    zoomLike(parent, box);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(initial));
    box.sizeHint();  // lays the dialog out: its buttons are made then
    shareButtonIcons(box);
    roomForTitle(box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<uint32_t> QtDialogs::chooseColor(uint32_t pre) {
    QColor initial(int(pre & 0xFF), int((pre >> 8) & 0xFF), int((pre >> 16) & 0xFF));
    KeyboardBack back{owner()};
    QColor c = QColorDialog::getColor(initial, back.owner, "Color");
    if (!c.isValid()) return std::nullopt;
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

std::optional<std::string> QtDialogs::saveFile(const std::string& title, const std::string& folder,
                                               const std::string& filter, const std::string& initialName) {
    // "Corvella Games (*.CVL)|*.CVL" -> "Corvella Games (*.CVL)"
    QString f = QString::fromStdString(filter);
    QStringList parts = f.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
    QString start = QString::fromStdString(folder);
    if (!initialName.empty()) start += "/" + QString::fromStdString(initialName);
    KeyboardBack back{owner()};
    // The game asks before it replaces a game, for every name that comes to one (another
    // letter case, the extension left out), so the dialog's own question would come twice.
    QString name = QFileDialog::getSaveFileName(back.owner, QString::fromStdString(title), start,
                                                filters.isEmpty() ? f : filters.join(";;"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

bool QtDialogs::printerDialog() {
    KeyboardBack back{owner()};
    return printer_.dialog(back.owner);
}

void QtEventLoop::processEvents(int count) {
    if (sync_) sync_();
    for (int i = 0; i < count && !stopping_; ++i) QCoreApplication::processEvents();
}

void QtEventLoop::syncViews() {
    if (sync_) sync_();
}

void QtEventLoop::run(QEventLoop& loop) {
    if (stopping_) return;
    loops_.push_back(&loop);
    loop.exec();
    loops_.erase(std::find(loops_.begin(), loops_.end(), &loop));
}

namespace {

// The end of a timer wait. On Linux a kernel timer, watched by the event loop: the
// program is woken once, at the deadline to the microsecond, and a thread that has
// slept that long gets the processor back at once even when every core is busy.
// Qt's own timers round to the millisecond, which the forty 10 ms waits of a deal would
// add up, and waking early to make up for it means a second, short sleep, after which
// a busy machine lets the program wait its turn.
class WaitEnd {
public:
    WaitEnd(int intervalMs, QEventLoop& loop, std::function<void()> end) {
#ifdef __linux__
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        itimerspec at{};
        at.it_value.tv_sec = intervalMs / 1000;
        at.it_value.tv_nsec = long(intervalMs % 1000) * 1000000;
        if (fd_ >= 0 && timerfd_settime(fd_, 0, &at, nullptr) == 0) {
            notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop, [end] { end(); });
            return;
        }
#endif
        tick_.setSingleShot(true);
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, &loop, [end] { end(); });
        tick_.start(intervalMs);
    }
    ~WaitEnd() {
        notifier_.reset();
        if (fd_ >= 0) ::close(fd_);
    }
    WaitEnd(const WaitEnd&) = delete;
    WaitEnd& operator=(const WaitEnd&) = delete;

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer tick_;
};

}  // namespace

void QtEventLoop::waitTimer(ui::Timer& timer) {
    if (stopping_) {
        timer.enabled = false;
        return;
    }
    QEventLoop loop;
    bool cut = false;
    std::optional<OnUserInput> input;
    if (timer.endsOnInput) input.emplace([&] {
        if (cut) return;
        cut = timer.cut = true;
        loop.quit();
    });
    // The interval counts from the start of the wait: the views' sync runs inside it,
    // so a slow repaint does not stretch a deal or a trick.
    const WaitEnd end(std::max(1, timer.waitMs()), loop, [&] {
        timer.enabled = false;  // the tick handler only disables its own timer
        loop.quit();
    });
    syncViews();
    run(loop);
    timer.enabled = false;
}

void QtEventLoop::waitWhile(const std::function<bool()>& waiting) {
    if (stopping_ || !waiting()) return;
    QEventLoop loop;
    // What ends the wait is a handler's change to the models: looked at often enough that
    // the next step follows the click at once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!waiting()) loop.quit();
    });
    poll.start(20);
    syncViews();
    run(loop);
}

void QtEventLoop::setBusyPointer(bool busy) {
    busy_ = busy;
    if (std::exchange(pointerChanging_, true)) return;
    QTimer::singleShot(0, &pointerChange_, [this] { showBusyPointer(); });
}

void QtEventLoop::showBusyPointer() {
    pointerChanging_ = false;
    if (busy_ == shownBusy_) return;
    shownBusy_ = busy_;
    if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void QtEventLoop::quitAll() {
    stopping_ = true;
    for (QEventLoop* l : loops_) l->quit();
    busy_ = false;
    showBusyPointer();
}

QtRandom::QtRandom() {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd()};
    gen_.seed(seq);
}

double QtRandom::next() { return std::generate_canonical<double, 53>(gen_); }

// The generator's bytes as they are: taken at every card of a regular game, so no text.
static_assert(std::is_trivially_copyable_v<std::mt19937_64>);

std::string QtRandom::state() const { return std::string(reinterpret_cast<const char*>(&gen_), sizeof gen_); }

void QtRandom::setState(const std::string& state) {
    if (state.size() == sizeof gen_) std::memcpy(static_cast<void*>(&gen_), state.data(), sizeof gen_);
}

}  // namespace corvella::qtui

// Qt implementations of the platform interfaces (all but the wave device, the printer and
// the help viewer).
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "qt/module_api.h"

class QDialog;
class QEventLoop;

namespace corvella::qtui {

// The display's size decides the screen mode; see ChooseDisplaySize.
class QtScreenMetrics : public platform::ScreenMetrics {
public:
    QtScreenMetrics(QSize display, QSize client) : display_(display), client_(client) {}
    platform::Size screenSize() const override { return {display_.width(), display_.height()}; }
    platform::Size maximisedClientSize() const override { return {client_.width(), client_.height()}; }
    int twipsPerPixel() const override { return 15; }
    void setClient(QSize c) { client_ = c; }

private:
    QSize display_, client_;
};

// 1024x768 when the monitor holds it (in a window with its `frame` within the work area, or
// covering the whole screen when the panels leave too little), else 800x600 the same way,
// else the monitor's own size, which start-up then refuses.
struct DisplayChoice {
    QSize size;
    bool fullScreen = false;
    bool operator==(const DisplayChoice&) const = default;
};
DisplayChoice ChooseDisplaySize(QSize available, QSize screen, QSize frame = {0, 0});

class QtDialogs : public platform::Dialogs {
public:
    // The printer dialog is the print service's (qt/modules.h).
    QtDialogs(std::function<QWidget*()> owner, PrintService& printer) : owner_(std::move(owner)), printer_(printer) {}
    // Runs before every box and dialog opens, so none opens over a table the game
    // has written but the screen does not show yet (the same sync a wait does).
    void setSync(std::function<void()> sync) { sync_ = std::move(sync); }
    int16_t messageBox(const std::string& text, const std::string& title, platform::Icon icon,
                       platform::Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override;
    std::optional<uint32_t> chooseColor(uint32_t preselected) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::string& filter, const std::string& initialName) override;
    bool printerDialog() override;

    // "\r\n" and a lone "\r" both end a line.
    static QString boxText(const std::string& text);
    // Lets a word longer than a box's line break anywhere, so no box is wider than the screen.
    static QString wrappable(const QString& text);

private:
    QWidget* owner();
    void shareButtonIcons(QDialog& dialog);
    std::function<QWidget*()> owner_;
    std::function<void()> sync_;
    PrintService& printer_;
    // The buttons' pictures, made once: a fresh set per box would leave every one drawn
    // in the pixmap cache, and a tournament shows a box every hand.
    std::map<int, QIcon> buttonIcons_;
};

class QtEventLoop : public platform::EventLoop, public WaveHost {
public:
    // sync runs before every wait so the screens show what the game wrote.
    explicit QtEventLoop(std::function<void()> sync) : sync_(std::move(sync)) {}
    void processEvents(int count) override;
    void waitTimer(ui::Timer& timer) override;
    void setBusyPointer(bool busy) override;
    void waitWhile(const std::function<bool()>& waiting) override;
    // Ends every running wait at once (the program is closing).
    void quitAll();
    bool stopping() const override { return stopping_; }
    // For waits of other parts of the front end (the wave device): brings the views up to
    // date, and runs `loop` so that quitAll ends it too.
    void syncViews() override;
    void run(QEventLoop& loop) override;

private:
    std::function<void()> sync_;
    std::vector<QEventLoop*> loops_;
    bool stopping_ = false;
    // The pointer asked for and the one shown: the window system is told at the next turn
    // of the event loop, after the screen has been drawn, so a click's card is not held up
    // behind a change of pointer.
    bool busy_ = false, shownBusy_ = false, pointerChanging_ = false;
    QObject pointerChange_;  // the turn of the event loop's context: ends with this loop
    void showBusyPointer();
};

class QtRandom : public platform::Random {
public:
    QtRandom();
    double next() override;
    std::string state() const override;
    void setState(const std::string& state) override;

private:
    std::mt19937_64 gen_;
};

}  // namespace corvella::qtui

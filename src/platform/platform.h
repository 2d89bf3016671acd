// The outside world as the game sees it. The program plugs in Qt implementations;
// the tests plug in scripted fakes. Nothing here includes a toolkit header.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvella::ui {
struct Timer;
}

namespace corvella::platform {

// ---- Screen metrics -------------------------------------------------------
struct Size {
    int width = 0;
    int height = 0;
};

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual Size screenSize() const = 0;          // the display's client area
    virtual Size maximisedClientSize() const = 0;  // a maximised screen's client area
    virtual int twipsPerPixel() const = 0;
};

// ---- Dialogs --------------------------------------------------------------
enum class Icon { None, Information, Question, Stop, Exclamation };
// YesNoNoFirst: Yes and No with No the default, for a Yes that cannot be undone.
enum class Buttons { Ok, YesNo, YesNoCancel, YesNoNoFirst };
enum Answer : int16_t { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal; returns AnswerOk, AnswerYes, AnswerNo or (YesNoCancel only) AnswerCancel.
    virtual int16_t messageBox(const std::string& text, const std::string& title, Icon icon,
                               Buttons buttons) = 0;
    // nullopt on Cancel.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    // Colours are 0x00BBGGRR (red + 256 * green + 65536 * blue). nullopt on Cancel.
    virtual std::optional<uint32_t> chooseColor(uint32_t preselected) = 0;
    // filter like "Corvella Games (*.CVL)|*.CVL"; nullopt on Cancel.
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                                const std::string& filter,
                                                const std::string& initialName) = 0;
    // false when the user cancels.
    virtual bool printerDialog() = 0;
};

// ---- Event loop -----------------------------------------------------------
class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Processes pending window events `count` times in a row.
    virtual void processEvents(int count) = 0;
    // Runs the timer (already enabled by the caller) and processes events until its tick
    // has disabled it, or until the program is closing.
    virtual void waitTimer(ui::Timer& timer) = 0;
    virtual void setBusyPointer(bool busy) = 0;
    // Processes events while `waiting` holds, until the program is closing: a window the
    // player reads and puts away before the game goes on. Without a display, at once.
    virtual void waitWhile(const std::function<bool()>& waiting) { (void)waiting; }
};

// ---- Printer --------------------------------------------------------------
// One document per job; each line is a list of (1-based character column, text).
class Printer {
public:
    virtual ~Printer() = default;
    virtual bool beginDocument(const std::string& title) = 0;
    virtual void printLine(const std::vector<std::pair<int, std::string>>& items) = 0;
    virtual bool endDocument() = 0;
};

// ---- Wave-audio device ----------------------------------------------------
// Format flags of wave output device 0, as the classic capability query reports them.
enum WaveFormat : uint32_t {
    Mono8Bit11k = 0x1,
    Stereo8Bit11k = 0x2,
    Mono16Bit11k = 0x4,
    Stereo16Bit11k = 0x8,
};

class WaveDevice {
public:
    virtual ~WaveDevice() = default;
    // nullopt when the query fails (no device at all).
    virtual std::optional<uint32_t> queryFormats() = 0;
    // Opens a wave file; positions are then in samples. false on failure.
    virtual bool open(const std::string& path) = 0;
    // Plays samples [from, to) to the end before returning; to < 0 plays to the end of the file.
    // A click or a key meanwhile cuts the range short: play returns false and skipped() is true.
    virtual bool play(int64_t from, int64_t to) = 0;
    // Starts samples [from, to) and returns at once: the range sounds while the game goes on
    // through its waits, until it ends or close() cuts it. A play meanwhile is refused.
    virtual bool start(int64_t from, int64_t to) = 0;
    // Returns once a range begun by start() has sounded (at once when none is sounding),
    // cut short by a click or a key as a play is.
    virtual void finish() = 0;
    // The last play or finish ended early because the user clicked or pressed a key.
    virtual bool skipped() const = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Error number and text of the last failed command (for the start-up report).
    virtual int lastError() const = 0;
    virtual std::string lastErrorText() const = 0;
    // Once a command has found that nothing can play in this run (the sound module missing,
    // broken or of another version): why, naming the file; empty otherwise.
    virtual std::string unavailable() const { return {}; }
};

// ---- Help viewer ----------------------------------------------------------
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual bool showContents(const std::string& helpFile) = 0;
    // The same, at the page of that id, with the contents one step back.
    virtual bool showTopic(const std::string& helpFile, const std::string& page) = 0;
    virtual void quit() = 0;
};

// ---- Random numbers -------------------------------------------------------
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;  // uniform in [0, 1)
    // The generator's whole state, and putting one back: a card taken back gives back
    // the numbers drawn since, so the game goes on as if it had not been played.
    virtual std::string state() const = 0;
    virtual void setState(const std::string& state) = 0;
};

// Everything bundled, as the program object receives it.
struct Services {
    ScreenMetrics& screen;
    Dialogs& dialogs;
    EventLoop& events;
    Printer& printer;
    WaveDevice& wave;
    HelpViewer& help;
    Random& random;
};

}  // namespace corvella::platform

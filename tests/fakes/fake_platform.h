// Scripted stand-ins for the outside world: they answer as told and record what was asked.
#pragma once

#include <deque>
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/platform.h"
#include "ui/controls.h"

namespace corvella::fake {

struct Screen : platform::ScreenMetrics {
    platform::Size size{1024, 768};
    platform::Size client{1024, 705};
    platform::Size screenSize() const override { return size; }
    platform::Size maximisedClientSize() const override { return client; }
    int twipsPerPixel() const override { return 15; }
};

struct Box {
    std::string text, title;
    platform::Icon icon;
    platform::Buttons buttons;
};

struct Dialogs : platform::Dialogs {
    std::vector<Box> boxes;                    // every message box shown
    // Answers in order (AnswerYes, AnswerNo, AnswerCancel); when empty, Yes to a Yes/No
    // question and No to a Yes/No/Cancel one (go on without saving).
    std::deque<int16_t> answers;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<uint32_t>> colours;
    std::deque<std::optional<std::string>> saveNames;
    std::vector<std::string> saveInitialNames;  // the name each save dialog opened with
    std::deque<bool> printerAnswers;
    std::vector<uint32_t> colourPreselections;
    std::function<void(const Box&)> onBox;     // runs while a box is "open"

    int16_t messageBox(const std::string& text, const std::string& title, platform::Icon icon,
                       platform::Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override;
    std::optional<uint32_t> chooseColor(uint32_t preselected) override;
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override;
    bool printerDialog() override;
    std::vector<std::string> texts() const;
};

struct EventLoop : platform::EventLoop {
    int pauses = 0;          // processEvents calls
    int pauseCount = 0;      // sum of their counts
    std::unordered_map<std::string, int> timerWaits;  // by timer name
    std::vector<int> waitIntervals;  // each wait's length, its interval at the game's speed
    bool busy = false;
    // Runs inside every wait, as a user's click would during a real one.
    std::function<void(const ui::Timer&)> duringWait;
    // Runs inside every Pause, when the views would be drawn.
    std::function<void()> duringPause;
    // Runs inside a wait for a window to be put away, as the user reading it would; the
    // wait returns after it, whatever it did.
    int windowWaits = 0;
    std::function<void()> duringWindowWait;
    void processEvents(int count) override;
    void waitTimer(ui::Timer& timer) override;
    void waitWhile(const std::function<bool()>& waiting) override;
    void setBusyPointer(bool b) override { busy = b; }
    // In duringWait: the user's click or key that ends this wait early, if it may.
    void cut() { cutThisWait_ = true; }

private:
    bool cutThisWait_ = false;
    // Each timer's count in timerWaits, found by its address among the few a program
    // has: a benchmark's hands wait thousands of times a second, and hashing a name
    // would cost more than the game.
    std::vector<std::pair<const ui::Timer*, int*>> countOf_;
};

struct Printer : platform::Printer {
    bool failBegin = false;
    std::vector<std::vector<std::pair<int, std::string>>> lines;
    int documents = 0;
    bool beginDocument(const std::string&) override;
    void printLine(const std::vector<std::pair<int, std::string>>& items) override { lines.push_back(items); }
    bool endDocument() override { return true; }
};

struct WaveDevice : platform::WaveDevice {
    std::optional<uint32_t> formats = platform::Mono8Bit11k | platform::Mono16Bit11k;
    bool failOpen = false;
    bool failPlay = false;
    // Set, every play and start fails and unavailable() says it: a sound module that would
    // not load.
    std::string gone;
    std::string openFile;
    struct Call {
        std::string op, file;
        int64_t from = 0, to = 0;
    };
    std::vector<Call> calls;
    // Runs while a range sounds (a play, or the finish of a started range), as a user's
    // click would during a real one; skip() there is the click that cuts it short.
    std::function<void()> duringPlay;
    void skip() { skipped_ = true; }
    // A range begun by start() and not yet finished or closed.
    bool sounding = false;
    std::optional<uint32_t> queryFormats() override { return formats; }
    bool open(const std::string& path) override;
    bool play(int64_t from, int64_t to) override;
    bool start(int64_t from, int64_t to) override;
    void finish() override;
    bool skipped() const override { return skipped_; }
    void close() override;
    bool isOpen() const override { return !openFile.empty(); }
    int lastError() const override { return failOpen ? 275 : 0; }
    std::string lastErrorText() const override { return failOpen ? "Cannot find the specified file." : ""; }
    std::string unavailable() const override { return gone; }
    // The ranges played or started, as "file:from-to".
    std::vector<std::string> played() const;

private:
    bool skipped_ = false;
};

struct HelpViewer : platform::HelpViewer {
    std::vector<std::string> opened;
    std::vector<std::string> topics;  // the pages asked for, "" for the contents
    int quits = 0;
    bool fail = false;
    bool showContents(const std::string& file) override { return showTopic(file, ""); }
    bool showTopic(const std::string& file, const std::string& page) override {
        opened.push_back(file);
        topics.push_back(page);
        return !fail;
    }
    void quit() override { ++quits; }
};

// A fixed sequence, then a small deterministic generator.
struct Random : platform::Random {
    std::deque<double> values;
    uint64_t seed = 12345;
    double next() override;
    std::string state() const override;
    void setState(const std::string& text) override;
};

// The Deck whose deal gives these hands of Players 1..4, in card notation. A hand names
// all its 20 cards, or ends with "..." to be filled with the lowest cards nobody named
// (in player order), so a short hand is never filled by accident. Throws
// std::invalid_argument naming the player and the card for a mistyped card, a fifth
// copy, a hand of more than 20 or a short hand without "...".
std::array<i16, 81> DeckOfHands(const std::array<std::string, 4>& hands);

// A program with fakes and its own temporary program folder.
struct TestProgram {
    explicit TestProgram(std::string screenMode = "1024x768");
    ~TestProgram();
    Screen screen;
    Dialogs dialogs;
    EventLoop events;
    Printer printer;
    WaveDevice wave;
    HelpViewer help;
    Random random;
    std::string folder;
    std::unique_ptr<Program> program;
    Program& p() { return *program; }
    GameState& g() { return program->g; }
    // Start-up as the program runs it.
    bool startUp();
    // Puts `cards` (an 80-card text in deal order, or four 20-card hands) into the Deck.
    // Throws on a mistyped card, a fifth copy or a count other than 80.
    void setDeck(const std::string& cards);
    // Writes the Deck so that DealHand gives these four hands (see DeckOfHands).
    void setHands(const std::string& h1, const std::string& h2, const std::string& h3, const std::string& h4);
    // DealHand, then the consistency check: a fault fails the running test.
    void deal();
};


}  // namespace corvella::fake

/*
 * Supplies a Program with platform services that do nothing, so that the rules can run on it with
 * nobody at the screen. The services refuse, return nothing or give a set answer, and none of them
 * waits for a user. ScratchTable owns both the set of services and the Program built on it, and
 * callers work on that Program's game state.
 */
#include "knowledge/scratch_table.h"

#include "platform/platform.h"

namespace corvella {

namespace {

struct NoScreen : platform::ScreenMetrics {
    platform::Size screenSize() const override { return {1024, 768}; }
    platform::Size maximisedClientSize() const override { return {1024, 705}; }
    int twipsPerPixel() const override { return 15; }
};

struct NoDialogs : platform::Dialogs {
    // A Yes/No question is answered No, so code that asks for consent takes the declining path;
    // any other set of buttons gets Ok.
    int16_t messageBox(const std::string&, const std::string&, platform::Icon, platform::Buttons buttons) override {
        return buttons == platform::Buttons::YesNo ? platform::AnswerNo : platform::AnswerOk;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<uint32_t> chooseColor(uint32_t) override { return {}; }
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return {};
    }
    bool printerDialog() override { return false; }
};

struct NoEvents : platform::EventLoop {
    void processEvents(int) override {}
    void waitTimer(ui::Timer&) override {}
    void setBusyPointer(bool) override {}
};

struct NoPrinter : platform::Printer {
    bool beginDocument(const std::string&) override { return false; }
    void printLine(const std::vector<std::pair<int, std::string>>&) override {}
    bool endDocument() override { return false; }
};

struct NoWave : platform::WaveDevice {
    std::optional<uint32_t> queryFormats() override { return {}; }
    bool open(const std::string&) override { return false; }
    bool play(int64_t, int64_t) override { return false; }
    bool start(int64_t, int64_t) override { return false; }
    void finish() override {}
    bool skipped() const override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    int lastError() const override { return 0; }
    std::string lastErrorText() const override { return {}; }
};

struct NoHelp : platform::HelpViewer {
    bool showContents(const std::string&) override { return false; }
    bool showTopic(const std::string&, const std::string&) override { return false; }
    void quit() override {}
};

// Nothing on the scratch table shuffles; should anything ask, it gets a fixed number.
struct NoRandom : platform::Random {
    // A constant needs no state, which is why state() is empty and setState() ignores what it is
    // given.
    double next() override { return 0.5; }
    std::string state() const override { return {}; }
    void setState(const std::string&) override {}
};

}  // namespace

// Holds the services by value, so one allocation keeps all seven alive as long as the table.
struct ScratchTable::Services {
    NoScreen screen;
    NoDialogs dialogs;
    NoEvents events;
    NoPrinter printer;
    NoWave wave;
    NoHelp help;
    NoRandom random;
    platform::Services all() { return {screen, dialogs, events, printer, wave, help, random}; }
};

// The services are made in the initialiser list because the Program built in the body is handed
// them.
ScratchTable::ScratchTable() : services_(std::make_unique<Services>()) {
    program_ = std::make_unique<Program>(services_->all(), std::string());
}

// Defaulted here, where Services is a complete type, as unique_ptr needs that to delete it.
// Members are destroyed in reverse order of declaration, so the Program goes while its services
// still exist.
ScratchTable::~ScratchTable() = default;

}  // namespace corvella

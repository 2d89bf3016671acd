// Sound and printing live in modules of their own beside the program (libcorvella_sound.so
// on Qt Multimedia, libcorvella_print.so on Qt Print Support), loaded when first used:
// the title and the game selection screen need neither, and starting without them keeps
// start-up quick and the program small. A module that is missing, will not load or is of
// another version (module_api.h) is said once, when first needed, by its file and the
// reason: the game goes on silent, a print command says printing is not available, a chart
// says why it is not drawn; never a crash.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "qt/module_api.h"

class QLibrary;
class QWidget;

namespace corvella::qtui {

// One module of the program folder, loaded at the first call of `load`. `what` names it in
// its errors ("sound": "The sound module ... is missing.").
class Module {
public:
    Module(QString folder, QString file, const char* entry, std::string what);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    // Whether the file is there (looked at without loading it).
    bool present() const;
    // The entry point, or nullptr when the module is missing, will not load or is of
    // another version (then `error()` says why, naming the file). Loads it at the first call only.
    void* load();
    const std::string& error() const { return error_; }
    bool loaded() const { return entry_ != nullptr; }
    // Whether a load was tried and failed.
    bool failed() const { return tried_ && !entry_; }

private:
    QString path_;
    const char* entryName_;
    std::string what_;
    std::unique_ptr<QLibrary> library_;
    void* entry_ = nullptr;
    bool tried_ = false;
    std::string error_;
};

// The wave device the program is given: the start-up checks are answered here without
// the sound module (whether a sound server is there to play to, whether each file is a
// wave file the device can play), and the module is loaded at the first range played.
class LazyWaveDevice : public platform::WaveDevice {
public:
    LazyWaveDevice(QString folder, WaveHost* host);
    ~LazyWaveDevice() override;

    std::optional<uint32_t> queryFormats() override;
    bool open(const std::string& path) override;
    bool play(int64_t from, int64_t to) override;
    bool start(int64_t from, int64_t to) override;
    void finish() override;
    bool skipped() const override;
    void close() override;
    bool isOpen() const override;
    int lastError() const override;
    std::string lastErrorText() const override;
    std::string unavailable() const override;

    // Whether the module has been loaded (for the benchmarks and tests).
    bool moduleLoaded() const { return module_.loaded(); }
    // The module's device, loaded now; nullptr when the module is missing.
    platform::WaveDevice* device();

private:
    bool fail(int number, std::string text);
    // The module's device with the pending file open on it, ready to sound; nullptr (the
    // error set) when it cannot be.
    platform::WaveDevice* ready();
    Module module_;
    WaveHost* host_;
    std::unique_ptr<platform::WaveDevice> device_;
    // A file opened before the module was needed: checked, and opened on the device at
    // the first play.
    std::string pending_;
    int error_ = 0;
    std::string errorText_;
};

// The printer the program is given: the print module is loaded at the first print.
class LazyPrinter : public PrintService {
public:
    explicit LazyPrinter(QString folder);
    ~LazyPrinter() override;

    bool beginDocument(const std::string& title) override;
    void printLine(const std::vector<std::pair<int, std::string>>& items) override;
    bool endDocument() override;
    bool dialog(QWidget* owner) override;

    bool moduleLoaded() const { return module_.loaded(); }
    // The module's printer, loaded now; nullptr when the module is missing.
    PrintService* service();

private:
    Module module_;
    std::unique_ptr<PrintService> service_;
};

// Whether a sound server is there for Qt Multimedia to play to, found without loading it:
// the sound server's socket (PULSE_SERVER, or "pulse/native" in the user's runtime folder,
// which PipeWire provides too).
bool SoundServerReachable();

}  // namespace corvella::qtui

#include "qt/modules.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include <unistd.h>

#include <utility>

#include "qt/wave_file.h"

namespace corvella::qtui {

// Where an install puts the modules, relative to the executable's folder (the build says).
#ifndef CORVELLA_MODULE_SUBDIR
#define CORVELLA_MODULE_SUBDIR "../lib/corvella"
#endif

// Beside the executable (a build's program folder, the tests), else where an install puts it.
Module::Module(QString folder, QString file, const char* entry, std::string what)
    : entryName_(entry), what_(std::move(what)) {
    const QString beside = QDir(folder).filePath(file);
    const QString installed = QDir::cleanPath(QDir(folder).filePath(QStringLiteral(CORVELLA_MODULE_SUBDIR "/") + file));
    path_ = QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

// Destroying a QLibrary does not unload it; only an explicit unload would.
Module::~Module() = default;  // a module stays loaded to the end: what it made may still run

bool Module::present() const { return QFileInfo::exists(path_); }

namespace {

// The loader's reason without the path it repeats: "invalid ELF header",
// "libQt6Multimedia.so.6: cannot open shared object file: No such file or directory".
std::string reasonOf(const QString& loaderError, const QString& path) {
    QString why = loaderError;
    for (const QString& prefix : {QStringLiteral("Cannot load library ") + path + QStringLiteral(": "), QStringLiteral("(")})
        if (why.startsWith(prefix)) why.remove(0, prefix.size());
    if (why.endsWith(QLatin1Char(')'))) why.chop(1);
    if (why.startsWith(path + QStringLiteral(": "))) why.remove(0, path.size() + 2);
    return why.toStdString();
}

}  // namespace

void* Module::load() {
    if (tried_) return entry_;
    tried_ = true;
    const std::string file = "The " + what_ + " module " + path_.toStdString();
    if (!present()) {
        error_ = file + " is missing.";
        return nullptr;
    }
    library_ = std::make_unique<QLibrary>(path_);
    if (!library_->load()) {
        error_ = file + " will not load: " + reasonOf(library_->errorString(), path_) + ".";
        return nullptr;
    }
    const auto version = reinterpret_cast<ModuleInterfaceOf>(library_->resolve(ModuleInterfaceEntry));
    if (!version) {
        error_ = file + " is not one of this program's: it says no interface version.";
        return nullptr;
    }
    if (const int v = version(); v != kModuleInterface) {
        error_ = file + " is of another version of the game: its interface is " + std::to_string(v) +
                 ", this program's is " + std::to_string(kModuleInterface) + ".";
        return nullptr;
    }
    entry_ = reinterpret_cast<void*>(library_->resolve(entryName_));
    if (!entry_) error_ = file + " is not one of this program's: it has no " + entryName_ + ".";
    return entry_;
}

// Looks only for the socket file and never connects, so true means that a server is likely, not
// that it answers. A PULSE_SERVER that is set decides alone; the runtime folders are then not
// tried.
bool SoundServerReachable() {
    const QByteArray server = qgetenv("PULSE_SERVER");
    if (!server.isEmpty()) {
        // "unix:/path" can be looked at; any other server is taken at its word.
        if (!server.startsWith("unix:")) return true;
        // Dropping the five characters of "unix:" leaves the path: "unix:/tmp/s" becomes "/tmp/s".
        return QFileInfo::exists(QString::fromLocal8Bit(server.mid(5)));
    }
    QStringList sockets;
    if (const QByteArray runtime = qgetenv("PULSE_RUNTIME_PATH"); !runtime.isEmpty())
        sockets << QString::fromLocal8Bit(runtime) + "/native";
    if (const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"); !xdg.isEmpty())
        sockets << QString::fromLocal8Bit(xdg) + "/pulse/native";
    // Tried last, whatever the environment holds: user id 1000 gives /run/user/1000/pulse/native.
    sockets << QStringLiteral("/run/user/%1/pulse/native").arg(getuid());
    for (const QString& s : sockets)
        if (QFileInfo::exists(s)) return true;
    return false;
}

// ---- The wave device

LazyWaveDevice::LazyWaveDevice(QString folder, WaveHost* host)
    : module_(std::move(folder), SoundModuleFile, SoundModuleEntry, "sound"), host_(host) {}

LazyWaveDevice::~LazyWaveDevice() = default;

// Returns false so that a caller can record the error and leave in one statement.
bool LazyWaveDevice::fail(int number, std::string text) {
    error_ = number;
    errorText_ = std::move(text);
    return false;
}

// Makes the device once and owns it from then on. When the module did not load, `device_` stays
// empty and the reason is in `module_.error()`.
platform::WaveDevice* LazyWaveDevice::device() {
    if (!device_)
        if (auto make = reinterpret_cast<MakeWaveDevice>(module_.load())) device_.reset(make(host_));
    return device_.get();
}

std::optional<uint32_t> LazyWaveDevice::queryFormats() {
    if (device_) return device_->queryFormats();
    // Without a sound server there is no device; with one, the module plays every format
    // the game's files use. The module itself waits for the first sound, which says what is
    // wrong with it, missing or broken, and ends the sound of the run.
    if (!SoundServerReachable()) return std::nullopt;
    return platform::Mono8Bit11k | platform::Stereo8Bit11k | platform::Mono16Bit11k | platform::Stereo16Bit11k;
}

bool LazyWaveDevice::open(const std::string& path) {
    close();
    if (device_) {
        const bool ok = device_->open(path);
        error_ = device_->lastError();
        errorText_ = device_->lastErrorText();
        return ok;
    }
    // Checked here as the device would check it, and opened on the device at the first play.
    int error = WaveNoError;
    std::string why;
    if (!ReadWaveFile(path, error, why)) return fail(error, why);
    if (module_.failed()) return fail(WaveNoOutputDevice, "There is no sound output device. " + module_.error());
    if (!SoundServerReachable()) return fail(WaveNoOutputDevice, "There is no sound output device.");
    pending_ = path;
    error_ = WaveNoError;
    errorText_.clear();
    return true;
}

platform::WaveDevice* LazyWaveDevice::ready() {
    if (!device_ && pending_.empty()) {
        fail(WaveNotOpen, "No sound file is open.");
        return nullptr;
    }
    platform::WaveDevice* d = device();
    if (!d) {
        // Forgetting the file makes `isOpen()` false, and the next play reports WaveNotOpen
        // instead of this error.
        pending_.clear();
        fail(WaveNoOutputDevice, "There is no sound output device. " + module_.error());
        return nullptr;
    }
    if (!pending_.empty()) {
        // Emptied before the open, so a file the device refuses is not tried again at the next
        // play.
        const std::string path = std::exchange(pending_, {});
        if (!d->open(path)) {
            error_ = d->lastError();
            errorText_ = d->lastErrorText();
            return nullptr;
        }
    }
    return d;
}

bool LazyWaveDevice::play(int64_t from, int64_t to) {
    platform::WaveDevice* d = ready();
    if (!d) return false;
    const bool ok = d->play(from, to);
    // Copied after success too, since `lastError()` answers from these fields and not from the
    // device.
    error_ = d->lastError();
    errorText_ = d->lastErrorText();
    return ok;
}

bool LazyWaveDevice::start(int64_t from, int64_t to) {
    platform::WaveDevice* d = ready();
    if (!d) return false;
    const bool ok = d->start(from, to);
    error_ = d->lastError();
    errorText_ = d->lastErrorText();
    return ok;
}

void LazyWaveDevice::finish() {
    // Must not load the module: without a device nothing has sounded.
    if (device_) device_->finish();
}

bool LazyWaveDevice::skipped() const { return device_ && device_->skipped(); }

void LazyWaveDevice::close() {
    // The last error is left as it was, so it can still be read after closing.
    pending_.clear();
    if (device_) device_->close();
}

bool LazyWaveDevice::isOpen() const { return device_ ? device_->isOpen() : !pending_.empty(); }
int LazyWaveDevice::lastError() const { return error_; }
std::string LazyWaveDevice::lastErrorText() const { return errorText_; }
std::string LazyWaveDevice::unavailable() const { return module_.failed() ? module_.error() : std::string(); }

// ---- The printer

LazyPrinter::LazyPrinter(QString folder) : module_(std::move(folder), PrintModuleFile, PrintModuleEntry, "print") {}

LazyPrinter::~LazyPrinter() = default;

// Makes the print service once and owns it; nullptr when the module did not load.
PrintService* LazyPrinter::service() {
    if (!service_)
        if (auto make = reinterpret_cast<MakePrintService>(module_.load())) service_.reset(make());
    return service_.get();
}

bool LazyPrinter::beginDocument(const std::string& title) {
    PrintService* s = service();
    return s && s->beginDocument(title);
}

void LazyPrinter::printLine(const std::vector<std::pair<int, std::string>>& items) {
    // Uses `service_` directly, so a line without an earlier `beginDocument` or `dialog` is
    // dropped and loads nothing.
    if (service_) service_->printLine(items);
}

bool LazyPrinter::endDocument() { return service_ && service_->endDocument(); }

bool LazyPrinter::dialog(QWidget* owner) {
    if (PrintService* s = service()) return s->dialog(owner);
    QMessageBox::warning(owner, "Corvella",
                         "Printing is not available.\n\n" + QString::fromStdString(module_.error()) +
                             "\nInstall the game again to print.");
    return false;
}

}  // namespace corvella::qtui

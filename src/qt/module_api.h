// What the program and its modules (qt/modules.h) share: the interfaces each module
// implements, the files they are built as and the entry points they export. Plain
// interfaces, so a module calls into the program through them, never by a symbol.
#pragma once

#include "platform/platform.h"

class QEventLoop;
class QWidget;

namespace corvella::qtui {

// What the wave device needs of the program it plays in: the views brought up to date
// before a range sounds, a nested loop run so that the program's closing ends it.
class WaveHost {
public:
    virtual ~WaveHost() = default;
    virtual void syncViews() = 0;
    virtual void run(QEventLoop& loop) = 0;
    virtual bool stopping() const = 0;
};

// The printer and its dialog, as the print module provides them.
class PrintService : public platform::Printer {
public:
    // The printer dialog over `owner`: false when the user cancels.
    virtual bool dialog(QWidget* owner) = 0;
};

// The version of what the program and its modules share: the interfaces here, the
// platform's printer and wave device, the chart surface (qt/chart_surface.h) and the
// screen models a chart draws. Each module exports it (CORVELLA_MODULE_INTERFACE), and a
// module of another version is refused by name, never called. Raise it with every change
// to any of them.
inline constexpr int kModuleInterface = 1;
inline constexpr const char* ModuleInterfaceEntry = "corvella_module_interface";
using ModuleInterfaceOf = int (*)();
#define CORVELLA_MODULE_INTERFACE()                                                    \
    extern "C" __attribute__((visibility("default"))) int corvella_module_interface() { \
        return corvella::qtui::kModuleInterface;                                       \
    }

// The module files, by the names the build gives them, and the entry point each exports
// (extern "C", so it is found by its plain name).
inline constexpr const char* SoundModuleFile = "libcorvella_sound.so";
inline constexpr const char* SoundModuleEntry = "corvella_make_wave_device";
using MakeWaveDevice = platform::WaveDevice* (*)(WaveHost* host);
inline constexpr const char* PrintModuleFile = "libcorvella_print.so";
inline constexpr const char* PrintModuleEntry = "corvella_make_print_service";
using MakePrintService = PrintService* (*)();

}  // namespace corvella::qtui

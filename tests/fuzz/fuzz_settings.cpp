// Our settings file: any bytes give settings the game can work with, and what was read
// is written so that it reads back the same, the lines that are not ours kept.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/settings.h"

using namespace corvella;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Settings s = ParseSettings(text);
    check(s.zoom == 0 || (s.zoom >= 1 && s.zoom <= MaxZoom && std::fmod(s.zoom, ZoomStep) == 0));
    check(s.trickPause >= 0 && s.trickPause <= MaxTrickPause && s.trickPause % TrickPauseStep == 0);
    const std::string written = SettingsText(s, text);
    check(ParseSettings(written) == s);
    check(SettingsText(s, written) == written);
    return 0;
}

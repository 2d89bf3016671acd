// Our settings file: any bytes give settings the game can work with; a write with nothing
// changed leaves the text as it was, and one with every key changed reads back as written.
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
    check(SettingsText(s, s, text) == text);
    Settings other = s;
    other.zoom = s.zoom == 0 ? 1.5 : 0;
    other.guides = !s.guides, other.dim = !s.dim, other.padChart = !s.padChart, other.autoplay = !s.autoplay;
    other.computers = s.computers == ComputerKind::Rules ? ComputerKind::Expert : ComputerKind::Rules;
    other.trickPause = s.trickPause == 0 ? MaxTrickPause : 0;
    other.speak = s.speak == Speak::Off ? Speak::All : Speak::Off;
    other.speed = s.speed == GameSpeed::Fast ? GameSpeed::Relaxed : GameSpeed::Fast;
    other.back = s.back == 1 ? CardBacks : 1;
    other.padLeft = other.padTop = s.padLeft < 0 ? 10 : -1;
    const std::string written = SettingsText(other, s, text);
    check(ParseSettings(written) == other);
    check(SettingsText(s, other, written) != written && ParseSettings(SettingsText(s, other, written)) == s);
    return 0;
}

// Shared scalar conventions: flags are 16-bit -1/0, colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvella {

using i16 = int16_t;
using i32 = int32_t;

constexpr i16 True = -1;
constexpr i16 False = 0;

inline i16 Flag(bool b) { return b ? True : False; }

// red + 256 * green + 65536 * blue
constexpr uint32_t RGB(int r, int g, int b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// Per-player values are indexed 1..4; slot 0 is unused.
template <class T>
using PerPlayer = std::array<T, 5>;

}  // namespace corvella

// The screens' plain values: colours as 0x00BBGGRR, the two screen modes the layouts are
// made for, a grid cell's text as a number. The game shares them (types.h), so they stay
// in namespace corvella.
#pragma once

#include <charconv>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvella {

// red + 256 * green + 65536 * blue
constexpr uint32_t RGB(int r, int g, int b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// The two screen modes the layouts are made for, kLargeScreen ("1024x768") and
// kSmallScreen ("800x600"), or none before start-up has decided. Compared as values; made
// from text only explicitly and only if it is one of those (anything else throws), so a
// mistyped mode fails at once instead of laying nothing out.
class DisplayMode {
public:
    enum class Value : uint8_t { Undecided, Large, Small };
    constexpr DisplayMode() = default;
    constexpr explicit DisplayMode(Value v) : v_(v) {}
    explicit DisplayMode(std::string_view text) : v_(parse(text)) {}
    const char* text() const { return v_ == Value::Large ? "1024x768" : v_ == Value::Small ? "800x600" : ""; }
    bool empty() const { return v_ == Value::Undecided; }
    constexpr Value value() const { return v_; }
    constexpr bool operator==(const DisplayMode&) const = default;

private:
    static constexpr Value parse(std::string_view t) {
        if (t == "1024x768") return Value::Large;
        if (t == "800x600") return Value::Small;
        if (t.empty()) return Value::Undecided;
        refuse(t);
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void refuse(std::string_view t) {
        throw std::invalid_argument("not a screen mode: \"" + std::string(t) + "\"");
    }
    Value v_ = Value::Undecided;
};
inline constexpr DisplayMode kLargeScreen{DisplayMode::Value::Large};
inline constexpr DisplayMode kSmallScreen{DisplayMode::Value::Small};
inline std::ostream& operator<<(std::ostream& out, const DisplayMode& m) { return out << '"' << m.text() << '"'; }

// A grid cell's text as a number: leading blanks are skipped, and a cleared cell
// (" ") or any other text reads as 0. No exceptions: blank cells are the common case.
inline int32_t CellNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    int32_t n = 0;
    if (std::from_chars(first, last, n).ec != std::errc{}) return 0;
    return n;
}

}  // namespace corvella

// Shared scalar conventions: flags are 16-bit -1/0, colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The two screen modes the layouts are made for, "1024x768" and "800x600", or ""
// before start-up has decided. Made from text only if it is one of those (anything
// else throws), so a mistyped mode fails at once instead of laying nothing out.
class DisplayMode {
public:
    enum class Value : uint8_t { Undecided, Large, Small };
    constexpr DisplayMode() = default;
    constexpr explicit DisplayMode(Value v) : v_(v) {}
    DisplayMode(const char* text) : v_(parse(text)) {}
    DisplayMode(const std::string& text) : v_(parse(text)) {}
    const char* text() const { return v_ == Value::Large ? "1024x768" : v_ == Value::Small ? "800x600" : ""; }
    operator std::string() const { return text(); }
    bool empty() const { return v_ == Value::Undecided; }
    constexpr Value value() const { return v_; }
    constexpr bool operator==(const DisplayMode&) const = default;
    bool operator==(const char* text) const { return v_ == parse(text); }

private:
    // Compared without a copy, and small enough to be worked out where a mode is
    // compared with a quoted text: the layouts and the play compare modes at every card.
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
inline std::ostream& operator<<(std::ostream& out, const DisplayMode& m) { return out << '"' << m.text() << '"'; }

// A grid cell's text as a number: leading blanks are skipped, and a cleared cell
// (" ") or any other text reads as 0. No exceptions: blank cells are the common case.
inline i32 CellNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    i32 n = 0;
    if (std::from_chars(first, last, n).ec != std::errc{}) return 0;
    return n;
}

// What the bidding team must take in play to keep its meld: the bid less the team's
// meld, never under the set-bid minimum.
inline int PointsToSaveMeld(int bid, int teamMeld, int setBidMinimum) {
    return bid - teamMeld < setBidMinimum ? setBidMinimum : bid - teamMeld;
}
// The bidding team's score for the hand: its meld and play points when it took what it
// needed, else the bid lost.
inline int BiddingTeamScore(int bid, int teamMeld, int points, int setBidMinimum) {
    return points < PointsToSaveMeld(bid, teamMeld, setBidMinimum) ? -bid : teamMeld + points;
}

}  // namespace corvella

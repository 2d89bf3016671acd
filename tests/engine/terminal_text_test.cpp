// What the program echoes of its arguments shows every byte and cannot drive a terminal.
#include <gtest/gtest.h>

#include "core/terminal_text.h"

using namespace corvella;

TEST(TerminalText, ControlCharactersAreEscapedAndTheRestKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "--bogus"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"C1 \xc2\x9b" "31m", "C1 \\u009b31m"},
        {"Zo\xc3\xab \xe2\x99\xa0", "Zo\xc3\xab \xe2\x99\xa0"},  // letters and signs of any script stay
        {"\xc2", "\xc2"},                                         // a cut-off sequence is no control
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(TerminalText(text), shown) << shown;
}

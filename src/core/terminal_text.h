// Text from outside (an argument, a file's name) made safe to echo on a terminal.
#pragma once

#include <string>

namespace corvella {

// `text` with every control character escaped as C writes it (\n, \t, \x1b ...), the C1
// controls of UTF-8 (U+0080 to U+009F) too, and the backslash doubled, so that echoing it
// shows every byte and cannot move the cursor, change the colours or retitle the window.
std::string TerminalText(const std::string& text);

}  // namespace corvella

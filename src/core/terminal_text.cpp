#include "core/terminal_text.h"

#include <cstdio>

namespace corvella {

std::string TerminalText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c >= 0x20 && c != 0x7F && !c1) out += char(c);
        else {
            char hex[8];
            const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            std::snprintf(hex, sizeof hex, c1 ? "\\u%04x" : "\\x%02x", code);
            out += hex;
        }
    }
    return out;
}

}  // namespace corvella

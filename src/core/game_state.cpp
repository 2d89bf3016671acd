/*
 * Turns bid calls into their words and back through one table, so that reading, text and stream
 * output agree.
 */
#include "core/game_state.h"

#include <cstring>
#include <ostream>
#include <stdexcept>

namespace corvella {

namespace {
// A word's index is its number in BidCall::Value, so both must keep the same order.
constexpr const char* kWords[] = {"", "Pass", "Inquiry", "Jump", "Meld"};
}

BidCall::BidCall(const char* word) {
    for (uint8_t i = 0; i < 5; ++i)
        if (std::strcmp(word, kWords[i]) == 0) {
            v_ = Value(i);
            return;
        }
    throw std::invalid_argument(std::string("not a bid status: \"") + word + "\"");
}

const char* BidCall::text() const { return kWords[size_t(v_)]; }

std::ostream& operator<<(std::ostream& out, const BidCall& c) { return out << '"' << c.text() << '"'; }

}  // namespace corvella

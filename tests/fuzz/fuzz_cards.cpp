// The card notation of the fixtures: any text is read as cards or refused with
// std::invalid_argument, and what is read names itself back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/cards.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<i16> ids;
    try {
        ids = ParseCards(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    std::array<int, 81> seen{};
    std::string names;
    for (i16 id : ids) {
        if (id < 1 || id > 80 || seen[size_t(id)]++) std::abort();
        names += CardName(id) + " ";
    }
    if (ParseCards(names) != ids) std::abort();
    const KindTable counts = KindCountsOf(names);
    int total = 0;
    for (CardKind k : AllKinds) {
        if (counts[k] > 4) std::abort();
        total += counts[k];
    }
    if (total != int(ids.size())) std::abort();
    return 0;
}

// A tournament file: any bytes give a deck only when the record is a permutation of
// 1..80, and the whole-file check answers without failing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/cards.h"
#include "fakes/fake_platform.h"
#include "tournament/tournament_files.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fake::TestProgram t;
    const std::string path = t.folder + "/Tournaments/fuzz";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    for (int record : {1, 2, 3}) {
        std::array<i16, 81> deck{};
        if (ReadTournamentRecord(path, record, deck) && !IsPermutation(deck)) std::abort();
    }
    for (int hands : {1, 4}) (void)CheckTournamentFile(path, hands);
    return 0;
}

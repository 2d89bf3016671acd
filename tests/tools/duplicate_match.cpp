// duplicate_match [--deals N] [--seed S] [--threads T] [--side fair|expert]
//                 [--against rules|fair|expert]: plays N deals (20000 by default) twice
// each, one kind of computer player against another and then the sides swapped, and prints
// the points a hand the side gains. The same figures whatever the number of threads.
// Exit status 1 on a fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fakes/duplicate_match.h"

namespace {

std::optional<corvella::ComputerKind> KindOf(const std::string& name) {
    using corvella::ComputerKind;
    for (ComputerKind k : {ComputerKind::Rules, ComputerKind::Fair, ComputerKind::Expert})
        if (name == corvella::ComputerKindKey(k)) return k;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    long deals = 20000;
    unsigned long long seed = 1;
    int threads = 4;
    std::optional<corvella::ComputerKind> side = corvella::ComputerKind::Fair, against = corvella::ComputerKind::Rules;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--deals") && more) deals = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--threads") && more) threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--side") && more) side = KindOf(argv[++i]);
        else if (!std::strcmp(argv[i], "--against") && more) against = KindOf(argv[++i]);
        else side.reset();
        if (!side || !against || side == corvella::ComputerKind::Rules) {
            std::fprintf(stderr,
                         "usage: %s [--deals N] [--seed S] [--threads T] [--side fair|expert] "
                         "[--against rules|fair|expert]\n",
                         argv[0]);
            return 2;
        }
    }
    if (deals < 1 || threads < 1) {
        std::fprintf(stderr, "the numbers of deals and threads must be at least 1\n");
        return 2;
    }
    const corvella::fake::DuplicateReport r = corvella::fake::RunDuplicateMatch(deals, seed, threads, *side, *against);
    std::fputs(r.text().c_str(), stdout);
    return r.faults == 0 ? 0 : 1;
}

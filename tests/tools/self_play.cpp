// self_play [--hands N] [--seed S]: plays N whole hands (100000 by default) headless
// through the real engine and prints what fired and what broke. Exit status 1 on a fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fakes/self_play_run.h"

int main(int argc, char** argv) {
    long hands = 100000;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--hands") && more) hands = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--hands N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    if (hands < 1) {
        std::fprintf(stderr, "the number of hands must be at least 1\n");
        return 2;
    }
    const corvella::fake::SelfPlayReport r = corvella::fake::RunSelfPlay(hands, seed);
    std::fputs(r.text().c_str(), stdout);
    const bool clean = r.faultCount == 0 && r.illegalChoices == 0 && r.mends == 0 && r.hands == hands;
    std::printf("%s\n", clean ? "clean" : "FAULTS");
    return clean ? 0 : 1;
}

// duplicate_match [--deals N] [--seed S] [--threads T]: plays N deals (20000 by default)
// twice each, fair computers against the rules' all-seeing ones and then the sides
// swapped, and prints the points a hand that fairness costs and how often the fair card
// is the all-seeing one. Exit status 1 on a fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fakes/duplicate_match.h"

int main(int argc, char** argv) {
    long deals = 20000;
    unsigned long long seed = 1;
    int threads = 8;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--deals") && more) deals = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--threads") && more) threads = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--deals N] [--seed S] [--threads T]\n", argv[0]);
            return 2;
        }
    }
    if (deals < 1 || threads < 1) {
        std::fprintf(stderr, "the numbers of deals and threads must be at least 1\n");
        return 2;
    }
    const corvella::fake::DuplicateReport r = corvella::fake::RunDuplicateMatch(deals, seed, threads);
    std::fputs(r.text().c_str(), stdout);
    return r.faults == 0 ? 0 : 1;
}

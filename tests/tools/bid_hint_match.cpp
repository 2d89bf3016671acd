// bid_hint_match [--deals N] [--seed S] [--threads T] [--hint-deals M]: bids N deals (20000
// by default) twice each, Player 1 by the bid hint (M deals a hint, 300 by default) and by
// the rules' appraisal of his hand, and prints what the hint gains a hand and its calibration.
// Exit status 1 on a fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fakes/bid_hint_match.h"

int main(int argc, char** argv) {
    long deals = 20000;
    unsigned long long seed = 1;
    int threads = 4, hintDeals = 300;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--deals") && more) deals = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--threads") && more) threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--hint-deals") && more) hintDeals = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--deals N] [--seed S] [--threads T] [--hint-deals M]\n", argv[0]);
            return 2;
        }
    }
    if (deals < 1 || threads < 1 || hintDeals < 1) {
        std::fprintf(stderr, "the numbers of deals, threads and hint deals must be at least 1\n");
        return 2;
    }
    const corvella::fake::BidHintReport r = corvella::fake::RunBidHintMatch(deals, seed, threads, hintDeals);
    std::fputs(r.text().c_str(), stdout);
    return r.faults == 0 ? 0 : 1;
}

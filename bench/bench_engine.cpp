// Plays a fixed set of seeded hands headless, from the deal to the last trick, and
// prints how long they took and their signature: one number over every bid, trump,
// meld, trick and score. A change of behaviour changes the signature (a test pins it); a change of
// speed shows in the time.
//
//   bench_engine            the pinned set
//   bench_engine N [SEED]   N hands from another seed
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fakes/self_play.h"

int main(int argc, char** argv) {
    using namespace corvella::fake;
    const int hands = argc > 1 ? std::atoi(argv[1]) : kBenchHands;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : kBenchSeed;
    if (hands < 1) {
        std::fprintf(stderr, "usage: bench_engine [hands [seed]]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const SelfPlayResult r = PlaySeededHands(hands, seed);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& f : r.failures) std::fprintf(stderr, "failure: %s\n", f.c_str());
    std::printf("Hands played: %d (thrown in and dealt again: %d)\n", r.hands, r.throwIns);
    std::printf("Total time (ms): %.0f\n", ms);
    std::printf("Hands per second: %.0f\n", ms > 0 ? 1000.0 * r.hands / ms : 0.0);
    std::printf("Signature: %llu\n", static_cast<unsigned long long>(r.signature));
    std::printf("Log signature: %llu\n", static_cast<unsigned long long>(r.logSignature));
    return r.failures.empty() ? 0 : 1;
}

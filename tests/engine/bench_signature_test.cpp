#include <gtest/gtest.h>

#include "fakes/self_play.h"

using namespace corvella;

// Every bid, trump, meld, trick and score of the benchmark's seeded hands, as one number, and
// their logs as another. When a change of behaviour is meant, run bench_engine and pin the
// signatures it prints (tests/deals/bench-hand-*.transcript show the first hands' actions).
// Headless, the run draws nothing only the eye reads; drawn, it must play the same hands.
TEST(Bench, SignatureOfTheSeededHands) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "drawn");
        const fake::SelfPlayResult r = fake::PlaySeededHands(fake::kBenchHands, fake::kBenchSeed, headless);
        EXPECT_EQ(r.failures, std::vector<std::string>{});
        EXPECT_EQ(r.hands, fake::kBenchHands);
        EXPECT_EQ(r.throwIns, 2);
        EXPECT_EQ(r.signature, 4309777511216850465u);
        // Their logs: an action logged differently moves this one alone.
        EXPECT_EQ(r.logSignature, 10316031064901106128u);
    }
}

#include <gtest/gtest.h>

#include "fakes/duplicate_match.h"

using namespace corvella;

// Every play of a deal starts from a fresh program: the match says the same on one thread as
// on three, and its last line says who gained what over which deals.
TEST(DuplicateMatch, TheSameWhateverTheThreads) {
    const fake::DuplicateReport one = fake::RunDuplicateMatch(3, 5, 1, ComputerKind::Fair, ComputerKind::Rules);
    const fake::DuplicateReport three = fake::RunDuplicateMatch(3, 5, 3, ComputerKind::Fair, ComputerKind::Rules);
    EXPECT_EQ(one.faults, 0);
    EXPECT_EQ(one.text(), three.text());
    const std::string text = one.text();
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    char sign = 0;
    double gain = 0, low = 0, high = 0;
    long deals = 0;
    unsigned long long seed = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "fair against rules: %c%lf points a hand (95 %% interval %lf to %lf) over %ld deals, seed %llu",
                          &sign, &gain, &low, &high, &deals, &seed),
              6)
        << last;
    EXPECT_TRUE(sign == '+' || sign == '-');
    EXPECT_EQ(deals, 3);
    EXPECT_EQ(seed, 5u);
}

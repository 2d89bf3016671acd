// The samplers' own generator: seeded, fast, and apart from the game's random service,
// so drawing deals never changes the order of a game's shuffles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvella {

// xoshiro256** with its state filled from the seed by splitmix64.
class SampleRandom {
public:
    explicit SampleRandom(uint64_t seed = 1) { reseed(seed); }

    void reseed(uint64_t seed) {
        for (uint64_t& word : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // The whole state, and putting one back: a hand played again from its log draws the
    // same deals.
    using State = std::array<uint64_t, 4>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void setState(const State& s) {
        for (size_t i = 0; i < 4; ++i) s_[i] = s[i];
    }

    // Uniform in [0, 1), 53 bits.
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }

    // Uniform in 0 .. n-1 (n >= 1), without the bias of a plain remainder.
    uint32_t below(uint32_t n) {
        uint64_t m = uint64_t(uint32_t(next() >> 32)) * n;
        if (uint32_t(m) < n) {
            const uint32_t floor = uint32_t(-n) % n;
            while (uint32_t(m) < floor) m = uint64_t(uint32_t(next() >> 32)) * n;
        }
        return uint32_t(m >> 32);
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

}  // namespace corvella

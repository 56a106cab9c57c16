#pragma once

#include <array>
#include <cstdint>

// xoshiro256++ (Blackman and Vigna): 256 bits of state, a period of 2^256 − 1, passes
// BigCrush and PractRand, and takes a handful of adds, shifts and xors a draw. Every step,
// including how a 64-bit seed becomes the state, is written out here, so that one seed
// gives the same stream with every compiler and standard library.
class Xoshiro256PlusPlus
{
public:
    explicit Xoshiro256PlusPlus(std::uint64_t seed) { this->seed(seed); }
    explicit Xoshiro256PlusPlus(const std::array<std::uint64_t, 4> &state)
        : m_state(state)
    {}

    // The state is four successive outputs of splitmix64 started at the seed: nearby seeds
    // give unrelated states, and the four words are never all zero (splitmix64 is a
    // bijection of its counter, so at most one of them is).
    void seed(std::uint64_t value)
    {
        for (std::uint64_t &word : m_state)
            word = splitMix64(value);
    }

    std::uint64_t operator()()
    {
        std::uint64_t *s = m_state.data();
        const std::uint64_t result = rotl(s[0] + s[3], 23) + s[0];
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }

    const std::array<std::uint64_t, 4> &state() const { return m_state; }

    // Advances the counter and returns its mixed value.
    static std::uint64_t splitMix64(std::uint64_t &counter)
    {
        std::uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> m_state{};
};

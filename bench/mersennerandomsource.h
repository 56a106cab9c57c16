#pragma once

#include "core/enginerandomsource.h"
#include "core/randomsource.h"

#include <chrono>
#include <cstdint>
#include <random>

// The program's engine before xoshiro256++: a 64-bit Mersenne Twister, buffered and turned
// into fractions the same way. Kept for the generation benchmark only, so that both engines
// are measured side by side in one run.
class MersenneRandomSource : public RandomSource
{
public:
    MersenneRandomSource()
        : m_engine(clockSeed())
    {}

protected:
    int Fill(double *out, int capacity) override
    {
        for (int i = 0; i < capacity; ++i)
            out[i] = EngineRandomSource::Fraction(m_engine());
        return capacity;
    }
    void ReseedEngineFromClock() override { m_engine.seed(clockSeed()); }

private:
    static std::uint64_t clockSeed()
    {
        static std::uint64_t presses = 0;
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        return static_cast<std::uint64_t>(now) ^ (0x9E3779B97F4A7C15ull * ++presses);
    }

    std::mt19937_64 m_engine;
};

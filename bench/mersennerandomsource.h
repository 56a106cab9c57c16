#pragma once

#include "core/enginerandomsource.h"
#include "core/randomsource.h"

#include <cstdint>
#include <random>

// The program's engine before xoshiro256++: a 64-bit Mersenne Twister, buffered and turned
// into fractions the same way. Kept for the generation benchmark only, so that both engines
// are measured side by side in one run.
class MersenneRandomSource : public RandomSource
{
public:
    MersenneRandomSource() { reseedFromClock(); }

protected:
    int fill(double *out, int capacity) override
    {
        for (int i = 0; i < capacity; ++i)
            out[i] = EngineRandomSource::fraction(m_engine());
        return capacity;
    }
    void reseedEngine(std::uint64_t seed) override { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine;
};

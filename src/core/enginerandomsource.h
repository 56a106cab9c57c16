#pragma once

#include "core/randomsource.h"
#include "core/xoshiro256plusplus.h"

#include <cstdint>

// The program's random source: xoshiro256++. One seed gives the same fractions on every
// platform: the engine and its seeding are our own code, and a fraction is the top 53 bits
// of a 64-bit output scaled by 2^-53. A source made with a seed draws the same stream as
// one reseeded with it.
class EngineRandomSource : public RandomSource
{
public:
    EngineRandomSource();
    explicit EngineRandomSource(std::uint64_t seed);

    // The fraction that a 64-bit engine output stands for: its top 53 bits × 2^-53, exactly
    // uniform over [0, 1) and never 1.
    static double fraction(std::uint64_t bits)
    {
        // Through a signed integer: the 53-bit value fits, and the signed conversion is one
        // instruction where the unsigned one is several.
        return static_cast<double>(static_cast<std::int64_t>(bits >> 11)) * 0x1.0p-53;
    }

protected:
    int fill(double *out, int capacity) override;
    void reseedEngine(std::uint64_t seed) override;

private:
    Xoshiro256PlusPlus m_engine;
};

#pragma once

#include "randomsource.h"

#include <cstdint>
#include <random>

// The program's random source: a 64-bit Mersenne Twister, reseeded from the clock.
class EngineRandomSource : public RandomSource
{
public:
    EngineRandomSource();
    explicit EngineRandomSource(std::uint64_t seed);

    double RandomFraction() override;
    void ReseedFromClock() override;
    void Reseed(std::uint64_t seed);

private:
    std::mt19937_64 m_engine;
};

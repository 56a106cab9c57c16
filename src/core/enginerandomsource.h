#pragma once

#include "core/randomsource.h"

#include <cstdint>
#include <random>

// The program's random source: a 64-bit Mersenne Twister, reseeded from the clock.
class EngineRandomSource : public RandomSource
{
public:
    EngineRandomSource();
    explicit EngineRandomSource(std::uint64_t seed);

protected:
    int Fill(double *out, int capacity) override;
    void ReseedEngineFromClock() override;

private:
    std::mt19937_64 m_engine;
};

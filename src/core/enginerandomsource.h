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
    // For a source whose every press starts one known stream.
    void reseed(std::uint64_t seed) { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine;
};

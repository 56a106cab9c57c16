/*
 * Hands the engine's outputs on as fractions, filling the whole block asked for, and restarts the
 * engine when given a seed.
 */
#include "core/enginerandomsource.h"

EngineRandomSource::EngineRandomSource()
    : m_engine(0)
{
    reseedFromClock();
}

EngineRandomSource::EngineRandomSource(std::uint64_t seed)
    : m_engine(seed)
{}

int EngineRandomSource::fill(double *out, int capacity)
{
    for (int i = 0; i < capacity; ++i)
        out[i] = fraction(m_engine());
    return capacity;
}

void EngineRandomSource::reseedEngine(std::uint64_t seed)
{
    m_engine.seed(seed);
}

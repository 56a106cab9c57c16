/*
 * Fills the caller's whole buffer with fractions, one engine output each in order, so splitting a
 * stream over several calls changes nothing.
 */
#include "core/enginerandomsource.h"

EngineRandomSource::EngineRandomSource()
    : m_engine(0)
{
    ReseedFromClock();
}

EngineRandomSource::EngineRandomSource(std::uint64_t seed)
    : m_engine(seed)
{}

int EngineRandomSource::Fill(double *out, int capacity)
{
    for (int i = 0; i < capacity; ++i)
        out[i] = Fraction(m_engine());
    return capacity;
}

void EngineRandomSource::ReseedEngine(std::uint64_t seed)
{
    m_engine.seed(seed);
}

#include "core/enginerandomsource.h"

#include <chrono>

namespace {
std::uint64_t clockSeed()
{
    static std::uint64_t presses = 0;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Two presses within one clock tick still get different streams.
    return static_cast<std::uint64_t>(now) ^ (0x9E3779B97F4A7C15ull * ++presses);
}
} // namespace

EngineRandomSource::EngineRandomSource()
    : m_engine(clockSeed())
{}

EngineRandomSource::EngineRandomSource(std::uint64_t seed)
    : m_engine(seed)
{}

int EngineRandomSource::Fill(double *out, int capacity)
{
    for (int i = 0; i < capacity; ++i)
        out[i] = Fraction(m_engine());
    return capacity;
}

void EngineRandomSource::ReseedEngineFromClock()
{
    m_engine.seed(clockSeed());
}

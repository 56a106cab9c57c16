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
    // The top 53 bits scaled by 2^-53: exactly uniform over [0, 1), never 1.
    // (std::generate_canonical may round up to 1.0.)
    for (int i = 0; i < capacity; ++i)
        out[i] = static_cast<double>(static_cast<std::int64_t>(m_engine() >> 11)) * 0x1.0p-53;
    return capacity;
}

void EngineRandomSource::ReseedEngineFromClock()
{
    m_engine.seed(clockSeed());
}

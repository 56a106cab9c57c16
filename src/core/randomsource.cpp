/*
 * Restarts a random source's stream and refills its buffer. Reseeding empties the buffer first, so
 * fractions left over from the old stream are not drawn after it.
 */
#include "core/randomsource.h"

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

void RandomSource::reseed(std::uint64_t seed)
{
    discardBuffered();
    reseedEngine(seed);
}

std::uint64_t RandomSource::reseedFromClock()
{
    const std::uint64_t seed = clockSeed();
    reseed(seed);
    return seed;
}

// Called when the buffer is used up; m_end follows the count fill() returned, so a source may hand
// over fewer fractions than fit.
void RandomSource::refill()
{
    const int count = fill(m_buffer.data(), int(m_buffer.size()));
    m_next = m_buffer.data();
    m_end = m_buffer.data() + count;
}

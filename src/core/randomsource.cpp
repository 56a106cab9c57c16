/*
 * Starts a random stream from a given or a clock-made seed, and refills the buffer that draws are
 * served from.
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

void RandomSource::Reseed(std::uint64_t seed)
{
    // Fractions still buffered belong to the old stream; left there, they would be drawn before
    // the new seed's.
    DiscardBuffered();
    ReseedEngine(seed);
}

std::uint64_t RandomSource::ReseedFromClock()
{
    const std::uint64_t seed = clockSeed();
    Reseed(seed);
    return seed;
}

void RandomSource::refill()
{
    const int count = Fill(m_buffer.data(), int(m_buffer.size()));
    m_next = m_buffer.data();
    m_end = m_buffer.data() + count;
}

#pragma once

#include <array>
#include <cstdint>

// Where every generator gets its numbers from. Production draws from a seeded engine,
// tests and the kinddump tool feed a fixed list of fractions.
//
// Draws are served from a small buffer that the source fills in batches: a press of
// 問題作成 can take tens of thousands of draws, and one virtual call per batch instead of
// per draw is most of what a draw costs.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // A uniform fraction, at least 0 and below 1.
    double randomFraction()
    {
        if (m_next == m_end)
            refill();
        return *m_next++;
    }

    // Starts the stream the seed names: the same seed gives the same draws again.
    void reseed(std::uint64_t seed);

    // Starts a new stream from the clock; called once per press of 問題作成. Returns the
    // seed it chose, so that the press can be drawn again later.
    std::uint64_t reseedFromClock();

protected:
    // Writes between 1 and `capacity` fractions to `out` and returns how many, or throws
    // when the source has none left.
    virtual int fill(double *out, int capacity) = 0;
    virtual void reseedEngine(std::uint64_t seed) = 0;

    // Throws away what is buffered, so the next draw comes from the source itself.
    void discardBuffered() { m_next = m_end = m_buffer.data(); }

private:
    void refill();

    std::array<double, 64> m_buffer{};
    double *m_next = m_buffer.data();
    double *m_end = m_buffer.data();
};

// floor(randomFraction() × n): an integer from 0 to n − 1.
inline int RandomBelow(RandomSource &source, int n)
{
    // The product is never negative, so truncation is the floor; it stays below n for
    // every fraction below 1, and the check only guards a source that breaks its contract.
    const int value = static_cast<int>(source.randomFraction() * n);
    return value < n ? value : (n > 0 ? n - 1 : 0);
}

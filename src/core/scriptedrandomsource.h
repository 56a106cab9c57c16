#pragma once

#include "core/randomsource.h"

#include <stdexcept>
#include <vector>

// Thrown when a scripted source is asked for more fractions than it was given.
class RandomSourceExhausted : public std::runtime_error
{
public:
    RandomSourceExhausted();
};

// Hands out a fixed list of fractions in order: lets a test or the kinddump tool
// replay exactly the draws it wants.
class ScriptedRandomSource : public RandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<double> fractions);

    void append(double fraction);
    int consumed() const { return m_next; }
    int reseedCount() const { return m_reseeds; }

protected:
    // One fraction at a time, so that consumed() counts exactly what was drawn.
    int fill(double *out, int capacity) override;
    void reseedEngine(std::uint64_t seed) override;

private:
    std::vector<double> m_fractions;
    int m_next = 0;
    int m_reseeds = 0;
};

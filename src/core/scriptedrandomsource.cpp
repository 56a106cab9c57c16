#include "core/scriptedrandomsource.h"

RandomSourceExhausted::RandomSourceExhausted()
    : std::runtime_error("the scripted random source has no fractions left")
{}

ScriptedRandomSource::ScriptedRandomSource(std::vector<double> fractions)
    : m_fractions(std::move(fractions))
{}

int ScriptedRandomSource::fill(double *out, int capacity)
{
    if (capacity < 1 || m_next >= static_cast<int>(m_fractions.size()))
        throw RandomSourceExhausted();
    *out = m_fractions[m_next++];
    return 1;
}

void ScriptedRandomSource::reseedEngine(std::uint64_t)
{
    // A script is replayed as given, whatever the seed; the count lets tests see that a
    // press reseeded.
    ++m_reseeds;
}

void ScriptedRandomSource::append(double fraction)
{
    m_fractions.push_back(fraction);
}

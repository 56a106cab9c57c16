#include "scriptedrandomsource.h"

RandomSourceExhausted::RandomSourceExhausted()
    : std::runtime_error("the scripted random source has no fractions left")
{}

ScriptedRandomSource::ScriptedRandomSource(std::vector<double> fractions)
    : m_fractions(std::move(fractions))
{}

double ScriptedRandomSource::RandomFraction()
{
    if (m_next >= static_cast<int>(m_fractions.size()))
        throw RandomSourceExhausted();
    return m_fractions[m_next++];
}

void ScriptedRandomSource::ReseedFromClock()
{
    // A script is replayed as given; the count lets tests see that a press reseeded.
    ++m_reseeds;
}

void ScriptedRandomSource::append(double fraction)
{
    m_fractions.push_back(fraction);
}

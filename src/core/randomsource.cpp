#include "core/randomsource.h"

void RandomSource::ReseedFromClock()
{
    DiscardBuffered();
    ReseedEngineFromClock();
}

void RandomSource::refill()
{
    const int count = Fill(m_buffer.data(), int(m_buffer.size()));
    m_next = m_buffer.data();
    m_end = m_buffer.data() + count;
}

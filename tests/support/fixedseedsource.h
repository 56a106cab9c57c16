#pragma once

#include "core/enginerandomsource.h"

#include <cstdint>

// The window's source, with every press of 問題作成 starting the same stream: the test knows
// the problems that are drawn.
class FixedSeedSource : public EngineRandomSource
{
public:
    explicit FixedSeedSource(std::uint64_t seed)
        : m_seed(seed)
    {}

protected:
    void reseedEngine(std::uint64_t) override { EngineRandomSource::reseedEngine(m_seed); }

private:
    std::uint64_t m_seed;
};

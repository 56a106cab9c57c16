#pragma once

// Where every generator gets its numbers from. Production draws from a seeded engine,
// tests and the kinddump tool feed a fixed list of fractions.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // A uniform fraction, at least 0 and below 1.
    virtual double RandomFraction() = 0;

    // Starts a new stream from the clock; called once per press of 問題作成.
    virtual void ReseedFromClock() = 0;
};

// floor(RandomFraction() × n): an integer from 0 to n − 1.
int RandomBelow(RandomSource &source, int n);

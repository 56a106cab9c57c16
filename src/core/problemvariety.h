#pragma once

#include <optional>

// How many different problems a kind can make, for the kinds with few: below
// ManyProblems. Two problems are the same when their problem texts are.

inline constexpr int ManyProblems = 400;

// The number of different problems of the kind of (year, row); empty when it has at least
// ManyProblems of them, or when the year has no such row.
std::optional<int> DifferentProblemCount(int grade, int kindIndex);

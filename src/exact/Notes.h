#pragma once
// The rows that follow the final block of the log in fractions: where the
// 80-bit search chose a pivot that exact arithmetic would not have chosen,
// and why fractions stop short of a block.
#include <cstdint>
#include <string>
#include <vector>

#include "exact/Replay.h"

namespace exact {

// At most this many divergences get a row of their own; a last row counts the rest.
inline constexpr std::size_t MaxDivergenceRows = 20;

// loggedSteps: the steps of the blocks in the log. UTF-8, one text a row.
std::vector<std::string> notes(const ReplayResult &result, const std::vector<std::int32_t> &loggedSteps,
                               const Bounds &bounds);

// The progress row of a replay still running.
std::string progressNote(std::int32_t done, std::int32_t total);

} // namespace exact

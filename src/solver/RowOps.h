#pragma once
// The two row operations of every pivot, on runs of a table row that the
// caller took from Table::rowRun (so each run's index range was checked once,
// before its loop).
//
// Overflow check: every operand reaching these loops is finite (no table
// element is ever a NaN or an infinity) and every divisor is non-zero, so the
// only fault that +, -, * and / can meet here is overflow, and an overflow
// leaves a non-finite value behind. For the elimination the product
// f * pivotRow[j] is rounded on its own (no fused multiply-add) and then
// subtracted: if the product overflows, the difference is infinite as well,
// so one checkOverflow on the value about to be stored catches a fault of
// either operation. The faulty value is never stored: the elements before it
// hold their new values, it and those after it their old ones.
#include <cstdint>

#include "state/Extended.h"

namespace solver::rows {

using state::Extended;

// row[j] := row[j] / p for j = 0..count-1, with p != 0 read once by the caller.
inline void divide(Extended *row, std::int32_t count, Extended p)
{
    for (std::int32_t j = 0; j < count; ++j)
        row[j] = state::checkOverflow(row[j] / p);
}

// row[j] := row[j] - f * pivotRow[j] for j = 0..count-1, with the factor f
// read once by the caller before the row changes.
inline void subtractMultiple(Extended *row, const Extended *pivotRow, std::int32_t count, Extended f)
{
    for (std::int32_t j = 0; j < count; ++j)
        row[j] = state::checkOverflow(row[j] - f * pivotRow[j]);
}

} // namespace solver::rows

#pragma once
// The number type of every table value and of the vertex bound: the x87
// double-extended real (1 sign bit, 15-bit exponent, 64-bit significand).
//
// Faults are found by checking results instead of by hardware traps: a
// non-finite result from finite operands is a fault, and its kind follows
// from the operands. The results and the faults are the same as with the
// traps unmasked, and nothing depends on signal handlers.
#include <cmath>
#include <limits>

#include "state/Errors.h"

namespace state {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the x87 80-bit format");

// Precision control 64 bits, rounding to nearest (ties to even), every x87
// exception masked (the checks below stand in for the traps). Called at start
// and again whenever a fault has been raised.
void establishFloatEnvironment();

inline bool isFinite(Extended v) { return std::isfinite(v); }

// For a result of finite operands of +, - or *: the only way to a non-finite
// value is an overflow of the extended range.
inline Extended checkOverflow(Extended result)
{
    if (!isFinite(result)) [[unlikely]]
        raiseFault(ArithmeticFault::Kind::Overflow);
    return result;
}

// Every operand that reaches these is finite (no table element is ever a NaN
// or an infinity), so each fault is decided from the operands alone.
inline Extended add(Extended a, Extended b) { return checkOverflow(a + b); }
inline Extended sub(Extended a, Extended b) { return checkOverflow(a - b); }
inline Extended mul(Extended a, Extended b) { return checkOverflow(a * b); }

inline Extended div(Extended a, Extended b)
{
    if (b == 0) [[unlikely]]
        raiseFault(a == 0 ? ArithmeticFault::Kind::InvalidOperation : ArithmeticFault::Kind::DivisionByZero);
    return checkOverflow(a / b);
}

// Exact conversion of a 32-bit count to the extended type.
inline Extended toExtended(int v) { return static_cast<Extended>(v); }

} // namespace state

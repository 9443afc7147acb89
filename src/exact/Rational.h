#pragma once
// Exact rationals (GMP's mpq_class) and the texts a student writes them in.
#include <gmpxx.h>

#include <cstddef>
#include <string>

namespace exact {

using Rational = mpq_class;

// The value of state::shortestText(v), exactly: a typed 0,1 (stored as the
// 80-bit number nearest to it) is 1/10, not the binary fraction it rounds to.
Rational fromDecimal(long double v);

// The binary value of v itself, exactly (a dyadic rational).
Rational fromBinary(long double v);

// Lowest terms, sign in front: "-10/3", an integer as itself: "2", "0".
std::string fractionText(const Rational &q);

// The digits of that text (numerator and denominator, no sign or bar).
std::size_t fractionDigits(const Rational &q);

// Whether the 80-bit value x and the exact value q differ by more than a
// relative 1e-12: |x - q| > 1e-12 |q|, decided exactly. Any non-zero x
// differs from an exact 0.
bool differs(long double x, const Rational &q);

} // namespace exact

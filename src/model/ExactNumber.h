#pragma once
// Exact numbers and the 80-bit values the grid holds.
#include <optional>
#include <string>
#include <string_view>

#include "exact/Rational.h"
#include "state/Extended.h"

namespace model {

// The 80-bit value nearest to q (ties to even), as a typed cell holds the
// value of its text; none when q lies beyond the extended range.
std::optional<state::Extended> nearestExtended(const exact::Rational &q);

// The exact value of a plain decimal: optional sign, digits, an optional
// point or comma and digits, an optional exponent ("e-5"). None for
// anything else.
std::optional<exact::Rational> decimalValue(std::string_view text);
// The same into value, which is unspecified when it returns false: a reader
// of many numbers makes no new Rational for each.
bool readDecimal(std::string_view text, exact::Rational &value);

// A finite decimal with the comma ("3,5", "-0,25"), any other value as a
// fraction ("1/3"), as a student writes it.
std::string exactText(const exact::Rational &q);

// The shortest decimal that reads back as the double v, exactly: a 0.1 that
// another program stored as a double is one tenth.
exact::Rational fromDouble(double v);

} // namespace model

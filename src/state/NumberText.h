#pragma once
// Conversions between numbers and the texts the user reads and types.
// Texts are UTF-8; number texts are plain ASCII. The decimal separator is
// always the comma, whatever the system locale: the key filter only ever
// enters commas, so a locale with the point would make every typed fraction
// fail to convert.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/Extended.h"

namespace state {

inline constexpr char DecimalSeparator = ',';

// The shared number format: 15 significant digits (a 16th digit of 5 or more
// rounds up, trailing zeros dropped); fixed notation for magnitudes from
// 0,0001 up to but not including 1E15, scientific otherwise ("1,5E20",
// "1E-5"); zero of either sign and values too small to be normal are "0".
std::string numberToText(Extended v);

// The shortest text that textToNumber reads back as exactly v (finite), in
// the program's notation: the decimal comma, "E" and no "+" in the exponent:
// "0,1", "1E-30", "-0,33333333333333333334", "-0".
std::string shortestText(Extended v);

// Optional leading blanks, an optional sign, digits with an optional decimal
// separator and more digits, an optional exponent (E or e, optional sign,
// digits), optional trailing blanks. Fails on anything else, when neither a
// digit nor the separator stands before the exponent, or when the value lies
// beyond the extended range. Correctly rounded to the extended type.
std::optional<Extended> textToNumber(std::string_view text);

// Why textToNumber refused a text.
enum class NumberRefusal {
    NotANumber, // not written as a number
    OutOfRange, // a number, beyond the extended range
};
// textToNumber, saying on a refusal which it was.
std::optional<Extended> textToNumber(std::string_view text, NumberRefusal &why);

// Optional leading blanks, then either decimal digits with an optional sign
// (within the signed 32-bit range), or hexadecimal digits after "$", "x",
// "X", "0x" or "0X" (at most eight significant digits, read as a 32-bit
// pattern). Nothing may follow.
std::optional<std::int32_t> textToInteger(std::string_view text);

// Plain decimal.
std::string integerToText(std::int32_t v);

// The label of the objective row wherever a table is written or read: the
// grids, the step log, the problem file and its messages.
inline constexpr char ObjectiveLabel[] = "L(x)";

// "X" followed by k in decimal: X1 .. X101.
std::string variableName(std::int32_t k);

// The inverse of variableName, as a basis label is read: the variable that
// the label names, if it names one of X1..Xn. "X" (or, only when the label
// holds no "X" at all, "x") first, then an integer as textToInteger reads it
// ("X3", "x3", "X03", hexadecimal "XX10" = 16).
std::optional<std::int32_t> basisVariableOf(std::string_view label, std::int32_t n);

} // namespace state

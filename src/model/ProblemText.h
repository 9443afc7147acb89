#pragma once
// The problem editor's text: one statement a line.
//
//   max L = 3x1 + 2x2        or min; "L(x) = 3x1 + 2x2 -> max"; any name
//   c1: x1 + x2 <= 4         <=, >=, =, ≤, ≥ (also <, >, =<, =>); a name is optional
//   x1 - x2 >= 1
//   x2 <= 3.5                one variable alone: a bound, not a row
//   x3 free                  or "x3 — довільного знаку"; otherwise x >= 0
//   int x1, x2               integer variables; also "x1, x2 — цілі", "цілі: x1, x2"
//   x3 binary                integer, 0 <= x3 <= 1
//
// Numbers take the comma or the point ("3,5", "3.5") and may be fractions
// ("1/3"); terms stand in any order, variables on either side; a Cyrillic
// «х» is the Latin x; "#" starts a comment. Lines such as "s.t.", "subject
// to", "при обмеженнях" and "x1, x2 >= 0" (or "x >= 0" for every x) are
// accepted and change nothing. Variables are numbered in natural order of
// their names (x2 before x10).
#include <string>
#include <string_view>

#include "model/LinearProblem.h"

namespace model {

// Where a text is wrong and why, in Ukrainian. Lines and columns count from
// 1; a column counts characters, not bytes.
struct TextError {
    int line = 0;
    int column = 0;
    std::string what;
};

// The whole message for a box: "Рядок 3, позиція 7: ...".
std::string errorMessage(const TextError &error);

// Reads the whole text. False with the error filled in; out is then
// unspecified.
bool readProblemText(std::string_view text, LinearProblem &out, TextError &error);

} // namespace model

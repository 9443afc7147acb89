#pragma once
// The analysis of an optimum as the lines of a section under the final table:
// the variables, the equations, the dual problem and the notes. UTF-8, one
// text a row. Numbers in the grid's format, or in fractions.
#include <string>
#include <vector>

#include "analysis/Sensitivity.h"

namespace analysis {

// A number as the analysis writes it: in the grid's format, or a fraction.
std::string text(long double v);
std::string text(const exact::Rational &v);
// A range with its open ends: "[6; 18]", "(−∞; 4]", "[2; +∞)".
std::string rangeText(const Range<long double> &r);
std::string rangeText(const Range<exact::Rational> &r);

std::vector<std::string> sectionLines(const Optimum &optimum, const Outcome<long double> &outcome);
std::vector<std::string> sectionLines(const Optimum &optimum, const Outcome<exact::Rational> &outcome);

// The notes on a degenerate or another optimum alone.
std::vector<std::string> tableNoteLines(const Optimum &optimum, const Sensitivity<long double> &result);
std::vector<std::string> tableNoteLines(const Optimum &optimum, const Sensitivity<exact::Rational> &result);

// The dual problem alone, in its natural form: its goal, its constraints,
// the signs of its variables.
std::vector<std::string> dualProblemLines(const Optimum &optimum, bool fractions);

} // namespace analysis

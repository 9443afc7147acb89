#pragma once
// The analysis of an optimum as a student reads it in a textbook: a table of
// the variables (value, basic or not, reduced cost, the objective
// coefficient and its range), a table of the constraints (left side, sense,
// right side, slack or surplus, dual value, the right side's range, active
// or not), the dual problem with its optimum W* = L*, and the notes on a
// degenerate or another optimum. Told either in the table's own terms
// (X1..Xn and its equations) or, for a table converted from a natural-form
// problem, in the model's (its variables, constraints and bounds by their
// names). Numbers in the grid's format or in exact fractions. UTF-8 texts.
#include <string>
#include <vector>

#include "analysis/Sensitivity.h"

namespace model {
struct EqualityForm;
struct LinearProblem;
} // namespace model

namespace analysis {

using TextRows = std::vector<std::vector<std::string>>; // row 0: the column titles

struct AnalysisTables {
    std::string refusal;   // why there is no analysis; empty when there is one
    std::string objective; // "L* = 36"
    TextRows variables;
    TextRows constraints;
    std::vector<std::string> dual; // the dual problem, its optimum last
    std::vector<std::string> notes;
};

// The titles of the two tables.
inline constexpr const char *VariablesTitle = "Змінні";
inline constexpr const char *ConstraintsTitle = "Обмеження";

// In the table's terms when problem or form is null, else in the model's.
AnalysisTables analysisTables(const Optimum &optimum, bool exactly, const model::LinearProblem *problem,
                              const model::EqualityForm *form);

// "y12" written "y₁₂": the dual variables' indices as a textbook sets them.
std::string subscriptIndices(const std::string &line, char letter);

} // namespace analysis

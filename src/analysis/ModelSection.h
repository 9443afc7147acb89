#pragma once
// The analysis of an optimum told in the terms of the natural-form problem
// the table was converted from: the model's own variables and the slack of
// each of its constraints, the dual value of every constraint and bound, and
// the dual problem written from the model's own rows and variable signs.
//
// The table is the equality form of model::toEqualityForm. Its dual values
// are already the model's: a row's free term is the model's right-hand side
// less constants (the shifts), so dL*/db is the same derivative, whatever the
// row's sense, the surplus's sign or the goal. Rows beyond the model's
// constraints are the upper bounds' (x_j <= u_j). A lower bound l_j != 0
// enters every free term and the objective's constant through the shift
// x_j = l_j + X; its dual value is dL*/dl_j = c_j - y^T A_j = d_j of X, the
// reduced cost of the shifted column. An equation removed as redundant
// during the run has the dual value 0.
//
// The dual problem is that of the model written with its bounds as rows:
//
//   primal                                dual (min b^T y + c0 for a maximum,
//                                               max b^T y + c0 for a minimum)
//   row  a x <= b   (max) / >= b (min)  ->  y >= 0
//   row  a x >= b   (max) / <= b (min)  ->  y <= 0
//   row  a x  = b                       ->  y free
//   x_j >= 0                            ->  A_j^T y >= c_j (max), <= c_j (min)
//   x_j free (no lower bound, or a
//   negative one written as a row)      ->  A_j^T y  = c_j
//
// so each y is the derivative above, and its optimum equals the primal's.
//
// A right side's range is its row's free-term range in the table moved by
// what the shifts took from it: the row of a constraint holds b - sum a_j l_j,
// that of an upper bound u_j - l_j, so b (or u_j) ranges over the table's
// range plus that constant.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/Sensitivity.h"
#include "model/EqualityForm.h"
#include "model/ExactNumber.h"
#include "model/LinearProblem.h"

namespace analysis {

// A model's exact number in the arithmetic of an outcome: itself, or the
// nearest 80-bit value.
template <class T>
T value(const exact::Rational &q)
{
    if constexpr (std::is_same_v<T, long double>)
        return *model::nearestExtended(q);
    else
        return q;
}

// The model's side of an optimum, in the arithmetic of the outcome.
template <class T>
struct ModelAnalysis {
    std::vector<T> x;            // the model's variables
    std::vector<Range<T>> price; // each one's objective coefficient, the range that keeps the basis optimal
    std::vector<T> activity;     // each constraint's left-hand side a x
    std::vector<T> slack;        // b - a x for <=, a x - b for >=, 0 for =
    std::vector<T> dual;         // the dual rows' values: constraints, upper bounds, lower bounds
    T dualObjective{};           // W* = b^T y + c0
    // Each constraint's right side, then each upper bound's: the range over
    // which the optimal basis stays optimal; none for a row the run removed
    // as redundant.
    std::vector<std::optional<Range<T>>> rhsRange;
    // Each bound's (boundRows' order): an upper one's as in rhsRange; a
    // lower one l_j moves the shift x_j = l_j + X, so its range is l_j plus
    // the floor range of X (Sensitivity::floor).
    std::vector<Range<T>> boundRange;
};

// The optimum with the table's columns marked by what they are in the model
// (Optimum::twin): each free variable's two columns, the padding. Its
// analysis then speaks of a free variable as of one.
Optimum withModelColumns(Optimum optimum, const model::EqualityForm &form);

// The dual problem's rows beyond the constraints, in this order: one per
// upper bound, then one per lower bound other than 0, each of variable j.
struct BoundRow {
    std::size_t variable = 0;
    bool upper = false;
};
std::vector<BoundRow> boundRows(const model::LinearProblem &problem);

// None of it when the outcome is a refusal.
ModelAnalysis<long double> modelAnalysis(const model::LinearProblem &problem, const model::EqualityForm &form,
                                         const Optimum &optimum, const Outcome<long double> &outcome);
ModelAnalysis<exact::Rational> modelAnalysis(const model::LinearProblem &problem, const model::EqualityForm &form,
                                             const Optimum &optimum, const Outcome<exact::Rational> &outcome);

// The section's lines on the model, to follow the table's own.
std::vector<std::string> modelSectionLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                           const Optimum &optimum, const Outcome<long double> &outcome);
std::vector<std::string> modelSectionLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                           const Optimum &optimum, const Outcome<exact::Rational> &outcome);

// The model's dual problem with its optimum W* last, and the notes on a
// degenerate or another optimum in the model's names, each on its own.
template <class T>
std::vector<std::string> modelDualLines(const model::LinearProblem &problem, const ModelAnalysis<T> &analysis);
template <class T>
std::vector<std::string> modelNoteLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                        const Optimum &optimum, const Outcome<T> &outcome);

// The whole section: the table's lines, then, when the table is the model's
// (problem and form given), the model's; in exact fractions or in 80 bits.
std::vector<std::string> analysisSection(const Optimum &optimum, bool exactly, const model::LinearProblem *problem,
                                         const model::EqualityForm *form);

} // namespace analysis

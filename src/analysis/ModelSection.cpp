/*
 * Restates the analysis of an equality-form table in terms of the model it came from. compute does
 * the mapping: through EqualityForm it carries the table's columns and rows back to variables,
 * constraints and bounds, and lines and dualOf put the result into words, while notesOf names the
 * columns behind degeneracy and other optima. Dual variables are numbered with the constraints
 * first and then the bounds in the order of boundRows, and every part here relies on that order.
 * Slack columns are found by counting on from the highest variable column, in compute and
 * columnMeanings alike, so the two counts must stay in step. analysisSection runs the whole
 * sequence: mark the columns, analyse, then append the model's lines to the table's.
 */
#include "analysis/ModelSection.h"

#include <algorithm>

#include "analysis/SectionText.h"
#include "model/ExactNumber.h"
#include "state/NumberText.h"

namespace analysis {

namespace {

using model::Sense;

std::string rowName(const model::Constraint &c, std::size_t i)
{
    // A constraint without a name is called by its place, counted from 1: index 0 becomes number
    // 1.
    return c.name.empty() ? "обмеження " + std::to_string(i + 1) : c.name;
}

// "; права частина ∈ [6; 18]", or why there is no range.
template <class T>
std::string sideText(const std::optional<Range<T>> &r)
{
    return r ? "; права частина \u2208 " + rangeText(*r) : std::string("; рівняння вилучено як зайве");
}

// The place of bound k among the upper bounds (their ranges follow the
// constraints' in ModelAnalysis::rhsRange).
std::size_t upperIndex(const std::vector<BoundRow> &bounds, std::size_t k)
{
    // Counts the upper bounds before k. For upper, upper, lower, the bound k = 1 gives 1, so its
    // range lies one place after that of the first upper bound.
    std::size_t upper = 0;
    for (std::size_t i = 0; i < k; ++i)
        upper += bounds[i].upper ? 1 : 0;
    return upper;
}

const char *senseText(Sense s) { return s == Sense::Less ? " \u2264 " : s == Sense::Greater ? " \u2265 " : " = "; }

// Whether variable j stands in the dual as x_j >= 0 (its lower bound 0 or
// above), or is free in sign there.
bool signed_(const model::Variable &v) { return v.lower && *v.lower >= 0; }

// "3·y1 - y2 + 1/2·y3"
template <class T>
std::string linearForm(const std::vector<std::pair<T, std::size_t>> &terms)
{
    // Zero terms are left out, a factor of 1 is not written, and the first term carries its minus
    // without spaces. The terms (3, 1), (-1, 2), (0, 3), (1/2, 4) give "3·y1 - y2 + 1/2·y4"; with
    // nothing left the form is "0", so a line never has an empty side.
    std::string s;
    for (const auto &[a, i] : terms) {
        if (a == 0) continue;
        const bool negative = a < 0;
        const T size = negative ? T(-a) : a;
        s += s.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
        if (size != 1) s += text(size) + "\u00b7";
        s += "y" + std::to_string(i);
    }
    return s.empty() ? "0" : s;
}

// What each column of the equality form is in the model, by column (from 1):
// a variable (either column of a free one), the slack or surplus of a
// constraint, the slack of an upper bound; empty for a padding column.
std::vector<std::string> columnMeanings(const model::LinearProblem &p, const model::EqualityForm &form)
{
    std::vector<std::string> meaning(std::size_t(form.n) + 1);
    int column = 0;
    for (std::size_t j = 0; j < p.variables.size(); ++j) {
        meaning[std::size_t(form.plusColumn[j])] = p.variables[j].name;
        if (form.minusColumn[j]) meaning[std::size_t(form.minusColumn[j])] = p.variables[j].name;
        // Keeps the highest column taken by a variable; the slack columns are counted on from
        // there.
        column = std::max({column, form.plusColumn[j], form.minusColumn[j]});
    }
    for (std::size_t i = 0; i < p.constraints.size(); ++i) {
        const model::Constraint &c = p.constraints[i];
        // An equation has no slack column and must not advance the count. With variables in
        // columns 1 to 3 and constraints ≤, =, ≥, the first slack is column 4 and the surplus of
        // the third is column 5.
        if (c.sense == Sense::Equal) continue;
        meaning[std::size_t(++column)] = (c.sense == Sense::Less ? "запас " : "надлишок ") + rowName(c, i);
    }
    // The upper bounds' slacks come after all the constraints' slacks, in the order of the
    // variables. A lower bound gets no column: it enters through the variable's shift.
    for (const model::Variable &v : p.variables)
        if (v.upper) meaning[std::size_t(++column)] = "запас межі " + v.name + " \u2264 " + model::exactText(*v.upper);
    return meaning;
}

template <class T>
ModelAnalysis<T> compute(const model::LinearProblem &p, const model::EqualityForm &form, const Optimum &o,
                         const Outcome<T> &outcome)
{
    // On a refusal, or when the optimum has another number of columns than the form, the result is
    // returned with x empty; callers test that before they read the other lists.
    ModelAnalysis<T> a;
    if (outcome.refusal != Refusal::None || o.n != form.n) return a;
    const Sensitivity<T> &s = outcome.result;
    // Takes a column number from 1 and gives 0 for a number outside the table.
    const auto at = [&](int k) { return k >= 1 && k <= o.n ? s.x[std::size_t(k - 1)] : T(0); };
    const std::size_t nv = p.variables.size();
    for (std::size_t j = 0; j < nv; ++j) {
        // Undoes the change of variable: shift plus the plus column, less the minus column where
        // there is one. A shift of 2 and a column value of 3 give 5; a free variable with shift 0,
        // plus 0 and minus 4 gives -4.
        T x = value<T>(form.shift[j]) + at(form.plusColumn[j]);
        if (form.minusColumn[j]) x -= at(form.minusColumn[j]);
        a.x.push_back(x);
        // For a variable split in two, the range of the plus column stands for the whole variable.
        a.price.push_back(s.price[std::size_t(form.plusColumn[j] - 1)]);
    }

    // The table's dual value of each of its rows, 0 for one the run removed,
    // and the range of its free term, none for such a row.
    std::vector<T> rowDual(std::size_t(form.m), T(0));
    std::vector<std::optional<Range<T>>> rowRange(std::size_t(form.m));
    for (std::int32_t r = 0; r < o.m; ++r) {
        // rows maps the rows that remain to the form's own numbers. With rows = {1, 3} the second
        // dual value goes to row 3, and row 2 keeps its 0 and its missing range.
        const std::int32_t row = o.rows.empty() ? r + 1 : o.rows[std::size_t(r)];
        if (row < 1 || row > form.m) continue;
        rowDual[std::size_t(row - 1)] = s.dual[std::size_t(r)];
        rowRange[std::size_t(row - 1)] = s.freeTerm[std::size_t(r)];
    }
    // Row `row`'s range moved to the model's right side `side`.
    const auto sideRange = [&](std::size_t row, const exact::Rational &side) -> std::optional<Range<T>> {
        // The form's right side can differ from the model's, so the range is moved by the
        // difference. For a model side of 18, a form side of 12 and the range [4; 10] the result
        // is [10; 16]. The difference is taken in rationals, so the test for 0 is exact in both
        // number types, and a missing end stays missing.
        std::optional<Range<T>> r = rowRange[row];
        if (!r) return r;
        const exact::Rational moved = side - form.rhs[row];
        if (moved == 0) return r;
        const T by = value<T>(moved);
        if (r->low) r->low = T(*r->low + by);
        if (r->high) r->high = T(*r->high + by);
        return r;
    };

    // Slack columns follow the variables' columns, one per row that is not
    // an equation, in row order.
    int column = 0;
    for (std::size_t j = 0; j < nv; ++j)
        column = std::max({column, form.plusColumn[j], form.minusColumn[j]});
    // W* is summed from the dual side: the constant, then each constraint's right side and each
    // bound times its dual value. Sides 12 and 18 with dual values 3/2 and 1 add 18 + 18 = 36. A
    // row left out of the sum would break its agreement with L*.
    T w = value<T>(p.objectiveConstant);
    for (std::size_t i = 0; i < p.constraints.size(); ++i) {
        const model::Constraint &c = p.constraints[i];
        const T b = value<T>(c.rhs);
        T slack(0);
        // column moves only for an inequality; a step taken for an equation would make all later
        // slacks be read from the wrong column.
        if (c.sense != Sense::Equal) slack = at(++column);
        a.slack.push_back(slack);
        // The left side is found from the slack, not from the coefficients. With b = 18 and a
        // slack of 5 it is 13 for ≤ and 23 for ≥; an equation gives b itself.
        a.activity.push_back(c.sense == Sense::Less ? T(b - slack) : c.sense == Sense::Greater ? T(b + slack) : b);
        // The model's constraints are the first rows of the form, in the same order, so i serves
        // both.
        a.dual.push_back(rowDual[i]);
        a.rhsRange.push_back(sideRange(i, c.rhs));
        w += b * rowDual[i];
    }
    // The form's next rows are the upper bounds, in the order in which boundRows lists them.
    std::size_t upperRow = p.constraints.size();
    for (const BoundRow &bound : boundRows(p)) {
        const model::Variable &v = p.variables[bound.variable];
        T y;
        if (bound.upper) {
            a.rhsRange.push_back(sideRange(upperRow, *v.upper));
            // boundRange must gain one entry for each bound to stay in step with boundRows, so an
            // upper bound's range is entered in both lists. A row the run removed gets a range
            // with default ends here and none in rhsRange.
            a.boundRange.push_back(a.rhsRange.back().value_or(Range<T>{}));
            y = rowDual[upperRow++];
            w += value<T>(*v.upper) * y;
        } else {
            // A lower bound has no row in the table, so its dual value is the reduced cost of its
            // variable's column. floor is measured from the bound, and adding l makes it absolute:
            // an end of -2 at the bound 3 becomes 1. This column is an index from 0 and hides the
            // slack counter of the same name.
            const std::size_t column = std::size_t(form.plusColumn[bound.variable] - 1);
            const T l = value<T>(*v.lower);
            Range<T> r = s.floor[column];
            if (r.low) r.low = T(l + *r.low);
            if (r.high) r.high = T(l + *r.high);
            a.boundRange.push_back(r);
            y = s.reduced[column];
            w += l * y;
        }
        a.dual.push_back(y);
    }
    a.dualObjective = w;
    return a;
}

// The model's dual problem written from its own rows and bounds, W* last.
template <class T>
std::vector<std::string> dualOf(const model::LinearProblem &p, const ModelAnalysis<T> &a)
{
    // The order of the lines matters to callers: W, one line for each variable, up to three lines
    // of signs, and W* at the end. The tables drop the last line and write their own in its place.
    std::vector<std::string> out;
    const bool maximum = p.maximize;
    const std::size_t nv = p.variables.size(), rows = p.constraints.size();
    const std::vector<BoundRow> bounds = boundRows(p);
    // W = sum of right-hand sides times y, and the objective's constant.
    std::vector<std::pair<T, std::size_t>> goal;
    for (std::size_t i = 0; i < rows; ++i)
        goal.emplace_back(value<T>(p.constraints[i].rhs), i + 1);
    // Bounds continue the numbering of the constraints: after 3 constraints the first bound is y4.
    // The same rows + k + 1 is used for the columns and the signs below, and all three have to
    // agree.
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const model::Variable &v = p.variables[bounds[k].variable];
        goal.emplace_back(value<T>(bounds[k].upper ? *v.upper : *v.lower), rows + k + 1);
    }
    std::string w = "W = " + linearForm(goal);
    const T c0 = value<T>(p.objectiveConstant);
    // The constant's sign is written as the operator, so -5 is shown as " - 5" and not as " + -5".
    if (c0 != 0) w += c0 < 0 ? " - " + text(T(-c0)) : " + " + text(c0);
    out.push_back(w + (maximum ? " \u2192 min" : " \u2192 max"));
    for (std::size_t j = 0; j < nv; ++j) {
        std::vector<std::pair<T, std::size_t>> column;
        for (std::size_t i = 0; i < rows; ++i)
            column.emplace_back(value<T>(p.constraints[i].coefficients[j]), i + 1);
        // A bound is a row with the single coefficient 1 at its own variable, so its dual value
        // appears in that variable's line and in no other.
        for (std::size_t k = 0; k < bounds.size(); ++k)
            if (bounds[k].variable == j) column.emplace_back(T(1), rows + k + 1);
        const model::Variable &v = p.variables[j];
        // A variable that may go below 0 gives an equation; one that cannot gives ≥ when the model
        // is maximised and ≤ when it is minimised. A variable with the lower bound -5 is written
        // as free, since that bound already stands as a row of its own.
        const char *sense = !signed_(v) ? " = " : maximum ? " \u2265 " : " \u2264 ";
        out.push_back(linearForm(column) + sense + text(value<T>(p.objective[j])) + "   (" + v.name
                      + (signed_(v) ? " \u2265 0)" : " довільного знаку)"));
    }
    // The signs of the dual variables: a row that limits the goal's way has
    // a dual value of the goal's sign.
    std::string nonNegative, nonPositive, free;
    const auto add = [](std::string &list, std::size_t i) {
        list += (list.empty() ? "" : ", ") + ("y" + std::to_string(i));
    };
    // The comparison covers both goals at once. When maximising, ≤ gives y ≥ 0 and ≥ gives y ≤ 0;
    // when minimising the two change places. Equations leave y free.
    const auto place = [&](Sense sense, std::size_t i) {
        if (sense == Sense::Equal)
            add(free, i);
        else if ((sense == Sense::Less) == maximum)
            add(nonNegative, i);
        else
            add(nonPositive, i);
    };
    for (std::size_t i = 0; i < rows; ++i)
        place(p.constraints[i].sense, i + 1);
    // An upper bound takes its sign as a ≤ row and a lower bound as a ≥ row.
    for (std::size_t k = 0; k < bounds.size(); ++k)
        place(bounds[k].upper ? Sense::Less : Sense::Greater, rows + k + 1);
    if (!nonNegative.empty()) out.push_back(nonNegative + " \u2265 0");
    if (!nonPositive.empty()) out.push_back(nonPositive + " \u2264 0");
    if (!free.empty()) out.push_back(free + " \u2014 довільного знаку");
    // W at the dual values above, computed on its own: L* again.
    out.push_back("W* = " + text(a.dualObjective));

    return out;
}

// The notes on a degenerate or another optimum, in the model's names.
template <class T>
std::vector<std::string> notesOf(const model::LinearProblem &p, const model::EqualityForm &form, const Optimum &o,
                                 const Outcome<T> &outcome)
{
    std::vector<std::string> out;
    // The notes again, each column named by what it is in the model.
    const std::vector<std::string> meaning = columnMeanings(p, form);
    // The name is empty for a number outside the table and for a padding column. Both loops below
    // skip empty names, and a note whose list ends up empty is not written.
    const auto named = [&](std::int32_t k) { return k >= 1 && k <= o.n ? meaning[std::size_t(k)] : std::string(); };
    const Sensitivity<T> &s = outcome.result;
    std::string zero;
    for (const std::int32_t k : s.degenerateRows) {
        // k is a row number from 1, and the basis tells which column stands in that row. A
        // positive twin marks one half of a free variable.
        const std::int32_t column = o.basis[std::size_t(k - 1)];
        // A free variable at 0 is no vertex's degeneracy: it has no bound there.
        if (!o.twin.empty() && o.twin[std::size_t(column - 1)] > 0) continue;
        if (const std::string what = named(column); !what.empty()) zero += (zero.empty() ? "" : ", ") + what;
    }
    if (!zero.empty())
        out.push_back("У термінах задачі: оптимум вироджений — дорівнюють 0 базисні " + zero
                      + "; двоїсті оцінки можуть бути не єдиними.");
    std::string alternative;
    for (const std::int32_t j : s.alternativeEntering)
        if (const std::string what = named(j); !what.empty()) alternative += (alternative.empty() ? "" : ", ") + what;
    if (!alternative.empty())
        out.push_back("У термінах задачі: оптимум не єдиний — нульову оцінку мають небазисні " + alternative
                      + "; введення кожної в базис дає інший оптимальний розв'язок з тим самим " + p.objectiveName
                      + "*.");
    return out;
}

template <class T>
std::vector<std::string> lines(const model::LinearProblem &p, const model::EqualityForm &form, const Optimum &o,
                               const Outcome<T> &outcome)
{
    std::vector<std::string> out;
    const ModelAnalysis<T> a = compute(p, form, o, outcome);
    // No analysis gives no lines at all, so analysisSection can append the result without a test
    // of its own.
    if (a.x.empty()) return out;
    const std::size_t nv = p.variables.size(), rows = p.constraints.size();
    const std::vector<BoundRow> bounds = boundRows(p);

    out.push_back("Задача в природній формі:");
    out.push_back("Змінні задачі: значення; коефіцієнт у " + p.objectiveName
                  + " та інтервал, у якому оптимальний розв'язок не змінюється:");
    for (std::size_t j = 0; j < nv; ++j)
        out.push_back(p.variables[j].name + " = " + text(a.x[j]) + "; коефіцієнт " + text(value<T>(p.objective[j]))
                      + " \u2208 " + rangeText(a.price[j]));
    out.push_back("Обмеження задачі: ліва частина, запас (для «\u2265» — надлишок), двоїста оцінка yi = "
                  "\u2202L*/\u2202(права частина) та інтервал правої частини, у якому базис лишається оптимальним:");
    for (std::size_t i = 0; i < rows; ++i) {
        const model::Constraint &c = p.constraints[i];
        std::string line = rowName(c, i) + ": " + text(a.activity[i]) + senseText(c.sense) + text(value<T>(c.rhs));
        // An equation has no slack to report, so its line goes straight on to the dual value.
        if (c.sense != Sense::Equal) line += (c.sense == Sense::Less ? "; запас " : "; надлишок ") + text(a.slack[i]);
        out.push_back(line + "; y" + std::to_string(i + 1) + " = " + text(a.dual[i]) + sideText(a.rhsRange[i]));
    }
    // The slack of a bound is worked out here from the variable's value, as compute stores slacks
    // for the constraints only.
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const model::Variable &v = p.variables[bounds[k].variable];
        const T x = a.x[bounds[k].variable];
        const std::string line = bounds[k].upper ? "межа " + v.name + " \u2264 " + text(value<T>(*v.upper)) + ": запас "
                                                       + text(T(value<T>(*v.upper) - x))
                                                 : "межа " + v.name + " \u2265 " + text(value<T>(*v.lower))
                                                       + ": надлишок " + text(T(x - value<T>(*v.lower)));
        // An upper bound's range is read from rhsRange, where it can be missing because its row
        // was removed; with 3 constraints the second upper bound is at 3 + 1 = 4. A lower bound
        // has no row to lose, so its range comes from boundRange at k.
        out.push_back(line + "; y" + std::to_string(rows + k + 1) + " = " + text(a.dual[rows + k])
                      + (bounds[k].upper ? sideText(a.rhsRange[rows + upperIndex(bounds, k)])
                                         : "; межа \u2208 " + rangeText(a.boundRange[k])));
    }

    out.push_back("Двоїста задача до задачі в природній формі:");
    for (std::string &line : dualOf(p, a))
        out.push_back(std::move(line));
    for (std::string &line : notesOf(p, form, o, outcome))
        out.push_back(std::move(line));
    return out;
}

} // namespace

Optimum withModelColumns(Optimum optimum, const model::EqualityForm &form)
{
    // A table of another width does not belong to this form; it is returned with its marks
    // untouched, and compute declines it by the same test.
    if (optimum.n != form.n) return optimum;
    // In twin, 0 is an ordinary column, a positive number is the column (from 1) of the other half
    // of a free variable, and -1 is padding.
    optimum.twin.assign(std::size_t(optimum.n), 0);
    for (std::size_t j = 0; j < form.plusColumn.size(); ++j)
        if (form.minusColumn[j] > 0) {
            // Each half points to the other: a variable in columns 2 and 3 sets twin[1] = 3 and
            // twin[2] = 2.
            optimum.twin[std::size_t(form.plusColumn[j] - 1)] = form.minusColumn[j];
            optimum.twin[std::size_t(form.minusColumn[j] - 1)] = form.plusColumn[j];
        }
    // With columnsUsed = 4 and n = 6, columns 5 and 6 are marked as padding.
    for (int k = form.columnsUsed + 1; k <= form.n; ++k)
        optimum.twin[std::size_t(k - 1)] = -1;
    return optimum;
}

std::vector<BoundRow> boundRows(const model::LinearProblem &problem)
{
    // All upper bounds come before the lower ones because they are rows of the form and their
    // order is used to find those rows. A lower bound of 0 is left out, being the sign condition
    // itself. With x1 in [2; 8] and x2 in [0; 5] the list is x1 upper, x2 upper, x1 lower.
    std::vector<BoundRow> rows;
    for (std::size_t j = 0; j < problem.variables.size(); ++j)
        if (problem.variables[j].upper) rows.push_back({j, true});
    for (std::size_t j = 0; j < problem.variables.size(); ++j)
        if (problem.variables[j].lower && *problem.variables[j].lower != 0) rows.push_back({j, false});
    return rows;
}

ModelAnalysis<long double> modelAnalysis(const model::LinearProblem &problem, const model::EqualityForm &form,
                                         const Optimum &optimum, const Outcome<long double> &outcome)
{
    return compute(problem, form, optimum, outcome);
}

ModelAnalysis<exact::Rational> modelAnalysis(const model::LinearProblem &problem, const model::EqualityForm &form,
                                             const Optimum &optimum, const Outcome<exact::Rational> &outcome)
{
    return compute(problem, form, optimum, outcome);
}

std::vector<std::string> modelSectionLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                           const Optimum &optimum, const Outcome<long double> &outcome)
{
    return lines(problem, form, optimum, outcome);
}

std::vector<std::string> modelSectionLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                           const Optimum &optimum, const Outcome<exact::Rational> &outcome)
{
    return lines(problem, form, optimum, outcome);
}

template <class T>
std::vector<std::string> modelDualLines(const model::LinearProblem &problem, const ModelAnalysis<T> &analysis)
{
    return dualOf(problem, analysis);
}
// The template's body is in this source file, so each number type used elsewhere needs its own
// instantiation here; a further type without one would fail to link.
template std::vector<std::string> modelDualLines(const model::LinearProblem &, const ModelAnalysis<long double> &);
template std::vector<std::string> modelDualLines(const model::LinearProblem &, const ModelAnalysis<exact::Rational> &);

template <class T>
std::vector<std::string> modelNoteLines(const model::LinearProblem &problem, const model::EqualityForm &form,
                                        const Optimum &optimum, const Outcome<T> &outcome)
{
    return notesOf(problem, form, optimum, outcome);
}
// The same two number types, needed for the same reason.
template std::vector<std::string> modelNoteLines(const model::LinearProblem &, const model::EqualityForm &,
                                                 const Optimum &, const Outcome<long double> &);
template std::vector<std::string> modelNoteLines(const model::LinearProblem &, const model::EqualityForm &,
                                                 const Optimum &, const Outcome<exact::Rational> &);

std::vector<std::string> analysisSection(const Optimum &optimum, bool exactly, const model::LinearProblem *problem,
                                         const model::EqualityForm *form)
{
    // Marked before the analysis, so that it receives the twins and the padding. notesOf later
    // reads the marks from the same copy.
    const Optimum o = problem && form ? withModelColumns(optimum, *form) : optimum;
    // Generic because the two analyses give outcomes of different types; both calls return the
    // same list of strings, as the conditional below needs.
    const auto section = [&](const auto &outcome) {
        std::vector<std::string> lines = sectionLines(o, outcome);
        if (problem && form)
            for (std::string &line : modelSectionLines(*problem, *form, o, outcome))
                lines.push_back(std::move(line));
        return lines;
    };
    return exactly ? section(analyseExact(o)) : section(analyseExtended(o));
}

} // namespace analysis

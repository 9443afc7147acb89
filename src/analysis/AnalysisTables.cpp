/*
 * Turns an optimum and its analysis into finished text cells for display. analysisTables picks the
 * number type, long double or exact rational, and runs the analysis; tables then chooses between a
 * refusal, the model's terms and the table's own terms. modelTerms may decline, and does so before
 * it writes anything, so tableTerms can fill the same object afterwards. Both put the titles in
 * row 0 and append one row for each variable, equation, constraint or bound.
 */
#include "analysis/AnalysisTables.h"

#include <cctype>

#include "analysis/ModelSection.h"
#include "analysis/SectionText.h"
#include "model/EqualityForm.h"
#include "model/ExactNumber.h"
#include "model/LinearProblem.h"
#include "state/NumberText.h"

namespace analysis {

namespace {

using model::Sense;

std::string yesNo(bool yes) { return yes ? "так" : "ні"; }

const char *senseText(Sense s) { return s == Sense::Less ? "\u2264" : s == Sense::Greater ? "\u2265" : "="; }

const std::vector<std::string> &variableTitles()
{
    // The order is that of the six cells pushed by both tableTerms and modelTerms; a title moved
    // or added here needs the same change in both.
    static const std::vector<std::string> titles = {"Змінна",   "Значення",     "Базисна",
                                                    "Оцінка d", "Коефіцієнт c", "Інтервал c, де базис оптимальний"};
    return titles;
}

const std::vector<std::string> &constraintTitles()
{
    // Eight titles, matched by position with the rows for equations, constraints and bounds alike.
    static const std::vector<std::string> titles = {"Обмеження",
                                                    "Ліва частина",
                                                    "Знак",
                                                    "Права частина b",
                                                    "Запас (надлишок)",
                                                    "Двоїста оцінка y",
                                                    "Інтервал b, де базис оптимальний",
                                                    "Активне"};
    return titles;
}

template <class T>
std::vector<std::string> subscripted(std::vector<std::string> lines)
{
    for (std::string &line : lines)
        line = subscriptIndices(line, 'y');
    return lines;
}

// X1..Xn and the equations of the table, as the run took it.
template <class T>
void tableTerms(AnalysisTables &out, const Optimum &o, const Sensitivity<T> &s, bool exactly)
{
    // Columns are numbered from 1 as in the basis, so slot 0 stays unused and column n has a
    // place.
    std::vector<char> basic(std::size_t(o.n + 1), 0);
    for (std::int32_t k : o.basis)
        basic[std::size_t(k)] = 1;
    // The table is stored row by row, n + 1 numbers to a row, while r and c count from 1. With n =
    // 5, at(2, 1) reads element 1 · 6 + 0 = 6. Column n + 1 holds the free terms and row m + 1 the
    // objective.
    const auto at = [&](std::int32_t r, std::int32_t c) {
        const long double v = o.table[std::size_t(r - 1) * std::size_t(o.n + 1) + std::size_t(c - 1)];
        if constexpr (std::is_same_v<T, long double>)
            return v;
        else
            return exact::fromDecimal(v);
    };
    out.objective = "L* = " + text(s.objective);
    out.variables = {variableTitles()};
    for (std::int32_t j = 1; j <= o.n; ++j) {
        const std::size_t k = std::size_t(j - 1);
        // The objective row keeps each coefficient with its sign turned, so the minus restores it:
        // a stored -3 is shown as 3.
        out.variables.push_back({state::variableName(j), text(s.x[k]), yesNo(basic[std::size_t(j)]), text(s.reduced[k]),
                                 text(T(-at(o.m + 1, j))), rangeText(s.price[k])});
    }
    out.constraints = {constraintTitles()};
    for (std::int32_t i = 1; i <= o.m; ++i) {
        const std::size_t k = std::size_t(i - 1);
        // When rows is not empty it gives the number each remaining row had at first: with rows =
        // {1, 3} the second row is still called equation 3.
        const std::int32_t row = o.rows.empty() ? i : o.rows[k];
        const std::string b = text(at(i, o.n + 1));
        // An equation's left side equals its right side at the optimum, hence b twice, a slack of
        // 0 and always active.
        out.constraints.push_back({"Рівняння " + state::integerToText(row), b, "=", b, text(T(0)), text(s.dual[k]),
                                   rangeText(s.freeTerm[k]), yesNo(true)});
    }
    out.dual = subscripted<T>(dualProblemLines(o, exactly));
    out.dual.push_back("W* = L* = " + text(s.objective));
    out.notes = tableNoteLines(o, s);
}

// The model's variables, constraints and bounds by their names.
template <class T>
bool modelTerms(AnalysisTables &out, const model::LinearProblem &p, const model::EqualityForm &form, const Optimum &o,
                const Outcome<T> &outcome)
{
    // An empty x means the model's terms cannot be given, for instance when the column counts of
    // the form and the optimum differ. The test has to stay ahead of the first write to out.
    const ModelAnalysis<T> a = modelAnalysis(p, form, o, outcome);
    if (a.x.empty()) return false;
    const Sensitivity<T> &s = outcome.result;
    std::vector<char> basic(std::size_t(o.n + 1), 0);
    for (std::int32_t k : o.basis)
        basic[std::size_t(k)] = 1;
    // A variable without a second column has 0 in minusColumn, which the range check turns into
    // "not basic".
    const auto isBasic = [&](int column) { return column >= 1 && column <= o.n && basic[std::size_t(column)]; };

    out.objective = p.objectiveName + "* = " + text(a.dualObjective);
    out.variables = {variableTitles()};
    for (std::size_t j = 0; j < p.variables.size(); ++j) {
        const bool inBasis = isBasic(form.plusColumn[j]) || isBasic(form.minusColumn[j]);
        // A variable counts as basic if either of its columns is, and its reduced cost is then
        // written as a plain 0. Otherwise the plus column's reduced cost is shown.
        out.variables.push_back({p.variables[j].name, text(a.x[j]), yesNo(inBasis),
                                 inBasis ? text(T(0)) : text(s.reduced[std::size_t(form.plusColumn[j] - 1)]),
                                 text(value<T>(p.objective[j])), rangeText(a.price[j])});
    }
    out.constraints = {constraintTitles()};
    const auto range = [](const std::optional<Range<T>> &r) {
        return r ? rangeText(*r) : std::string("рівняння вилучено як зайве");
    };
    const std::size_t rows = p.constraints.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const model::Constraint &c = p.constraints[i];
        // The slack of an equation is set to 0 in the analysis, so it is reported active by the
        // same test as the inequalities.
        out.constraints.push_back({c.name.empty() ? "обмеження " + std::to_string(i + 1) : c.name, text(a.activity[i]),
                                   senseText(c.sense), text(value<T>(c.rhs)), text(a.slack[i]), text(a.dual[i]),
                                   range(a.rhsRange[i]), yesNo(a.slack[i] == 0)});
    }
    // rhsRange holds the constraints' ranges first and then one for each upper bound, while
    // boundRange has one for every bound. With 3 constraints and 2 upper bounds the upper ones are
    // read at 3 and 4; a lower bound must not advance this counter.
    std::size_t upper = rows;
    const std::vector<BoundRow> bounds = boundRows(p);
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const model::Variable &v = p.variables[bounds[k].variable];
        const T x = a.x[bounds[k].variable];
        const T side = value<T>(bounds[k].upper ? *v.upper : *v.lower);
        // Measured so that a kept bound gives a number not below 0: x = 4 leaves 6 under an upper
        // bound of 10 and 3 above a lower bound of 1.
        const T slack = bounds[k].upper ? T(side - x) : T(x - side);
        out.constraints.push_back({"межа " + v.name, text(x), bounds[k].upper ? "\u2264" : "\u2265", text(side),
                                   text(slack), text(a.dual[rows + k]),
                                   bounds[k].upper ? range(a.rhsRange[upper++]) : rangeText(a.boundRange[k]),
                                   yesNo(slack == 0)});
    }
    out.dual = subscripted<T>(modelDualLines(p, a));
    if (!out.dual.empty()) out.dual.pop_back(); // its "W* = …", said with L* below
    out.dual.push_back("W* = " + p.objectiveName + "* = " + text(a.dualObjective));
    out.notes = modelNoteLines(p, form, o, outcome);
    return true;
}

template <class T>
AnalysisTables tables(const Optimum &o, const Outcome<T> &outcome, bool exactly, const model::LinearProblem *problem,
                      const model::EqualityForm *form)
{
    AnalysisTables out;
    if (outcome.refusal != Refusal::None) {
        const std::vector<std::string> lines = sectionLines(o, outcome);
        // The second line of the refused section carries the reason; a shorter list falls back on
        // a general sentence.
        out.refusal = lines.size() > 1 ? lines[1] : std::string("Аналіз неможливий.");
        return out;
    }
    // Without a model, or when modelTerms declines, the table's own terms are used.
    if (problem && form && modelTerms(out, *problem, *form, o, outcome)) return out;
    tableTerms(out, o, outcome.result, exactly);
    return out;
}

} // namespace

AnalysisTables analysisTables(const Optimum &optimum, bool exactly, const model::LinearProblem *problem,
                              const model::EqualityForm *form)
{
    // The columns are marked before the analysis runs, and the same copy goes on to tables, so the
    // outcome and the optimum it is read with agree.
    const Optimum o = problem && form ? withModelColumns(optimum, *form) : optimum;
    return exactly ? tables(o, analyseExact(o), exactly, problem, form)
                   : tables(o, analyseExtended(o), exactly, problem, form);
}

std::string subscriptIndices(const std::string &line, char letter)
{
    std::string out;
    out.reserve(line.size() + 8);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        out += ch;
        // The letter starts an index only when no letter or digit stands before it and a digit
        // follows: "3·y12" changes, "xy1" does not. The casts are needed because isalnum and
        // isdigit are undefined for negative char values, which UTF-8 bytes can be.
        const bool starts = ch == letter && (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1])))
                            && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
        if (!starts) continue;
        // Takes the whole run of digits and moves i past it, so the outer loop does not copy them
        // again. Each digit becomes three bytes: '7' gives E2 82 87.
        while (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
            out += "\xE2\x82";
            out += char(0x80 + (line[++i] - '0')); // ₀..₉, U+2080..U+2089
        }
    }
    return out;
}

} // namespace analysis

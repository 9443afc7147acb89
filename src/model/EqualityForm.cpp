/*
 * Turns a linear problem with bounds, inequalities and free variables into equations over shifted
 * and split columns, fills the grid's data from them, and translates grid values back into the
 * problem's own variables. toEqualityForm works in exact rationals: it numbers the columns,
 * gathers pending rows, checks the size, then lays out the dense table and picks a basis name for
 * each row. modelValues later reads the shift and column numbers stored in the form, so it must
 * get the same problem the form was made from. gridProblem rounds to 80-bit values and expects a
 * form that toEqualityForm returned.
 */
#include "model/EqualityForm.h"

#include <algorithm>

#include "model/ExactNumber.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace model {

namespace {

std::string x(int k) { return state::variableName(k); }

// A model's variable as the legend names it: quoted when it reads like a
// column of the table ("X2", as an MPS file may name one), so that «X2» =
// X3 + 1 is never taken for X2 = X3 + 1.
std::string shown(const std::string &name)
{
    // The first letter may be the Latin X (one byte) or the Cyrillic one (two bytes in UTF-8),
    // which look alike on screen; digits is the offset just past it. "X2" comes back quoted, while
    // "X", "X2a" and "cost" come back as they are.
    const bool upperX = name.rfind("X", 0) == 0 || name.rfind("\u0425", 0) == 0;
    const std::size_t digits = name.rfind("X", 0) == 0 ? 1 : 2;
    if (!upperX || name.size() <= digits) return name;
    for (std::size_t i = digits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return name;
    return "«" + name + "»";
}

std::string rowTitle(const Constraint &c, std::size_t i)
{
    return c.name.empty() ? "обмеження " + std::to_string(i + 1) : "обмеження " + c.name;
}

} // namespace

std::optional<EqualityForm> toEqualityForm(const LinearProblem &p, std::string &sizeError)
{
    EqualityForm f;
    f.maximize = p.maximize;
    const std::size_t nv = p.variables.size();
    // The loops below rely on these defaults: a free variable keeps shift 0, and a bounded one
    // keeps minus column 0, which means it has no second column.
    f.shift.assign(nv, Rational(0));
    f.plusColumn.assign(nv, 0);
    f.minusColumn.assign(nv, 0);

    int columns = 0;
    std::vector<std::string> legend;
    for (std::size_t j = 0; j < nv; ++j) {
        const Variable &v = p.variables[j];
        const std::string name = shown(v.name);
        f.plusColumn[j] = ++columns;
        if (!v.lower) {
            f.minusColumn[j] = ++columns;
            legend.push_back(x(f.plusColumn[j]) + " = " + name + "′");
            legend.push_back(x(f.minusColumn[j]) + " = " + name + "″ (" + name + " = " + name + "′ − " + name + "″)");
        } else {
            f.shift[j] = *v.lower;
            // The legend solves x = l + X for X, so the sign flips: a lower bound of 3 gives X = x
            // − 3, and a bound of −2 gives X = x + 2.
            if (*v.lower == 0)
                legend.push_back(x(f.plusColumn[j]) + " = " + name);
            else if (*v.lower > 0)
                legend.push_back(x(f.plusColumn[j]) + " = " + name + " − " + exactText(*v.lower));
            else
                legend.push_back(x(f.plusColumn[j]) + " = " + name + " + " + exactText(Rational(-*v.lower)));
        }
    }

    // Rows in the shifted variables: sum a_j X+ - a_j X- (sense) b - sum a_j l_j.
    struct Pending {
        std::vector<std::pair<int, Rational>> terms;
        Rational rhs;
        int slack = 0;    // its column, 0 none
        bool own = false; // a slack with +1: the row's own basic variable
    };
    // A Rational's move may throw, so a growing vector would copy them all:
    // room for every row and term up front.
    std::vector<Pending> rows;
    rows.reserve(p.constraints.size() + nv);
    for (std::size_t i = 0; i < p.constraints.size(); ++i) {
        const Constraint &c = p.constraints[i];
        Pending row;
        row.rhs = c.rhs;
        // The longest possible row has two columns for each variable and one slack.
        row.terms.reserve(2 * nv + 1);
        for (std::size_t j = 0; j < nv; ++j) {
            const Rational &a = c.coefficients[j];
            if (a == 0) continue;
            // Moving the constant a·l to the right side keeps the row equivalent: 2x ≤ 10 with x ≥
            // 3 becomes 2X ≤ 4.
            if (f.shift[j] != 0) row.rhs -= a * f.shift[j];
            row.terms.emplace_back(f.plusColumn[j], a);
            if (f.minusColumn[j]) row.terms.emplace_back(f.minusColumn[j], Rational(-a));
        }
        if (c.sense != Sense::Equal) {
            row.slack = ++columns;
            // A surplus cannot start as the basic variable of its row: with the other columns at
            // zero, X − s = 4 would give s = −4.
            row.own = c.sense == Sense::Less;
            row.terms.emplace_back(row.slack, Rational(row.own ? 1 : -1));
            legend.push_back(x(row.slack) + " — додаткова змінна " + rowTitle(c, i) + (row.own ? "" : " (з мінусом)"));
        }
        rows.push_back(std::move(row));
    }
    for (std::size_t j = 0; j < nv; ++j) {
        const Variable &v = p.variables[j];
        if (!v.upper) continue;
        Pending row;
        // With bounds 2 ≤ x ≤ 5 the row is X + s = 3. A free variable has shift 0, so its row
        // keeps the bound itself. An upper bound below the lower one gives a negative right side,
        // and the row is then listed among the negative ones.
        row.rhs = *v.upper - f.shift[j];
        row.terms.emplace_back(f.plusColumn[j], Rational(1));
        if (f.minusColumn[j]) row.terms.emplace_back(f.minusColumn[j], Rational(-1));
        row.slack = ++columns;
        row.own = true;
        row.terms.emplace_back(row.slack, Rational(1));
        legend.push_back(x(row.slack) + " — додаткова змінна межі " + shown(v.name) + " ≤ " + exactText(*v.upper));
        rows.push_back(std::move(row));
    }

    f.m = int(rows.size());
    const int used = columns;
    f.columnsUsed = used;
    // Two equalities in two variables use 2 columns for 2 rows, so n becomes 3 and X3 is an empty
    // column. Besides the grid's n > m, this leaves enough column names for the basis search
    // below.
    f.n = std::max({columns, f.m + 1, 2});
    for (int k = used + 1; k <= f.n; ++k)
        legend.push_back(x(k) + " — порожній стовпець (щоб змінних було більше, ніж рівнянь)");
    if (f.m == 0) {
        sizeError = "У задачі немає жодного обмеження: таблиці потрібне хоча б одне рівняння.";
        return std::nullopt;
    }
    // The size is tested before the dense m by n table is allocated.
    if (f.m > state::MaxEquations || f.n > state::MaxVariables) {
        sizeError = "Після перетворення задача має " + std::to_string(f.m) + " рівнянь і " + std::to_string(f.n)
                    + " змінних, а таблиця вміщує не більше " + std::to_string(state::MaxEquations) + " рівнянь і "
                    + std::to_string(state::MaxVariables) + " змінних.";
        return std::nullopt;
    }

    f.rows.assign(std::size_t(f.m), std::vector<Rational>(std::size_t(f.n), Rational(0)));
    f.rhs.resize(std::size_t(f.m));
    f.basis.assign(std::size_t(f.m), 0);
    std::vector<bool> named(std::size_t(f.n) + 1, false);
    std::vector<int> withoutSlack, negative;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Columns count from 1 and vector indexes from 0, hence k - 1. The values are moved out of
        // the pending row, so from here on only its slack and own may still be read.
        for (auto &[k, a] : rows[i].terms) {
            Rational &cell = f.rows[i][std::size_t(k - 1)];
            if (cell == 0)
                cell = std::move(a);
            else
                cell += a;
        }
        f.rhs[i] = std::move(rows[i].rhs);
        if (rows[i].own) {
            f.basis[i] = rows[i].slack;
            named[std::size_t(rows[i].slack)] = true;
        } else {
            withoutSlack.push_back(int(i) + 1);
        }
        if (f.rhs[i] < 0) negative.push_back(int(i) + 1);
    }
    // Rows with their own slack were named first, so this pass cannot take a column one of them
    // needs. The position k only moves forward, and it stays in range because n is at least m + 1.
    // With three rows where only the second owns X4, the first gets X1 and the third X2.
    for (std::size_t i = 0, k = 1; i < rows.size(); ++i) {
        if (f.basis[i] != 0) continue;
        while (named[k])
            ++k;
        f.basis[i] = int(k);
        named[k] = true;
    }

    // L = c0 + sum c_j x_j = (c0 + sum c_j l_j) + sum c_j X+ - c_j X-.
    f.objective.assign(std::size_t(f.n), Rational(0));
    f.objectiveFree = p.objectiveConstant;
    for (std::size_t j = 0; j < nv; ++j) {
        const Rational &c = p.objective[j];
        // For L = 3x + 1 with x ≥ 2 the constant becomes 1 + 3·2 = 7 and the entry is −3. The
        // second column of a free variable carries the opposite sign.
        f.objectiveFree += c * f.shift[j];
        f.objective[std::size_t(f.plusColumn[j] - 1)] = -c;
        if (f.minusColumn[j]) f.objective[std::size_t(f.minusColumn[j] - 1)] = c;
    }

    // gridProblem dereferences the result of nearestExtended without a test, so the values it
    // converts are tried here first.
    const auto fits = [](const Rational &q) { return nearestExtended(q).has_value(); };
    bool allFit = fits(f.objectiveFree) && std::all_of(f.objective.begin(), f.objective.end(), fits)
                  && std::all_of(f.rhs.begin(), f.rhs.end(), fits);
    for (const auto &row : f.rows)
        allFit = allFit && std::all_of(row.begin(), row.end(), fits);
    if (!allFit) {
        sizeError = "Після перетворення одне зі значень виходить за межі 80-бітного діапазону.";
        return std::nullopt;
    }

    // A negative right side counts even when the row owns a slack, because that slack would start
    // with a negative value.
    f.needsArtificial = !withoutSlack.empty() || !negative.empty();
    const auto list = [](const std::vector<int> &rowsOf) {
        std::string s;
        for (const int i : rowsOf)
            s += (s.empty() ? "" : ", ") + std::to_string(i);
        return s;
    };
    if (!withoutSlack.empty())
        legend.push_back("Рівняння без власної базисної змінної: " + list(withoutSlack)
                         + " — потрібен «Штучний базис»");
    if (!negative.empty())
        legend.push_back("Рівняння з від'ємним вільним членом: " + list(negative) + " — потрібен «Штучний базис»");
    for (const auto &note : p.notes)
        legend.push_back(note);
    f.legend = std::move(legend);
    return f;
}

state::ProblemData gridProblem(const EqualityForm &form)
{
    // The grid counts rows and columns from 1. Column n + 1 holds the free terms and row m + 1 the
    // objective, so the corner (m + 1, n + 1) is the objective's constant.
    state::ProblemData d;
    d.m = form.m;
    d.n = form.n;
    d.maximum = form.maximize;
    for (int i = 1; i <= form.m; ++i) {
        d.basis[i] = form.basis[std::size_t(i - 1)];
        for (int k = 1; k <= form.n; ++k)
            d.values(i, k) = *nearestExtended(form.rows[std::size_t(i - 1)][std::size_t(k - 1)]);
        d.values(i, form.n + 1) = *nearestExtended(form.rhs[std::size_t(i - 1)]);
    }
    for (int k = 1; k <= form.n; ++k)
        d.values(form.m + 1, k) = *nearestExtended(form.objective[std::size_t(k - 1)]);
    d.values(form.m + 1, form.n + 1) = *nearestExtended(form.objectiveFree);
    return d;
}

std::vector<std::string> modelValues(const LinearProblem &problem, const EqualityForm &form,
                                     const std::vector<long double> &values, long double objective)
{
    std::vector<std::string> lines;
    // A column outside the given values reads as zero, so a shorter vector is accepted.
    const auto at = [&](int k) {
        return k >= 1 && std::size_t(k) <= values.size() ? values[std::size_t(k - 1)] : 0.0L;
    };
    for (std::size_t j = 0; j < problem.variables.size(); ++j) {
        // Undoes the substitution: shift 2 with X = 3 gives 5, and a free variable with X+ = 1 and
        // X− = 4 gives −3.
        long double v = *nearestExtended(form.shift[j]) + at(form.plusColumn[j]);
        if (form.minusColumn[j]) v -= at(form.minusColumn[j]);
        lines.push_back(problem.variables[j].name + " = " + state::numberToText(v));
    }
    lines.push_back(problem.objectiveName + " = " + state::numberToText(objective));
    return lines;
}

} // namespace model

/*
 * Turns an optimum and the outcome of its analysis into lines of Ukrainian text. Templates in the
 * unnamed namespace do the work once for both arithmetics, and the public overloads pick long
 * double or exact fractions through the outcome, the result or a flag. The solution and its ranges
 * come from the outcome, while the coefficients and the dual problem are read back from the
 * optimum's table. The dual problem and the notes are built by helpers of their own, so that the
 * whole section and the separate calls give the same wording.
 */
#include "analysis/SectionText.h"

#include "state/NumberText.h"

namespace analysis {

namespace {

const char MinusInfinity[] = "\u2212\u221e";
const char PlusInfinity[] = "+\u221e";

std::string index(const char *letter, std::int32_t i) { return letter + state::integerToText(i); }

// A missing end means no bound on that side, so it gets an infinity and a round bracket: low 6
// with no high gives "[6; +∞)".
template <class T>
std::string anyRangeText(const Range<T> &r)
{
    return (r.low ? "[" + text(*r.low) : std::string("(") + MinusInfinity) + "; "
           + (r.high ? text(*r.high) + "]" : std::string(PlusInfinity) + ")");
}

// "3·y1 - y2 + 1/2·y3": the terms of a linear form with its zero terms left out.
template <class T>
std::string linearForm(const std::vector<T> &coefficients, const char *letter)
{
    std::string s;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        const T &a = coefficients[i];
        if (a == 0) continue;
        const bool negative = a < 0;
        const T size = negative ? T(-a) : a;
        // The first written term carries a bare minus or nothing, later ones a spaced sign; the
        // number itself is then written from its absolute value.
        s += s.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
        if (size != 1) s += text(size) + "\u00b7";
        // The index comes from the position in the vector, not from the count of terms written:
        // (0, 2) gives "2·y2".
        s += index(letter, std::int32_t(i + 1));
    }
    // A form with no terms still needs a left-hand side to print.
    return s.empty() ? "0" : s;
}

// Entry (r, c) of the row-major table, both counted from 1, in rows n + 1 wide: with n = 4, (2, 3)
// is element 1·5 + 2 = 7. Row m + 1 is the objective's and column n + 1 holds the free terms.
// Nothing is range-checked, so callers must stay within these limits.
template <class T>
T source(const Optimum &o, std::int32_t r, std::int32_t c)
{
    const long double v = o.table[std::size_t(r - 1) * std::size_t(o.n + 1) + std::size_t(c - 1)];
    if constexpr (std::is_same_v<T, long double>)
        return v;
    else
        return exact::fromDecimal(v);
}

// The dual problem as a textbook writes it: a column that has one nonzero
// entry a in row i and the price 0 (a slack's column) asks no more than a
// sign of y_i, and stands among the sign conditions, not the constraints;
// the y_i no column signs are free. A column of zeros priced 0 asks nothing.
template <class T>
std::vector<std::string> dualLines(const Optimum &o)
{
    const bool maximum = o.direction == Direction::Maximum;
    std::vector<std::string> lines;
    std::vector<T> b;
    for (std::int32_t i = 1; i <= o.m; ++i)
        b.push_back(source<T>(o, i, o.n + 1));
    std::string goal = "W = " + linearForm(b, "y");
    const T b0 = source<T>(o, o.m + 1, o.n + 1);
    // The constant's sign becomes the operator: b = (4, 6) with b0 = -3 reads "W = 4·y1 + 6·y2 -
    // 3".
    if (b0 != 0) goal += (b0 < 0 ? " - " + text(T(-b0)) : " + " + text(b0));
    lines.push_back(goal + (maximum ? " \u2192 min" : " \u2192 max"));
    // Per row: bit 1 when some column asks y_i >= 0, bit 2 when one asks y_i <= 0.
    std::vector<int> sign(std::size_t(o.m + 1), 0);
    for (std::int32_t j = 1; j <= o.n; ++j) {
        std::vector<T> column;
        std::int32_t nonzero = 0, row = 0;
        for (std::int32_t i = 1; i <= o.m; ++i) {
            column.push_back(source<T>(o, i, j));
            // row keeps the last nonzero row, which identifies the entry only when nonzero ends at
            // 1.
            if (column.back() != 0) ++nonzero, row = i;
        }
        // The objective row stores -c_j, hence the negation.
        const T c = -source<T>(o, o.m + 1, j);
        // Only a zero price lets an empty column be dropped; with another price it is written
        // below as a condition on 0.
        if (c == 0 && nonzero == 0) continue;
        // For a maximum, a = -1 asks -y_i >= 0 and sets bit 2; for a minimum the same entry asks
        // -y_i <= 0 and sets bit 1.
        if (c == 0 && nonzero == 1) {
            // a·y_i >= 0 (maximum) or <= 0 (minimum)
            sign[std::size_t(row)] |= ((column[std::size_t(row - 1)] > 0) == maximum) ? 1 : 2;
            continue;
        }
        lines.push_back(linearForm(column, "y") + (maximum ? " \u2265 " : " \u2264 ") + text(c) + "   ("
                        + state::variableName(j) + ")");
    }
    // Both bits together (3) leave y_i = 0 as the only value; no bit leaves it free.
    std::string nonNegative, nonPositive, zero, free;
    const auto add = [](std::string &list, std::int32_t i) { list += (list.empty() ? "" : ", ") + index("y", i); };
    for (std::int32_t i = 1; i <= o.m; ++i)
        add(sign[std::size_t(i)] == 1   ? nonNegative
            : sign[std::size_t(i)] == 2 ? nonPositive
            : sign[std::size_t(i)] == 3 ? zero
                                        : free,
            i);
    if (!nonNegative.empty()) lines.push_back(nonNegative + " \u2265 0");
    if (!nonPositive.empty()) lines.push_back(nonPositive + " \u2264 0");
    if (!zero.empty()) lines.push_back(zero + " = 0");
    if (!free.empty()) lines.push_back(free + " \u2014 довільного знаку");
    return lines;
}

// The notes on a degenerate or another optimum, in the table's names.
template <class T>
std::vector<std::string> noteLines(const Optimum &o, const Sensitivity<T> &s)
{
    std::vector<std::string> out;
    if (!s.degenerateRows.empty()) {
        std::string which;
        // degenerateRows holds basis positions from 1, so each goes through the basis to reach its
        // variable; alternativeEntering below already holds variable numbers.
        for (std::int32_t k : s.degenerateRows)
            which += (which.empty() ? "" : ", ") + state::variableName(o.basis[std::size_t(k - 1)]);
        out.push_back("Оптимум вироджений: базисні змінні " + which
                      + " дорівнюють 0: двоїсті оцінки можуть бути не єдиними, а межа інтервалу — збігатися з "
                        "поточним значенням.");
    }
    if (!s.alternativeEntering.empty()) {
        std::string which;
        for (std::int32_t j : s.alternativeEntering)
            which += (which.empty() ? "" : ", ") + state::variableName(j);
        out.push_back(
            "Оптимум не єдиний: небазисні змінні " + which
            + " мають нульову оцінку; введення кожної в базис дає інший оптимальний розв'язок з тим самим L*.");
    }
    return out;
}

// A refused outcome gives just the heading and the reason, returning before the result is read,
// since analyse may have left it partly filled.
template <class T>
std::vector<std::string> lines(const Optimum &o, const Outcome<T> &outcome)
{
    std::vector<std::string> out;
    out.push_back("Аналіз розв'язку");
    switch (outcome.refusal) {
    case Refusal::None: break;
    case Refusal::BasisOutOfRange:
        out.push_back("Аналіз неможливий: базис називає змінну поза X1..X" + state::integerToText(o.n)
                      + " або одну змінну двічі.");
        return out;
    case Refusal::Singular:
        out.push_back("Аналіз неможливий: стовпці базису у вихідній таблиці лінійно залежні.");
        return out;
    case Refusal::NotFeasible:
        out.push_back("Аналіз неможливий: базис дає від'ємне значення базисної змінної.");
        return out;
    case Refusal::NotOptimal: out.push_back("Аналіз неможливий: базис не оптимальний."); return out;
    }
    const Sensitivity<T> &s = outcome.result;
    // Indexed by variable number from 1, hence n + 1 places. The unchecked write relies on analyse
    // having refused any basis entry outside 1..n.
    std::vector<char> basic(std::size_t(o.n + 1), 0);
    for (std::int32_t k : o.basis)
        basic[std::size_t(k)] = 1;

    out.push_back("L* = " + text(s.objective));
    out.push_back("Змінні: значення; оцінка dj = cj - yᵀAj небазисної змінної (зміна L на одиницю xj); "
                  "коефіцієнт cj = -aj рядка L(x) та інтервал, у якому оптимальний розв'язок не змінюється:");
    for (std::int32_t j = 1; j <= o.n; ++j) {
        const std::size_t at = std::size_t(j - 1);
        std::string line = state::variableName(j) + " = " + text(s.x[at]);
        // A basic variable's reduced cost is 0 by definition, so only non-basic ones show d_j.
        line += basic[std::size_t(j)] ? std::string(", базисна")
                                      : ", небазисна, " + index("d", j) + " = " + text(s.reduced[at]);
        line += "; " + index("c", j) + " = " + text(T(-source<T>(o, o.m + 1, j))) + " \u2208 " + rangeText(s.price[at]);
        out.push_back(line);
    }
    out.push_back("Рівняння: двоїста оцінка yi = \u2202L*/\u2202bi; вільний член bi та інтервал, у якому базис "
                  "лишається оптимальним:");
    for (std::int32_t i = 1; i <= o.m; ++i) {
        const std::size_t at = std::size_t(i - 1);
        out.push_back("Рівняння " + state::integerToText(i) + ": " + index("y", i) + " = " + text(s.dual[at]) + "; "
                      + index("b", i) + " = " + text(source<T>(o, i, o.n + 1)) + " \u2208 "
                      + rangeText(s.freeTerm[at]));
    }
    out.push_back("Двоїста задача:");
    for (std::string &line : dualLines<T>(o))
        out.push_back(std::move(line));
    // One stored value serves for both optima: W* is not computed separately but rests on the
    // duality of the two problems.
    out.push_back("W* = L* = " + text(s.objective));
    for (std::string &line : noteLines(o, s))
        out.push_back(std::move(line));
    return out;
}

} // namespace

std::string text(long double v) { return state::numberToText(v); }
std::string text(const exact::Rational &v) { return exact::fractionText(v); }
std::string rangeText(const Range<long double> &r) { return anyRangeText(r); }
std::string rangeText(const Range<exact::Rational> &r) { return anyRangeText(r); }

std::vector<std::string> sectionLines(const Optimum &optimum, const Outcome<long double> &outcome)
{
    return lines(optimum, outcome);
}

std::vector<std::string> sectionLines(const Optimum &optimum, const Outcome<exact::Rational> &outcome)
{
    return lines(optimum, outcome);
}

std::vector<std::string> tableNoteLines(const Optimum &optimum, const Sensitivity<long double> &result)
{
    return noteLines(optimum, result);
}

std::vector<std::string> tableNoteLines(const Optimum &optimum, const Sensitivity<exact::Rational> &result)
{
    return noteLines(optimum, result);
}

// Needs no analysis outcome, as dualLines reads only the table, its sizes and the direction; with
// no argument to deduce T from, the flag names it.
std::vector<std::string> dualProblemLines(const Optimum &optimum, bool fractions)
{
    return fractions ? dualLines<exact::Rational>(optimum) : dualLines<long double>(optimum);
}

} // namespace analysis

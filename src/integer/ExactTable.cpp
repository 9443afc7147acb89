/*
 * Builds and edits the exact simplex table. The conversion reads the typed decimals, clears
 * fractions when all columns are integer, inverts the final basis and accepts the result only if
 * it is optimal. From then on the table changes through pivots, appended rows and dropped rows,
 * which keep the matrix, the per-column lists and the basis in step. Rows and columns count from 1
 * while the vectors count from 0, hence the many "- 1" terms.
 */
#include "integer/ExactTable.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "exact/BasisInverse.h"

namespace integer {

void ExactTable::pivot(std::int32_t r, std::int32_t c)
{
    // A copy, not a reference: the division below sets at(r, c) itself to 1, and later columns
    // would then be divided by the wrong number.
    const Rational p = at(r, c);
    if (p == 0) throw std::logic_error("integer::ExactTable::pivot: zero pivot");
    for (std::int32_t j = 1; j <= n; ++j)
        at(r, j) /= p;
    b[std::size_t(r - 1)] /= p;
    for (std::int32_t i = 1; i <= m; ++i) {
        if (i == r) continue;
        // Also a copy, since the loop below clears this very entry to 0.
        const Rational f = at(i, c);
        if (f == 0) continue;
        for (std::int32_t j = 1; j <= n; ++j)
            if (at(r, j) != 0) at(i, j) -= f * at(r, j);
        b[std::size_t(i - 1)] -= f * b[std::size_t(r - 1)];
    }
    // Substitutes the new row into L(x) = value - sum of delta_j x_j. With value 0, delta_c = 3
    // and a divided b_r of 2, value becomes -6 and delta_c becomes 0.
    const Rational f = delta[std::size_t(c - 1)];
    if (f != 0) {
        for (std::int32_t j = 1; j <= n; ++j)
            if (at(r, j) != 0) delta[std::size_t(j - 1)] -= f * at(r, j);
        value -= f * b[std::size_t(r - 1)];
    }
    basis[std::size_t(r - 1)] = c;
}

void ExactTable::appendRow(const std::vector<Rational> &row, const Rational &rhs, const std::string &name,
                           bool isInteger)
{
    if (row.size() != std::size_t(n) + 1) throw std::logic_error("integer::ExactTable::appendRow: width");
    // The matrix is stored row after row, so a wider table needs every row laid out anew. m and n
    // must keep their old values until this is done, because at() computes its index from n.
    std::vector<Rational> grown;
    grown.reserve(std::size_t(m + 1) * std::size_t(n + 1));
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t j = 1; j <= n; ++j)
            grown.push_back(std::move(at(i, j)));
        // Zero in the old rows makes the new column a unit column, as a basic column must be.
        grown.emplace_back(0);
    }
    grown.insert(grown.end(), row.begin(), row.end());
    a = std::move(grown);
    ++m;
    ++n;
    b.push_back(rhs);
    delta.emplace_back(0);
    // n is already increased here, so it is the new column's number.
    basis.push_back(n);
    names.push_back(name);
    integer.push_back(isInteger);
    scale.emplace_back(1);
}

void ExactTable::dropRow(std::int32_t r)
{
    // The column is zero in the other rows and in the objective row, so removing it with its row
    // leaves the remaining equations and value as they are.
    const std::int32_t c = basis[std::size_t(r - 1)];
    std::vector<Rational> shrunk;
    shrunk.reserve(std::size_t(m - 1) * std::size_t(n - 1));
    for (std::int32_t i = 1; i <= m; ++i) {
        if (i == r) continue;
        for (std::int32_t j = 1; j <= n; ++j)
            if (j != c) shrunk.push_back(std::move(at(i, j)));
    }
    a = std::move(shrunk);
    b.erase(b.begin() + (r - 1));
    basis.erase(basis.begin() + (r - 1));
    delta.erase(delta.begin() + (c - 1));
    names.erase(names.begin() + (c - 1));
    integer.erase(integer.begin() + (c - 1));
    scale.erase(scale.begin() + (c - 1));
    --m;
    --n;
    // Columns right of c have moved one place left: after dropping column 5, a basis of {2, 6}
    // becomes {2, 5}.
    for (std::int32_t &k : basis)
        if (k > c) --k;
    if (c <= problemColumns) --problemColumns;
}

std::int32_t ExactTable::rowOf(std::int32_t j) const
{
    for (std::int32_t i = 1; i <= m; ++i)
        if (basis[std::size_t(i - 1)] == j) return i;
    return 0;
}

Rational ExactTable::columnValue(std::int32_t j) const
{
    const std::int32_t i = rowOf(j);
    return i == 0 ? Rational(0) : b[std::size_t(i - 1)];
}

bool ExactTable::optimal() const
{
    for (const Rational &v : b)
        if (v < 0) return false;
    // Raising x_j by 1 changes L by -delta_j, so a positive delta could still lower a minimum and
    // a negative one could still raise a maximum.
    for (const Rational &d : delta)
        if (direction == Direction::Minimum ? d > 0 : d < 0) return false;
    return true;
}

namespace {

mpz_class denominatorLcm(const std::vector<Rational> &row)
{
    // Starting from 1, a row of integers gives 1, which the caller takes as nothing to clear.
    // Denominators 2 and 3 give 6.
    mpz_class l = 1;
    for (const Rational &v : row)
        mpz_lcm(l.get_mpz_t(), l.get_mpz_t(), v.get_den_mpz_t());
    return l;
}

} // namespace

Conversion exactRelaxation(const ProgramTable &program)
{
    const std::int32_t m = program.m;
    const std::int32_t n = program.n;
    const auto typed = [&](std::int32_t r, std::int32_t c) {
        return exact::fromDecimal(program.rows[std::size_t(r - 1) * std::size_t(n + 1) + std::size_t(c - 1)]);
    };
    std::vector<std::vector<Rational>> rows(std::size_t(m + 1));
    for (std::int32_t r = 1; r <= m + 1; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c)
            rows[std::size_t(r - 1)].push_back(typed(r, c));

    Conversion out;
    std::vector<bool> seen(std::size_t(n) + 1, false);
    if (program.basis.size() != std::size_t(m)) out.error = ConversionError::BadBasis;
    for (const std::int32_t k : program.basis) {
        // The range tests come first so that seen is never indexed outside 1..n; the last test
        // catches a repeated column.
        if (k < 1 || k > n || seen[std::size_t(k)]) out.error = ConversionError::BadBasis;
        if (out.error == ConversionError::None) seen[std::size_t(k)] = true;
    }
    if (out.error != ConversionError::None) return out;
    std::vector<Rational> scale(std::size_t(n), Rational(1));
    // With any continuous column the rows stay as typed, and every scale stays 1.
    const bool pure = std::all_of(program.integer.begin(), program.integer.end(), [](bool v) { return v; });
    if (pure) {
        for (std::int32_t i = 1; i <= m; ++i) {
            std::vector<Rational> &row = rows[std::size_t(i - 1)];
            const mpz_class lcm = denominatorLcm(row);
            if (lcm == 1) continue;
            // The free term in column n+1 is multiplied too, so the equation keeps its solutions.
            for (Rational &v : row)
                v *= lcm;
            out.notes.push_back("Рядок " + std::to_string(i) + " містить дроби: його помножено на " + lcm.get_str()
                                + " (найменше спільне кратне знаменників).");
            // Its slack: non-zero in this row alone and not in L(x).
            for (std::int32_t j = 1; j <= n; ++j) {
                // Take x1/2 + X3 = 5/2, multiplied by 2: x1 + 2·X3 = 5. Here g = 2, so the column
                // now stands for 2·X3 with coefficient 1 and scale 2. Dividing by the absolute
                // value keeps the sign, so -2 becomes -1.
                const Rational g = abs(row[std::size_t(j - 1)]);
                if (g == 0 || g == 1 || rows[std::size_t(m)][std::size_t(j - 1)] != 0) continue;
                bool alone = true;
                // Rows further down may not be multiplied yet, but that cannot turn a zero into a
                // non-zero.
                for (std::int32_t k = 1; k <= m && alone; ++k)
                    alone = k == i || rows[std::size_t(k - 1)][std::size_t(j - 1)] == 0;
                if (!alone) continue;
                row[std::size_t(j - 1)] /= g;
                scale[std::size_t(j - 1)] = g;
                out.notes.push_back("Додаткова змінна X" + std::to_string(j) + " цього рядка замінена на " + g.get_str()
                                    + "·X" + std::to_string(j) + ": ціле значення має саме вона, а X"
                                    + std::to_string(j) + " = її значення / " + g.get_str() + ".");
            }
        }
    }

    std::vector<Rational> a, bb, c;
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t j = 1; j <= n; ++j)
            a.push_back(rows[std::size_t(i - 1)][std::size_t(j - 1)]);
        bb.push_back(rows[std::size_t(i - 1)][std::size_t(n)]);
    }
    for (std::int32_t j = 1; j <= n; ++j)
        c.push_back(rows[std::size_t(m)][std::size_t(j - 1)]);
    exact::BasisInverse inverse(m, n, a, bb, c);
    // The factorization must succeed before columns, prices and basic values are taken from the
    // inverse.
    if (!inverse.factor(program.basis)) {
        out.error = ConversionError::Singular;
        return out;
    }

    ExactTable t;
    t.m = m;
    t.n = n;
    t.direction = program.direction;
    t.basis = program.basis;
    t.problemColumns = n;
    t.scale = scale;
    t.integer = program.integer;
    t.a.assign(std::size_t(m) * std::size_t(n), Rational(0));
    for (std::int32_t j = 1; j <= n; ++j) {
        t.names.push_back("X" + std::to_string(j));
        const std::vector<Rational> col = inverse.column(j);
        for (std::int32_t i = 1; i <= m; ++i)
            t.at(i, j) = col[std::size_t(i - 1)];
        t.delta.push_back(c[std::size_t(j - 1)] - inverse.priced(j));
    }
    t.b = inverse.basicValues();
    const std::vector<Rational> y = inverse.dualValues();
    // Starts from the typed free term of L(x) and subtracts y_i·b_i for each row: 0 with y = (3,
    // 1) and b = (4, 2) gives -14.
    t.value = rows[std::size_t(m)][std::size_t(n)];
    for (std::int32_t i = 1; i <= m; ++i)
        t.value -= y[std::size_t(i - 1)] * bb[std::size_t(i - 1)];
    // The cuts rely on this: the dual simplex needs an objective row that is already optimal. The
    // table is handed out only past this test, so a result with an error has no table.
    if (!t.optimal()) {
        out.error = ConversionError::NotOptimal;
        return out;
    }
    out.table = std::move(t);
    return out;
}

std::string termsText(const std::vector<Rational> &coefficients, const std::vector<std::string> &names)
{
    std::string text;
    for (std::size_t j = 0; j < coefficients.size() && j < names.size(); ++j) {
        const Rational &v = coefficients[j];
        if (v == 0) continue;
        const Rational magnitude = abs(v);
        // The first term takes its sign without spaces, later ones take it as an operator: 1, 0,
        // -2/3 over X1, X2, X3 gives "X1 − 2/3·X3".
        if (text.empty())
            text += v < 0 ? "−" : "";
        else
            text += v < 0 ? " − " : " + ";
        if (magnitude != 1) text += exact::fractionText(magnitude) + "·";
        text += names[j];
    }
    return text.empty() ? "0" : text;
}

} // namespace integer

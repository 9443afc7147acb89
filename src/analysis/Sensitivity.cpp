#include "analysis/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "exact/BasisInverse.h"

namespace analysis {

namespace {

// Zero in exact arithmetic is zero; in 80 bits it is anything within a
// relative 1e-12 of the table's largest entry, so that a residue of the
// elimination is never taken for a price or a ratio.
struct ExactZero {
    bool operator()(const exact::Rational &v) const { return sgn(v) == 0; }
};
struct ExtendedZero {
    long double eps;
    bool operator()(long double v) const { return std::fabs(v) <= eps; }
};

// The tableau's numbers: A (rows 1..m by columns 1..n), b, c = -a, b0.
template <class T>
struct Source {
    std::int32_t m = 0;
    std::int32_t n = 0;
    std::vector<T> a, b, c;
    T b0{};

    const T &A(std::int32_t i, std::int32_t j) const
    {
        return a[std::size_t(i - 1) * std::size_t(n) + std::size_t(j - 1)];
    }
};

template <class T, class Number>
Source<T> sourceOf(const Optimum &o, Number toNumber)
{
    Source<T> s;
    s.m = o.m;
    s.n = o.n;
    const std::size_t width = std::size_t(o.n + 1);
    auto at = [&](std::int32_t r, std::int32_t c) {
        return toNumber(o.table[std::size_t(r - 1) * width + std::size_t(c - 1)]);
    };
    for (std::int32_t i = 1; i <= o.m; ++i) {
        for (std::int32_t j = 1; j <= o.n; ++j)
            s.a.push_back(at(i, j));
        s.b.push_back(at(i, o.n + 1));
    }
    for (std::int32_t j = 1; j <= o.n; ++j)
        s.c.push_back(-at(o.m + 1, j));
    s.b0 = at(o.m + 1, o.n + 1);
    return s;
}

// B^-1 in 80 bits by Gauss-Jordan inversion in place, the largest remaining
// pivot of each column for stability (m^3 operations, a third fewer than on
// [B | I]), and the products with it the analysis takes.
class ExtendedInverse {
public:
    ExtendedInverse(const Source<long double> &s, ExtendedZero isZero) : s_(s), isZero_(isZero) {}

    bool factor(const std::vector<std::int32_t> &basis)
    {
        const std::int32_t m = s_.m;
        const std::size_t n = std::size_t(m);
        std::vector<long double> a(n * n);
        auto row = [&](std::size_t r) { return &a[r * n]; }; // from 0
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = 0; k < n; ++k)
                row(i)[k] = s_.A(std::int32_t(i + 1), basis[k]);
        std::vector<std::size_t> rowOf(n); // row k of a is equation rowOf[k] + 1
        for (std::size_t k = 0; k < n; ++k)
            rowOf[k] = k;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t p = n;
            for (std::size_t r = k; r < n; ++r) {
                if (isZero_(row(r)[k])) continue;
                if (p == n || std::fabs(row(r)[k]) > std::fabs(row(p)[k])) p = r;
            }
            if (p == n) return false;
            if (p != k) {
                std::swap_ranges(row(p), row(p) + n, row(k));
                std::swap(rowOf[p], rowOf[k]);
            }
            long double *pivotRow = row(k);
            const long double pivot = pivotRow[k];
            pivotRow[k] = 1;
            for (std::size_t c = 0; c < n; ++c)
                pivotRow[c] /= pivot;
            for (std::size_t r = 0; r < n; ++r) {
                long double *target = row(r);
                if (r == k || target[k] == 0) continue;
                const long double f = target[k];
                target[k] = 0;
                for (std::size_t c = 0; c < n; ++c)
                    target[c] -= f * pivotRow[c];
            }
        }
        // a is (P B)^-1 for the row swaps P, so B^-1 = a P: column k of a is
        // column rowOf[k] of B^-1. Row k of B^-1 belongs to the k-th basic
        // variable.
        inverse_.assign(n * n, 0);
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t c = 0; c < n; ++c)
                inverse_[k * n + rowOf[c]] = row(k)[c];
        return true;
    }

    // (B^-1)_ki
    long double beta(std::int32_t k, std::int32_t i) const
    {
        return inverse_[std::size_t(k - 1) * std::size_t(s_.m) + std::size_t(i - 1)];
    }
    // Its sign, a rounding residue taken as 0.
    int betaSign(std::int32_t k, std::int32_t i) const
    {
        const long double v = beta(k, i);
        return isZero_(v) ? 0 : v > 0 ? 1 : -1;
    }
    // -x / (B^-1)_ki, compared with <, its value by value().
    struct Quotient {
        long double v;
        bool operator<(const Quotient &o) const { return v < o.v; }
        long double value() const { return v; }
    };
    Quotient quotient(long double x, std::int32_t k, std::int32_t i) const { return {-x / beta(k, i)}; }
    // B^-1 v, v given by its entries v(1..m).
    template <class Entry>
    std::vector<long double> times(Entry v) const
    {
        std::vector<long double> out(std::size_t(s_.m), 0);
        for (std::int32_t k = 1; k <= s_.m; ++k)
            for (std::int32_t i = 1; i <= s_.m; ++i)
                out[std::size_t(k - 1)] += beta(k, i) * v(i);
        return out;
    }
    std::vector<long double> basicValues() const
    {
        return times([&](std::int32_t i) { return s_.b[std::size_t(i - 1)]; });
    }
    std::vector<long double> column(std::int32_t l) const
    {
        return times([&](std::int32_t i) { return s_.A(i, l); });
    }
    // c_B^T B^-1
    std::vector<long double> dualValues(const std::vector<std::int32_t> &basis) const
    {
        std::vector<long double> y(std::size_t(s_.m), 0);
        for (std::int32_t i = 1; i <= s_.m; ++i)
            for (std::int32_t k = 1; k <= s_.m; ++k)
                y[std::size_t(i - 1)] += s_.c[std::size_t(basis[std::size_t(k - 1)] - 1)] * beta(k, i);
        return y;
    }
    // y^T A_j
    long double priced(const std::vector<long double> &y, std::int32_t j) const
    {
        long double v = 0;
        for (std::int32_t i = 1; i <= s_.m; ++i)
            v += y[std::size_t(i - 1)] * s_.A(i, j);
        return v;
    }

private:
    const Source<long double> &s_;
    ExtendedZero isZero_;
    std::vector<long double> inverse_; // m by m
};

// B^-1 exactly, through exact::BasisInverse, in the shape the analysis
// asks of either inverse.
class ExactInverse {
public:
    explicit ExactInverse(const Source<exact::Rational> &s) : inverse_(s.m, s.n, s.a, s.b, s.c) {}

    bool factor(const std::vector<std::int32_t> &basis) { return inverse_.factor(basis); }
    using Quotient = exact::BasisInverse::Quotient;
    int betaSign(std::int32_t k, std::int32_t i) const { return inverse_.betaSign(k, i); }
    Quotient quotient(const exact::Rational &x, std::int32_t k, std::int32_t i) const
    {
        return inverse_.quotient(x, k, i);
    }
    std::vector<exact::Rational> basicValues() const { return inverse_.basicValues(); }
    std::vector<exact::Rational> column(std::int32_t l) const { return inverse_.column(l); }
    std::vector<exact::Rational> dualValues(const std::vector<std::int32_t> &) const { return inverse_.dualValues(); }
    // The dual values being exact, the price comes from the inverse's own.
    exact::Rational priced(const std::vector<exact::Rational> &, std::int32_t j) const { return inverse_.priced(j); }

private:
    exact::BasisInverse inverse_;
};

template <class T, class Inverse, class Zero>
Outcome<T> analyse(const Optimum &o, const Source<T> &src, Inverse &inverse, Zero isZero)
{
    Outcome<T> out;
    const std::int32_t m = o.m, n = o.n;
    std::vector<char> basic(std::size_t(n + 1), 0);
    for (std::int32_t k : o.basis) {
        if (k < 1 || k > n || basic[std::size_t(k)]) {
            out.refusal = Refusal::BasisOutOfRange;
            return out;
        }
        basic[std::size_t(k)] = 1;
    }
    if (!inverse.factor(o.basis)) {
        out.refusal = Refusal::Singular;
        return out;
    }
    auto c = [&](std::int32_t j) -> const T & { return src.c[std::size_t(j - 1)]; };
    // The column that with j is one free variable of the model; 0 none, -1
    // a column that is no variable of the model.
    auto twin = [&](std::int32_t j) -> std::int32_t {
        if (o.twin.size() != std::size_t(n)) return 0;
        const std::int32_t t = o.twin[std::size_t(j - 1)];
        return t < 0 ? -1 : t >= 1 && t <= n ? t : 0;
    };

    Sensitivity<T> &s = out.result;
    // The vertex.
    std::vector<T> xB = inverse.basicValues();
    s.x.assign(std::size_t(n), T(0));
    for (std::int32_t k = 1; k <= m; ++k) {
        T &v = xB[std::size_t(k - 1)];
        if (isZero(v)) v = 0;
        if (v < 0) {
            out.refusal = Refusal::NotFeasible;
            return out;
        }
        s.x[std::size_t(o.basis[std::size_t(k - 1)] - 1)] = v;
        if (v == 0) s.degenerateRows.push_back(k);
    }
    s.objective = src.b0;
    for (std::int32_t j = 1; j <= n; ++j)
        s.objective += c(j) * s.x[std::size_t(j - 1)];

    // The dual values.
    s.dual = inverse.dualValues(o.basis);
    for (T &y : s.dual)
        if (isZero(y)) y = 0;

    // The reduced costs, and the optimality they must show.
    const bool minimum = o.direction == Direction::Minimum;
    s.reduced.assign(std::size_t(n), T(0));
    for (std::int32_t j = 1; j <= n; ++j) {
        if (basic[std::size_t(j)]) continue;
        T d = c(j) - inverse.priced(s.dual, j);
        if (isZero(d)) d = 0;
        if (minimum ? d < 0 : d > 0) {
            out.refusal = Refusal::NotOptimal;
            return out;
        }
        s.reduced[std::size_t(j - 1)] = d;
        if (d == 0 && !(twin(j) < 0 || (twin(j) > 0 && basic[std::size_t(twin(j))])))
            s.alternativeEntering.push_back(j);
    }

    // Free terms: b_i + t while x_B + t beta_i >= 0, beta_i column i of
    // B^-1: t >= -x_k / beta_ki where beta_ki > 0, t <= it where it is < 0.
    // A basic column of a free variable's pair bounds nothing: past 0 its
    // twin takes its place at once (a pivot on the -1 that changes neither a
    // dual value nor a reduced cost), and the variable goes on negative.
    s.freeTerm.resize(std::size_t(m));
    using Quotient = typename Inverse::Quotient;
    for (std::int32_t i = 1; i <= m; ++i) {
        std::optional<Quotient> low, high;
        for (std::int32_t k = 1; k <= m; ++k) {
            if (twin(o.basis[std::size_t(k - 1)]) > 0) continue;
            const int sign = inverse.betaSign(k, i);
            if (sign == 0) continue;
            Quotient t = inverse.quotient(xB[std::size_t(k - 1)], k, i);
            if (sign > 0) {
                if (!low || *low < t) low = std::move(t);
            } else if (!high || t < *high) {
                high = std::move(t);
            }
        }
        const T &bi = src.b[std::size_t(i - 1)];
        Range<T> &r = s.freeTerm[std::size_t(i - 1)];
        if (low) r.low = bi + low->value();
        if (high) r.high = bi + high->value();
    }

    // Prices. A non-basic c_j moves its own reduced cost alone; a basic one,
    // c_j + t with j = B_k, moves every d_l by -t alpha_kl, alpha = B^-1 A.
    s.price.resize(std::size_t(n));
    std::vector<std::int32_t> rowOf(std::size_t(n + 1), 0);
    for (std::int32_t k = 1; k <= m; ++k)
        rowOf[std::size_t(o.basis[std::size_t(k - 1)])] = k;
    std::vector<std::optional<T>> low(static_cast<std::size_t>(m)), high(static_cast<std::size_t>(m));
    // Floors. x_j >= t shifts every free term by -t A_j, so x_B by -t alpha_j:
    // a basic x_j = x_k keeps x_k - t >= 0, a non-basic one x_B - t alpha_j >= 0.
    // As with the free terms, a free variable's basic column bounds nothing.
    s.floor.resize(std::size_t(n));
    for (std::int32_t k = 1; k <= m; ++k)
        s.floor[std::size_t(o.basis[std::size_t(k - 1)] - 1)].high = xB[std::size_t(k - 1)];
    for (std::int32_t l = 1; l <= n; ++l) {
        if (basic[std::size_t(l)]) continue;
        const std::vector<T> alpha = inverse.column(l);
        Range<T> &floor = s.floor[std::size_t(l - 1)];
        for (std::int32_t k = 1; k <= m; ++k) {
            const T &a = alpha[std::size_t(k - 1)];
            if (isZero(a) || twin(o.basis[std::size_t(k - 1)]) > 0) continue;
            const T t = xB[std::size_t(k - 1)] / a;
            if (a > 0) {
                if (!floor.high || t < *floor.high) floor.high = t;
            } else if (!floor.low || t > *floor.low) {
                floor.low = t;
            }
        }
        for (std::int32_t k = 1; k <= m; ++k) {
            const T &a = alpha[std::size_t(k - 1)];
            // A basic x′ moves its twin x″'s price with it: d″ stays 0.
            if (isZero(a) || (twin(l) > 0 && twin(l) == o.basis[std::size_t(k - 1)])) continue;
            // d_l - t alpha must keep its sign: the bound t = d_l / alpha is
            // an upper one when the sign of alpha agrees with the direction.
            const T t = s.reduced[std::size_t(l - 1)] / a;
            std::optional<T> &h = high[std::size_t(k - 1)], &lo = low[std::size_t(k - 1)];
            if ((a > 0) == minimum) {
                if (!h || t < *h) h = t;
            } else if (!lo || t > *lo) {
                lo = t;
            }
        }
    }
    for (std::int32_t j = 1; j <= n; ++j) {
        Range<T> &r = s.price[std::size_t(j - 1)];
        const std::int32_t k = rowOf[std::size_t(j)];
        if (k == 0 && twin(j) > 0 && !basic[std::size_t(twin(j))]) {
            // Both columns of a free variable non-basic: c + t in this one
            // and c - t in its twin keep d + t and d'' - t of their signs.
            const T &d = s.reduced[std::size_t(j - 1)], &dTwin = s.reduced[std::size_t(twin(j) - 1)];
            r.low = minimum ? T(c(j) - d) : T(c(j) + dTwin);
            r.high = minimum ? T(c(j) + dTwin) : T(c(j) - d);
            continue;
        }
        if (k == 0) {
            const T edge = c(j) - s.reduced[std::size_t(j - 1)];
            (minimum ? r.low : r.high) = edge;
            continue;
        }
        if (low[std::size_t(k - 1)]) r.low = c(j) + *low[std::size_t(k - 1)];
        if (high[std::size_t(k - 1)]) r.high = c(j) + *high[std::size_t(k - 1)];
    }
    // The twin of a basic column: its coefficient is minus the basic one's,
    // and so is its range, ends swapped.
    for (std::int32_t j = 1; j <= n; ++j) {
        const std::int32_t t = twin(j);
        if (basic[std::size_t(j)] || t <= 0 || !basic[std::size_t(t)]) continue;
        const Range<T> &r = s.price[std::size_t(t - 1)];
        Range<T> &mine = s.price[std::size_t(j - 1)];
        mine.low.reset();
        mine.high.reset();
        if (r.high) mine.low = T(-*r.high);
        if (r.low) mine.high = T(-*r.low);
    }
    return out;
}

long double largestEntry(const Optimum &o)
{
    long double largest = 1;
    for (long double v : o.table)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

bool wellFormed(const Optimum &o)
{
    return o.m >= 1 && o.n > o.m && o.basis.size() == std::size_t(o.m)
           && o.table.size() == std::size_t(o.m + 1) * std::size_t(o.n + 1);
}

} // namespace

std::optional<Optimum> Optimum::ofRun(const solver::PassRecord &record)
{
    if (record.run() == 0 || record.overflowed()) return std::nullopt;
    const std::int32_t m = record.equations(), n = record.variables();
    // The final basis: the start's with every pivot made (the search's and,
    // in a run from any basis, the artificials driven out), the equations
    // found redundant left out; the search's last pass found no entering
    // column and no infeasible row.
    std::vector<std::int32_t> basis = record.basisList();
    std::vector<char> removed(std::size_t(m), 0);
    bool optimum = false;
    for (std::int32_t k = 0; k < record.passCount(); ++k) {
        const solver::Pass &p = record.pass(k);
        switch (p.event) {
        case solver::PassEvent::Search:
            optimum = p.row == 0 && p.col == 0;
            if (p.row > 0 && p.col > 0) basis[std::size_t(p.row - 1)] = p.col;
            break;
        case solver::PassEvent::Pivot: basis[std::size_t(p.row - 1)] = p.col; break;
        case solver::PassEvent::RemoveRow: removed[std::size_t(p.row - 1)] = 1; break;
        case solver::PassEvent::PhaseTwo:
        case solver::PassEvent::Logged: break;
        }
    }
    if (!optimum) return std::nullopt;
    Optimum o;
    o.n = n;
    o.direction = record.direction();
    const std::vector<state::Extended> table = record.tableRows(n + 1);
    const std::size_t width = std::size_t(n + 1);
    for (std::int32_t i = 1; i <= m + 1; ++i) {
        if (i <= m && removed[std::size_t(i - 1)]) continue;
        o.table.insert(o.table.end(), table.begin() + std::ptrdiff_t(std::size_t(i - 1) * width),
                       table.begin() + std::ptrdiff_t(std::size_t(i) * width));
        if (i > m) break;
        // An artificial still basic (the M-method's, positive): no optimum of
        // the problem. (A plain run's basic variable beyond Xn is the
        // analysis's to refuse, with its reason.)
        if (record.kind() != solver::RunKind::Plain && basis[std::size_t(i - 1)] > n) return std::nullopt;
        o.basis.push_back(basis[std::size_t(i - 1)]);
        o.rows.push_back(i);
    }
    o.m = std::int32_t(o.basis.size());
    return o;
}

Outcome<long double> analyseExtended(const Optimum &optimum)
{
    if (!wellFormed(optimum)) return {Refusal::BasisOutOfRange, {}};
    const ExtendedZero isZero{1e-12L * largestEntry(optimum)};
    const Source<long double> source = sourceOf<long double>(optimum, [](long double v) { return v; });
    ExtendedInverse inverse(source, isZero);
    return analyse(optimum, source, inverse, isZero);
}

Outcome<exact::Rational> analyseExact(const Optimum &optimum)
{
    if (!wellFormed(optimum)) return {Refusal::BasisOutOfRange, {}};
    const Source<exact::Rational> source = sourceOf<exact::Rational>(optimum, exact::fromDecimal);
    ExactInverse inverse(source);
    return analyse(optimum, source, inverse, ExactZero{});
}

} // namespace analysis

#include "analysis/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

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

long double toNumber(long double v, long double *) { return v; }
exact::Rational toNumber(long double v, exact::Rational *) { return exact::fromDecimal(v); }

long double magnitude(long double v) { return std::fabs(v); }
exact::Rational magnitude(const exact::Rational &v) { return abs(v); }

template <class T>
class Analysis {
public:
    template <class Zero>
    Outcome<T> run(const Optimum &o, Zero isZero);

private:
    std::int32_t m_ = 0;
    std::int32_t n_ = 0;
    std::vector<T> a_; // A: rows 1..m by columns 1..n
    std::vector<T> b_;
    std::vector<T> c_;
    std::vector<T> inverse_; // B^-1, m by m

    T &A(std::int32_t i, std::int32_t j) { return a_[std::size_t(i - 1) * std::size_t(n_) + std::size_t(j - 1)]; }
    T &inv(std::int32_t k, std::int32_t i)
    {
        return inverse_[std::size_t(k - 1) * std::size_t(m_) + std::size_t(i - 1)];
    }
    template <class Zero>
    bool invert(const std::vector<std::int32_t> &basis, Zero isZero);
};

// Gauss-Jordan on [B | I]. In 80 bits the largest remaining pivot of each
// column, for stability; in exact arithmetic the first non-zero one, since
// any is exact and comparing sizes of long fractions costs. Each elimination
// runs over the non-zero entries of the pivot row only: the right half holds
// unit columns until their rows have been pivoted on.
template <class T>
template <class Zero>
bool Analysis<T>::invert(const std::vector<std::int32_t> &basis, Zero isZero)
{
    const std::size_t w = std::size_t(2 * m_);
    std::vector<T> work(std::size_t(m_) * w, T(0));
    auto row = [&](std::int32_t r) { return &work[std::size_t(r - 1) * w]; }; // row r, columns from 0
    for (std::int32_t i = 1; i <= m_; ++i) {
        for (std::int32_t k = 1; k <= m_; ++k)
            row(i)[k - 1] = A(i, basis[std::size_t(k - 1)]);
        row(i)[m_ + i - 1] = 1;
    }
    std::vector<std::size_t> nonZero;
    nonZero.reserve(w);
    for (std::int32_t k = 1; k <= m_; ++k) {
        const std::size_t col = std::size_t(k - 1);
        std::int32_t p = 0;
        for (std::int32_t r = k; r <= m_; ++r) {
            if (isZero(row(r)[col])) continue;
            if (p == 0) p = r;
            if constexpr (!std::is_same_v<T, long double>) break;
            if (magnitude(row(r)[col]) > magnitude(row(p)[col])) p = r;
        }
        if (p == 0) return false;
        if (p != k) std::swap_ranges(row(p), row(p) + w, row(k));
        T *pivotRow = row(k);
        const T pivot = pivotRow[col];
        nonZero.clear();
        for (std::size_t c = col + 1; c < w; ++c) {
            if (pivotRow[c] == 0) continue;
            pivotRow[c] /= pivot;
            nonZero.push_back(c);
        }
        pivotRow[col] = 1;
        for (std::int32_t r = 1; r <= m_; ++r) {
            if (r == k) continue;
            T *target = row(r);
            if (target[col] == 0) continue;
            const T f = target[col];
            for (std::size_t c : nonZero)
                target[c] -= f * pivotRow[c];
            target[col] = 0;
        }
    }
    // Row k of B^-1 belongs to the k-th basic variable.
    inverse_.assign(std::size_t(m_) * std::size_t(m_), T(0));
    for (std::int32_t k = 1; k <= m_; ++k)
        for (std::int32_t i = 1; i <= m_; ++i)
            inv(k, i) = row(k)[m_ + i - 1];
    return true;
}

template <class T>
template <class Zero>
Outcome<T> Analysis<T>::run(const Optimum &o, Zero isZero)
{
    Outcome<T> out;
    m_ = o.m;
    n_ = o.n;
    const std::size_t width = std::size_t(n_ + 1);
    std::vector<char> basic(std::size_t(n_ + 1), 0);
    for (std::int32_t k : o.basis) {
        if (k < 1 || k > n_ || basic[std::size_t(k)]) {
            out.refusal = Refusal::BasisOutOfRange;
            return out;
        }
        basic[std::size_t(k)] = 1;
    }

    a_.resize(std::size_t(m_) * std::size_t(n_));
    b_.resize(std::size_t(m_));
    c_.resize(std::size_t(n_));
    auto source = [&](std::int32_t r, std::int32_t c) {
        return toNumber(o.table[std::size_t(r - 1) * width + std::size_t(c - 1)], static_cast<T *>(nullptr));
    };
    for (std::int32_t i = 1; i <= m_; ++i) {
        for (std::int32_t j = 1; j <= n_; ++j)
            A(i, j) = source(i, j);
        b_[std::size_t(i - 1)] = source(i, n_ + 1);
    }
    for (std::int32_t j = 1; j <= n_; ++j)
        c_[std::size_t(j - 1)] = -source(m_ + 1, j);
    const T b0 = source(m_ + 1, n_ + 1);

    if (!invert(o.basis, isZero)) {
        out.refusal = Refusal::Singular;
        return out;
    }

    Sensitivity<T> &s = out.result;
    // The vertex.
    std::vector<T> xB(std::size_t(m_), T(0));
    s.x.assign(std::size_t(n_), T(0));
    for (std::int32_t k = 1; k <= m_; ++k) {
        T v = 0;
        for (std::int32_t i = 1; i <= m_; ++i)
            v += inv(k, i) * b_[std::size_t(i - 1)];
        if (isZero(v)) v = 0;
        if (v < 0) {
            out.refusal = Refusal::NotFeasible;
            return out;
        }
        xB[std::size_t(k - 1)] = v;
        s.x[std::size_t(o.basis[std::size_t(k - 1)] - 1)] = v;
        if (v == 0) s.degenerateRows.push_back(k);
    }
    s.objective = b0;
    for (std::int32_t j = 1; j <= n_; ++j)
        s.objective += c_[std::size_t(j - 1)] * s.x[std::size_t(j - 1)];

    // The dual values.
    s.dual.assign(std::size_t(m_), T(0));
    for (std::int32_t i = 1; i <= m_; ++i) {
        T v = 0;
        for (std::int32_t k = 1; k <= m_; ++k)
            v += c_[std::size_t(o.basis[std::size_t(k - 1)] - 1)] * inv(k, i);
        s.dual[std::size_t(i - 1)] = isZero(v) ? T(0) : v;
    }

    // The reduced costs, and the optimality they must show.
    const bool minimum = o.direction == Direction::Minimum;
    s.reduced.assign(std::size_t(n_), T(0));
    for (std::int32_t j = 1; j <= n_; ++j) {
        if (basic[std::size_t(j)]) continue;
        T d = c_[std::size_t(j - 1)];
        for (std::int32_t i = 1; i <= m_; ++i)
            d -= s.dual[std::size_t(i - 1)] * A(i, j);
        if (isZero(d)) d = 0;
        if (minimum ? d < 0 : d > 0) {
            out.refusal = Refusal::NotOptimal;
            return out;
        }
        s.reduced[std::size_t(j - 1)] = d;
        if (d == 0) s.alternativeEntering.push_back(j);
    }

    // Free terms: b_i + t while x_B + t beta_i >= 0.
    s.freeTerm.resize(std::size_t(m_));
    for (std::int32_t i = 1; i <= m_; ++i) {
        std::optional<T> low, high;
        for (std::int32_t k = 1; k <= m_; ++k) {
            const T &beta = inv(k, i);
            if (isZero(beta)) continue;
            const T t = -xB[std::size_t(k - 1)] / beta;
            if (beta > 0) {
                if (!low || t > *low) low = t;
            } else if (!high || t < *high) {
                high = t;
            }
        }
        const T &bi = b_[std::size_t(i - 1)];
        Range<T> &r = s.freeTerm[std::size_t(i - 1)];
        if (low) r.low = bi + *low;
        if (high) r.high = bi + *high;
    }

    // Prices.
    s.price.resize(std::size_t(n_));
    std::vector<std::int32_t> rowOf(std::size_t(n_ + 1), 0);
    for (std::int32_t k = 1; k <= m_; ++k)
        rowOf[std::size_t(o.basis[std::size_t(k - 1)])] = k;
    for (std::int32_t j = 1; j <= n_; ++j) {
        const T &cj = c_[std::size_t(j - 1)];
        Range<T> &r = s.price[std::size_t(j - 1)];
        const std::int32_t k = rowOf[std::size_t(j)];
        if (k == 0) {
            const T edge = cj - s.reduced[std::size_t(j - 1)];
            (minimum ? r.low : r.high) = edge;
            continue;
        }
        std::optional<T> low, high;
        for (std::int32_t l = 1; l <= n_; ++l) {
            if (basic[std::size_t(l)]) continue;
            T alpha = 0;
            for (std::int32_t i = 1; i <= m_; ++i)
                alpha += inv(k, i) * A(i, l);
            if (isZero(alpha)) continue;
            // d_l - t alpha must keep its sign: the bound t = d_l / alpha is
            // an upper one when the sign of alpha agrees with the direction.
            const T t = s.reduced[std::size_t(l - 1)] / alpha;
            if ((alpha > 0) == minimum) {
                if (!high || t < *high) high = t;
            } else if (!low || t > *low) {
                low = t;
            }
        }
        if (low) r.low = cj + *low;
        if (high) r.high = cj + *high;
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
    const std::int32_t count = record.passCount();
    if (record.run() == 0 || record.kind() != solver::RunKind::Plain || record.overflowed() || count == 0
        || record.pass(count - 1).col != 0)
        return std::nullopt;
    Optimum o;
    o.m = record.equations();
    o.n = record.variables();
    o.direction = record.direction();
    o.table = record.tableRows(o.n + 1);
    o.basis = record.basisList();
    for (std::int32_t k = 0; k + 1 < count; ++k)
        o.basis[std::size_t(record.pass(k).row - 1)] = record.pass(k).col;
    return o;
}

Outcome<long double> analyseExtended(const Optimum &optimum)
{
    if (!wellFormed(optimum)) return {Refusal::BasisOutOfRange, {}};
    return Analysis<long double>().run(optimum, ExtendedZero{1e-12L * largestEntry(optimum)});
}

Outcome<exact::Rational> analyseExact(const Optimum &optimum)
{
    if (!wellFormed(optimum)) return {Refusal::BasisOutOfRange, {}};
    return Analysis<exact::Rational>().run(optimum, ExactZero{});
}

} // namespace analysis

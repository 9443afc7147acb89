#include "exact/OutcomeCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "exact/BasisInverse.h"
#include "exact/Rational.h"

namespace exact {

namespace {

using solver::CheckedObjective;
using solver::CheckRequest;
using solver::Claim;
using solver::Direction;

// The problem of the request over its present equations: the variables
// X1..Xn, then the artificials R1..Rk as unit columns of their equations,
// each equation with the sign the run gave it.
struct System {
    std::vector<std::int32_t> rows;   // the present equations, 1..m
    std::vector<std::int32_t> basis;  // their basic columns, 1..n+k
    std::vector<Rational> a, b;       // rows.size() by n+k, and the free terms
    std::vector<Rational> plain, ofM; // the objective entries a_j of L(x) and of the penalty (or W)
    Rational plainConstant;
    std::int32_t columns = 0;
};

System systemOf(const CheckRequest &q)
{
    System s;
    const std::int32_t n = q.n;
    const std::int32_t width = n + 1;
    // The artificials' unit columns only while one is basic: a basis of
    // X1..Xn needs none of them, and a full-size phase 2 would carry a
    // hundred for nothing.
    std::int32_t artificials = 0;
    for (std::int32_t v : q.basis)
        if (v > n) artificials = q.artificials;
    s.columns = n + artificials;
    auto source = [&](std::int32_t i, std::int32_t j) {
        return q.source[std::size_t(i - 1) * std::size_t(width) + std::size_t(j - 1)];
    };
    for (std::int32_t i = 1; i <= q.m; ++i) {
        if (q.basis[std::size_t(i - 1)] == 0) continue;
        s.rows.push_back(i);
        s.basis.push_back(q.basis[std::size_t(i - 1)]);
        const bool negated = !q.negated.empty() && q.negated[std::size_t(i - 1)];
        for (std::int32_t j = 1; j <= n; ++j) {
            const Rational v = fromDecimal(source(i, j));
            s.a.push_back(negated ? Rational(-v) : v);
        }
        for (std::int32_t k = 1; k <= artificials; ++k)
            s.a.push_back(q.equationOf[std::size_t(k - 1)] == i ? 1 : 0);
        const Rational v = fromDecimal(source(i, width));
        s.b.push_back(negated ? Rational(-v) : v);
    }
    for (std::int32_t j = 1; j <= n; ++j)
        s.plain.push_back(fromDecimal(source(q.m + 1, j)));
    s.plain.resize(std::size_t(s.columns), 0);
    s.plainConstant = fromDecimal(source(q.m + 1, width));
    // W = R1 + ... + Rk reads -1 under each R_j (b - sum a_j x_j); the M
    // part of L + M W (minimum) the same, of L - M W (maximum) +1.
    const int penalty = q.objective == CheckedObjective::WithM && q.direction == Direction::Maximum ? 1 : -1;
    s.ofM.assign(std::size_t(n), 0);
    s.ofM.resize(std::size_t(s.columns), penalty);
    return s;
}

// q rounded once to the nearest 80-bit number: its 64 leading bits, the
// next ones deciding the last. (mpq's own conversion gives a double.)
long double toExtended(const Rational &q)
{
    if (sgn(q) == 0) return 0;
    mpz_class num = abs(q.get_num());
    mpz_class den = q.get_den();
    // num / den * 2^shift lies in [2^63, 2^64).
    long shift = 63 - (long(mpz_sizeinbase(num.get_mpz_t(), 2)) - long(mpz_sizeinbase(den.get_mpz_t(), 2)));
    if (shift > 0)
        num <<= shift;
    else
        den <<= -shift;
    if (num < (den << 63)) {
        num <<= 1;
        ++shift;
    }
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    if (2 * remainder >= den) ++quotient;
    const mpz_class high = quotient >> 32;
    const mpz_class low = quotient - (high << 32);
    const long double value = std::ldexp((long double)high.get_ui(), 32) + (long double)low.get_ui();
    const long double result = std::ldexp(value, int(-shift));
    return sgn(q) < 0 ? -result : result;
}

bool enters(const Rational &d, Direction direction)
{
    return direction == Direction::Minimum ? sgn(d) > 0 : sgn(d) < 0;
}

// One objective priced out for the basis: its entries d_j (j = 1..n) and value.
struct Priced {
    std::vector<Rational> d;
    Rational value;
};

Priced priced(const System &s, const std::vector<Rational> &costs, const Rational &constant, std::int32_t n)
{
    BasisInverse inverse(std::int32_t(s.rows.size()), s.columns, s.a, s.b, costs);
    Priced p;
    if (!inverse.factor(s.basis)) return p;
    const std::vector<Rational> y = inverse.dualValues();
    p.value = constant;
    for (std::size_t i = 0; i < y.size(); ++i)
        p.value -= y[i] * s.b[i];
    for (std::int32_t j = 1; j <= n; ++j)
        p.d.push_back(costs[std::size_t(j - 1)] - inverse.priced(j));
    return p;
}

} // namespace

solver::CheckAnswer checkOutcome(const CheckRequest &q)
{
    const System s = systemOf(q);
    const std::int32_t n = q.n;
    const std::int32_t rows = std::int32_t(s.rows.size());
    solver::CheckAnswer answer;
    answer.agrees = false;
    BasisInverse inverse(rows, s.columns, s.a, s.b, s.plain);
    if (!inverse.factor(s.basis)) return answer;
    const std::vector<Rational> x = inverse.basicValues();

    // The objective that decides, and the value the box shows.
    const bool phaseOne = q.objective == CheckedObjective::PhaseOne;
    const bool withM = q.objective == CheckedObjective::WithM;
    const Direction direction = phaseOne ? Direction::Minimum : q.direction;
    Priced plain, ofM;
    if (!phaseOne) plain = priced(s, s.plain, s.plainConstant, n);
    if (phaseOne || withM) ofM = priced(s, s.ofM, 0, n);
    if ((!phaseOne && plain.d.empty()) || ((phaseOne || withM) && ofM.d.empty())) return answer;
    // W >= 0 on every plan: the sum of the basic artificials.
    Rational w = 0;
    for (std::int32_t k = 0; k < rows; ++k)
        if (s.basis[std::size_t(k)] > n) w += x[std::size_t(k)];

    std::vector<bool> basic(std::size_t(s.columns) + 1, false);
    for (std::int32_t v : s.basis)
        if (v <= n) basic[v] = true;
    auto entering = [&](std::int32_t j) {
        if (phaseOne) return enters(ofM.d[std::size_t(j - 1)], direction);
        if (withM && sgn(ofM.d[std::size_t(j - 1)]) != 0) return enters(ofM.d[std::size_t(j - 1)], direction);
        return enters(plain.d[std::size_t(j - 1)], direction);
    };
    auto penaltyOptimal = [&] {
        for (std::int32_t j = 1; j <= n; ++j)
            if (!basic[j] && enters(ofM.d[std::size_t(j - 1)], direction)) return false;
        return true;
    };
    bool feasible = true;
    for (const Rational &v : x)
        if (sgn(v) < 0) feasible = false;

    bool holds = false;
    switch (q.claim) {
    case Claim::Optimum: {
        holds = feasible && (!withM || sgn(w) == 0);
        for (std::int32_t j = 1; j <= n && holds; ++j)
            if (!basic[j] && entering(j)) holds = false;
        if (holds && !phaseOne) holds = !differs(q.value, plain.value);
        break;
    }
    case Claim::Unbounded: {
        holds = feasible && (!withM || sgn(w) == 0) && q.column >= 1 && q.column <= n && !basic[q.column]
                && entering(q.column);
        if (holds)
            for (const Rational &v : inverse.column(q.column))
                if (sgn(v) > 0) holds = false;
        break;
    }
    case Claim::Feasible: holds = feasible && sgn(w) == 0; break;
    case Claim::NoFeasible: holds = feasible && sgn(w) > 0 && penaltyOptimal(); break;
    case Claim::NoFeasibleRow: {
        std::int32_t k = 0;
        while (k < rows && s.rows[std::size_t(k)] != q.row)
            ++k;
        holds = k < rows && sgn(x[std::size_t(k)]) < 0;
        for (std::int32_t j = 1; j <= n && holds; ++j)
            if (sgn(inverse.column(j)[std::size_t(k)]) < 0) holds = false;
        break;
    }
    }
    // The equations removed as redundant hold at the vertex too.
    if (holds && q.claim != Claim::NoFeasibleRow && rows < q.m) {
        std::vector<Rational> point(std::size_t(n) + 1, 0);
        for (std::int32_t k = 0; k < rows; ++k)
            if (s.basis[std::size_t(k)] <= n) point[std::size_t(s.basis[std::size_t(k)])] = x[std::size_t(k)];
        const std::int32_t width = n + 1;
        for (std::int32_t i = 1; i <= q.m && holds; ++i) {
            if (q.basis[std::size_t(i - 1)] != 0) continue;
            const bool negated = !q.negated.empty() && q.negated[std::size_t(i - 1)];
            Rational sum = 0;
            for (std::int32_t j = 1; j <= n; ++j)
                sum += fromDecimal(q.source[std::size_t(i - 1) * std::size_t(width) + std::size_t(j - 1)])
                       * point[std::size_t(j)];
            Rational b = fromDecimal(q.source[std::size_t(i - 1) * std::size_t(width) + std::size_t(n)]);
            if (negated) sum = -sum;
            if (negated) b = -b;
            if (sum != b) holds = false;
        }
    }
    answer.agrees = holds;
    if (holds) return answer;

    // The table of this basis, exactly, rounded once.
    const std::size_t width = std::size_t(n) + 1;
    answer.table.assign(std::size_t(q.m + q.objectiveRows) * width, 0.0L);
    for (std::int32_t j = 1; j <= n; ++j) {
        const std::vector<Rational> column = inverse.column(j);
        for (std::int32_t k = 0; k < rows; ++k)
            answer.table[std::size_t(s.rows[std::size_t(k)] - 1) * width + std::size_t(j - 1)] =
                toExtended(column[std::size_t(k)]);
    }
    for (std::int32_t k = 0; k < rows; ++k)
        answer.table[std::size_t(s.rows[std::size_t(k)] - 1) * width + std::size_t(n)] = toExtended(x[std::size_t(k)]);
    auto objectiveRow = [&](std::int32_t r, const Priced &p) {
        for (std::int32_t j = 1; j <= n; ++j)
            answer.table[std::size_t(q.m + r - 1) * width + std::size_t(j - 1)] = toExtended(p.d[std::size_t(j - 1)]);
        answer.table[std::size_t(q.m + r - 1) * width + std::size_t(n)] = toExtended(p.value);
    };
    if (phaseOne) {
        objectiveRow(1, ofM);
    } else {
        objectiveRow(1, plain);
        if (withM && q.objectiveRows > 1) objectiveRow(2, ofM);
    }
    // Basic columns are unit columns and their reduced costs 0, exactly.
    for (std::int32_t k = 0; k < rows; ++k) {
        const std::int32_t v = s.basis[std::size_t(k)];
        if (v > n) continue;
        for (std::int32_t r = 1; r <= q.objectiveRows; ++r)
            answer.table[std::size_t(q.m + r - 1) * width + std::size_t(v - 1)] = 0;
    }
    return answer;
}

void installOutcomeCheck() { solver::setOutcomeChecker(&checkOutcome); }

} // namespace exact

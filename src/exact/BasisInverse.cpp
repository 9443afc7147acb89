/*
 * Answers questions about one basis using integer sums over its determinant. factor() has to
 * succeed first: it sets the row scales, the integer inverse and the priced adjugate rows that the
 * other methods read. Values and columns go through scaled() and times(), while dual values and
 * prices use the prepared z_. Calling factor() again replaces all of this for another basis.
 */
#include "exact/BasisInverse.h"

#include <utility>

namespace exact {

namespace {

Rational fraction(const mpz_class &num, const mpz_class &den)
{
    // GMP's rational arithmetic expects lowest terms and a positive denominator, and the
    // constructor ensures neither; the denominators passed here carry the determinant's sign.
    Rational q(num, den);
    q.canonicalize();
    return q;
}

} // namespace

BasisInverse::BasisInverse(std::int32_t m, std::int32_t n, std::vector<Rational> a, std::vector<Rational> b,
                           std::vector<Rational> c)
    : m_(m), n_(n), a_(std::move(a)), b_(std::move(b)), c_(std::move(c))
{}

template <class Entry>
BasisInverse::Scaled BasisInverse::scaled(Entry v) const
{
    Scaled out;
    std::vector<Rational> dv;
    dv.reserve(std::size_t(m_));
    out.t = 1;
    for (std::int32_t i = 1; i <= m_; ++i) {
        dv.push_back(v(i) * scale_[std::size_t(i - 1)]);
        // t grows to the common denominator of the scaled entries: 1/2 and 2/3 give t = 6 and u =
        // (3, 4).
        mpz_lcm(out.t.get_mpz_t(), out.t.get_mpz_t(), dv.back().get_den_mpz_t());
    }
    for (const Rational &q : dv)
        out.u.push_back(q.get_num() * (out.t / q.get_den()));
    return out;
}

bool BasisInverse::factor(const std::vector<std::int32_t> &basis)
{
    auto basic = [&](std::int32_t i, std::int32_t k) -> const Rational & { return A(i, basis[std::size_t(k - 1)]); };
    scale_.assign(std::size_t(m_), 1);
    std::vector<mpz_class> bPrime(std::size_t(m_) * std::size_t(m_));
    for (std::int32_t i = 1; i <= m_; ++i) {
        mpz_class &si = scale_[std::size_t(i - 1)];
        // A row 1/2, 1/3 gets scale 6 and becomes 3, 2; the divisions below are exact because the
        // scale is a multiple of each denominator.
        for (std::int32_t k = 1; k <= m_; ++k)
            mpz_lcm(si.get_mpz_t(), si.get_mpz_t(), basic(i, k).get_den_mpz_t());
        for (std::int32_t k = 1; k <= m_; ++k)
            bPrime[std::size_t(i - 1) * std::size_t(m_) + std::size_t(k - 1)] =
                basic(i, k).get_num() * (si / basic(i, k).get_den());
    }
    inverse_ = invertInteger(bPrime, m_);
    // A singular basis leaves inverse_ empty, and the other methods dereference it, so they may
    // not be called after false.
    if (!inverse_) return false;
    // The basic prices as integers over their common denominator.
    priceScale_ = 1;
    for (std::int32_t k : basis)
        mpz_lcm(priceScale_.get_mpz_t(), priceScale_.get_mpz_t(), c_[std::size_t(k - 1)].get_den_mpz_t());
    z_.assign(std::size_t(m_), 0);
    for (std::int32_t k = 1; k <= m_; ++k) {
        const Rational &ck = c_[std::size_t(basis[std::size_t(k - 1)] - 1)];
        if (sgn(ck) == 0) continue;
        const mpz_class cb = ck.get_num() * (priceScale_ / ck.get_den());
        // Adds row k of the adjugate times its integer price; a basic variable of price 0 adds
        // nothing and was skipped above.
        for (std::int32_t i = 1; i <= m_; ++i)
            mpz_addmul(z_[std::size_t(i - 1)].get_mpz_t(), cb.get_mpz_t(), adj(k, i).get_mpz_t());
    }
    return true;
}

// The row scale is positive, so the signs of the adjugate entry and the determinant decide alone.
int BasisInverse::betaSign(std::int32_t k, std::int32_t i) const { return sgn(adj(k, i)) * sgn(inverse_->det); }

// -x / (adj_ki s_i / det) = -x_num det / (x_den adj_ki s_i).
BasisInverse::Quotient BasisInverse::quotient(const Rational &x, std::int32_t k, std::int32_t i) const
{
    Quotient q{-x.get_num() * inverse_->det, x.get_den() * adj(k, i) * scale_[std::size_t(i - 1)]};
    // Quotient's operator< cross-multiplies, which keeps the order only for positive denominators.
    // The inverse entry must not be 0, or the denominator is 0; betaSign() tells.
    if (sgn(q.den) < 0) {
        q.num = -q.num;
        q.den = -q.den;
    }
    return q;
}

Rational BasisInverse::Quotient::value() const { return fraction(num, den); }

std::vector<Rational> BasisInverse::times(const Scaled &v) const
{
    std::vector<Rational> out;
    const mpz_class den = inverse_->det * v.t;
    mpz_class sum;
    for (std::int32_t k = 1; k <= m_; ++k) {
        sum = 0;
        for (std::int32_t i = 1; i <= m_; ++i)
            mpz_addmul(sum.get_mpz_t(), adj(k, i).get_mpz_t(), v.u[std::size_t(i - 1)].get_mpz_t());
        out.push_back(fraction(sum, den));
    }
    return out;
}

std::vector<Rational> BasisInverse::basicValues() const
{
    return times(scaled([&](std::int32_t i) -> const Rational & { return b_[std::size_t(i - 1)]; }));
}

std::vector<Rational> BasisInverse::column(std::int32_t l) const
{
    return times(scaled([&](std::int32_t i) -> const Rational & { return A(i, l); }));
}

std::vector<Rational> BasisInverse::dualValues() const
{
    const mpz_class den = inverse_->det * priceScale_;
    std::vector<Rational> y;
    for (std::int32_t i = 1; i <= m_; ++i)
        y.push_back(fraction(scale_[std::size_t(i - 1)] * z_[std::size_t(i - 1)], den));
    return y;
}

// y^T A_j = z^T D A_j / (det t_c) = z^T u / (det t_c t) for D A_j = u / t.
Rational BasisInverse::priced(std::int32_t j) const
{
    // With z_ ready, a price takes m products instead of the m * m of a full column.
    const Scaled v = scaled([&](std::int32_t i) -> const Rational & { return A(i, j); });
    mpz_class sum = 0;
    for (std::int32_t i = 1; i <= m_; ++i)
        mpz_addmul(sum.get_mpz_t(), z_[std::size_t(i - 1)].get_mpz_t(), v.u[std::size_t(i - 1)].get_mpz_t());
    return fraction(sum, inverse_->det * priceScale_ * v.t);
}

} // namespace exact

#include "exact/BasisInverse.h"

namespace exact {

namespace {

mpz_class integer(const Rational &q, const mpz_class &scale) { return q.get_num() * (scale / q.get_den()); }

Rational fraction(const mpz_class &num, const mpz_class &den)
{
    Rational q(num, den);
    q.canonicalize();
    return q;
}

} // namespace

BasisInverse::BasisInverse(std::int32_t m, std::int32_t n, const std::vector<Rational> &a,
                           const std::vector<Rational> &b, const std::vector<Rational> &c)
    : m_(m), n_(n)
{
    scale_.resize(std::size_t(m));
    a_.resize(std::size_t(m) * std::size_t(n));
    b_.resize(std::size_t(m));
    for (std::int32_t i = 1; i <= m; ++i) {
        const std::size_t row = std::size_t(i - 1) * std::size_t(n);
        mpz_class &si = scale_[std::size_t(i - 1)];
        si = b[std::size_t(i - 1)].get_den();
        for (std::size_t j = 0; j < std::size_t(n); ++j)
            mpz_lcm(si.get_mpz_t(), si.get_mpz_t(), a[row + j].get_den_mpz_t());
        for (std::size_t j = 0; j < std::size_t(n); ++j)
            a_[row + j] = integer(a[row + j], si);
        b_[std::size_t(i - 1)] = integer(b[std::size_t(i - 1)], si);
    }
    priceScale_ = 1;
    for (const Rational &cj : c)
        mpz_lcm(priceScale_.get_mpz_t(), priceScale_.get_mpz_t(), cj.get_den_mpz_t());
    for (const Rational &cj : c)
        c_.push_back(integer(cj, priceScale_));
}

bool BasisInverse::factor(const std::vector<std::int32_t> &basis)
{
    std::vector<mpz_class> bPrime(std::size_t(m_) * std::size_t(m_));
    for (std::int32_t i = 1; i <= m_; ++i)
        for (std::int32_t k = 1; k <= m_; ++k)
            bPrime[std::size_t(i - 1) * std::size_t(m_) + std::size_t(k - 1)] = A(i, basis[std::size_t(k - 1)]);
    inverse_ = invertInteger(bPrime, m_);
    if (!inverse_) return false;
    z_.assign(std::size_t(m_), 0);
    for (std::int32_t k = 1; k <= m_; ++k) {
        const mpz_class &cb = c_[std::size_t(basis[std::size_t(k - 1)] - 1)];
        if (sgn(cb) == 0) continue;
        for (std::int32_t i = 1; i <= m_; ++i)
            mpz_addmul(z_[std::size_t(i - 1)].get_mpz_t(), cb.get_mpz_t(), adj(k, i).get_mpz_t());
    }
    return true;
}

Rational BasisInverse::beta(std::int32_t k, std::int32_t i) const
{
    return fraction(adj(k, i) * scale_[std::size_t(i - 1)], inverse_->det);
}

// B^-1 v = B'^-1 D v for v' = D v integer (a column of A' or b').
template <class Entry>
std::vector<Rational> BasisInverse::times(Entry v) const
{
    std::vector<Rational> out;
    mpz_class sum;
    for (std::int32_t k = 1; k <= m_; ++k) {
        sum = 0;
        for (std::int32_t i = 1; i <= m_; ++i)
            mpz_addmul(sum.get_mpz_t(), adj(k, i).get_mpz_t(), v(i).get_mpz_t());
        out.push_back(fraction(sum, inverse_->det));
    }
    return out;
}

std::vector<Rational> BasisInverse::basicValues() const
{
    return times([&](std::int32_t i) -> const mpz_class & { return b_[std::size_t(i - 1)]; });
}

std::vector<Rational> BasisInverse::column(std::int32_t l) const
{
    return times([&](std::int32_t i) -> const mpz_class & { return A(i, l); });
}

std::vector<Rational> BasisInverse::dualValues() const
{
    const mpz_class den = inverse_->det * priceScale_;
    std::vector<Rational> y;
    for (std::int32_t i = 1; i <= m_; ++i)
        y.push_back(fraction(scale_[std::size_t(i - 1)] * z_[std::size_t(i - 1)], den));
    return y;
}

// y^T A_j = sum_i z_i A'_ij / (det priceScale).
Rational BasisInverse::priced(std::int32_t j) const
{
    mpz_class sum = 0;
    for (std::int32_t i = 1; i <= m_; ++i)
        mpz_addmul(sum.get_mpz_t(), z_[std::size_t(i - 1)].get_mpz_t(), A(i, j).get_mpz_t());
    return fraction(sum, inverse_->det * priceScale_);
}

} // namespace exact

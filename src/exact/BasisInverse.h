#pragma once
// The inverse of a basis of a rational tableau, exactly, and the products
// with it that an analysis of the basis takes: B^-1 b, B^-1 A_l, the dual
// values c_B^T B^-1 and the prices y^T A_j.
//
// Each row i of B is scaled by the least common multiple s_i of its
// denominators, so that B' = D B is integer (D = diag(s)); B'^-1 =
// adj(B') / det(B') comes from invertInteger, and B^-1 = B'^-1 D. Only B's
// own entries set the size of the determinant, whatever b and the other
// columns hold. A vector v is taken as D v = u / t with u integer, so that
// B^-1 v = adj(B') u / (det t): every product is a sum of integers divided
// once, and a value pays one reduction to lowest terms instead of one per
// operation on fractions of the determinant's size.
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/IntegerInverse.h"
#include "exact/Rational.h"

namespace exact {

class BasisInverse {
public:
    // A: m rows by n columns, row after row; b: m entries; c: n prices.
    BasisInverse(std::int32_t m, std::int32_t n, std::vector<Rational> a, std::vector<Rational> b,
                 std::vector<Rational> c);

    // basis: m variables, each in 1..n. False when its columns are singular.
    bool factor(const std::vector<std::int32_t> &basis);

    // The sign of (B^-1)_ki, k and i from 1, without the fraction.
    int betaSign(std::int32_t k, std::int32_t i) const;
    // -x / (B^-1)_ki, not reduced (den > 0): the ratios of a range are many
    // and only the one kept needs its lowest terms.
    struct Quotient {
        mpz_class num, den;
        bool operator<(const Quotient &o) const { return num * o.den < o.num * den; }
        Rational value() const;
    };
    Quotient quotient(const Rational &x, std::int32_t k, std::int32_t i) const;
    // B^-1 b: the basic variables' values.
    std::vector<Rational> basicValues() const;
    // B^-1 A_l, l in 1..n.
    std::vector<Rational> column(std::int32_t l) const;
    // y^T = c_B^T B^-1.
    std::vector<Rational> dualValues() const;
    // y^T A_j, j in 1..n.
    Rational priced(std::int32_t j) const;

private:
    // D v as u / t.
    struct Scaled {
        std::vector<mpz_class> u;
        mpz_class t;
    };
    template <class Entry>
    Scaled scaled(Entry v) const;
    std::vector<Rational> times(const Scaled &v) const;

    std::int32_t m_, n_;
    std::vector<Rational> a_, b_, c_;
    std::vector<mpz_class> scale_; // s_i
    std::optional<IntegerInverse> inverse_;
    std::vector<mpz_class> z_; // (c_B t_c)^T adj(B'), c_B t_c integer: y_i = s_i z_i / (det t_c)
    mpz_class priceScale_;     // t_c

    const Rational &A(std::int32_t i, std::int32_t j) const
    {
        return a_[std::size_t(i - 1) * std::size_t(n_) + std::size_t(j - 1)];
    }
    const mpz_class &adj(std::int32_t k, std::int32_t i) const { return inverse_->adj(k - 1, i - 1); }
};

} // namespace exact

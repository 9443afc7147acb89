#pragma once
// The inverse of a basis of a rational tableau, exactly, and the products
// with it that an analysis of the basis takes: B^-1 b, B^-1 A_l, the dual
// values c_B^T B^-1 and the prices y^T A_j.
//
// Each row i of the tableau is scaled by the least common multiple s_i of
// its denominators, so that A' = D A and b' = D b are integer (D = diag(s));
// for B' the basis columns of A', B'^-1 = adj(B') / det(B') comes from
// invertInteger, and B^-1 = B'^-1 D. Every product is a sum of integers
// divided once, so a value pays one reduction to lowest terms instead of one
// per operation on fractions of the determinant's size.
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/IntegerInverse.h"
#include "exact/Rational.h"

namespace exact {

class BasisInverse {
public:
    // A: m rows by n columns, row after row; b: m entries; c: n prices.
    BasisInverse(std::int32_t m, std::int32_t n, const std::vector<Rational> &a, const std::vector<Rational> &b,
                 const std::vector<Rational> &c);

    // basis: m variables, each in 1..n. False when its columns are singular.
    bool factor(const std::vector<std::int32_t> &basis);

    // (B^-1)_ki, k and i from 1.
    Rational beta(std::int32_t k, std::int32_t i) const;
    // B^-1 b: the basic variables' values.
    std::vector<Rational> basicValues() const;
    // B^-1 A_l, l in 1..n.
    std::vector<Rational> column(std::int32_t l) const;
    // y^T = c_B^T B^-1.
    std::vector<Rational> dualValues() const;
    // y^T A_j, j in 1..n.
    Rational priced(std::int32_t j) const;

private:
    std::int32_t m_, n_;
    std::vector<mpz_class> scale_; // s_i
    std::vector<mpz_class> a_;     // A' = D A
    std::vector<mpz_class> b_;     // b' = D b
    std::vector<mpz_class> c_;     // c' = c * priceScale_
    mpz_class priceScale_;
    std::optional<IntegerInverse> inverse_;
    std::vector<mpz_class> z_; // c'_B^T adj(B'): y_i = s_i z_i / (det priceScale)

    const mpz_class &A(std::int32_t i, std::int32_t j) const
    {
        return a_[std::size_t(i - 1) * std::size_t(n_) + std::size_t(j - 1)];
    }
    const mpz_class &adj(std::int32_t k, std::int32_t i) const { return inverse_->adj(k - 1, i - 1); }
    template <class Entry>
    std::vector<Rational> times(Entry v) const;
};

} // namespace exact

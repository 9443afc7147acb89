#pragma once
// The exact inverse of a square integer matrix, B^-1 = adj(B) / det(B), by
// elimination modulo many word-sized primes and the Chinese remainder
// theorem.
//
// Gauss-Jordan in rationals makes every entry a fraction whose numerator and
// denominator grow towards the determinant's size: at m = 100 with two-decimal
// entries that is some 1 100 bits, and each of the m^3 operations pays a gcd of
// such numbers. Modulo a prime every operation is one machine multiplication,
// and adj(B) and det(B) are integers bounded in advance (Hadamard), so enough
// primes to exceed twice the bound determine them exactly: about twenty for
// the size above.
#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace exact {

struct IntegerInverse {
    std::int32_t m = 0;
    mpz_class det;                   // det(B), never 0
    std::vector<mpz_class> adjugate; // adj(B) = det(B) B^-1, m by m, row after row

    const mpz_class &adj(std::int32_t row, std::int32_t col) const // from 0
    {
        return adjugate[std::size_t(row) * std::size_t(m) + std::size_t(col)];
    }
};

// B is m by m, row after row. Empty when B is singular.
std::optional<IntegerInverse> invertInteger(const std::vector<mpz_class> &b, std::int32_t m);

} // namespace exact

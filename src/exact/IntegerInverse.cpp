#include "exact/IntegerInverse.h"

#include <gmp.h>

#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

namespace exact {

namespace {

__extension__ typedef unsigned __int128 Wide; // GCC and Clang have it on 64-bit targets

// Arithmetic modulo an odd prime p < 2^62 in Montgomery's form: a product
// is reduced by two more multiplications instead of a 128-bit division.
// Entries are kept as plain residues; a factor taken to Montgomery's form
// first (toMont) makes mul() return the plain product.
class Field {
public:
    explicit Field(std::uint64_t p) : p_(p)
    {
        std::uint64_t inv = p; // p * p = 1 mod 8: three bits; each step doubles them
        for (int k = 0; k < 5; ++k)
            inv *= 2 - p * inv;
        negInv_ = 0 - inv;
        const std::uint64_t r = std::uint64_t((Wide(1) << 64) % p);
        r2_ = std::uint64_t(Wide(r) * r % p);
    }
    std::uint64_t p() const { return p_; }
    // a b 2^-64 mod p, for a b < p 2^64.
    std::uint64_t mul(std::uint64_t a, std::uint64_t b) const
    {
        const Wide t = Wide(a) * b;
        const std::uint64_t q = std::uint64_t(t) * negInv_;
        const std::uint64_t r = std::uint64_t((t + Wide(q) * p_) >> 64);
        return r >= p_ ? r - p_ : r;
    }
    std::uint64_t toMont(std::uint64_t a) const { return mul(a, r2_); }
    std::uint64_t product(std::uint64_t a, std::uint64_t b) const { return mul(a, toMont(b)); }
    std::uint64_t add(std::uint64_t a, std::uint64_t b) const { return a + b >= p_ ? a + b - p_ : a + b; }
    // Without a branch: in an elimination its direction is a coin toss.
    std::uint64_t sub(std::uint64_t a, std::uint64_t b) const { return a - b + (p_ & (0 - std::uint64_t(a < b))); }
    // A fixed factor w with floor(w 2^64 / p) beside it (Shoup): then x w
    // mod p costs a high and two low multiplications, and no division.
    struct Factor {
        std::uint64_t w, quotient;
    };
    Factor factor(std::uint64_t w) const { return {w, std::uint64_t((Wide(w) << 64) / p_)}; }
    std::uint64_t times(std::uint64_t x, Factor w) const // x < p
    {
        const std::uint64_t q = std::uint64_t((Wide(x) * w.quotient) >> 64);
        const std::uint64_t r = x * w.w - q * p_; // in [0, 2p)
        return r >= p_ ? r - p_ : r;
    }
    std::uint64_t inverse(std::uint64_t a) const // a^(p-2), a != 0
    {
        std::uint64_t result = toMont(1), base = toMont(a);
        for (std::uint64_t e = p_ - 2; e != 0; e >>= 1) {
            if (e & 1) result = mul(result, base);
            base = mul(base, base);
        }
        return mul(result, 1);
    }

private:
    std::uint64_t p_;
    std::uint64_t negInv_; // -p^-1 mod 2^64
    std::uint64_t r2_;     // 2^128 mod p
};

// The k-th prime below 2^62, largest first; those found are kept between
// calls (and between threads).
std::uint64_t prime(std::size_t k)
{
    static std::mutex lock;
    static std::vector<std::uint64_t> found;
    const std::lock_guard<std::mutex> guard(lock);
    mpz_class candidate = found.empty() ? mpz_class((std::uint64_t(1) << 62) + 1) : mpz_class(found.back());
    while (found.size() <= k) {
        mpz_sub_ui(candidate.get_mpz_t(), candidate.get_mpz_t(), 2);
        // Below 2^64 GMP's test (Baillie-PSW first) makes no mistake.
        if (mpz_probab_prime_p(candidate.get_mpz_t(), 25) != 0) found.push_back(candidate.get_ui());
    }
    return found[k];
}

// Gauss-Jordan inversion in place modulo p, with row swaps where a pivot
// is 0: m^3 multiplications, each row update over a contiguous row. On
// success `out` holds adj(B) mod p and the returned value is true; false
// when p divides det(B).
bool invertModulo(const Field &f, const std::vector<mpz_class> &b, std::int32_t m, std::vector<std::uint64_t> &out,
                  std::uint64_t &det)
{
    const std::size_t n = std::size_t(m);
    std::vector<std::uint64_t> a(n * n);
    for (std::size_t e = 0; e < n * n; ++e)
        a[e] = mpz_fdiv_ui(b[e].get_mpz_t(), f.p()); // in [0, p) for either sign
    std::vector<std::size_t> rowOf(n);               // row k of a is row rowOf[k] of B
    for (std::size_t k = 0; k < n; ++k)
        rowOf[k] = k;
    std::uint64_t d = 1;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        while (p < n && a[p * n + k] == 0)
            ++p;
        if (p == n) return false;
        std::uint64_t *pivotRow = &a[k * n];
        if (p != k) {
            std::swap_ranges(pivotRow, pivotRow + n, &a[p * n]);
            std::swap(rowOf[p], rowOf[k]);
            d = f.p() - d; // a swap turns the determinant's sign
        }
        const std::uint64_t pivot = pivotRow[k];
        d = f.product(d, pivot);
        const Field::Factor inverse = f.factor(f.inverse(pivot));
        pivotRow[k] = 1;
        for (std::size_t c = 0; c < n; ++c)
            pivotRow[c] = f.times(pivotRow[c], inverse);
        for (std::size_t r = 0; r < n; ++r) {
            std::uint64_t *target = &a[r * n];
            if (r == k || target[k] == 0) continue;
            const Field::Factor factor = f.factor(target[k]);
            target[k] = 0;
            for (std::size_t c = 0; c < n; ++c)
                target[c] = f.sub(target[c], f.times(pivotRow[c], factor));
        }
    }
    det = d;
    // a is (P B)^-1 for the swaps P, so B^-1 = a P: column k of a is column
    // rowOf[k] of B^-1.
    const Field::Factor detFactor = f.factor(d);
    out.resize(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k)
            out[i * n + rowOf[k]] = f.times(a[i * n + k], detFactor);
    return true;
}

// log2 of the product of B's column norms: by Hadamard's inequality a bound
// on |det B| and on every minor of B, hence on every entry of adj(B).
// Empty when a column is zero.
std::optional<double> hadamardBits(const std::vector<mpz_class> &b, std::int32_t m)
{
    double bits = 0;
    for (std::int32_t c = 0; c < m; ++c) {
        // Sum of squares as s 2^e, each square taken with its own exponent.
        double sum = 0;
        long scaleExp = 0;
        bool any = false;
        for (std::int32_t r = 0; r < m; ++r) {
            const mpz_class &v = b[std::size_t(r) * std::size_t(m) + std::size_t(c)];
            if (sgn(v) == 0) continue;
            long e = 0;
            const double d = mpz_get_d_2exp(&e, v.get_mpz_t()); // v = d 2^e, 0.5 <= |d| < 1
            const long e2 = 2 * e;
            if (!any) {
                sum = d * d;
                scaleExp = e2;
                any = true;
            } else if (e2 > scaleExp) {
                sum = std::ldexp(sum, int(std::max(scaleExp - e2, -2000L))) + d * d;
                scaleExp = e2;
            } else {
                sum += std::ldexp(d * d, int(std::max(e2 - scaleExp, -2000L)));
            }
        }
        if (!any) return std::nullopt;
        bits += 0.5 * (std::log2(sum) + double(scaleExp));
    }
    return bits;
}

// Garner's mixed-radix digits of one value from its residues, then the
// value itself, taken in (-M/2, M/2] for M the product of the primes.
class Reconstruction {
public:
    explicit Reconstruction(const std::vector<std::uint64_t> &moduli) : moduli_(moduli)
    {
        const std::size_t count = moduli.size();
        for (std::uint64_t p : moduli)
            fields_.emplace_back(p);
        prefix_.assign(count * count, 0);
        inverse_.assign(count, 0);
        for (std::size_t j = 0; j < count; ++j) {
            const Field &f = fields_[j];
            std::uint64_t prod = 1; // p_0 ... p_{i-1} mod p_j
            for (std::size_t i = 0; i < j; ++i) {
                prefix_[j * count + i] = f.toMont(prod);
                prod = f.product(prod, moduli[i] % f.p());
            }
            inverse_[j] = f.toMont(f.inverse(prod));
        }
        modulus_ = 1;
        for (std::uint64_t p : moduli)
            mpz_mul_ui(modulus_.get_mpz_t(), modulus_.get_mpz_t(), p);
        half_ = modulus_ / 2;
    }

    // residue(j) is the value modulo moduli[j].
    template <class Residue>
    void value(Residue residue, mpz_class &out)
    {
        const std::size_t count = moduli_.size();
        digits_.resize(count);
        for (std::size_t j = 0; j < count; ++j) {
            const Field &f = fields_[j];
            std::uint64_t acc = 0;
            for (std::size_t i = 0; i < j; ++i)
                acc = f.add(acc, f.mul(digits_[i], prefix_[j * count + i])); // digits_[i] < 2^62: no reduction
            digits_[j] = f.mul(f.sub(residue(j), acc), inverse_[j]);
        }
        out = digits_[count - 1];
        for (std::size_t j = count - 1; j-- > 0;) {
            mpz_mul_ui(out.get_mpz_t(), out.get_mpz_t(), moduli_[j]);
            mpz_add_ui(out.get_mpz_t(), out.get_mpz_t(), digits_[j]);
        }
        if (out > half_) out -= modulus_;
    }

private:
    std::vector<std::uint64_t> moduli_;
    std::vector<Field> fields_;
    std::vector<std::uint64_t> prefix_;  // [j][i]: p_0 ... p_{i-1} mod p_j, Montgomery's form
    std::vector<std::uint64_t> inverse_; // [j]: (p_0 ... p_{j-1})^-1 mod p_j, Montgomery's form
    std::vector<std::uint64_t> digits_;
    mpz_class modulus_, half_;
};

} // namespace

std::optional<IntegerInverse> invertInteger(const std::vector<mpz_class> &b, std::int32_t m)
{
    const std::optional<double> bound = hadamardBits(b, m);
    if (!bound) return std::nullopt;
    // Twice the bound and a margin for the rounding of the bound itself.
    const double needed = *bound + 2;
    const std::size_t n = std::size_t(m);
    std::vector<std::uint64_t> moduli;
    std::vector<std::vector<std::uint64_t>> adjugates;
    std::vector<std::uint64_t> dets;
    double goodBits = 0, badBits = 0;
    // The primes are independent: a batch of those the bound asks for runs
    // on two threads (the machine's cores), a large matrix being worth it;
    // primes that divide det(B) are made up for one at a time.
    struct Residues {
        bool invertible = false;
        std::vector<std::uint64_t> adj;
        std::uint64_t det = 0;
    };
    auto residues = [&](std::size_t k) {
        Residues r;
        r.invertible = invertModulo(Field(prime(k)), b, m, r.adj, r.det);
        return r;
    };
    const std::size_t batch = m >= 40 ? std::size_t(needed / 61.9) + 1 : 0;
    std::vector<Residues> first(batch);
    if (batch > 0) {
        std::thread other([&] {
            for (std::size_t k = 1; k < batch; k += 2)
                first[k] = residues(k);
        });
        for (std::size_t k = 0; k < batch; k += 2)
            first[k] = residues(k);
        other.join();
    }
    for (std::size_t k = 0; goodBits <= needed; ++k) {
        Residues r = k < batch ? std::move(first[k]) : residues(k);
        const std::uint64_t p = prime(k);
        if (r.invertible) {
            moduli.push_back(p);
            adjugates.push_back(std::move(r.adj));
            dets.push_back(r.det);
            goodBits += std::log2(double(p));
        } else {
            // p divides det(B); once the product of such primes exceeds the
            // bound, det(B) is 0.
            badBits += std::log2(double(p));
            if (badBits > needed) return std::nullopt;
        }
    }
    Reconstruction crt(moduli);
    IntegerInverse out;
    out.m = m;
    crt.value([&](std::size_t j) { return dets[j]; }, out.det);
    out.adjugate.resize(n * n);
    for (std::size_t e = 0; e < n * n; ++e)
        crt.value([&](std::size_t j) { return adjugates[j][e]; }, out.adjugate[e]);
    return out;
}

} // namespace exact

/*
 * Converts 80-bit numbers to exact fractions and writes fractions as text. There are two ways in:
 * fromDecimal goes through the shortest decimal text, fromBinary through the bits of the
 * significand, and both throw std::domain_error on infinity or NaN. Their results are in lowest
 * terms, which the text, the digit count and equality tests rely on.
 */
#include "exact/Rational.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "state/NumberText.h"

namespace exact {

namespace {

// For 999 a guess of 4 is compared with 1000 and drops to 3. The sign is not counted, and 0 has
// one digit.
std::size_t decimalDigits(const mpz_class &z)
{
    // mpz_sizeinbase is exact or one too many: the text settles it.
    const std::size_t guess = mpz_sizeinbase(z.get_mpz_t(), 10);
    if (guess <= 1) return 1;
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, guess - 1); // smallest number of `guess` digits
    return abs(z) >= low ? guess : guess - 1;
}

Rational powerOfTen(long e)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? Rational(mpz_class(1), p) : Rational(p);
}

} // namespace

Rational fromDecimal(long double v)
{
    if (!std::isfinite(v)) throw std::domain_error("not a finite number");
    const std::string s = state::shortestText(v);
    std::string digits;
    long scale = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    bool afterPoint = false;
    // Each digit after the separator lowers the scale by one: 12,5 becomes the digits 125 with
    // scale -1, hence 125/10 and finally 25/2.
    for (; i < s.size() && s[i] != 'E'; ++i) {
        if (s[i] == state::DecimalSeparator) {
            afterPoint = true;
            continue;
        }
        digits += s[i];
        if (afterPoint) --scale;
    }
    if (i < s.size()) // 'E', then a signed exponent
        scale += std::stol(s.substr(i + 1));
    // Most values have at most 19 digits and a small scale: machine words
    // then, and GMP only for the fraction itself.
    if (digits.size() <= 19 && scale > -20 && scale < 20) {
        // Neither word overflows: 19 digits stay below 10^19, the power is at most 10^19, and 64
        // bits hold about 1.8 * 10^19.
        const std::uint64_t whole = std::stoull(digits);
        std::uint64_t power = 1;
        for (long e = scale < 0 ? -scale : scale; e > 0; --e)
            power *= 10;
        mpz_class num(whole);
        if (scale > 0) num *= power;
        Rational q(num, mpz_class(scale < 0 ? power : 1));
        q.canonicalize();
        return negative ? Rational(-q) : q;
    }
    Rational q(mpz_class(digits, 10));
    q *= powerOfTen(scale);
    q.canonicalize();
    return negative ? Rational(-q) : q;
}

Rational fromBinary(long double v)
{
    if (!std::isfinite(v)) throw std::domain_error("not a finite number");
    if (v == 0) return 0;
    int e = 0;
    // v = f * 2^e with 0.5 <= |f| < 1; f * 2^64 is the whole 64-bit significand.
    const long double f = std::frexp(std::fabs(v), &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
    mpz_class z;
    mpz_import(z.get_mpz_t(), 1, 1, sizeof significand, 0, 0, &significand);
    Rational q(z);
    // For 0.5, frexp gives f = 0.5 and e = 0, so the significand is 2^63 and the shift -64, which
    // makes 1/2.
    const long shift = long(e) - 64;
    if (shift >= 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
    return v < 0 ? Rational(-q) : q;
}

std::string fractionText(const Rational &q) { return q.get_str(10); }

std::size_t fractionDigits(const Rational &q)
{
    const std::size_t num = decimalDigits(q.get_num());
    return q.get_den() == 1 ? num : num + decimalDigits(q.get_den());
}

bool differs(long double x, const Rational &q)
{
    // x enters with its binary value, so its rounding error counts in the gap. Scaling the gap
    // keeps the test in exact arithmetic.
    Rational gap = fromBinary(x) - q;
    gap = abs(gap) * 1000000000000; // 1e12
    return gap > abs(q);
}

} // namespace exact

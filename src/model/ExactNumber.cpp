#include "model/ExactNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace model {

namespace {

// The exponent of the least significant bit of the smallest values (the
// subnormals) and of the normal values from 2^-16382 up: 2^-16445.
constexpr long LowestBitExponent = -16445;
// The largest finite value is (2^64 - 1) * 2^16320.
constexpr long HighestBitExponent = 16320;

long bitLength(const mpz_class &z) { return z == 0 ? 0 : long(mpz_sizeinbase(z.get_mpz_t(), 2)); }

// floor(num * 2^-e / den) and whether the rest is below, at or above one half.
struct Scaled {
    mpz_class whole;
    int half = 0; // -1 below, 0 exactly one half, +1 above
    bool exact = true;
};

Scaled scaled(const mpz_class &num, const mpz_class &den, long e)
{
    mpz_class top = num, bottom = den;
    if (e < 0)
        mpz_mul_2exp(top.get_mpz_t(), top.get_mpz_t(), static_cast<mp_bitcnt_t>(-e));
    else
        mpz_mul_2exp(bottom.get_mpz_t(), bottom.get_mpz_t(), static_cast<mp_bitcnt_t>(e));
    Scaled s;
    mpz_class rest;
    mpz_fdiv_qr(s.whole.get_mpz_t(), rest.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
    s.exact = rest == 0;
    s.half = cmp(2 * rest, bottom);
    return s;
}

} // namespace

std::optional<state::Extended> nearestExtended(const exact::Rational &q)
{
    if (q == 0) return state::Extended(0);
    const bool negative = q < 0;
    // Numerator and denominator exact in 64 bits (one limb each): the x87
    // division rounds their quotient correctly (to nearest, 64-bit
    // precision), far from the ends of the range. Most values a person
    // types are such.
    static_assert(sizeof(mp_limb_t) * 8 == 64 && sizeof(unsigned long) * 8 == 64);
    if (mpz_size(q.get_num_mpz_t()) <= 1 && mpz_size(q.get_den_mpz_t()) <= 1) {
        const std::uint64_t a = mpz_get_ui(q.get_num_mpz_t()), b = mpz_get_ui(q.get_den_mpz_t());
        const state::Extended v = static_cast<state::Extended>(a) / static_cast<state::Extended>(b);
        return negative ? -v : v;
    }
    const mpz_class num = abs(q.get_num());
    const mpz_class &den = q.get_den();
    // 2^63 <= |q| * 2^-e < 2^64, give or take one, settled below.
    long e = bitLength(num) - bitLength(den) - 64;
    Scaled s = scaled(num, den, e);
    while (bitLength(s.whole) > 64)
        s = scaled(num, den, ++e);
    while (bitLength(s.whole) < 64 && e > LowestBitExponent)
        s = scaled(num, den, --e);
    if (e < LowestBitExponent) {
        e = LowestBitExponent;
        s = scaled(num, den, e);
    }
    mpz_class whole = s.whole;
    if (s.half > 0 || (s.half == 0 && mpz_odd_p(whole.get_mpz_t()))) ++whole;
    if (bitLength(whole) > 64) { // rounded up to 2^64
        whole >>= 1;
        ++e;
    }
    if (e > HighestBitExponent) return std::nullopt;
    std::uint64_t significand = 0;
    mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, whole.get_mpz_t());
    const state::Extended v = std::ldexp(static_cast<state::Extended>(significand), static_cast<int>(e));
    return negative ? -v : v;
}

std::optional<exact::Rational> decimalValue(std::string_view text)
{
    std::optional<exact::Rational> value(std::in_place);
    if (!readDecimal(text, *value)) value.reset();
    return value;
}

bool readDecimal(std::string_view text, exact::Rational &q)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // The digits gather in 64 bits while they fit (19 of them), so a number
    // a person types makes no text of its own and no power of ten in GMP.
    const std::size_t first = i;
    std::uint64_t small = 0;
    int digitCount = 0;
    long scale = 0;
    bool any = false, afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (digitCount < 19) small = small * 10 + std::uint64_t(c - '0');
            ++digitCount;
            any = true;
            if (afterPoint) --scale;
        } else if ((c == '.' || c == ',') && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!any) return false;
    const std::size_t digitsEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        long exponent = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (ec != std::errc() || end == text.data() + i || exponent > 100000) return false;
        i = std::size_t(end - text.data());
        scale += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return false;
    if (digitCount <= 19 && scale >= -19 && scale <= 0) {
        std::uint64_t power = 1;
        for (long k = 0; k < -scale; ++k)
            power *= 10;
        mpz_set_ui(q.get_num_mpz_t(), small);
        mpz_set_ui(q.get_den_mpz_t(), power);
    } else {
        std::string digits;
        digits.reserve(digitsEnd - first);
        for (std::size_t k = first; k < digitsEnd; ++k)
            if (text[k] >= '0' && text[k] <= '9') digits += text[k];
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
        q = exact::Rational{mpz_class(digits, 10)};
        if (scale < 0)
            q /= power;
        else
            q *= power;
    }
    q.canonicalize();
    if (negative) mpq_neg(q.get_mpq_t(), q.get_mpq_t());
    return true;
}

std::string exactText(const exact::Rational &q)
{
    mpz_class den = q.get_den();
    int twos = 0, fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 2)) {
        den /= 2;
        ++twos;
    }
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) {
        den /= 5;
        ++fives;
    }
    if (den != 1 || std::max(twos, fives) > 30) return exact::fractionText(q);
    const int places = std::max(twos, fives);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    const mpz_class scaled = abs(q.get_num()) * (scale / q.get_den());
    std::string digits = scaled.get_str();
    if (places > 0) {
        if (digits.size() <= std::size_t(places)) digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(places), ",");
    }
    return (q < 0 ? "-" : "") + digits;
}

exact::Rational fromDouble(double v)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return *decimalValue(std::string_view(text, std::size_t(end - text)));
}

} // namespace model

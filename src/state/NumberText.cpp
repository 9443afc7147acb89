#include "state/NumberText.h"

#include <array>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace state {

namespace {

constexpr std::uint64_t Pow10_14 = 100000000000000ULL;
constexpr std::uint64_t Pow10_15 = 1000000000000000ULL;

// 10^0 .. 10^27, each exact in the extended type (5^27 < 2^64).
constexpr std::array<Extended, 28> makeExactPowers()
{
    std::array<Extended, 28> p{};
    Extended x = 1;
    for (Extended &item : p) {
        item = x;
        x *= 10;
    }
    return p;
}
constexpr std::array<Extended, 28> ExactPow10 = makeExactPowers();

// A positive value rounded to 15 significant digits:
// 0.d1d2..d15 x 10^e with digits = d1d2..d15, 10^14 <= digits < 10^15.
struct Rounded {
    std::uint64_t digits;
    int e;
};

// Farther than this from a tie, the scaled value decides the rounding even
// with the error of two roundings (at most 2^-13 at magnitudes below 10^15).
constexpr Extended TieMargin = 1.0L / 256;

// x = a * 10^(15 - e) with at most two roundings, for |15 - e| <= 54.
inline bool scale(Extended a, int e, Extended &x)
{
    const int k = 15 - e;
    if (k >= 0) {
        if (k > 54) return false;
        x = k <= 27 ? a * ExactPow10[k] : (a * ExactPow10[27]) * ExactPow10[k - 27];
    } else {
        if (k < -54) return false;
        x = -k <= 27 ? a / ExactPow10[-k] : (a / ExactPow10[27]) / ExactPow10[-k - 27];
    }
    return true;
}

// The usual case: the value scaled into [10^14, 10^15) by exact powers of
// ten tells its rounded digits, unless it lies too near a tie or outside
// about 1E-39 .. 1E69. Then the exact path decides.
bool roundFast(Extended a, Rounded &out)
{
    std::uint16_t signExp;
    std::memcpy(&signExp, reinterpret_cast<const char *>(&a) + 8, sizeof signExp);
    const int binExp = (signExp & 0x7FFF) - 16383; // 2^binExp <= a < 2^(binExp+1)
    if (binExp < -140 || binExp > 240) return false;
    int e = ((binExp * 78913) >> 18) + 1; // floor(binExp * log10(2)) + 1, or one less

    for (int attempt = 0; attempt < 3; ++attempt) {
        Extended x;
        if (!scale(a, e, x)) return false;
        if (x >= 1e15L) {
            ++e;
            continue;
        }
        if (x < 1e14L) {
            --e;
            continue;
        }
        std::uint64_t digits = static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
        const Extended fraction = x - static_cast<Extended>(static_cast<std::int64_t>(digits));
        const Extended fromTie = fraction - 0.5L;
        if (fromTie < TieMargin && fromTie > -TieMargin) return false;
        if (fromTie > 0) ++digits;
        if (digits == Pow10_15) {
            digits = Pow10_14;
            ++e;
        }
        out = {digits, e};
        return true;
    }
    return false;
}

// Exact for every normal value: glibc's printf rounds the extended type in
// the current rounding mode, so under rounding toward zero it gives the first
// 16 significant digits of the exact decimal value, and the 16th decides.
Rounded roundExact(Extended a)
{
    char text[64];
    const int mode = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    std::snprintf(text, sizeof text, "%.15Le", a);
    std::fesetround(mode);

    // d<radix>ddddddddddddddde<sign>x; the radix follows the C library's
    // locale of the moment, so take the digits and skip whatever else stands there.
    std::uint64_t digits16 = 0;
    const char *p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits16 = digits16 * 10 + static_cast<unsigned>(*p - '0');
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;

    Rounded r{digits16 / 10 + (digits16 % 10 >= 5 ? 1 : 0), exp10 + 1};
    if (r.digits == Pow10_15) {
        r.digits = Pow10_14;
        ++r.e;
    }
    return r;
}

inline char *writeDigits(char *p, const char *digits, int count)
{
    std::memcpy(p, digits, static_cast<std::size_t>(count));
    return p + count;
}

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

inline bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

inline int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

} // namespace

std::string numberToText(Extended v)
{
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    const bool negative = std::signbit(v);
    const Extended a = negative ? -v : v;
    if (a < LDBL_MIN) return "0";

    char text[40];
    char *p = text;
    char *const end = text + sizeof text;
    if (negative) *p++ = '-';

    // Whole numbers below 10^15 are their own 15-digit form.
    if (a < 1e15L) {
        const std::int64_t whole = static_cast<std::int64_t>(a);
        if (static_cast<Extended>(whole) == a) {
            p = std::to_chars(p, end, whole).ptr;
            return std::string(text, p);
        }
    }

    Rounded r;
    if (!roundFast(a, r)) r = roundExact(a);

    char digits[15];
    std::uint64_t rest = r.digits;
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const int e = r.e;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            if (count <= e) {
                p = writeDigits(p, digits, count);
                for (int i = count; i < e; ++i)
                    *p++ = '0';
            } else {
                p = writeDigits(p, digits, e);
                *p++ = DecimalSeparator;
                p = writeDigits(p, digits + e, count - e);
            }
        } else {
            *p++ = '0';
            *p++ = DecimalSeparator;
            for (int i = 0; i < -e; ++i)
                *p++ = '0';
            p = writeDigits(p, digits, count);
        }
    } else {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = DecimalSeparator;
            p = writeDigits(p, digits + 1, count - 1);
        }
        *p++ = 'E';
        p = std::to_chars(p, end, e - 1).ptr;
    }
    return std::string(text, p);
}

std::string shortestText(Extended v)
{
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text;
    text.reserve(std::size_t(r.ptr - buffer));
    for (const char *p = buffer; p != r.ptr; ++p) {
        if (*p == '.')
            text.push_back(DecimalSeparator);
        else if (*p == 'e')
            text.push_back('E');
        else if (*p != '+')
            text.push_back(*p);
    }
    return text;
}

std::optional<Extended> textToNumber(std::string_view text, NumberRefusal &why)
{
    why = NumberRefusal::NotANumber;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t intBegin = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intBegin, i - intBegin);
    bool separator = false;
    std::string_view fracDigits;
    if (i < n && text[i] == DecimalSeparator) {
        separator = true;
        const std::size_t fracBegin = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracBegin, i - fracBegin);
    }
    if (intDigits.empty() && !separator) return std::nullopt;

    // The exponent saturates far beyond any effect: the digits of a text
    // cannot move a value by 10^9 decades.
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        const std::size_t expBegin = i;
        for (; i < n && isDigit(text[i]); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        if (i == expBegin) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n) return std::nullopt;

    // The value is 0.S x 10^point, S the digits without leading and trailing zeros.
    std::string significant;
    significant.reserve(intDigits.size() + fracDigits.size());
    std::int64_t point = static_cast<std::int64_t>(intDigits.size());
    for (const std::string_view part : {intDigits, fracDigits})
        for (const char ch : part) {
            if (significant.empty() && ch == '0')
                --point;
            else
                significant.push_back(ch);
        }
    while (!significant.empty() && significant.back() == '0')
        significant.pop_back();
    if (significant.empty()) return negative ? -0.0L : 0.0L;

    // 10^-30000 and 10^30000 lie far outside the extended range, so clamping
    // there changes no result and keeps the text short.
    point += exponent;
    if (point > 30000) point = 30000;
    if (point < -30000) point = -30000;

    std::string c;
    c.reserve(significant.size() + 16);
    if (negative) c.push_back('-');
    c += "0.";
    c += significant;
    c.push_back('e');
    char expText[24];
    const char *expEnd = std::to_chars(expText, expText + sizeof expText, point).ptr;
    c.append(expText, static_cast<std::size_t>(expEnd - expText));

    // Correctly rounded, in the "C" locale whatever the process locale is.
    const int savedErrno = errno;
    char *end = nullptr;
    const Extended value = strtold_l(c.c_str(), &end, cLocale());
    errno = savedErrno;
    if (end != c.c_str() + c.size()) return std::nullopt;
    if (std::isinf(value) || std::isnan(value)) {
        why = NumberRefusal::OutOfRange;
        return std::nullopt;
    }
    return value;
}

std::optional<Extended> textToNumber(std::string_view text)
{
    NumberRefusal why;
    return textToNumber(text, why);
}

std::optional<std::int32_t> textToInteger(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    if (i == n) return std::nullopt;

    std::size_t hexBegin = 0;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X')
        hexBegin = i + 1;
    else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        hexBegin = i + 2;
    if (hexBegin != 0) {
        if (hexBegin == n) return std::nullopt;
        std::uint32_t pattern = 0;
        int significantDigits = 0;
        for (std::size_t j = hexBegin; j < n; ++j) {
            const int d = hexValue(text[j]);
            if (d < 0) return std::nullopt;
            if ((significantDigits > 0 || d != 0) && ++significantDigits > 8) return std::nullopt;
            pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(pattern);
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string integerToText(std::int32_t v)
{
    char text[16];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string variableName(std::int32_t k)
{
    char text[16];
    text[0] = 'X';
    return std::string(text, std::to_chars(text + 1, text + sizeof text, k).ptr);
}

// p := position of the first "X" in t, or, only when t has no "X" at all, of
// the first "x"; p must be the first character. The rest is read by
// textToInteger, so it may be decimal ("X03") or hexadecimal after its own
// prefix ("XX10" = 16, "Xx3" = 3). Valid when 1 <= k <= n.
std::optional<std::int32_t> basisVariableOf(std::string_view t, std::int32_t n)
{
    // Only p = 1 matters, and an ASCII letter at byte 0 is the first character
    // of a UTF-8 text as well.
    std::string_view::size_type p = t.find('X');
    if (p == std::string_view::npos) p = t.find('x');
    if (p != 0) return std::nullopt;
    const std::optional<std::int32_t> k = textToInteger(t.substr(1));
    if (!k || *k < 1 || *k > n) return std::nullopt;
    return k;
}

} // namespace state

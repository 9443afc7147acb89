#pragma once
// A slow, exact check of the 15-digit number format, independent of the
// formatter: it compares the value with the rounding interval of the digits
// shown, in big-integer arithmetic, and rebuilds the expected text from those
// digits by the plain rules of the format. Shared by the unit tests and the
// fuzz target.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace exact {

// A natural number in base 2^32, least significant limb first.
class BigNat {
public:
    explicit BigNat(std::uint64_t v)
    {
        while (v) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyPow5(int count)
    {
        for (; count >= 13; count -= 13)
            multiply(1220703125u); // 5^13
        std::uint32_t rest = 1;
        for (; count > 0; --count)
            rest *= 5;
        multiply(rest);
    }

    void shiftLeft(int bits)
    {
        if (limbs_.empty() || bits == 0) return;
        const int whole = bits / 32, part = bits % 32;
        if (part) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
    }

    friend int compare(const BigNat &a, const BigNat &b)
    {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// A positive normal extended value as significand * 2^exponent.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

inline Binary decompose(long double a)
{
    Binary b{};
    std::uint16_t signExp;
    std::memcpy(&b.significand, &a, 8);
    std::memcpy(&signExp, reinterpret_cast<const char *>(&a) + 8, 2);
    b.exponent = (signExp & 0x7FFF) - 16383 - 63;
    return b;
}

// Sign of a - (n / 2) * 10^p, exactly.
inline int compareWithHalfUnits(Binary a, std::uint64_t n, int p)
{
    BigNat left(a.significand), right(n);
    if (p >= 0)
        right.multiplyPow5(p);
    else
        left.multiplyPow5(-p);
    // left * 2^a.exponent against right * 2^(p - 1)
    const int shiftLeftSide = a.exponent, shiftRightSide = p - 1;
    const int low = shiftLeftSide < shiftRightSide ? shiftLeftSide : shiftRightSide;
    left.shiftLeft(shiftLeftSide - low);
    right.shiftLeft(shiftRightSide - low);
    return compare(left, right);
}

constexpr std::uint64_t Pow10_14 = 100000000000000ULL;
constexpr std::uint64_t Pow10_15 = 1000000000000000ULL;

// Is digits * 10^p (10^14 <= digits < 10^15) the value a > 0 rounded to 15
// significant digits, a 16th digit of 5 or more rounding up?
inline bool isRoundingOf(long double a, std::uint64_t digits, int p)
{
    const Binary b = decompose(a);
    const bool belowUpper = compareWithHalfUnits(b, 2 * digits + 1, p) < 0;
    const bool atOrAboveLower = digits == Pow10_14 ? compareWithHalfUnits(b, 2 * Pow10_15 - 1, p - 1) >= 0
                                                   : compareWithHalfUnits(b, 2 * digits - 1, p) >= 0;
    return belowUpper && atOrAboveLower;
}

// The text of the value 0.d1..d15 x 10^e (digits = d1..d15) by the rules of
// the format, written out plainly.
inline std::string referenceText(bool negative, std::uint64_t digits, int e)
{
    std::string d = std::to_string(digits);
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    const int k = static_cast<int>(d.size());
    std::string out = negative ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            std::string whole = d.substr(0, static_cast<std::size_t>(k < e ? k : e));
            whole.append(static_cast<std::size_t>(e - static_cast<int>(whole.size())), '0');
            out += whole;
            if (k > e) out += "," + d.substr(static_cast<std::size_t>(e));
        } else {
            out += "0," + std::string(static_cast<std::size_t>(-e), '0') + d;
        }
    } else {
        out += d.substr(0, 1);
        if (k > 1) out += "," + d.substr(1);
        out += "E" + std::to_string(e - 1);
    }
    return out;
}

// Empty when text is exactly what the format must show for v; otherwise
// what is wrong.
inline std::string checkFormatted(long double v, const std::string &text)
{
    if (std::isnan(v) || std::isinf(v)) return "not a finite value";
    const bool negative = std::signbit(v);
    const long double a = negative ? -v : v;
    if (a < LDBL_MIN) return text == "0" ? std::string() : "expected 0";

    // Read the shown digits back: an optional '-', digits with at most one
    // ',', an optional E with a signed exponent.
    std::size_t i = 0;
    const bool shownNegative = i < text.size() && text[i] == '-';
    if (shownNegative) ++i;
    std::string digits;
    int fractionDigits = 0;
    bool comma = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == ',' && !comma) {
            comma = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits.push_back(text[i]);
            if (comma) ++fractionDigits;
        } else {
            return "unexpected character";
        }
    }
    long exponent = 0;
    if (i < text.size()) {
        const std::string e = text.substr(i + 1);
        if (e.empty() || e.size() > 6) return "bad exponent";
        char *end = nullptr;
        exponent = std::strtol(e.c_str(), &end, 10);
        if (*end) return "bad exponent";
    }
    if (shownNegative != negative) return "wrong sign";
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return "no significant digit";
    digits.erase(0, firstNonZero);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --fractionDigits;
    }
    if (digits.size() > 15) return "more than 15 significant digits";
    const int pad = 15 - static_cast<int>(digits.size());
    const std::uint64_t d15 = std::stoull(digits + std::string(static_cast<std::size_t>(pad), '0'));
    const int p = static_cast<int>(exponent) - fractionDigits - pad; // value = d15 * 10^p

    if (!isRoundingOf(a, d15, p)) return "digits are not the value rounded to 15 digits";
    const std::string expected = referenceText(negative, d15, p + 15);
    if (text != expected) return "layout differs from " + expected;
    return {};
}

} // namespace exact

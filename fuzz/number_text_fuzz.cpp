// libFuzzer target over the number <-> text conversions. Built and run by
// scripts/fuzz.sh. Besides crashes and sanitizer reports it stops on a broken
// invariant:
//   - a formatted value is exactly the value rounded to 15 significant digits,
//     laid out by the rules of the format (checked in big-integer arithmetic),
//     and reading it back gives that rounded value, which formats the same;
//   - reading a number agrees with the C library's correctly rounded strtold
//     wherever that accepts the same text;
//   - reading an integer agrees with std::from_chars.
//
// The first byte picks the mode, the rest is its input:
//   0: the 10 bytes of an extended value (any normal, denormal or zero)
//   1: the same, with the exponent drawn from the magnitudes of everyday tables
//   2: a text read as a number
//   3: a text read as an integer
//   4: a decimal digit string and exponent, read to the nearest extended value
//      and formatted; it can end the digits in a 16th digit 5, so that the
//      ties and near-ties of the rounding come up often
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

#include "state/Extended.h"
#include "state/NumberText.h"
#include "support/ExactDecimal.h"

using state::Extended;

namespace {

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

std::string show(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char ch : text) {
        if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') {
            out.push_back(static_cast<char>(ch));
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", ch);
            out += esc;
        }
    }
    return out + "\"";
}

[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n*** invariant broken: %s\n    %s\n", what, detail.c_str());
    std::abort();
}

std::string hex(Extended v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", v);
    return buf;
}

bool sameBits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

Extended fromBits(std::uint64_t significand, std::uint16_t signExp)
{
    // Only valid x87 encodings: the integer bit is set exactly for normal values.
    if ((signExp & 0x7FFF) == 0)
        significand &= ~(1ULL << 63);
    else
        significand |= 1ULL << 63;
    Extended v = 0;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char *>(&v) + 8, &signExp, 2);
    return v;
}

// Format, verify exactly, read back.
void checkValue(Extended v)
{
    if (!std::isfinite(v)) return;
    const std::string text = state::numberToText(v);
    const std::string fault = exact::checkFormatted(v, text);
    if (!fault.empty()) broken("format", hex(v) + " shown as " + text + ": " + fault);

    const auto back = state::textToNumber(text);
    if (!back) broken("read back", hex(v) + " shown as " + text + " does not read back");
    if (std::fabs(v) < LDBL_MIN) {
        if (*back != 0) broken("read back", hex(v) + " shown as 0 reads back as " + hex(*back));
        return;
    }
    // The value rounded to 15 digits, as the C library reads those digits.
    std::string c = text;
    for (char &ch : c)
        if (ch == ',') ch = '.';
    const Extended rounded = strtold_l(c.c_str(), nullptr, cLocale());
    if (!sameBits(*back, rounded))
        broken("read back", hex(v) + " shown as " + text + " reads back as " + hex(*back) + ", not " + hex(rounded));
    if (std::fabs(*back) >= LDBL_MIN && state::numberToText(*back) != text)
        broken("read back", text + " reads back as " + hex(*back) + ", shown as " + state::numberToText(*back));
}

void checkNumberText(std::string_view text)
{
    const auto result = state::textToNumber(text);

    std::size_t first = 0, last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    const std::string_view core = text.substr(first, last - first);
    const bool plainChars = !core.empty() && core.find_first_not_of("0123456789+-,eE") == std::string_view::npos;

    if (plainChars) {
        std::string c(core);
        for (char &ch : c)
            if (ch == ',') ch = '.';
        char *end = nullptr;
        const Extended expected = strtold_l(c.c_str(), &end, cLocale());
        if (end == c.c_str() + c.size()) {
            if (std::isinf(expected)) {
                if (result) broken("read number", show(text) + " is beyond the range but read as " + hex(*result));
            } else {
                if (!result) broken("read number", show(text) + " refused; strtold reads " + hex(expected));
                if (!sameBits(*result, expected))
                    broken("read number", show(text) + " read as " + hex(*result) + ", strtold " + hex(expected));
            }
        } else if (result) {
            // Beyond strtold only: the separator standing for the missing digits.
            const std::size_t mantissaEnd = core.find_first_of("eE");
            if (core.substr(0, mantissaEnd).find_first_of("0123456789") != std::string_view::npos || *result != 0)
                broken("read number", show(text) + " read as " + hex(*result) + " though strtold refuses it");
        }
    } else if (result) {
        broken("read number", show(text) + " holds other characters but read as " + hex(*result));
    }
    if (result) checkValue(*result);
}

void checkIntegerText(std::string_view text)
{
    const auto result = state::textToInteger(text);

    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string_view t = text.substr(i);
    bool expectOk = false;
    std::int64_t expected = 0;

    auto prefixLength = [](std::string_view s) -> std::size_t {
        if (s.starts_with("0x") || s.starts_with("0X")) return 2;
        if (s.starts_with("$") || s.starts_with("x") || s.starts_with("X")) return 1;
        return 0;
    };
    if (const std::size_t prefix = prefixLength(t); prefix > 0) {
        std::string_view digits = t.substr(prefix);
        if (!digits.empty() && digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos) {
            const std::size_t firstSignificant = digits.find_first_not_of('0');
            digits = firstSignificant == std::string_view::npos ? digits.substr(digits.size() - 1)
                                                                : digits.substr(firstSignificant);
            std::uint32_t pattern = 0;
            if (digits.size() <= 8
                && std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16).ec == std::errc()) {
                expectOk = true;
                expected = static_cast<std::int32_t>(pattern);
            }
        }
    } else {
        bool negative = false;
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        if (!t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos) {
            std::int64_t magnitude = 0;
            const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
            if (ec == std::errc() && ptr == t.data() + t.size()) {
                const std::int64_t value = negative ? -magnitude : magnitude;
                if (value >= INT32_MIN && value <= INT32_MAX) {
                    expectOk = true;
                    expected = value;
                }
            }
        }
    }
    if (result.has_value() != expectOk)
        broken("read integer", show(text) + (expectOk ? " refused" : " accepted as " + std::to_string(*result)));
    if (result && *result != expected)
        broken("read integer",
               show(text) + " read as " + std::to_string(*result) + ", not " + std::to_string(expected));
    if (result && state::textToInteger(state::integerToText(*result)) != result)
        broken("integer text", std::to_string(*result) + " does not read back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    state::establishFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    const int mode = data[0] % 5;
    ++data;
    --size;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    switch (mode) {
    case 0:
    case 1: {
        if (size < 10) return 0;
        std::uint64_t significand;
        std::uint16_t signExp;
        std::memcpy(&significand, data, 8);
        std::memcpy(&signExp, data + 8, 2);
        if (mode == 1)
            signExp = static_cast<std::uint16_t>((signExp & 0x8000) | (16383 - 150 + (signExp & 0x7FFF) % 400));
        if ((signExp & 0x7FFF) == 0x7FFF) return 0;
        checkValue(fromBits(significand, signExp));
        break;
    }
    case 2: checkNumberText(text); break;
    case 3: checkIntegerText(text); break;
    case 4: {
        // data[0..1] the exponent, data[2] flags: sign, everyday magnitudes,
        // a 16th digit 5 after the (at most 15) digits that follow.
        if (size < 4) return 0;
        const int raw = static_cast<std::int16_t>(data[0] | (data[1] << 8));
        const std::uint8_t flags = data[2];
        const int exponent = flags & 2 ? raw % 80 : raw % 5000;
        const bool tie = flags & 4;
        std::string digits;
        for (std::size_t i = 3; i < size && digits.size() < (tie ? 15u : 40u); ++i)
            digits.push_back(static_cast<char>('0' + data[i] % 10));
        if (tie) digits.push_back('5');
        const std::string c = (flags & 1 ? "-" : "") + digits + "e" + std::to_string(exponent);
        const Extended v = strtold_l(c.c_str(), nullptr, cLocale());
        if (std::isfinite(v)) checkValue(v);
        break;
    }
    }
    return 0;
}

// PLACEHOLDER: replaced by the exact implementation.
#include "state/NumberText.h"

#include <cstdio>
#include <cstdlib>

namespace state {

std::string numberToText(Extended v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    std::string s(buf);
    for (char &ch : s)
        if (ch == '.') ch = DecimalSeparator;
    return s;
}

std::optional<Extended> textToNumber(std::string_view text)
{
    std::string s(text);
    for (char &ch : s)
        if (ch == DecimalSeparator) ch = '.';
    char *end = nullptr;
    Extended v = std::strtold(s.c_str(), &end);
    if (s.empty() || *end) return std::nullopt;
    return v;
}

std::optional<std::int32_t> textToInteger(std::string_view text)
{
    std::string s(text);
    char *end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::string integerToText(std::int32_t v) { return std::to_string(v); }
std::string variableName(std::int32_t k) { return "X" + integerToText(k); }

} // namespace state

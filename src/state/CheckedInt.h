#pragma once
// 32-bit count and index arithmetic that raises "Integer overflow" instead of wrapping.
#include <cstdint>

#include "state/Errors.h"

namespace state {

inline std::int32_t addChecked(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) raiseIntOverflow();
    return r;
}

inline std::int32_t subChecked(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) raiseIntOverflow();
    return r;
}

inline std::int32_t mulChecked(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) raiseIntOverflow();
    return r;
}

} // namespace state

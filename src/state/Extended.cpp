#include "state/Extended.h"

#include <cfenv>
#include <cstdint>

namespace state {

void establishFloatEnvironment()
{
    // x87 control word: all six exceptions masked (bits 0-5), precision
    // control 11 = 64-bit significand (bits 8-9), rounding control 00 = to
    // nearest (bits 10-11).
    const std::uint16_t controlWord = 0x037F;
    asm volatile("fclex\n\tfldcw %0" : : "m"(controlWord));
    std::fesetround(FE_TONEAREST);
}

} // namespace state

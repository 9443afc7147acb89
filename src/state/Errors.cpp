/*
 * Turns each detected fault into a typed exception with a fixed text. Checking code calls the
 * raise functions, which never return, so it needs no path for carrying on after a failure.
 */
#include "state/Errors.h"

#include "state/Extended.h"

namespace state {

namespace {
const char *faultText(ArithmeticFault::Kind kind)
{
    switch (kind) {
    case ArithmeticFault::Kind::InvalidOperation: return "Invalid floating point operation";
    case ArithmeticFault::Kind::DivisionByZero: return "Floating point division by zero";
    case ArithmeticFault::Kind::Overflow: return "Floating point overflow";
    }
    // Reached only by a kind outside the three enumerators, so the function returns a text for any
    // value.
    return "Invalid floating point operation";
}
} // namespace

ArithmeticFault::ArithmeticFault(Kind kind) : Error(faultText(kind)), kind_(kind) {}
RangeError::RangeError() : Error("Range check error") {}
IntOverflowError::IntOverflowError() : Error("Integer overflow") {}

void raiseFault(ArithmeticFault::Kind kind)
{
    // Whoever catches this goes on computing: give it the environment back.
    establishFloatEnvironment();
    throw ArithmeticFault(kind);
}

void raiseRangeError() { throw RangeError(); }
void raiseIntOverflow() { throw IntOverflowError(); }

} // namespace state

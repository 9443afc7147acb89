#pragma once
// The errors of the program. Each carries the text that the application's
// error box shows when nothing else handles it.
#include <stdexcept>

namespace state {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point fault: invalid operation, division by zero or overflow.
class ArithmeticFault : public Error {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };
    explicit ArithmeticFault(Kind kind);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// An array index outside its declared range.
class RangeError : public Error {
public:
    RangeError();
};

// A 32-bit overflow in count or index arithmetic.
class IntOverflowError : public Error {
public:
    IntOverflowError();
};

[[noreturn]] void raiseFault(ArithmeticFault::Kind kind);
[[noreturn]] void raiseRangeError();
[[noreturn]] void raiseIntOverflow();

} // namespace state

#pragma once
// A number a + b·M of the M-method, with M a symbol greater than any number
// (never a big number in its place): the objective row of an M-table holds
// its a parts in row m+1 and its b parts in row m+2.
//
//   a1 + b1·M  <  a2 + b2·M   <=>   b1 < b2,  or  b1 = b2 and a1 < a2
//
// So the M part decides first, and the plain part only between equal M
// parts. Both tests are exact, as every test of the search.
#include <compare>
#include <string>

#include "state/Extended.h"

namespace solver {

struct MNumber {
    state::Extended a = 0; // the plain part
    state::Extended b = 0; // the coefficient of M

    std::partial_ordering operator<=>(const MNumber &o) const
    {
        if (b < o.b) return std::partial_ordering::less;
        if (b > o.b) return std::partial_ordering::greater;
        return a <=> o.a;
    }
    bool operator==(const MNumber &o) const { return a == o.a && b == o.b; }
};

// How a student writes it: "7M − 4", "−M", "M + 2,5", "2", "0"; the plain
// part alone in the shared number format.
std::string mNumberText(MNumber v);

} // namespace solver

#include "state/ExactText.h"

#include <cmath>
#include <limits>

#include "state/NumberText.h"

namespace state {

std::string exactNumberText(Extended v)
{
    if (v == 0) return std::signbit(v) ? "-0" : "0"; // the grid shows both as "0"
    const std::string shortest = shortestText(v);
    // A value whose shortest exact form has at most 15 significant digits is
    // that decimal rounded to 15 digits: the grid's text reads back to it.
    // The grid shows values below the normal range as "0", so not those.
    int digits = 0;
    bool leading = true;
    for (const char ch : shortest) {
        if (ch == 'E') break;
        if (ch < '0' || ch > '9') continue;
        if (leading && ch == '0') continue;
        leading = false;
        ++digits;
    }
    if (digits <= 15 && std::fabs(v) >= std::numeric_limits<Extended>::min()) return numberToText(v);
    return shortest;
}

} // namespace state

/*
 * Turns a + b·M into display text, writing signs apart from the digits so they can stand as spaced
 * operators.
 */
#include "solver/MNumber.h"

#include "state/NumberText.h"

namespace solver {

namespace {

const std::string Minus = "\u2212"; // the sign between the parts, and before -M

} // namespace

std::string mNumberText(MNumber v)
{
    if (v.b == 0) return state::numberToText(v.a);
    std::string out;
    const state::Extended coefficient = v.b < 0 ? -v.b : v.b;
    if (v.b < 0) out += Minus;
    const std::string digits = state::numberToText(coefficient);
    // Tests the text, not the value: a = 4, b = -1 gives "−M + 4", with no 1.
    if (digits != "1") out += digits;
    out += "M";
    if (v.a != 0) {
        out += v.a < 0 ? " " + Minus + " " : " + ";
        out += state::numberToText(v.a < 0 ? -v.a : v.a);
    }
    return out;
}

} // namespace solver

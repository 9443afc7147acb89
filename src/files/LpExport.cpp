/*
 * Builds the LP text of a problem in one string: objective, one constraint per equation, then the
 * bounds. Every table entry is checked against the double range before any text is made, so the
 * caller gets either the full text or an empty one with whyNot set. Expressions grow term by term,
 * with the sign written apart from the magnitude.
 */
#include "files/LpExport.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "state/NumberText.h"

namespace files {

namespace {

void number(std::string &out, double v)
{
    // to_chars writes no terminating zero, so the text ends at r.ptr. The shortest form of a
    // double takes at most 24 characters.
    char buffer[40];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr);
}

// "+ 2.5 X3" or "- 2.5 X3"; the first term of an expression goes without its
// plus. Long expressions continue on the next line (some readers limit a
// line's length; a line break between terms is allowed).
void term(std::string &out, int index, state::Extended a, const std::string &name)
{
    const double v = static_cast<double>(a);
    // Breaks before terms 9, 17, 25 and so on.
    if (index > 1 && index % 8 == 1) out += "\n   ";
    if (v < 0)
        out += " -";
    else if (index > 1)
        out += " +";
    out.push_back(' ');
    number(out, std::fabs(v));
    out.push_back(' ');
    out += name;
}

// A NaN compares false here, so it is refused along with the infinities.
bool fitsDouble(state::Extended v) { return std::fabs(v) <= static_cast<state::Extended>(DBL_MAX); }

} // namespace

std::string writeLp(const state::ProblemData &p, std::string &whyNot)
{
    for (std::int32_t r = 1; r <= p.m + 1; ++r)
        for (std::int32_t c = 1; c <= p.n + 1; ++c)
            if (!fitsDouble(p.values(r, c))) {
                whyNot = "значення " + state::numberToText(p.values(r, c)) + " у рядку "
                         + (r <= p.m ? std::to_string(r) : std::string(state::ObjectiveLabel)) + ", стовпці "
                         + (c <= p.n ? state::variableName(c) : std::string("b"))
                         + " виходить за межі чисел подвійної точності, з якими працюють розв'язувачі формату LP";
                return {};
            }
    std::string out;
    out += "\\ Simplex table: m = " + std::to_string(p.m) + ", n = " + std::to_string(p.n) + "\n";
    out += "\\ L(x) = b - (a1 x1 + ... + an xn) over the objective row; `one` = 1 carries b.\n";
    out += p.maximum ? "Maximize\n" : "Minimize\n";
    out += " L:";
    const std::int32_t objective = p.m + 1;
    // L subtracts the row, so a coefficient 3 of X2 becomes "- 3 X2", while b keeps its sign.
    for (std::int32_t c = 1; c <= p.n; ++c)
        term(out, c, -p.values(objective, c), state::variableName(c));
    term(out, p.n + 1, p.values(objective, p.n + 1), "one");
    out += "\nSubject To\n";
    for (std::int32_t r = 1; r <= p.m; ++r) {
        out += " R" + std::to_string(r) + ":";
        for (std::int32_t c = 1; c <= p.n; ++c)
            term(out, c, p.values(r, c), state::variableName(c));
        out += " = ";
        // Adding 0.0 turns a negative zero into 0, which would otherwise print as "-0".
        number(out, static_cast<double>(p.values(r, p.n + 1)) + 0.0);
        out.push_back('\n');
    }
    out += "Bounds\n";
    for (std::int32_t c = 1; c <= p.n; ++c)
        out += " " + state::variableName(c) + " >= 0\n";
    out += " one = 1\nEnd\n";
    return out;
}

} // namespace files

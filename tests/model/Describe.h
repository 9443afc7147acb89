#pragma once
// A natural-form problem as one line, for the model's tests to compare: the
// goal and objective, each row, each variable's bounds ("x2[0,7/2]", "x3[,]"
// for a free one), and, where asked, the rows' names and the notes.
#include <string>

#include "exact/Rational.h"
#include "model/LinearProblem.h"

namespace testing {

struct DescribeWith {
    bool rowNames = false;
    bool notes = false;
    bool integers = false; // an integer variable's bounds followed by "int"
};

inline std::string describe(const model::LinearProblem &p, DescribeWith with)
{
    const auto number = [](const model::Rational &q) { return exact::fractionText(q); };
    std::string s = std::string(p.maximize ? "max " : "min ") + p.objectiveName + " =";
    for (std::size_t j = 0; j < p.variables.size(); ++j)
        if (p.objective[j] != 0) s += " " + number(p.objective[j]) + p.variables[j].name;
    if (p.objectiveConstant != 0) s += " " + number(p.objectiveConstant);
    for (const auto &c : p.constraints) {
        s += " |";
        if (with.rowNames && !c.name.empty()) s += " " + c.name + ":";
        for (std::size_t j = 0; j < p.variables.size(); ++j)
            if (c.coefficients[j] != 0) s += " " + number(c.coefficients[j]) + p.variables[j].name;
        s += c.sense == model::Sense::Less ? " <= " : c.sense == model::Sense::Greater ? " >= " : " = ";
        s += number(c.rhs);
    }
    s += " |";
    for (const auto &v : p.variables)
        s += " " + v.name + "[" + (v.lower ? number(*v.lower) : "") + "," + (v.upper ? number(*v.upper) : "") + "]"
             + (with.integers && v.integer ? "int" : "");
    if (with.notes)
        for (const auto &note : p.notes)
            s += " | " + note;
    return s;
}

} // namespace testing

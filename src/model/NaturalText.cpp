/*
 * Writes a linear problem as text in two ways. One is plain ASCII for the editor, and it is handed
 * out only after the editor's own reader has turned it back into an equal problem. The other is
 * for people to read, one row at a time, with typographic signs, and is not read back. Both build
 * their sums term by term, leaving out zero coefficients and factors of one.
 */
#include "model/NaturalText.h"

#include <map>

#include "model/ExactNumber.h"
#include "model/ProblemText.h"

namespace model {

namespace {

// A name the editor reads as one name: ASCII letters, digits, "_" and "'",
// a letter first.
bool plainName(const std::string &name)
{
    if (name.empty()) return false;
    // The underscore counts as a letter, so "_x" passes, while "1x" and "'x" do not.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '\'') return false;
    return true;
}

// "3x1 - x2 + 1/2x3": a name that starts as an exponent does ("e1") stands
// after a "*", so that "2*e1" is never read as the number 20.
std::string sum(const std::vector<Rational> &coefficients, const std::vector<Variable> &variables)
{
    std::string s;
    for (std::size_t j = 0; j < coefficients.size(); ++j) {
        const Rational &a = coefficients[j];
        if (a == 0) continue;
        const bool negative = a < 0;
        // The sign is written here and the size after it, so coefficients -1, 0, 2 give "-x1 +
        // 2x3". The test is on the text so far, not on j, because leading zeros write nothing.
        s += s.empty() ? (negative ? "-" : "") : (negative ? " - " : " + ");
        const Rational size = negative ? Rational(-a) : a;
        const std::string &name = variables[j].name;
        const bool exponentLike =
            (name[0] == 'e' || name[0] == 'E') && name.size() > 1 && name[1] >= '0' && name[1] <= '9';
        if (size != 1) s += exactText(size) + (exponentLike ? "*" : "");
        s += name;
    }
    return s;
}

// The same problem, whatever the order of its variables.
bool sameProblem(const LinearProblem &a, const LinearProblem &b)
{
    if (a.maximize != b.maximize || a.objectiveConstant != b.objectiveConstant
        || a.variables.size() != b.variables.size() || a.constraints.size() != b.constraints.size())
        return false;
    // Variables are matched by name since the reader may number them in another order; constraints
    // are matched by position. Row names are not compared, as a row without a plain name is
    // written under a made-up one.
    std::map<std::string, std::size_t> at;
    for (std::size_t j = 0; j < b.variables.size(); ++j)
        at[b.variables[j].name] = j;
    std::vector<std::size_t> to(a.variables.size());
    for (std::size_t j = 0; j < a.variables.size(); ++j) {
        const auto it = at.find(a.variables[j].name);
        if (it == at.end()) return false;
        // Where a's variable j stands in b: for x1, x2 against x2, x1 this is 1, 0, and the rows
        // below are compared through it.
        to[j] = it->second;
        const Variable &u = a.variables[j], &v = b.variables[it->second];
        if (u.lower != v.lower || u.upper != v.upper || a.objective[j] != b.objective[it->second]) return false;
    }
    for (std::size_t i = 0; i < a.constraints.size(); ++i) {
        const Constraint &c = a.constraints[i], &d = b.constraints[i];
        if (c.sense != d.sense || c.rhs != d.rhs) return false;
        for (std::size_t j = 0; j < a.variables.size(); ++j)
            if (c.coefficients[j] != d.coefficients[to[j]]) return false;
    }
    return true;
}

// "2x1 − x2 + 1/2·x3", as the analysis and the boxes write a sum.
std::string shownSum(const std::vector<Rational> &coefficients, const std::vector<Variable> &variables)
{
    std::string s;
    for (std::size_t j = 0; j < coefficients.size(); ++j) {
        const Rational &a = coefficients[j];
        if (a == 0) continue;
        const bool negative = a < 0;
        s += s.empty() ? (negative ? "\u2212" : "") : (negative ? " \u2212 " : " + ");
        const Rational size = negative ? Rational(-a) : a;
        const std::string &name = variables[j].name;
        // Such a name right after a number would look like part of it, so 2 and "e1" are shown as
        // "2·e1"; a fraction gets the dot before any name.
        const bool startsLikeNumber =
            name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == 'e' || name[0] == 'E' || name[0] == '.';
        if (size != 1) {
            const std::string number = exactText(size);
            s += number + (startsLikeNumber || number.find('/') != std::string::npos ? "\u00b7" : "");
        }
        s += name;
    }
    // A row with no terms still needs something to the left of its sign.
    return s.empty() ? "0" : s;
}

std::string signedText(const Rational &q) { return q < 0 ? "\u2212" + exactText(Rational(-q)) : exactText(q); }

} // namespace

std::string rowText(const LinearProblem &p, std::size_t row)
{
    if (row < p.constraints.size()) {
        const Constraint &c = p.constraints[row];
        const char *sense = c.sense == Sense::Less ? " \u2264 " : c.sense == Sense::Greater ? " \u2265 " : " = ";
        return (c.name.empty() ? "обмеження " + std::to_string(row + 1) : c.name) + ": "
               + shownSum(c.coefficients, p.variables) + sense + signedText(c.rhs);
    }
    // Upper bounds are numbered on from the constraints, in variable order, and variables without
    // one take no number. With 3 constraints and only x2 bounded, row 3 is the bound of x2 and row
    // 4 is empty.
    std::size_t k = p.constraints.size();
    for (const Variable &v : p.variables) {
        if (!v.upper) continue;
        if (k++ == row) return "межа " + v.name + " \u2264 " + signedText(*v.upper);
    }
    return {};
}

std::optional<std::string> naturalText(const LinearProblem &p)
{
    if (!plainName(p.objectiveName)) return std::nullopt;
    for (const Variable &v : p.variables)
        if (!plainName(v.name)) return std::nullopt;
    std::string text = std::string(p.maximize ? "max " : "min ") + p.objectiveName + " = ";
    std::string goal = sum(p.objective, p.variables);
    // A zero constant is written only when there are no terms, so the goal is never blank: "3x1"
    // with -5 becomes "3x1 - 5", and no terms with 0 becomes "0".
    if (p.objectiveConstant != 0 || goal.empty()) {
        const bool negative = p.objectiveConstant < 0;
        const std::string c = exactText(negative ? Rational(-p.objectiveConstant) : p.objectiveConstant);
        goal += goal.empty() ? (negative ? "-" : "") + c : (negative ? " - " : " + ") + c;
    }
    text += goal + "\n";
    for (std::size_t i = 0; i < p.constraints.size(); ++i) {
        const Constraint &c = p.constraints[i];
        // A row of one variable without a label would be read as a bound.
        text += (plainName(c.name) ? c.name : "r" + std::to_string(i + 1)) + ": ";
        text += sum(c.coefficients, p.variables);
        text += c.sense == Sense::Less ? " <= " : c.sense == Sense::Greater ? " >= " : " = ";
        text += exactText(c.rhs) + "\n";
    }
    std::string integers;
    for (const Variable &v : p.variables) {
        if (v.integer) integers += (integers.empty() ? "" : ", ") + v.name;
        // Equal bounds become one equality, and the lines below are skipped so that they are not
        // stated twice.
        if (v.lower && v.upper && *v.lower == *v.upper) {
            text += v.name + " = " + exactText(*v.lower) + "\n";
            continue;
        }
        // A lower bound of zero is the default and is not written. A variable with only an upper
        // bound of 5 needs both lines, "x1 free" and "x1 <= 5", or it would keep the default zero.
        if (!v.lower)
            text += v.name + " free\n";
        else if (*v.lower != 0)
            text += v.name + " >= " + exactText(*v.lower) + "\n";
        if (v.upper) text += v.name + " <= " + exactText(*v.upper) + "\n";
    }
    if (!integers.empty()) text += "# цілочисельні у файлі: " + integers + " (цю умову не враховано)\n";

    LinearProblem back;
    TextError error;
    // The read-back decides whether the text may be used at all; the reader's error is dropped,
    // and the caller learns only that there is no text.
    if (!readProblemText(text, back, error) || !sameProblem(p, back)) return std::nullopt;
    return text;
}

} // namespace model

#pragma once
// A linear problem as a textbook or another solver writes it: an objective
// to maximise or minimise, rows with <=, >= or =, bounds on the variables.
// Every number is an exact rational; a variable is >= 0 unless its bounds say
// otherwise.
#include <optional>
#include <string>
#include <vector>

#include "exact/Rational.h"

namespace model {

using exact::Rational;

enum class Sense { Less, Greater, Equal };

struct Variable {
    std::string name;
    std::optional<Rational> lower = Rational(0); // none: unbounded below
    std::optional<Rational> upper;               // none: unbounded above
    bool integer = false;                        // the file asks for an integer value; the table cannot
};

// sum over j of coefficients[j] * x_j  (sense)  rhs
struct Constraint {
    std::string name;                   // empty when the row has none of its own
    std::vector<Rational> coefficients; // one per variable
    Sense sense = Sense::Less;
    Rational rhs;
};

struct LinearProblem {
    bool maximize = false;
    std::string objectiveName = "L";
    std::vector<Rational> objective; // one per variable
    Rational objectiveConstant;
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;
    std::vector<std::string> notes; // what the reader left out, for the legend
};

} // namespace model

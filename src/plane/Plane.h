#pragma once
// A problem in two variables, as the graphical method draws it: the
// half-planes of its constraints beside x >= 0 and y >= 0, its objective,
// and the lines that the variables of its tableau stand for. Exact
// (rationals); the picture converts to double only to draw.
//
// A typed tableau has two decision variables when n - m = 2: once the named
// basis is made canonical, row i reads x_Bi + abar_i1 x + abar_i2 y = bbar_i
// with x, y the two non-basic variables, so x_Bi >= 0 is the half-plane
// abar_i1 x + abar_i2 y <= bbar_i, and the objective is
// L = c0 + dx x + dy y. Each variable of the tableau is then a line of the
// picture: x = 0, y = 0, or the boundary of its row; a basis leaves two
// variables out, and its vertex is where their lines meet.
//
// A model from the problem editor or a file with two variables is drawn in
// its own variables: its rows are the constraints, x >= 0 and y >= 0 hold
// only where the variables' bounds say so, and other bounds are lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/Rational.h"
#include "model/LinearProblem.h"
#include "solver/Direction.h"

namespace plane {

using exact::Rational;

struct Point {
    Rational x, y;
    bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};

enum class Sense { LessEqual, GreaterEqual, Equal };

// a x + b y (sense) c, with its label ("X3", or a model's row name).
struct Constraint {
    Rational a, b, c;
    Sense sense = Sense::LessEqual;
    std::string label;
};

struct PlaneProblem {
    std::string xName, yName; // the axes
    bool xNonNegative = true, yNonNegative = true;
    std::vector<Constraint> constraints;
    Rational c0, cx, cy; // L = c0 + cx x + cy y
    solver::Direction direction = solver::Direction::Minimum;
    // For a tableau: the line of each variable X1..Xn (index j - 1) as a
    // constraint taken with "=", so that a basis maps to a vertex.
    std::vector<Constraint> variableLines;
};

// Why a tableau has no picture: the tooltip of the greyed command.
enum class NoPicture { None, NotTwoVariables, BasisNotCanonical };

struct TableauPlane {
    NoPicture refusal = NoPicture::None;
    PlaneProblem problem;
    std::int32_t xVariable = 0, yVariable = 0; // the axes' variables, 1..n
};

// m equations over n variables: the table's rows 1..m+1 by columns 1..n+1,
// row after row (the last row L(x)), the named basis (each in 1..n).
// Values are read as the shortest decimals that give them back.
TableauPlane ofTableau(std::int32_t m, std::int32_t n, const std::vector<long double> &table,
                       const std::vector<std::int32_t> &basis, solver::Direction direction);

// A model's picture; none unless it has exactly two variables.
std::optional<PlaneProblem> ofModel(const model::LinearProblem &model);

// The point where two of the problem's lines (the axes among them) meet
// that lies nearest to (x, y), when one lies within a relative 1e-9 of it
// (a basic solution computed in 80 bits); otherwise (x, y) itself.
Point nearestCrossing(const PlaneProblem &problem, long double x, long double y);

// The point where the lines of two variables meet; empty when they are
// parallel (or the same line).
std::optional<Point> meet(const Constraint &p, const Constraint &q);

// The vertex of a basis: where the lines of its two non-basic variables
// meet. Empty when the basis leaves other than two out, or they are parallel.
std::optional<Point> vertexOfBasis(const PlaneProblem &problem, const std::vector<std::int32_t> &basis);

} // namespace plane

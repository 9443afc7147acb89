#pragma once
// A simplex table in exact rationals, as the integer methods work on it:
// equation rows 1..m, variable columns 1..n, the free terms b, the objective
// row read as the program reads it,
//
//   L(x) = value - (delta_1 x_1 + ... + delta_n x_n),
//
// and the basis (basis[i-1] = k: column k is basic in row i). Columns carry
// names: X1..Xn for the problem's own columns, S1, S2, ... for the slacks of
// the cuts (or of the bounds a branch adds), numbered by the cut that made
// them, so that a name never comes back after its row is dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/Rational.h"
#include "solver/Direction.h"

namespace integer {

using exact::Rational;
using solver::Direction;

struct ExactTable {
    std::int32_t m = 0;
    std::int32_t n = 0;
    Direction direction = Direction::Minimum;
    std::vector<Rational> a;         // m rows by n columns, row after row
    std::vector<Rational> b;         // m
    std::vector<Rational> delta;     // n
    Rational value;                  // the objective row's free term: L at the table's vertex
    std::vector<std::int32_t> basis; // m, columns from 1
    std::vector<std::string> names;  // n
    std::vector<bool> integer;       // n: the column's variable must take an integer value
    // n: the column's variable is scale times the problem's (1 unless a row
    // with fractions was multiplied out and its slack rescaled with it).
    std::vector<Rational> scale;
    std::int32_t problemColumns = 0; // columns 1..problemColumns are the problem's X1..Xn

    Rational &at(std::int32_t i, std::int32_t j) { return a[index(i, j)]; }
    const Rational &at(std::int32_t i, std::int32_t j) const { return a[index(i, j)]; }

    // Gauss-Jordan on a[r, c] != 0: row r divided by it, column c eliminated
    // from every other row and from the objective row; c becomes basic in r.
    void pivot(std::int32_t r, std::int32_t c);

    // A new row (n + 1 entries: the old columns, then the new one's 1) with a
    // new column that is basic in it and 0 in the objective row.
    void appendRow(const std::vector<Rational> &row, const Rational &rhs, const std::string &name, bool isInteger);
    // Row i and its basic column dropped (the column must be the unit e_i).
    void dropRow(std::int32_t i);

    // The value of column j at the table's vertex (0 when non-basic).
    Rational columnValue(std::int32_t j) const;
    // The row whose basic variable is column j; 0 when j is non-basic.
    std::int32_t rowOf(std::int32_t j) const;
    // Every b >= 0 and every delta on the optimal side of the goal.
    bool optimal() const;

private:
    std::size_t index(std::int32_t i, std::int32_t j) const
    {
        return std::size_t(i - 1) * std::size_t(n) + std::size_t(j - 1);
    }
};

// What the program's solve run leaves: the source table as typed (80-bit
// values, rows 1..m+1 by columns 1..n+1, L(x) last, b in column n+1) and the
// final basis of its optimum.
struct ProgramTable {
    std::int32_t m = 0;
    std::int32_t n = 0;
    Direction direction = Direction::Minimum;
    std::vector<long double> rows;   // (m+1) by (n+1), row after row
    std::vector<std::int32_t> basis; // m, columns 1..n
    std::vector<bool> integer;       // n
};

enum class ConversionError {
    None,
    BadBasis,   // not m distinct columns of 1..n (an artificial left in it, say)
    Singular,   // the basis' columns are linearly dependent
    NotOptimal, // the exact table of that basis is not an optimum
};

struct Conversion {
    std::optional<ExactTable> table;
    ConversionError error = ConversionError::None;
    std::vector<std::string> notes; // the rows multiplied out, the slacks rescaled
};

// The exact table of the program's relaxation at its final basis. Each
// 80-bit value is read as the decimal that was typed (exact::fromDecimal):
// the binary fraction it rounds to is noise. The basis is inverted exactly.
//
// When every column is integer, a row with fractions is multiplied by the
// least common multiple of its denominators, and a slack of that row (a
// column non-zero in that row alone, zero in L(x)) is rescaled so that its
// coefficient is 1 again: the slack of the integer row is then an integer
// (as a textbook adds slacks only after clearing the fractions), which is
// the variable the cuts take as integer. Each such step is a note.
Conversion exactRelaxation(const ProgramTable &program);

// "-1/3·X4", the terms of a row as a student writes them: "−1/3·X4 + S1".
std::string termsText(const std::vector<Rational> &coefficients, const std::vector<std::string> &names);

} // namespace integer

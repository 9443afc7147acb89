#pragma once
// Gomory's cuts from an optimal exact table.
//
// The fractional cut (every variable integer, the slacks included): from row
// i, x_Bi + sum_j a_ij x_j = b_i, with {v} = v - floor(v) the fractional part,
//
//   sum_j {a_ij} x_j >= {b_i},   entered as   - sum_j {a_ij} x_j + s = -{b_i},
//
// s >= 0 a new integer variable, basic in the new row.
//
// The mixed-integer cut (some variables continuous), f0 = {b_i} and
// f_j = {a_ij}, scaled by f0 so that it is the fractional cut when every
// variable is integer and every f_j <= f0:
//
//   sum_j h_j x_j >= f0,   h_j = f_j                      integer x_j, f_j <= f0
//                              = f0 (1 - f_j) / (1 - f0)   integer x_j, f_j > f0
//                              = a_ij                     continuous x_j, a_ij >= 0
//                              = -f0 a_ij / (1 - f0)       continuous x_j, a_ij < 0
//
// entered the same way; its slack is continuous.
//
// The generating row: among the rows whose basic variable is integer, the one
// with the largest {b_i}; ties to the lowest row.
#include <cstdint>
#include <string>
#include <vector>

#include "integer/ExactTable.h"

namespace integer {

// {v} = v - floor(v), in [0, 1).
Rational fractionalPart(const Rational &v);

// Every column integer: the fractional cut applies.
bool pureInteger(const ExactTable &t);

// The generating row; 0 when every integer basic variable has an integer b.
std::int32_t generatingRow(const ExactTable &t);

struct Cut {
    std::int32_t row = 0;    // the generating row
    std::int32_t basic = 0;  // its basic column
    bool mixed = false;      // the mixed-integer cut
    Rational b;              // b_i
    Rational fraction;       // {b_i}
    std::vector<Rational> h; // n: the cut's coefficients (0 for the basic columns)
    // The same row's fractional parts {a_ij} (what a student writes first).
    std::vector<Rational> fractions;

    // Every h_j = 0 while {b_i} > 0: no integer point satisfies the row.
    bool empty() const;
};

Cut gomoryCut(const ExactTable &t, std::int32_t row);

// The row -h x + s = -f0 appended, s named `name`, integer in a pure table.
void addCut(ExactTable &t, const Cut &cut, const std::string &name);

// The lines a log shows beside the cut's title.
std::vector<std::string> derivationLines(const ExactTable &t, const Cut &cut, const std::string &slack);

} // namespace integer

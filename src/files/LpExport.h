#pragma once
// The problem in the CPLEX LP format, for an engineering solver (GLPK's
// glpsol --lp, CPLEX, HiGHS, lp_solve's xli) to check an answer with.
//
// The table reads: equation i   sum_j a(i,j) x_j = b(i),  x >= 0;
//                  objective    L(x) = b(m+1) - sum_j a(m+1,j) x_j,
// sought as the program seeks it: minimised or maximised. The LP format has
// no constant term in the objective, so b(m+1) is the coefficient of a
// variable `one` fixed at 1: the solver's objective value is L(x) itself.
#include <string>

#include "state/ProblemData.h"

namespace files {

// Numbers with the point, each written so that it reads back as the nearest
// double of the 80-bit value (the solvers work in double). Empty, with
// whyNot in Ukrainian, when a value lies beyond the double range.
std::string writeLp(const state::ProblemData &problem, std::string &whyNot);

} // namespace files

#pragma once
// A problem's table as a value, apart from the process-wide state: what a
// file holds, what the problem editor converts to, what Open and the solve
// without a window put in the state.
#include <cstdint>
#include <string>

#include "state/ProblemState.h"

namespace state {

// Rows 1..m are the equations, row m+1 the objective row L(x); columns 1..n
// the variables, column n+1 the free terms.
struct ProblemData {
    std::int32_t m = 0;
    std::int32_t n = 0;
    bool maximum = false;
    BasisArray basis;    // 1..m
    SimplexTable values; // [1..m+1, 1..n+1]
    std::string text;    // the problem editor's text; empty for none
};

} // namespace state

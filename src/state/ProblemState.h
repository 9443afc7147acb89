#pragma once
// The process-wide problem state: dimensions, the source and working tables,
// the basis and its saved copy, the editor's pending cell, the step log's
// position, the input lock and the run flags. One instance, static storage,
// fixed capacity; nothing of it is ever allocated, resized or freed.
#include <cstdint>

#include "state/Extended.h"
#include "state/Tables.h"

namespace state {

constexpr std::int32_t MaxEquations = 100;
constexpr std::int32_t MaxVariables = 101;

using SimplexTable = Table<MaxEquations + 1, MaxVariables + 1>;
using BasisArray = CheckedArray<std::int32_t, 1, MaxEquations>;

struct ProblemState {
    std::int32_t EquationCount = 0; // m
    std::int32_t VariableCount = 0; // n
    SimplexTable SrcTable;          // as committed from the editor
    SimplexTable WorkTable;         // of the current or the last solve run
    BasisArray Basis;               // Basis[i] = k: Xk is basic in equation i
    BasisArray SavedBasis;          // the user's basis, kept over a search
    std::int32_t LastRow = 0;       // the source-grid cell pending commit; -1 none
    std::int32_t LastCol = 0;
    std::int32_t ResultRow = 0; // last results-grid row the step log wrote
    bool InputLocked = false;
    bool Paused = false;
    bool StopRequested = false;
    Extended StepLimit = 0; // C(n, m)

    // Back to the values of process start (every number 0, every flag false).
    void reset();
};

extern ProblemState Problem;

} // namespace state

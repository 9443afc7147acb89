#pragma once
// Gomory's method from the relaxation's optimal exact table:
//
//   loop:
//     drop every cut row whose slack is basic again (the cut is slack there)
//     every integer basic variable has an integer b      -> integer optimum
//     a row whose cut has no term (pure: a fractional b
//       and every a_ij integer)                          -> no integer solution
//     the generating row's cut would make m > maxRows    -> the table is full
//     cuts == maxCuts                                    -> the cut bound
//     add the cut (S<c>, basic in its row); the dual simplex restores b >= 0
//       (a row with b < 0 and no negative entry         -> no integer solution)
//
// Every table after the relaxation's is a block of the log, titled «Крок k
// (відсікання c, двоїстий симплекс-метод):», the cut's own block with its
// derivation. The outcome and the blocks are values: the window, the report
// and the command line make their texts from them and compute nothing again.
#include <cstdint>
#include <string>
#include <vector>

#include "integer/ExactTable.h"
#include "integer/GomoryCut.h"

namespace integer {

struct CutOptions {
    // The documented bound on the number of cuts: past it the run stops and
    // gives the last bound on the optimum. Gomory's fractional method ends
    // in finitely many cuts only under a lexicographic rule; with the
    // program's dual rule a cycle of cuts is possible, and the bound ends it.
    std::int32_t maxCuts = 200;
    std::int32_t maxRows = 100;        // the table's rows, as the program's m
    std::int32_t maxDualPasses = 5000; // of one cut's dual simplex
    std::int32_t firstStep = 1;        // the step number of the first cut's table
    bool keepBlocks = true;            // false: the outcome alone (a benchmark, a node of a tree)
};

enum class CutEnd {
    IntegerOptimum,
    NoIntegerSolution, // `row`: a row whose cut is empty, or the dual simplex's row with no negative entry
    TableFull,         // a cut would make m > maxRows
    CutLimit,          // maxCuts cuts made, the optimum not yet integer
    PassLimit,         // one cut's dual simplex made maxDualPasses pivots
};

struct CutOutcome {
    CutEnd kind = CutEnd::IntegerOptimum;
    Direction direction = Direction::Minimum;
    // IntegerOptimum: L(x) at the integer point; otherwise the last bound on
    // the integer optimum (the last optimal table's L(x)).
    Rational value;
    std::vector<Rational> point; // IntegerOptimum: X1..Xn of the problem, scales undone
    std::int32_t cuts = 0;
    std::int32_t passes = 0; // dual-simplex pivots of all cuts
    std::int32_t row = 0;    // NoIntegerSolution: the row
    std::string rowVariable; // its basic variable
    bool dualRow = false;    // NoIntegerSolution: found by the dual simplex
    std::int32_t limit = 0;  // TableFull: maxRows; CutLimit: maxCuts; PassLimit: maxDualPasses
};

struct CutBlock {
    std::int32_t step = 0;
    std::int32_t cut = 0;
    std::string title;
    std::vector<std::string> lines; // the cut's derivation, a pass's pivot, the notes
    ExactTable table;
};

struct CutRun {
    CutOutcome outcome;
    std::vector<std::string> notes; // rows dropped (each also a line of the next block)
    std::vector<CutBlock> blocks;
    // The table the run stopped at (its cut rows with basic slacks dropped):
    // the final relaxation, for its analysis or a branch of a tree.
    ExactTable last;
};

std::string blockTitle(std::int32_t step, std::int32_t cut);

CutRun solveByCuts(ExactTable table, const CutOptions &options = {});

// The outcome's box text, Ukrainian.
std::string outcomeText(const CutOutcome &outcome);

} // namespace integer

#pragma once
// A run that may start from any basis (the artificial basis chosen). The
// named basis is a suggestion; Calculate decides which case applies:
//
//   1. the basis names no variable twice, its canonical form has no zero
//      pivot and every free term >= 0      -> the specified run, unchanged
//   2. as 1, but some free term < 0 and the objective row already optimal
//      (a pseudo-plan)                     -> the dual simplex method from
//                                             that table, no warnings
//   3. otherwise                           -> an artificial basis built from
//      the source table (ArtificialStart), no duplicate, zero-pivot or
//      negative-term message, left by
//        the two-phase method: phase 1 minimises W(x) = R1 + ... + Rk; W > 0
//            at its optimum: no feasible solution (a box names the
//            artificials that stay positive); artificials basic at zero are
//            driven out or their equations removed (DriveOut), each a block;
//            phase 2 drops the artificial columns, prices out L(x) on
//            Problem.WorkTable, logs its first table and searches on
//        or the M-method: one search on L(x) ± M·(R1 + ... + Rk), M a
//            symbol; an optimum or an unbounded column with an artificial
//            still positive: no feasible solution
//
// Every block says its stage; steps count the pivots of the whole run; the
// step-by-step options, the pause and the stop work as in any search. The
// user's basis is written back at the end as after every run.
#include <optional>

#include "solver/Direction.h"
#include "solver/RunOptions.h"
#include "solver/RunOutcome.h"
#include "solver/SolverHost.h"

namespace solver {

enum class StartCase { NamedBasis, PseudoPlan, ArtificialBasis };

// Copies Problem.SrcTable into Problem.WorkTable and, when the basis names
// no variable twice, brings it to canonical form; says which case applies.
StartCase chooseStart(Direction direction);

// Cases 2 and 3, from the decision to the restored buttons, and how the run
// ended; nothing (having done nothing the user can see) in case 1.
std::optional<RunOutcome> runFromAnyBasis(SolverHost &host, const RunOptions &options);

} // namespace solver

#pragma once
// A run in which the student chooses the pivot. Its search pauses after
// every pass; on waking it answers what the window asked meanwhile
// (Teaching's requests), in this order:
//
//   the table is optimal, unbounded, or has no feasible row -> the pass is
//       made at once, so its outcome comes as in a free run
//   a step back  -> the search itself takes it (it holds the step count)
//   a hint       -> an information box: the rule's column, then its row,
//                   then the element and its ratio, one stage a request
//   a choice     -> checked (checkChoice): refused, a warning box with the
//                   reason and nothing else; taken, the pass is made on it
//                   by the search's own kernels, with a note in the log
//                   when the column is not the rule's
//
// The dual simplex method chooses row first and then column by rules of
// its own: there the student's choice is refused with a note that the
// method chooses (Крок still makes its pass), and the hint says the same.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/Direction.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "solver/SolverHost.h"

namespace solver {

class Tableau;

enum class PivotRule { Primal, PrimalM, Dual };

struct PauseAction {
    enum class Kind { Wait, Outcome, Back, Pass };
    Kind kind = Kind::Wait;
    PivotMark pivot;  // Pass: the student's pivot
    std::string note; // Pass: the log's note, if any
};

PauseAction studentPause(SolverHost &host, const Tableau &t, Direction direction, PivotRule rule);

// The blocks a search logged and where the pass record stood after each,
// so that a step back gives back the table before the latest block bit for
// bit (the log keeps every logged table) and the record as it was then.
class StepBack {
public:
    // The search starts: its first block is the latest one.
    void start();
    // The search logged a block.
    void logged();
    // Takes the latest block away and puts the table and the basis of the
    // block before it into t; the record forgets the events since. False,
    // having said why, at the search's first block or when the log no
    // longer holds the block before.
    bool back(SolverHost &host, const Tableau &t);
    // At the search's first block, or with blocks of its own to go back to.
    bool atFirst() const { return marks_.size() <= 1; }
    bool canGoBack() const { return marks_.size() > 1; }

private:
    std::vector<PassRecord::Mark> marks_;
    // Teaching.Noted as each block was logged: a choice taken back is no
    // longer the student's, and the count at the end is of the final log.
    std::vector<std::int32_t> noted_;
};

// The teaching options as the run starts, kept in Teaching for the window's
// commands (Крок, the hint, a step back) and the log's view.
void readTeachingOptions(const RunOptions &options);

} // namespace solver

#pragma once
// The pass protocol that every search keeps, written once. Before a pass:
//
//   1. host.processMessages()
//   2. host.terminated() or StopRequested   -> Stop, silently
//   3. Paused, and no Крок asked for        -> in the student's run, the
//      pause answers what the window asked (studentPause): a step back
//      -> Back (the search takes it, then asks again); a pivot checked and
//      taken -> Pass with that pivot, logged as a Крок pass is; otherwise
//      host.searchWaits(), host.waitForMessages() and back to 1 (not
//      counted)
//   4. otherwise                            -> Pass
//
// The search then makes its pass on its own kernels; after the pivot,
// logs() says whether its table goes into the log (every step, or a pass of
// Крок or of the student), and passed() ends it: after a Крок pass the
// search pauses, and the student's requests asked of the table before are
// dropped. beyondLimit(step) is the vertex bound: StepLimit exceeded.
#include <cstdint>
#include <string>

#include "solver/Direction.h"
#include "solver/LogModel.h"
#include "solver/SolverHost.h"
#include "solver/StudentPause.h"
#include "state/Extended.h"
#include "state/ProblemState.h"

namespace solver {

class Tableau;

class PassGate {
public:
    enum class Turn { Stop, Back, Pass };

    // `table` is the one the search pivots on; `back` keeps its blocks for
    // a step back: a fresh search starts it at its first block, one
    // resumed after a step back of its own goes on with it.
    PassGate(SolverHost &host, const Tableau &table, Direction direction, PivotRule rule, StepBack &back,
             bool fresh = true);

    // Steps 1 to 4.
    Turn next();
    // Pass: the student's pivot ({0, 0}: the rule's), and the log's note on it.
    const PivotMark &chosen() const { return chosen_; }
    std::string takeNote() { return std::move(note_); }

    // Back: the latest block taken away and the table before it put back
    // (false, having said why, when there is none); the results grid's
    // next row follows the log.
    bool stepBack();

    // After the pivot: whether this pass's table is logged; logged() once
    // it is.
    bool logs() const { return Teaching.AllSteps || stepping_; }
    void logged();
    void passed();

    static bool beyondLimit(std::int32_t step) { return state::toExtended(step) > state::Problem.StepLimit; }

private:
    SolverHost &host_;
    const Tableau &table_;
    Direction direction_;
    PivotRule rule_;
    StepBack &back_;
    bool stepping_ = false; // this pass is Крок's or the student's
    PivotMark chosen_;
    std::string note_;
};

} // namespace solver

/*
 * Runs the primal simplex search on the work table, one pass per turn granted by the gate. A pass
 * takes its column and row from the gate's choice or, where that is 0, from the rules, records
 * them, pivots, and logs a block if the gate asks for one. The log, the pass record and the work
 * table are shared state, so marks and notes must follow the block they belong to. An ending is
 * shown through the host before it is returned, except when the run is stopped.
 */
#include "solver/Search.h"

#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/LogModel.h"
#include "solver/PassGate.h"
#include "solver/PassRecord.h"
#include "solver/Pivot.h"
#include "solver/StepLog.h"
#include "solver/Tableau.h"
#include "state/CheckedInt.h"
#include "state/Errors.h"
#include "state/ProblemState.h"

namespace solver {

namespace {

// The outcome at `step` pivots, on the table as it stands.
RunOutcome ended(OutcomeKind kind, Direction direction, std::int32_t step)
{
    // The basis and the counters are copied now, so the outcome keeps them whatever happens to the
    // globals later.
    const auto &P = state::Problem;
    RunOutcome o;
    o.kind = kind;
    o.direction = direction;
    o.step = step;
    o.limit = P.StepLimit;
    o.keepBasis(P.Basis, P.EquationCount);
    o.studentChose = Teaching.StudentChooses;
    o.refusedChoices = Teaching.Refused;
    o.notedChoices = Teaching.Noted;
    return o;
}

RunOutcome shown(SolverHost &host, const RunOutcome &o)
{
    host.showOutcome(o);
    return o;
}

} // namespace

RunOutcome search(SolverHost &host, Direction direction, std::int32_t stepsDone)
{
    auto &P = state::Problem;
    std::int32_t k = stepsDone;
    std::int32_t logged = -1; // the step of the latest block this search logged
    Passes.startSearch(direction);

    const Tableau table = workTableau();
    StepBack back;
    PassGate gate(host, table, direction, PivotRule::Primal, back);

    for (;;) {
        const PassGate::Turn turn = gate.next();
        if (turn == PassGate::Turn::Stop) return ended(OutcomeKind::Stopped, direction, k);
        if (turn == PassGate::Turn::Back) {
            if (gate.stepBack()) {
                // The step count is taken from the block that is now the latest; setting `logged`
                // too keeps that block from being written a second time at the end.
                k = RunLog.latest().step;
                logged = k;
                markNextPivot(direction);
                host.showResultsLog();
            }
            continue;
        }
        // From here k numbers the pass under way, one more than the pivots made. An optimum found
        // on the third pass has k = 3 and step = 2.
        k = state::addChecked(k, 1);
        const std::int32_t step = state::subChecked(k, 1); // pivots made so far

        const PivotMark chosen = gate.chosen();
        const std::int32_t c = chosen.col != 0 ? chosen.col : enteringColumn(direction);
        if (c == 0) {
            Passes.add(0, 0);
            // Writes the final table unless its block is already there. On the very first pass k
            // is 1 and nothing is added.
            if (k > 1 && step != logged) ShowStep(host, step);
            RunOutcome o = ended(OutcomeKind::Optimum, direction, step);
            o.value = P.WorkTable(state::addChecked(P.EquationCount, 1), state::addChecked(P.VariableCount, 1));
            return shown(host, o);
        }

        const std::int32_t r = chosen.row != 0 ? chosen.row : leavingRow(c);
        // Done before r is tested, so a column without a leaving row is marked as well, as {0, c}.
        RunLog.markPass(step, {r, c});
        Passes.add(r, c);
        if (Teaching.on()) host.showResultsLog(); // the latest block's mark
        if (r == 0) {
            if (k > 1 && step != logged) {
                ShowStep(host, step);
                // The mark set above went to the block before this one, so the new block needs its
                // own.
                RunLog.markLatest({0, c});
            }
            RunOutcome o = ended(OutcomeKind::Unbounded, direction, step);
            o.column = c;
            return shown(host, o);
        }

        pivot(r, c);
        if (gate.logs()) {
            ShowStep(host, k);
            if (std::string note = gate.takeNote(); !note.empty()) RunLog.setLatestNote(std::move(note));
            markNextPivot(direction);
            logged = k;
            gate.logged();
        }
        gate.passed();

        // Tested after the pivot, when k is again the number of pivots made, hence k and not step
        // in the outcome.
        if (PassGate::beyondLimit(k)) return shown(host, ended(OutcomeKind::VertexLimit, direction, k));
    }
}

void markNextPivot(Direction direction)
{
    // The student's run marks a pivot once it is chosen, never before: the
    // mark would give the answer away.
    if (Teaching.StudentChooses) return RunLog.markLatest({});
    const std::int32_t c = enteringColumn(direction);
    std::int32_t r = 0;
    if (c != 0) {
        // This is only a look ahead for the mark, so an overflowing ratio must not end the run
        // here. r stays 0 and the column alone is marked; the search calls leavingRow itself if it
        // goes on with this column.
        try {
            r = leavingRow(c);
        } catch (const state::ArithmeticFault &) {
            state::establishFloatEnvironment();
        }
    }
    RunLog.markLatest({r, c});
}

RunOutcome SearchMin(SolverHost &host) { return search(host, Direction::Minimum); }

RunOutcome SearchMax(SolverHost &host) { return search(host, Direction::Maximum); }

} // namespace solver

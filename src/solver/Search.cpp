#include "solver/Search.h"

#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/LogModel.h"
#include "solver/Messages.h"
#include "solver/PassRecord.h"
#include "solver/Pivot.h"
#include "solver/StepLog.h"
#include "solver/StudentPause.h"
#include "solver/Tableau.h"
#include "state/CheckedInt.h"
#include "state/Errors.h"
#include "state/ProblemState.h"

namespace solver {

void search(SolverHost &host, Direction direction, std::int32_t stepsDone)
{
    auto &P = state::Problem;
    std::int32_t k = stepsDone;
    std::int32_t logged = -1; // the step of the latest block this search logged
    Passes.startSearch(direction);

    StepBack back;
    if (Teaching.StudentChooses) back.start();

    for (;;) {
        host.processMessages();
        if (host.terminated() || P.StopRequested) return;
        // Крок makes one pass, paused or not, and pauses after it.
        bool stepping = Teaching.StepRequested;
        PivotMark chosen;
        std::string note;
        if (P.Paused && !stepping) {
            const PauseAction a = Teaching.StudentChooses
                                      ? studentPause(host, workTableau(), direction, PivotRule::Primal)
                                      : PauseAction{};
            if (a.kind == PauseAction::Kind::Wait) {
                // Sleep on the event queue rather than spin on it: a paused
                // search then costs no processor time, and the Pause, Stop and
                // close commands still come through, each as an event.
                host.waitForMessages();
                continue;
            }
            if (a.kind == PauseAction::Kind::Back) {
                if (back.back(host, workTableau())) {
                    k = RunLog.latest().step;
                    logged = k;
                    P.ResultRow = RunLog.rowCount();
                    markNextPivot(direction);
                    host.showResultsLog();
                }
                continue;
            }
            if (a.kind == PauseAction::Kind::Pass) {
                chosen = a.pivot;
                note = a.note;
                stepping = true;
            }
        }
        k = state::addChecked(k, 1);
        const std::int32_t step = state::subChecked(k, 1); // pivots made so far

        // The student's pivot was checked against this very table: the pass
        // makes it as it would make its own.
        const std::int32_t c = chosen.col != 0 ? chosen.col : enteringColumn(direction);
        if (c == 0) {
            Passes.add(0, 0);
            if (k > 1 && step != logged) ShowStep(host, step);
            const std::int32_t valueRow = state::addChecked(P.EquationCount, 1);
            const std::int32_t valueCol = state::addChecked(P.VariableCount, 1);
            host.showMessage(
                outcomeText(messages::success(direction, step, P.StepLimit, P.WorkTable(valueRow, valueCol))),
                MsgKind::Information);
            return;
        }

        const std::int32_t r = chosen.row != 0 ? chosen.row : leavingRow(c);
        RunLog.markPass(step, {r, c});
        Passes.add(r, c);
        if (Teaching.on()) host.showResultsLog(); // the latest block's mark
        if (r == 0) {
            if (k > 1 && step != logged) {
                ShowStep(host, step);
                RunLog.markLatest({0, c});
            }
            host.showMessage(outcomeText(messages::unbounded(direction, step)), MsgKind::Information);
            return;
        }

        pivot(r, c);
        if (Teaching.AllSteps || stepping) {
            ShowStep(host, k);
            if (!note.empty()) RunLog.setLatestNote(note);
            markNextPivot(direction);
            logged = k;
            if (Teaching.StudentChooses) back.logged();
        }
        if (stepping) {
            Teaching.StepRequested = false;
            P.Paused = true;
        }
        if (Teaching.StudentChooses) Teaching.clearRequests(); // asked of the table before

        if (state::toExtended(k) > P.StepLimit) {
            host.showMessage(outcomeText(messages::limitExceeded(direction, P.StepLimit)), MsgKind::Error);
            return;
        }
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
        try {
            r = leavingRow(c);
        } catch (const state::ArithmeticFault &) {
            state::establishFloatEnvironment();
        }
    }
    RunLog.markLatest({r, c});
}

void SearchMin(SolverHost &host) { search(host, Direction::Minimum); }

void SearchMax(SolverHost &host) { search(host, Direction::Maximum); }

} // namespace solver

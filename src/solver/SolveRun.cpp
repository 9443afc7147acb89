#include "solver/SolveRun.h"

#include "solver/AnyBasisRun.h"
#include "solver/CanonicalForm.h"
#include "solver/LogModel.h"
#include "solver/Messages.h"
#include "solver/PassRecord.h"
#include "solver/Search.h"
#include "solver/StepLog.h"
#include "solver/StudentPause.h"
#include "solver/VertexBound.h"
#include "state/CheckedInt.h"
#include "state/ProblemState.h"

namespace solver {

namespace {

// Returns false (having reported it) when two equations name the same
// variable. Reports the first pair (i, j) in row-major order, so i < j.
bool basisIsDistinct(SolverHost &host)
{
    auto &P = state::Problem;
    const std::int32_t m = P.EquationCount;
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t j = 1; j <= m; ++j) {
            if (j != i && P.Basis[i] == P.Basis[j]) {
                host.beep();
                host.showMessage(messages::duplicateBasis(i, j, P.Basis[i]), MsgKind::Error);
                return false;
            }
        }
    }
    return true;
}

void copySourceTable()
{
    auto &P = state::Problem;
    const std::int32_t lastRow = state::addChecked(P.EquationCount, 1);
    const std::int32_t width = state::addChecked(P.VariableCount, 1);
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        const state::Extended *from = P.SrcTable.rowRun(r, 1, width);
        state::Extended *to = P.WorkTable.rowRun(r, 1, width);
        for (std::int32_t c = 0; c < width; ++c)
            to[c] = from[c];
    }
}

void warnAboutNegativeFreeTerms(SolverHost &host)
{
    auto &P = state::Problem;
    const std::int32_t freeTerm = state::addChecked(P.VariableCount, 1);
    for (std::int32_t i = 1; i <= P.EquationCount; ++i) {
        const state::Extended b = P.WorkTable(i, freeTerm);
        if (b < 0) { // -0 is no warning
            host.beep();
            host.showMessage(messages::negativeFreeTerm(i, b), MsgKind::Warning);
        }
    }
}

} // namespace

void lockInput(SolverHost &host)
{
    auto &P = state::Problem;
    P.Paused = false;
    P.StopRequested = false;
    Teaching.StepRequested = false;
    for (std::int32_t i = 1; i <= P.EquationCount; ++i)
        P.SavedBasis[i] = P.Basis[i];
    P.InputLocked = true;
    // The flags go first: the controls' own handlers, should locking raise
    // any, must already see the input locked.
    host.lockControls();
}

void unlockInput(SolverHost &host)
{
    auto &P = state::Problem;
    for (std::int32_t i = 1; i <= P.EquationCount; ++i)
        P.Basis[i] = P.SavedBasis[i];
    host.unlockControls();
}

void runSolve(SolverHost &host)
{
    auto &P = state::Problem;
    if (host.artificialBasisChosen() && runFromAnyBasis(host)) return;

    if (!basisIsDistinct(host)) return;

    P.ResultRow = 0;
    copySourceTable();

    if (const auto zero = canonicalForm()) {
        host.beep();
        host.showMessage(messages::zeroPivot(zero->equation, zero->variable), MsgKind::Error);
        return;
    }

    // The options hold for the whole run, whatever the user sets meanwhile.
    readTeachingOptions(host);
    RunLog.start(P.EquationCount, P.VariableCount);
    Passes.startRun();
    host.showArtificialColumns(0); // after a run whose log had them
    ShowStep(host, 0);
    if (Teaching.on()) markNextPivot(host.minimumChosen() ? Direction::Minimum : Direction::Maximum);
    warnAboutNegativeFreeTerms(host);
    lockInput(host);
    if (Teaching.StepByStep) P.Paused = true; // as if Pause had been pressed at once
    P.StepLimit = vertexBound(P.VariableCount, P.EquationCount);

    try {
        if (host.minimumChosen())
            SearchMin(host);
        else
            SearchMax(host);
    } catch (...) {
        state::establishFloatEnvironment();
        host.showMessage(messages::systemError(), MsgKind::Error);
    }

    unlockInput(host);
}

} // namespace solver

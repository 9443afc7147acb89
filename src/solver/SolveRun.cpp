/*
 * Carries a problem from its source table to an outcome, working in place on state::Problem. A
 * duplicate basis or a zero pivot ends the run before a block is logged or the input locked.
 * Otherwise the canonical table is logged as step 0, the input is locked, and the search pivots in
 * WorkTable. Since Basis changes along the way, it is saved at the lock and written back at the
 * unlock, which a fault in the search also reaches.
 */
#include "solver/SolveRun.h"

#include <optional>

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

// Two equations that name the same variable: the first pair (i, j) in
// row-major order, so i < j.
std::optional<RunOutcome> duplicateBasis(Direction direction)
{
    const auto &P = state::Problem;
    const std::int32_t m = P.EquationCount;
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t j = 1; j <= m; ++j) {
            // With Basis = {3, 5, 3} the first hit is i = 1, j = 3, so equations 1 and 3 are
            // reported with variable 3.
            if (j != i && P.Basis[i] == P.Basis[j]) {
                RunOutcome o;
                o.kind = OutcomeKind::Refused;
                o.direction = direction;
                o.refusal = Refusal::DuplicateBasis;
                o.equation = i;
                o.otherEquation = j;
                o.variable = P.Basis[i];
                return o;
            }
        }
    }
    return std::nullopt;
}

// Hands its argument back so that a caller can report and return in one statement.
RunOutcome refused(SolverHost &host, const RunOutcome &o)
{
    host.beep();
    host.showOutcome(o);
    return o;
}

void copySourceTable()
{
    auto &P = state::Problem;
    const std::int32_t lastRow = state::addChecked(P.EquationCount, 1);
    const std::int32_t width = state::addChecked(P.VariableCount, 1);
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        const state::Extended *from = P.SrcTable.rowRun(r, 1, width);
        state::Extended *to = P.WorkTable.rowRun(r, 1, width);
        // The run pointers stand at column 1, so c counts from 0: with n = 4, width is 5 and to[4]
        // is the free term.
        for (std::int32_t c = 0; c < width; ++c)
            to[c] = from[c];
    }
}

void warnAboutNegativeFreeTerms(SolverHost &host)
{
    auto &P = state::Problem;
    const std::int32_t freeTerm = state::addChecked(P.VariableCount, 1);
    for (std::int32_t i = 1; i <= P.EquationCount; ++i) {
        // Read after canonicalForm, so the sign tested is that of the canonical table, which can
        // differ from the source's.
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

// InputLocked is not touched here, and WorkTable keeps the table the search ended with.
void unlockInput(SolverHost &host)
{
    auto &P = state::Problem;
    for (std::int32_t i = 1; i <= P.EquationCount; ++i)
        P.Basis[i] = P.SavedBasis[i];
    host.unlockControls();
}

RunOutcome runSolve(SolverHost &host, const RunOptions &options)
{
    auto &P = state::Problem;
    // Goes before the duplicate check, so a suggested basis that names a variable twice is not
    // refused before runFromAnyBasis has had its say.
    if (options.artificialBasis)
        if (std::optional<RunOutcome> outcome = runFromAnyBasis(host, options)) return *outcome;

    if (const std::optional<RunOutcome> duplicate = duplicateBasis(options.direction)) return refused(host, *duplicate);

    // Zero makes the first ShowStep start its block at grid row 1.
    P.ResultRow = 0;
    copySourceTable();

    if (const auto zero = canonicalForm()) {
        RunOutcome o;
        o.kind = OutcomeKind::Refused;
        o.direction = options.direction;
        o.refusal = Refusal::ZeroPivot;
        o.equation = zero->equation;
        o.variable = zero->variable;
        return refused(host, o);
    }

    // The options hold for the whole run, whatever the user sets meanwhile.
    readTeachingOptions(options);
    RunLog.start(P.EquationCount, P.VariableCount);
    Passes.startRun();
    host.showArtificialColumns(0); // after a run whose log had them
    ShowStep(host, 0);
    if (Teaching.on()) markNextPivot(options.direction);
    warnAboutNegativeFreeTerms(host);
    lockInput(host);
    // Must follow lockInput, which sets Paused to false.
    if (Teaching.StepByStep) P.Paused = true; // as if Pause had been pressed at once
    // For n = 5 and m = 3 the limit is C(5, 3) = 10 passes.
    P.StepLimit = vertexBound(P.VariableCount, P.EquationCount);

    RunOutcome outcome;
    try {
        if (options.direction == Direction::Minimum)
            outcome = SearchMin(host);
        else
            outcome = SearchMax(host);
    } catch (...) {
        // The error may have left the floating-point settings changed; they are put back before
        // the box and the unlocking.
        state::establishFloatEnvironment();
        outcome = RunOutcome{};
        outcome.kind = OutcomeKind::Fault;
        outcome.direction = options.direction;
        outcome.limit = P.StepLimit;
        host.showOutcome(outcome);
    }

    unlockInput(host);
    return outcome;
}

} // namespace solver

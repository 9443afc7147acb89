/*
 * Turns the value that describes a run's end into the text and the kind of its box. Outcomes
 * without search figures are answered first in outcomeMessage; the others go through
 * searchMessage, and a run with the student's choices gets its counts added at the end. Nothing is
 * computed about the problem here, so the fields belonging to the outcome's kind must be filled in
 * beforehand.
 */
#include "solver/RunOutcome.h"

#include "solver/LogModel.h"
#include "solver/Messages.h"
#include "state/NumberText.h"

namespace solver {

namespace {

// "R1 (рівняння 1), R3 (рівняння 4)", or with the model's rows
// "R1 (c2: x1 − x2 ≥ 1)"
std::string artificialList(const std::vector<PositiveArtificial> &positive)
{
    std::string names;
    for (const PositiveArtificial &a : positive) {
        // The separator goes before every name but the first, so an empty list gives an empty
        // text.
        names += names.empty() ? "" : ", ";
        names += artificialName(a.artificial);
        names +=
            " (" + (a.equationText.empty() ? "рівняння " + state::integerToText(a.equation) : a.equationText) + ")";
    }
    return names;
}

std::string searchMessage(const RunOutcome &o)
{
    switch (o.kind) {
    case OutcomeKind::Optimum: return messages::success(o.direction, o.step, o.limit, o.value);
    case OutcomeKind::Unbounded: return messages::unbounded(o.direction, o.step);
    case OutcomeKind::VertexLimit: return messages::limitExceeded(o.direction, o.limit);
    case OutcomeKind::NoFeasibleSolution:
        // A row number means the dual method stopped there, and the box names that row's basic
        // variable, so `basis` must hold the final basis. With row 0 the positive artificials are
        // listed instead.
        if (o.row != 0) return messages::noFeasibleSolutionInRow(o.step, o.row, state::variableName(o.basis[o.row]));
        return messages::noFeasibleSolution(o.step, artificialList(o.positive));
    default: return {};
    }
}

} // namespace

std::string outcomeMessage(const RunOutcome &o)
{
    switch (o.kind) {
    case OutcomeKind::Stopped: return {};
    case OutcomeKind::Fault: return messages::systemError();
    case OutcomeKind::Refused:
        return o.refusal == Refusal::DuplicateBasis ? messages::duplicateBasis(o.equation, o.otherEquation, o.variable)
                                                    : messages::zeroPivot(o.equation, o.variable);
    default: break;
    }
    // Stopped, Fault and Refused have returned by now, so the empty default in searchMessage is
    // not reached from here.
    std::string text = searchMessage(o);
    if (o.studentChose) text += messages::choiceCounts(o.refusedChoices, o.notedChoices);
    return text;
}

MsgKind outcomeBoxKind(const RunOutcome &o)
{
    switch (o.kind) {
    case OutcomeKind::Optimum:
    case OutcomeKind::Unbounded:
    case OutcomeKind::NoFeasibleSolution:
    case OutcomeKind::Stopped: return MsgKind::Information;
    case OutcomeKind::Refused:
    case OutcomeKind::VertexLimit:
    // These leave the switch and get the error box below.
    case OutcomeKind::Fault: break;
    }
    return MsgKind::Error;
}

} // namespace solver

/*
 * Answers the student's requests while a search is paused and lets a search return to earlier
 * tables. The window's wishes arrive as flags and a chosen cell in Teaching; studentPause turns
 * them into an action that the search carries out. StepBack runs beside the log: start after the
 * search's first block, logged after each later one, so its last entry belongs to RunLog's latest
 * block. Going back drops that block and refills the table from the one before.
 */
#include "solver/StudentPause.h"

#include <cmath>

#include "solver/DualEnteringColumn.h"
#include "solver/DualLeavingRow.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/MEnteringColumn.h"
#include "solver/Messages.h"
#include "solver/StudentChoice.h"
#include "solver/Tableau.h"
#include "state/CheckedInt.h"
#include "state/Errors.h"
#include "state/NumberText.h"

namespace solver {

namespace {

// The rule's pivot; {0, 0} or a missing half when the table is terminal.
PivotMark rulePivot(const Tableau &t, Direction direction, PivotRule rule)
{
    PivotMark p;
    if (rule == PivotRule::Dual) {
        p.row = dualLeavingRow(t);
        if (p.row != 0) p.col = dualEnteringColumn(t, p.row);
        return p;
    }
    p.col = rule == PivotRule::Primal ? enteringColumn(t, direction) : mEnteringColumn(t, direction);
    if (p.col != 0) p.row = leavingRow(t, p.col);
    return p;
}

bool terminal(const Tableau &t, Direction direction, PivotRule rule)
{
    try {
        const PivotMark p = rulePivot(t, direction, rule);
        return p.row == 0 || p.col == 0;
    } catch (const state::ArithmeticFault &) { // the pass raises it again, as in a free run
        state::establishFloatEnvironment();
        return true;
    }
}

std::string rowName(const Tableau &t, std::int32_t r)
{
    return basisLabel(t.basis()[r], RunLog.realVariables(), RunLog.artificials());
}

std::string hint(const Tableau &t, Direction direction, PivotRule rule)
{
    // The caller has ruled out a terminal table, so both halves of the pivot are nonzero and can
    // serve as indices.
    const PivotMark p = rulePivot(t, direction, rule);
    if (rule == PivotRule::Dual) {
        const std::string row = rowName(t, p.row);
        const std::string column = logColumnTitle(RunLog, p.col);
        switch (++Teaching.HintStage) {
        case 1: return messages::hintDualRow(row, state::numberToText(t(p.row, t.freeTerm())));
        case 2:
            return messages::hintDualColumn(
                column, row, state::numberToText(std::fabs(t(t.objectiveRow(), p.col) / t(p.row, p.col))));
        default:
            Teaching.HintStage = 3;
            return messages::hintDualElement(state::numberToText(t(p.row, p.col)), row, column);
        }
    }
    const std::string column = logColumnTitle(RunLog, p.col);
    const state::Extended element = t(p.row, p.col);
    const state::Extended freeTerm = t(p.row, t.freeTerm());
    const std::string ratio = state::numberToText(freeTerm / element);
    switch (++Teaching.HintStage) {
    case 1:
        return messages::hintColumn(column, rule == PivotRule::PrimalM
                                                ? mNumberText(mEntry(t, p.col))
                                                : state::numberToText(t(t.objectiveRow(), p.col)));
    case 2: return messages::hintRow(rowName(t, p.row), ratio);
    default:
        // Holds the counter at the last stage: a fourth request raises it to 4, sets it back to 3
        // and repeats the element hint.
        Teaching.HintStage = 3;
        return messages::hintElement(state::numberToText(element), rowName(t, p.row), column,
                                     state::numberToText(freeTerm), ratio);
    }
}

// The student's cell, checked; Wait after a refusal.
PauseAction choice(SolverHost &host, const Tableau &t, Direction direction, PivotRule rule)
{
    PauseAction a;
    // Returns the action while its kind is still the default Wait, so the search stays paused
    // after the box.
    const auto refuse = [&](const std::string &why) {
        Teaching.Refused = state::addChecked(Teaching.Refused, 1);
        host.showMessage(why, MsgKind::Warning);
        return a;
    };
    if (rule == PivotRule::Dual) return refuse(messages::choiceDual());
    const std::int32_t header = RunLog.blockCount() == 0 ? 0 : RunLog.headerRow(RunLog.blockCount() - 1);
    // The chosen row counts from the top of the whole log. With the latest header in row 7, a
    // click in row 9 means table row 2; a click in an older block gives r < 1 and is refused.
    const std::int32_t r = Teaching.ChoiceRow - header;
    const std::int32_t c = Teaching.ChoiceCol;
    // The range tests on r stand before the basis lookup, so short-circuiting keeps the index
    // within 1..m.
    if (header == 0 || r < 1 || r > t.m() || t.basis()[r] == 0 || c < 1 || c > RunLog.variables())
        return refuse(messages::choiceNotInBody());
    // The log can have more columns than the table has now. With 7 logged and n = 5, columns 6 and
    // 7 are visible but cannot enter.
    if (c > t.n()) return refuse(messages::choiceArtificialColumn(logColumnTitle(RunLog, c)));

    const ChoiceVerdict v =
        checkChoice(t, direction, rule == PivotRule::PrimalM ? ObjectiveKind::WithM : ObjectiveKind::Plain, r, c);
    if (v.kind == ChoiceVerdict::Kind::Refused) return refuse(v.text);
    if (v.kind == ChoiceVerdict::Kind::TakenWithNote) Teaching.Noted = state::addChecked(Teaching.Noted, 1);
    a.kind = PauseAction::Kind::Pass;
    a.pivot = {r, c};
    a.note = v.text;
    return a;
}

} // namespace

PauseAction studentPause(SolverHost &host, const Tableau &t, Direction direction, PivotRule rule)
{
    auto &T = Teaching;
    // Tested before the requests, whose flags stay as they are when the outcome is due.
    if (terminal(t, direction, rule)) return {PauseAction::Kind::Outcome, {}, {}};
    if (T.BackRequested) {
        T.BackRequested = false;
        return {PauseAction::Kind::Back, {}, {}};
    }
    if (T.HintRequested) {
        // Cleared before the box opens, so a request made while it is open is not wiped out. The
        // hint does not end the call: a choice pending as well is still handled below.
        T.HintRequested = false;
        host.showMessage(hint(t, direction, rule), MsgKind::Information);
    }
    if (T.ChoiceRequested) {
        T.ChoiceRequested = false;
        return choice(host, t, direction, rule);
    }
    return {};
}

void StepBack::start()
{
    marks_.clear();
    marks_.push_back(Passes.mark());
    noted_.assign(1, Teaching.Noted);
}

void StepBack::logged()
{
    marks_.push_back(Passes.mark());
    noted_.push_back(Teaching.Noted);
}

bool StepBack::back(SolverHost &host, const Tableau &t)
{
    if (marks_.size() <= 1) {
        const bool phaseTwo =
            RunLog.blockCount() > 0 && RunLog.latest().stage == Stage::PhaseTwo && RunLog.artificials() > 0;
        host.showMessage(phaseTwo ? messages::backAtPhaseTwo() : messages::backAtStart(), MsgKind::Warning);
        return false;
    }
    // Tested before anything is altered, so a refusal leaves the log, the record and the table as
    // they were.
    if (!RunLog.canRemoveLatest()) {
        host.showMessage(messages::backNotKept(), MsgKind::Warning);
        return false;
    }
    RunLog.removeLatest();
    // The dropped block's entries go first, so that back() then belongs to the block now latest.
    // With marks for steps 0, 1 and 2, the record is rewound to where it stood after step 1.
    marks_.pop_back();
    noted_.pop_back();
    Passes.rewind(marks_.back());
    Teaching.Noted = noted_.back();

    // The log holds the table as it was, every value as the 80 bits stood.
    const LogBlock &b = RunLog.latest();
    const std::int32_t logged = RunLog.variables();
    const std::int32_t n = t.n();
    const std::int32_t objective = t.objectiveRow();
    for (std::int32_t r = 1; r <= objective; ++r) {
        state::Extended *row = t.rowRun(r, 1, t.freeTerm());
        for (std::int32_t j = 1; j <= n; ++j)
            row[j - 1] = b.value(r, j, logged);
        // The free term follows the logged columns, not the table's. With 7 logged and n = 5,
        // row[5] is filled from logged column 8, and columns 6 and 7 are passed over.
        row[n] = b.value(r, logged + 1, logged);
    }
    // A second objective row is kept apart in mValues, indexed from 0, with its free term at index
    // `logged`.
    if (t.objectiveRows() > 1) {
        state::Extended *row = t.rowRun(t.lastRow(), 1, t.freeTerm());
        for (std::int32_t j = 1; j <= n; ++j)
            row[j - 1] = b.mValues[std::size_t(j - 1)];
        row[n] = b.mValues[std::size_t(logged)];
    }
    for (std::int32_t i = 1; i <= t.m(); ++i)
        t.basis()[i] = b.basis[std::size_t(i - 1)];
    // The restored table gets its hints from the first stage again.
    Teaching.HintStage = 0;
    return true;
}

void readTeachingOptions(const RunOptions &options)
{
    auto &T = Teaching;
    T.StudentChooses = options.studentChooses;
    // The student's run waits at every table, and each table is logged:
    // a step back returns to the block before.
    T.AllSteps = options.allSteps || T.StudentChooses;
    T.StepByStep = options.stepByStep || T.StudentChooses;
    // The counts belong to one run, and requests left from before it must not act at its first
    // pause.
    T.Refused = 0;
    T.Noted = 0;
    T.clearRequests();
}

} // namespace solver

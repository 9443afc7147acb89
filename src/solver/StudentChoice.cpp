/*
 * Judges a pivot the student picked without changing the table. The tests run in a fixed order
 * (improving column, positive element, smallest ratio), and the first that fails gives the reason.
 * A pivot that passes them is compared with the rule's column, which decides whether a note goes
 * with it.
 */
#include "solver/StudentChoice.h"

#include "solver/EnteringColumn.h"
#include "solver/LogModel.h"
#include "solver/MEnteringColumn.h"
#include "solver/Messages.h"
#include "solver/Tableau.h"
#include "state/NumberText.h"

namespace solver {

namespace {

std::string rowName(const Tableau &t, std::int32_t r)
{
    return basisLabel(t.basis()[r], RunLog.realVariables(), RunLog.artificials());
}

std::string entryText(const Tableau &t, ObjectiveKind objective, std::int32_t c)
{
    if (objective == ObjectiveKind::WithM) return mNumberText(mEntry(t, c));
    return state::numberToText(t(t.objectiveRow(), c));
}

} // namespace

ChoiceVerdict checkChoice(const Tableau &t, Direction direction, ObjectiveKind objective, std::int32_t r,
                          std::int32_t c)
{
    using Kind = ChoiceVerdict::Kind;
    const std::string column = logColumnTitle(RunLog, c);
    const bool minimum = direction == Direction::Minimum;

    bool improves = false;
    std::int32_t rule = 0;
    bool tiesRule = false;
    if (objective == ObjectiveKind::WithM) {
        const MNumber d = mEntry(t, c);
        improves = minimum ? d > MNumber{} : d < MNumber{};
        rule = mEnteringColumn(t, direction);
        tiesRule = rule != 0 && d == mEntry(t, rule);
    } else {
        const state::Extended d = t(t.objectiveRow(), c);
        improves = minimum ? d > 0 : d < 0;
        rule = enteringColumn(t, direction);
        // Equality is exact. If columns 2 and 4 both hold the rule's entry 5 in a minimum, the
        // rule names 2, yet choosing 4 brings no note.
        tiesRule = rule != 0 && d == t(t.objectiveRow(), rule);
    }
    if (!improves) return {Kind::Refused, messages::choiceNotImproving(direction, column, entryText(t, objective, c))};

    const state::Extended element = t(r, c);
    // The negated form also refuses a NaN, and it keeps a zero element out of the division below.
    if (!(element > 0))
        return {Kind::Refused, messages::choiceNotPositive(rowName(t, r), column, state::numberToText(element))};

    // The ratio test as the leaving row's kernel makes it; a quotient too
    // large for 80 bits is +inf here and loses to every finite one.
    const std::int32_t freeTerm = t.freeTerm();
    const state::Extended ratio = t(r, freeTerm) / element;
    std::int32_t best = r;
    state::Extended bestRatio = ratio;
    for (std::int32_t i = 1; i <= t.m(); ++i) {
        const state::Extended a = t(i, c);
        if (!(a > 0)) continue;
        const state::Extended q = t(i, freeTerm) / a;
        // The search starts from the student's row and the comparison is strict, so a tie keeps r.
        // Free terms 6 and 9 over elements 2 and 3 both give 3, and either row passes; with 8 over
        // 4 in the second row, its ratio 2 beats 3 and row 1 is refused.
        if (q < bestRatio) {
            best = i;
            bestRatio = q;
        }
    }
    if (best != r)
        return {Kind::Refused, messages::choiceNotSmallestRatio(rowName(t, r), column, state::numberToText(ratio),
                                                                rowName(t, best), state::numberToText(bestRatio))};

    if (rule != c && !tiesRule)
        return {Kind::TakenWithNote, messages::choiceOffRule(column, logColumnTitle(RunLog, rule))};
    return {Kind::Taken, {}};
}

} // namespace solver

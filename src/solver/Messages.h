#pragma once
// The texts of the solve run and of the search, each joined from its pieces
// with nothing between them. A line break is one carriage return (code 13),
// no line feed; runs of leading spaces are part of the texts.
#include <cstdint>
#include <string>

#include "solver/Direction.h"
#include "state/Extended.h"

namespace solver::messages {

// Equations i < j share the basic variable Xk.
std::string duplicateBasis(std::int32_t i, std::int32_t j, std::int32_t k);
// The coefficient of the basic variable Xk in equation i became exactly 0.
std::string zeroPivot(std::int32_t i, std::int32_t k);
// Equation i has the negative free term b after the canonical form.
std::string negativeFreeTerm(std::int32_t i, state::Extended b);
// Any error raised inside the search.
std::string systemError();

// The search's outcomes: step = pivots made, limit = StepLimit, value = L(x).
std::string success(Direction direction, std::int32_t step, state::Extended limit, state::Extended value);
std::string unbounded(Direction direction, std::int32_t step);
std::string limitExceeded(Direction direction, state::Extended limit);

// A run from an artificial basis: the artificial variables named in
// `artificials` (e.g. "R1 (рівняння 1), R3 (рівняння 4)", or with the model's
// rows "R1 (c2: x1 − x2 ≥ 1)") stay positive at
// the end of the search, so the equations have no solution with x >= 0.
std::string noFeasibleSolution(std::int32_t step, const std::string &artificials);
// The dual simplex method: equation i has a negative free term and no
// negative coefficient.
std::string noFeasibleSolutionInRow(std::int32_t step, std::int32_t i, const std::string &basic);

// The student's choice of the pivot. Names are as the log shows them
// ("X3", "R1"); numbers are texts already.
std::string choiceNotInBody();
std::string choiceNotImproving(Direction direction, const std::string &column, const std::string &entry);
std::string choiceArtificialColumn(const std::string &column);
std::string choiceNotPositive(const std::string &row, const std::string &column, const std::string &element);
std::string choiceNotSmallestRatio(const std::string &row, const std::string &column, const std::string &ratio,
                                   const std::string &bestRow, const std::string &bestRatio);
// The log's note under a pivot whose column is not the rule's.
std::string choiceOffRule(const std::string &column, const std::string &ruleColumn);
// The dual simplex method chooses its own pivot.
std::string choiceDual();
// A choice, a hint or a step back asked for while the search runs.
std::string pausedOnly();
// The hint's three stages.
std::string hintColumn(const std::string &column, const std::string &entry);
std::string hintRow(const std::string &row, const std::string &ratio);
std::string hintElement(const std::string &element, const std::string &row, const std::string &column,
                        const std::string &freeTerm, const std::string &ratio);
// The dual simplex method's hint: its row first (the most negative free
// term), then its column (the smallest |d_j / a_rj| over a_rj < 0), then
// the element, which the program pivots on at «Крок».
std::string hintDualRow(const std::string &row, const std::string &freeTerm);
std::string hintDualColumn(const std::string &column, const std::string &row, const std::string &ratio);
std::string hintDualElement(const std::string &element, const std::string &row, const std::string &column);
// The line under the log while the student's run waits: what to do now, by
// the method of the latest table.
std::string studentGuide();
std::string studentGuideDual();
// A step back refused: at step 0, at the first table of phase 2, past the
// blocks the log's memory kept.
std::string backAtStart();
std::string backAtPhaseTwo();
std::string backNotKept();
// The sentence after an outcome of a run in which the student chose.
std::string choiceCounts(std::int32_t refused, std::int32_t noted);

} // namespace solver::messages

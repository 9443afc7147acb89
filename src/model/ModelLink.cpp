/*
 * Remembers a converted problem together with a copy of the table made from it, and answers
 * questions about the model only while the global Problem still matches that copy. The match is
 * worked out afresh on each call, so edits need not be reported here. The legend alone is returned
 * without this check.
 */
#include "model/ModelLink.h"

#include <cstring>

#include "model/NaturalText.h"
#include "state/ProblemState.h"

namespace model {

using state::Problem;

void ModelLink::set(LinearProblem problem, EqualityForm form, const state::ProblemData &grid)
{
    link_ = Link{std::move(problem), std::move(form), grid};
}

void ModelLink::clear() { link_.reset(); }

bool ModelLink::holds(bool minimumChosen) const
{
    if (!link_) return false;
    const state::ProblemData &d = link_->grid;
    // The two flags are opposites, so equal values mean that the goal has changed.
    if (Problem.EquationCount != d.m || Problem.VariableCount != d.n || minimumChosen == d.maximum) return false;
    // One row and one column past m and n are compared as well, byte by byte, so a changed bit
    // breaks the link.
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            if (std::memcmp(&Problem.SrcTable(r, c), &d.values(r, c), 10) != 0) return false;
    return true;
}

std::vector<std::string> ModelLink::legend() const { return link_ ? link_->form.legend : std::vector<std::string>{}; }

std::string ModelLink::integerNote(bool minimumChosen) const
{
    if (!holds(minimumChosen)) return {};
    std::string names;
    for (const Variable &v : link_->problem.variables)
        if (v.integer) names += (names.empty() ? "" : ", ") + v.name;
    if (names.empty()) return {};
    return "Умову цілочисельності змінних " + names
           + " не враховано: розв'язано задачу без неї (її лінійну релаксацію), тож значення можуть бути дробовими.";
}

std::string ModelLink::equationText(int i, bool minimumChosen) const
{
    // Checked first, because i - 1 would wrap to a huge unsigned row for i = 0.
    if (i < 1 || !holds(minimumChosen)) return {};
    return rowText(link_->problem, std::size_t(i - 1));
}

std::vector<std::string> ModelLink::equationTexts(bool minimumChosen) const
{
    std::vector<std::string> texts;
    if (!holds(minimumChosen)) return texts;
    for (std::int32_t i = 1; i <= Problem.EquationCount; ++i)
        texts.push_back(equationText(i, minimumChosen));
    return texts;
}

std::vector<std::string> ModelLink::valuesAfterRun(bool minimumChosen, const std::vector<state::Extended> &x,
                                                   state::Extended value) const
{
    if (!holds(minimumChosen)) return {};
    return modelValues(link_->problem, link_->form, x, value);
}

} // namespace model

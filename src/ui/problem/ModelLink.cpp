#include "ui/problem/ModelLink.h"

#include <cstring>

#include "state/ProblemState.h"

namespace ui {

using state::Problem;

void ModelLink::set(model::LinearProblem problem, model::EqualityForm form, const files::ProblemData &grid)
{
    link_ = Link{std::move(problem), std::move(form), grid};
}

void ModelLink::clear() { link_.reset(); }

bool ModelLink::holds(bool minimumChosen) const
{
    if (!link_) return false;
    const files::ProblemData &d = link_->grid;
    if (Problem.EquationCount != d.m || Problem.VariableCount != d.n || minimumChosen == d.maximum) return false;
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            if (std::memcmp(&Problem.SrcTable(r, c), &d.values(r, c), 10) != 0) return false;
    return true;
}

const model::LinearProblem *ModelLink::problem(bool minimumChosen) const
{
    return holds(minimumChosen) ? &link_->problem : nullptr;
}

const model::EqualityForm *ModelLink::form(bool minimumChosen) const
{
    return holds(minimumChosen) ? &link_->form : nullptr;
}

QStringList ModelLink::legend() const
{
    QStringList lines;
    if (link_)
        for (const auto &line : link_->form.legend)
            lines << QString::fromStdString(line);
    return lines;
}

QStringList ModelLink::valuesAfterRun(bool minimumChosen, long double optimum) const
{
    if (!holds(minimumChosen)) return {};
    // The vertex: each basic variable's free term, the others 0.
    std::vector<long double> x(std::size_t(Problem.VariableCount), 0.0L);
    for (int i = 1; i <= Problem.EquationCount; ++i) {
        const int k = Problem.Basis[i];
        if (k >= 1 && k <= Problem.VariableCount)
            x[std::size_t(k - 1)] = Problem.WorkTable(i, Problem.VariableCount + 1);
    }
    QStringList lines;
    for (const auto &line : model::modelValues(link_->problem, link_->form, x, optimum))
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace ui

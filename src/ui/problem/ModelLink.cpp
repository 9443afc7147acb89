/*
 * Keeps the natural-form problem the table was converted from and answers in the model's own
 * names. set() stores the problem, its equality form and a copy of the converted grid; holds()
 * compares that copy with the global Problem, and the integer note, equation texts and values come
 * back empty when the two differ. The comparison is made anew at each question, so an edit needs
 * no notice here, and putting the old values back exactly makes the link hold again.
 */
#include "ui/problem/ModelLink.h"

#include <cstring>

#include "model/NaturalText.h"
#include "solver/LogModel.h"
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
    // The goal differs when the two flags are equal: minimum chosen (true) against a model that
    // maximises (true), or the reverse. Sizes are settled here first, so the loop below reads both
    // tables within the same m and n.
    if (Problem.EquationCount != d.m || Problem.VariableCount != d.n || minimumChosen == d.maximum) return false;
    // Row m + 1 and column n + 1 are compared too, so a changed objective or right-hand side also
    // breaks the link. The match is by bytes, with no tolerance.
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            if (std::memcmp(&Problem.SrcTable(r, c), &d.values(r, c), 10) != 0) return false;
    return true;
}

// Unlike the other answers this one does not ask holds(): the legend stays available after the
// table is edited, until clear() or another set().
QStringList ModelLink::legend() const
{
    QStringList lines;
    if (link_)
        for (const auto &line : link_->form.legend)
            lines << QString::fromStdString(line);
    return lines;
}

QString ModelLink::integerNote(bool minimumChosen) const
{
    if (!holds(minimumChosen)) return {};
    QStringList names;
    for (const model::Variable &v : link_->problem.variables)
        if (v.integer) names << QString::fromStdString(v.name);
    if (names.isEmpty()) return {};
    return QStringLiteral("Умову цілочисельності змінних %1 не враховано: розв'язано задачу без неї (її лінійну "
                          "релаксацію), тож значення можуть бути дробовими.")
        .arg(names.join(QStringLiteral(", ")));
}

QString ModelLink::equationText(int i, bool minimumChosen) const
{
    if (i < 1 || !holds(minimumChosen)) return {};
    return QString::fromStdString(model::rowText(link_->problem, std::size_t(i - 1)));
}

std::vector<std::string> ModelLink::equationTexts(bool minimumChosen) const
{
    std::vector<std::string> texts;
    if (!holds(minimumChosen)) return texts;
    for (std::int32_t i = 1; i <= Problem.EquationCount; ++i)
        texts.push_back(equationText(i, minimumChosen).toStdString());
    return texts;
}

QStringList ModelLink::valuesAfterRun(bool minimumChosen) const
{
    if (!holds(minimumChosen) || solver::RunLog.blockCount() == 0) return {};
    // The final table as the log shows it. Problem's WorkTable and Basis are
    // not it after a run from an artificial basis: the M-method searches a
    // table of its own, with the artificial columns before b, and a removed
    // equation leaves a row with no basic variable.
    const solver::LogBlock &last = solver::RunLog.latest();
    const std::int32_t m = solver::RunLog.equations(), width = solver::RunLog.variables();
    const std::int32_t n = solver::RunLog.realVariables();
    // Starts at zero because a variable outside the final basis has the value 0.
    std::vector<long double> x(std::size_t(Problem.VariableCount), 0.0L);
    for (std::int32_t i = 1; i <= m; ++i) {
        const std::int32_t k = last.basis[std::size_t(i - 1)];
        // With basis[0] = 3, row 1's right-hand value goes to x[2]. An index above n is an
        // artificial column and one below 1 is no variable, so both are skipped.
        if (k >= 1 && k <= n && k <= Problem.VariableCount) x[std::size_t(k - 1)] = last.value(i, width + 1, width);
    }
    QStringList lines;
    for (const auto &line : model::modelValues(link_->problem, link_->form, x, last.value(m + 1, width + 1, width)))
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace ui

#pragma once
// The natural-form problem behind the table, when the table came from one
// (an LP, MPS or MathProg file, or the problem editor): its legend, and the
// model's own variables and objective after a run. The link holds only while
// the table is the one the model was converted to: an edit, a change of m, n
// or the goal, or another problem breaks it.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "files/ProblemFile.h"
#include "model/EqualityForm.h"
#include "model/LinearProblem.h"

namespace ui {

class ModelLink {
public:
    void set(model::LinearProblem problem, model::EqualityForm form, const files::ProblemData &grid);
    void clear();

    // Whether the window's table is still the converted model's.
    bool holds(bool minimumChosen) const;
    QStringList legend() const;
    // "x1 = 2", ..., "L = 10" from the solve run's final table as its log
    // holds it; empty when the link does not hold.
    QStringList valuesAfterRun(bool minimumChosen) const;
    // When the model asks for integer variables and the table holds it: that
    // the run left those conditions out and solved the relaxation; else empty.
    QString integerNote(bool minimumChosen) const;
    // Equation i (from 1) as the model writes it, "c2: x1 − x2 ≥ 1", when
    // the table holds the model; else empty.
    QString equationText(int i, bool minimumChosen) const;
    // Every equation's text as the model writes it; none when the table is
    // not the model's.
    std::vector<std::string> equationTexts(bool minimumChosen) const;
    // The model and its equality form; null when there is no link.
    const model::LinearProblem *problem() const { return link_ ? &link_->problem : nullptr; }
    const model::EqualityForm *form() const { return link_ ? &link_->form : nullptr; }

private:
    struct Link {
        model::LinearProblem problem;
        model::EqualityForm form;
        files::ProblemData grid;
    };
    std::optional<Link> link_;
};

} // namespace ui

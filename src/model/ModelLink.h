#pragma once
// The natural-form problem behind the table, when the table came from one
// (an LP, MPS or MathProg file, or the problem editor): its legend, and the
// model's own variables and objective after a run. The link holds only while
// the table is the one the model was converted to: an edit, a change of m, n
// or the goal, or another problem breaks it.
#include <optional>
#include <string>
#include <vector>

#include "model/EqualityForm.h"
#include "model/LinearProblem.h"
#include "state/Extended.h"
#include "state/ProblemData.h"

namespace model {

class ModelLink {
public:
    void set(LinearProblem problem, EqualityForm form, const state::ProblemData &grid);
    void clear();

    // Whether the process's table is still the converted model's.
    bool holds(bool minimumChosen) const;
    // The legend's lines; none when there is no link.
    std::vector<std::string> legend() const;
    // "x1 = 2", ..., "L = 10" from a run's final point: x[k - 1] the value of
    // the table's Xk (0 when not basic), `value` its L(x); none when the link
    // does not hold.
    std::vector<std::string> valuesAfterRun(bool minimumChosen, const std::vector<state::Extended> &x,
                                            state::Extended value) const;
    // When the model asks for integer variables and the table holds it: that
    // the run left those conditions out and solved the relaxation; else empty.
    std::string integerNote(bool minimumChosen) const;
    // Equation i (from 1) as the model writes it, "c2: x1 − x2 ≥ 1", when
    // the table holds the model; else empty.
    std::string equationText(int i, bool minimumChosen) const;
    // Every equation's text as the model writes it; none when the table is
    // not the model's.
    std::vector<std::string> equationTexts(bool minimumChosen) const;
    // The model and its equality form; null when there is no link.
    const LinearProblem *problem() const { return link_ ? &link_->problem : nullptr; }
    const EqualityForm *form() const { return link_ ? &link_->form : nullptr; }

private:
    struct Link {
        LinearProblem problem;
        EqualityForm form;
        state::ProblemData grid;
    };
    std::optional<Link> link_;
};

} // namespace model

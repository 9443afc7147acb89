#pragma once
// A problem from another program's file written as the problem editor's
// text (model/ProblemText.h), so that the editor shows it as a textbook
// would and «Перенести в таблицю» takes it:
//
//   max z = 3x1 + 5x2 - x3        the objective under its own name
//   c2: 2x2 <= 12                 each row under its name (or "r4" when it has
//                                 none and would read as a bound)
//   x1 <= 4                       the bounds; "x3 free" for a free variable
//
// None when the text would not read back as the same problem (a name the
// editor does not take for a variable, a variable that stands nowhere, a
// row without one): the editor then shows no text, as before.
#include <optional>
#include <string>

#include "model/LinearProblem.h"

namespace model {

std::optional<std::string> naturalText(const LinearProblem &problem);

// Row `row` (from 0) of the equality form as a student reads it in the
// model: a constraint with its name ("c2: x1 − x2 ≥ 1", "обмеження 3: …"
// when it has none), or, past the constraints, the upper bound it came
// from ("межа x1 ≤ 4"). Empty past the last row.
std::string rowText(const LinearProblem &problem, std::size_t row);

} // namespace model

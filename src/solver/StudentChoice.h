#pragma once
// The student's pivot (r, c) in table t, checked by the rules of a pass of
// the primal simplex method, with the objective row read as the entering
// column's rule reads it (a plain entry, or a + b·M with the M part first):
//
//   column c improves L:  minimum  d_c > 0,  maximum  d_c < 0
//   element positive:     t[r, c] > 0
//   smallest ratio:       b_r / t[r, c] = min { b_i / t[i, c] : t[i, c] > 0, i = 1..m }
//   any of these fails  -> Refused, with the reason
//   d_c not the rule's entry (Dantzig: the largest by modulus)
//                       -> TakenWithNote, naming the rule's column
//   otherwise           -> Taken
//
// A row that ties the smallest ratio, and a column that ties the rule's
// entry, are as good as the rule's own: the rule breaks ties by the lowest
// index only so that it chooses one. Row and column names are as the step
// log shows them (solver::RunLog).
#include <cstdint>
#include <string>

#include "solver/Direction.h"

namespace solver {

class Tableau;

enum class ObjectiveKind { Plain, WithM };

struct ChoiceVerdict {
    enum class Kind { Refused, TakenWithNote, Taken };
    Kind kind = Kind::Refused;
    std::string text; // the reason of a refusal, or the log's note
};

// 1 <= r <= t.m(), 1 <= c <= t.n().
ChoiceVerdict checkChoice(const Tableau &t, Direction direction, ObjectiveKind objective, std::int32_t r,
                          std::int32_t c);

} // namespace solver

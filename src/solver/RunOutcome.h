#pragma once
// How a run ended, as a value: its kind, and what the outcome's box says of
// it. Callers switch on the kind; the box's text is made from the value
// (outcomeMessage) and never read back.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/Direction.h"
#include "solver/RunOptions.h"
#include "state/Extended.h"
#include "state/ProblemState.h"

namespace solver {

// A box's icon and sound.
enum class MsgKind { Error, Warning, Information };

enum class OutcomeKind {
    Refused,            // the table was not taken: two equations share a basic variable, or a zero pivot
    Optimum,            // L(x) reached its extremum
    Unbounded,          // L(x) has no extremum on the feasible set
    NoFeasibleSolution, // the constraints have no solution with x >= 0
    VertexLimit,        // more pivots than the vertex bound C(n, m)
    Fault,              // an error inside the search: the system-error box
    Stopped,            // Stop or the closed window: no box
};

// Why a table was refused.
enum class Refusal { DuplicateBasis, ZeroPivot };

// An artificial variable R_j still positive at the end, and its equation.
struct PositiveArtificial {
    std::int32_t artificial = 0;
    std::int32_t equation = 0;
    std::string equationText; // as the model writes it; empty for a typed table
};

struct RunOutcome {
    OutcomeKind kind = OutcomeKind::Stopped;
    Direction direction = Direction::Minimum;
    std::int32_t step = 0;     // pivots made when the search ended
    state::Extended limit = 0; // StepLimit, the vertex bound
    state::Extended value = 0; // Optimum: L(x)

    // The basis of the final table, Basis[1..equations] (an artificial R_j
    // as variable n + j); none for Refused and Fault.
    std::int32_t equations = 0;
    state::BasisArray basis;

    // Refused: the equations and the variable the box names (DuplicateBasis:
    // equations i < j share Xk; ZeroPivot: Xk's coefficient in equation i).
    Refusal refusal = Refusal::DuplicateBasis;
    std::int32_t equation = 0;
    std::int32_t otherEquation = 0;
    std::int32_t variable = 0;

    // Unbounded: the column with no leaving row.
    std::int32_t column = 0;
    // NoFeasibleSolution: the dual method's row with a negative free term and
    // no negative coefficient (its basic variable in `basis`), or else the
    // artificial variables left positive.
    std::int32_t row = 0;
    std::vector<PositiveArtificial> positive;

    // A run in which the student chose: the choices refused and taken with a
    // note, said after the outcome.
    bool studentChose = false;
    std::int32_t refusedChoices = 0;
    std::int32_t notedChoices = 0;

    // Keeps Basis[1..m] of the final table.
    void keepBasis(const state::BasisArray &from, std::int32_t m)
    {
        equations = m;
        for (std::int32_t i = 1; i <= m; ++i)
            basis[i] = from[i];
    }
};

// The box a run shows for its outcome: its text (carriage returns as line
// breaks) and whether it is an error, a warning or information. Stopped has
// no box: an empty text.
std::string outcomeMessage(const RunOutcome &outcome);
MsgKind outcomeBoxKind(const RunOutcome &outcome);

} // namespace solver

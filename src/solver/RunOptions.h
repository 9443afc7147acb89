#pragma once
// What a run is asked to do, as the user set it when Calculate was pressed.
// The window fills it once; the run holds to it whatever the user sets
// meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/Direction.h"

namespace solver {

// How a run that starts from an artificial basis gets to a feasible one.
enum class ArtificialMethod { TwoPhase, MMethod };

struct RunOptions {
    Direction direction = Direction::Minimum; // RadioButton_Min or RadioButton_Max
    bool allSteps = false;                    // a block after every pivot
    bool stepByStep = false;                  // the run starts paused; Крок makes one pass
    bool studentChooses = false;              // the student chooses every pivot (implies both above)
    // The named basis is only a suggestion: a run from any basis decides,
    // and leaves an artificial basis by `method`.
    bool artificialBasis = false;
    ArtificialMethod method = ArtificialMethod::TwoPhase;
    // Equation i as the problem the table came from writes it ("c2: x1 − x2
    // ≥ 1"), at i − 1, for the boxes that name an equation; empty for a table
    // typed as it is, whose boxes keep the table's own terms.
    std::vector<std::string> equations;

    std::string equationText(std::int32_t i) const
    {
        return i >= 1 && std::size_t(i) <= equations.size() ? equations[std::size_t(i - 1)] : std::string();
    }
};

} // namespace solver

#pragma once
// What a run is asked to do, as the user set it when Calculate was pressed.
// The window fills it once; the run holds to it whatever the user sets
// meanwhile.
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
};

} // namespace solver

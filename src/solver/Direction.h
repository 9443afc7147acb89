#pragma once

namespace solver {

// Which extremum of L(x) the search seeks.
enum class Direction { Minimum, Maximum };

} // namespace solver

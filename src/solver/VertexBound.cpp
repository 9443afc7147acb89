/*
 * Computes a binomial coefficient by one product and two runs of divisions.
 */
#include "solver/VertexBound.h"

#include "state/CheckedInt.h"

namespace solver {

state::Extended vertexBound(std::int32_t n, std::int32_t m)
{
    using state::toExtended;
    // For n = 5, m = 2: 120 after the product, 60 after dividing by 2!, 10 after dividing by 3!.
    state::Extended s = 1;
    for (std::int32_t i = 2; i <= n; ++i)
        s = state::mul(s, toExtended(i));
    for (std::int32_t i = 1; i <= m; ++i)
        s = state::div(s, toExtended(i));
    const std::int32_t rest = state::subChecked(n, m);
    for (std::int32_t i = 1; i <= rest; ++i)
        s = state::div(s, toExtended(i));
    return s;
}

} // namespace solver

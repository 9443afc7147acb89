#pragma once
// The number of ways to choose m basic variables out of n, the bound on the
// search's pivots:
//
//   C(n, m) = n! / (m! (n-m)!)
//
// computed in the extended type in exactly this order, each counter
// converted exactly:
//
//   s := 1;  s := s * i, i = 2..n;  s := s / i, i = 1..m;  s := s / i, i = 1..n-m
//
// Exact while every intermediate fits the 64-bit significand (every n up to
// 20); beyond that it carries the roundings of this order. The largest
// intermediate, 101! ~ 9.4E159, is far inside the extended range.
#include <cstdint>

#include "state/Extended.h"

namespace solver {

state::Extended vertexBound(std::int32_t n, std::int32_t m);

} // namespace solver

#pragma once
// The ratio test in column c of Problem.WorkTable:
//
//   r = argmin { WorkTable[i, n+1] / WorkTable[i, c] : WorkTable[i, c] > 0, i = 1..m }
//
// The test a > 0 is exact. The free term's sign is not tested: a negative
// free term gives a negative ratio, which beats every positive one. Scanned
// in increasing i, the first qualifying row is kept until one with a strictly
// smaller ratio comes, so ties go to the lowest i. The objective row is not
// scanned.
//
// Result: r in 1..m, or 0 when no row qualifies (L(x) is unbounded along c).
// Raises ArithmeticFault when a ratio overflows.
#include <cstdint>

namespace solver {

class Tableau;

std::int32_t leavingRow(std::int32_t c);
// The same test on any table: rows 1..m, free terms in column n+1.
std::int32_t leavingRow(const Tableau &t, std::int32_t c);

} // namespace solver

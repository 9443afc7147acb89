#pragma once
// What the last solve run did, kept so that it can be replayed afterwards in
// another arithmetic: the problem as the run took it and, pass by pass, the
// choices the search made. Recording is a store into a fixed buffer, so it
// costs the search nothing it could measure; nothing is ever replayed while
// a search runs.
#include <cstdint>

#include "solver/Direction.h"
#include "state/ProblemState.h"

namespace solver {

// One pass of the search: the leaving row and the entering column it chose.
// col = 0: no entering column (the optimum); row = 0 with col > 0: no
// leaving row in that column (unbounded). Otherwise the pivot (row, col).
struct Pass {
    std::int32_t row = 0;
    std::int32_t col = 0;
};

class PassRecord {
public:
    // Pivots beyond this many are counted, not kept: an exact replay of a
    // longer search is not offered.
    static constexpr std::int32_t MaxPivots = 10000;
    static constexpr std::int32_t Capacity = MaxPivots + 1; // and the pass that ended the search

    // The solve run, once the canonical form has succeeded: takes m, n, the
    // used part of SrcTable, Basis and, for a basic variable beyond column
    // n+1, that column of WorkTable (which the canonical form reads but never
    // writes); forgets the passes of the run before. Each call is a new run.
    void startRun();
    // A run of another kind (from an artificial basis, or the dual method):
    // its record is empty, with no problem, so nothing replays it as a
    // plain run.
    void startOtherRun();
    // The search, as it starts.
    void startSearch(Direction direction) { direction_ = direction; }
    void add(std::int32_t row, std::int32_t col)
    {
        ++made_;
        if (count_ < Capacity)
            passes_[count_++] = Pass{row, col};
        else
            overflowed_ = true;
    }

    // 0 until the first run; then raised by every run.
    std::int64_t run() const { return run_; }
    Direction direction() const { return direction_; }
    std::int32_t equations() const { return m_; }
    std::int32_t variables() const { return n_; }
    // The columns that the run read: n+1, or the largest basic variable.
    std::int32_t width() const { return width_; }
    // Rows 1..m+1, columns 1..width().
    const state::SimplexTable &table() const { return table_; }
    const state::BasisArray &basis() const { return basis_; }
    std::int32_t passCount() const { return count_; }
    const Pass &pass(std::int32_t i) const { return passes_[i]; } // 0-based
    // More passes came than Capacity holds.
    bool overflowed() const { return overflowed_; }
    // Every pass of the run's search so far, kept or only counted. While the
    // search runs each of them made a pivot: the step it has reached.
    std::int64_t passesMade() const { return made_; }

private:
    std::int64_t run_ = 0;
    Direction direction_ = Direction::Minimum;
    std::int32_t m_ = 0;
    std::int32_t n_ = 0;
    std::int32_t width_ = 0;
    state::SimplexTable table_;
    state::BasisArray basis_;
    Pass passes_[Capacity] = {};
    std::int32_t count_ = 0;
    std::int64_t made_ = 0;
    bool overflowed_ = false;
};

// The record of the last solve run.
extern PassRecord Passes;

} // namespace solver

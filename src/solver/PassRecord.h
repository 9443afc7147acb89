#pragma once
// What the last solve run did, kept so that it can be replayed afterwards in
// another arithmetic: the problem as the run took it and, pass by pass, the
// choices the search made. Recording is a store into a fixed buffer, so it
// costs the search nothing it could measure; nothing is ever replayed while
// a search runs.
#include <cstdint>
#include <vector>

#include "solver/Direction.h"
#include "state/ProblemState.h"

namespace solver {

// What a recorded event is. A plain run records only the search's passes; a
// run from any basis (the dual method, the two phases, the M-method) also
// what it does besides, so that it can be replayed event by event.
enum class PassEvent : std::int32_t {
    Search,    // a pass of the search
    Pivot,     // a pivot the search did not choose: an artificial driven out at zero
    RemoveRow, // equation `row` removed as redundant
    PhaseTwo,  // the artificial columns dropped, L(x) loaded and priced out
    Logged,    // the log's next block shows the table as it is now
};

// One pass of the search: the leaving row and the entering column it chose.
// col = 0: no entering column (the optimum); row = 0 with col > 0: no
// leaving row in that column (unbounded). Otherwise the pivot (row, col).
// The dual method's pass: row > 0 with col = 0, no entering column in that
// row (no feasible solution). Other events say what row and col mean.
struct Pass {
    std::int32_t row = 0;
    std::int32_t col = 0;
    PassEvent event = PassEvent::Search;
};

// Which kind of run the record holds.
enum class RunKind { Plain, Dual, TwoPhase, MMethod };

class PassRecord {
public:
    // Pivots beyond this many are counted, not kept: an exact replay of a
    // longer search is not offered.
    static constexpr std::int32_t MaxPivots = 10000;
    // A plain run keeps its passes, and the pass that ended the search; a
    // run from any basis also a logged block after each pivot, and the
    // drive-outs, removals and blocks between its phases.
    static constexpr std::int32_t Capacity = MaxPivots + 1;
    static constexpr std::int32_t OtherRunCapacity = 2 * Capacity + 3 * state::MaxEquations + 4;

    // The solve run, once the canonical form has succeeded: takes m, n, the
    // used part of SrcTable, Basis and, for a basic variable beyond column
    // n+1, that column of WorkTable (which the canonical form reads but never
    // writes); forgets the passes of the run before. Each call is a new run.
    void startRun();
    // A run from any basis, as it starts: m, n, SrcTable and `basis`, the
    // named basis (the dual method) or the artificial start's, where R_j is
    // variable n + j of `artificials`.
    void startOtherRun(RunKind kind, Direction direction, const state::BasisArray &basis, std::int32_t artificials);
    // The search, as it starts.
    void startSearch(Direction direction) { direction_ = direction; }
    void add(std::int32_t row, std::int32_t col) { add(PassEvent::Search, row, col); }
    void add(PassEvent event, std::int32_t row = 0, std::int32_t col = 0)
    {
        if (event == PassEvent::Search || event == PassEvent::Pivot) ++made_;
        if (count_ < (kind_ == RunKind::Plain ? Capacity : OtherRunCapacity))
            passes_[count_++] = Pass{row, col, event};
        else
            overflowed_ = true;
    }

    // How far the record has come, and a return to that point: a step
    // back forgets the passes and events recorded since.
    struct Mark {
        std::int32_t count = 0;
        std::int64_t made = 0;
        bool overflowed = false;
    };
    Mark mark() const { return {count_, made_, overflowed_}; }
    void rewind(const Mark &m)
    {
        count_ = m.count;
        made_ = m.made;
        overflowed_ = m.overflowed;
    }

    // 0 until the first run; then raised by every run.
    std::int64_t run() const { return run_; }
    RunKind kind() const { return kind_; }
    Direction direction() const { return direction_; }
    std::int32_t equations() const { return m_; }
    std::int32_t variables() const { return n_; }
    // A run from any basis: its artificial variables.
    std::int32_t artificials() const { return artificials_; }
    // The columns that the run read: n+1, or the largest basic variable.
    std::int32_t width() const { return width_; }
    // Rows 1..m+1, columns 1..width().
    const state::SimplexTable &table() const { return table_; }
    const state::BasisArray &basis() const { return basis_; }
    // The same, as plain lists for another thread: rows 1..m+1 of columns
    // 1..`columns`, row after row; Basis[1..m].
    std::vector<state::Extended> tableRows(std::int32_t columns) const;
    std::vector<std::int32_t> basisList() const;
    std::int32_t passCount() const { return count_; }
    const Pass &pass(std::int32_t i) const { return passes_[i]; } // 0-based
    // More passes came than the record holds.
    bool overflowed() const { return overflowed_; }
    // Every pass of the run's search so far, kept or only counted. While the
    // search runs each of them made a pivot: the step it has reached.
    std::int64_t passesMade() const { return made_; }

private:
    void takeProblem();

    std::int64_t run_ = 0;
    RunKind kind_ = RunKind::Plain;
    Direction direction_ = Direction::Minimum;
    std::int32_t m_ = 0;
    std::int32_t n_ = 0;
    std::int32_t artificials_ = 0;
    std::int32_t width_ = 0;
    state::SimplexTable table_;
    state::BasisArray basis_;
    Pass passes_[OtherRunCapacity] = {};
    std::int32_t count_ = 0;
    std::int64_t made_ = 0;
    bool overflowed_ = false;
};

// The record of the last solve run.
extern PassRecord Passes;

} // namespace solver

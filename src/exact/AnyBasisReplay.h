#pragma once
// A run from any basis (the dual simplex method, the two phases, the
// M-method) replayed in exact rationals, event by event as the run recorded
// them, with a table in the log's layout at every block the run logged.
//
// The start, from the source table (each 80-bit value read as the shortest
// decimal that gives it back, so a typed 0,1 is 1/10):
//
//   dual        the canonical form for the named basis
//   two phases  row i := -row i where b_i < 0; the recorded basis (R_j is
//               variable n + j, its column the unit column of its equation);
//               W(x) := the sum of the artificials' equations (row m+1)
//   M-method    as the two phases; L(x) in row m+1 priced out for the basic
//               X's, and the M parts in row m+2: the sum of the artificials'
//               equations, negated for a maximum
//
// then each event:
//
//   pivot (r, c)    row r / a_rc, column c cleared in every other row, the
//                   objective rows included; X_c basic in equation r
//   remove row i    equation i is gone (its row 0, no basic variable)
//   phase two       the artificial columns dropped; row m+1 := L(x) of the
//                   source table, priced out for the basic X's
//   logged          the table as the log's next block shows it
//
// Exact arithmetic needs none of the run's settling of residues: once the
// last artificial has left the basis, W(x) and the M parts are exactly 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/Rational.h"
#include "exact/Replay.h"
#include "solver/Direction.h"
#include "solver/PassRecord.h"

namespace exact {

enum class RunMethod { Dual, TwoPhase, MMethod };

struct RunEvent {
    enum class Kind { Pivot, RemoveRow, PhaseTwo, Logged };
    Kind kind = Kind::Pivot;
    std::int32_t row = 0;
    std::int32_t col = 0;
};

// A plain copy of such a run's record, free to travel to another thread.
struct AnyBasisRecord {
    RunMethod method = RunMethod::TwoPhase;
    solver::Direction direction = solver::Direction::Minimum;
    std::int32_t m = 0;
    std::int32_t n = 0;
    std::int32_t artificials = 0;
    std::vector<long double> source; // rows 1..m+1 by columns 1..n+1, row after row
    std::vector<std::int32_t> basis; // the named basis (dual) or the artificial start's
    std::vector<RunEvent> events;    // in the order the run made them
    bool overflowed = false;         // the run made more events than were kept

    // The record of a run from any basis: its start and its events (a pass
    // of the search that ended it is no event here: it changed nothing).
    static AnyBasisRecord of(const solver::PassRecord &record);
};

// One cell of a logged table: empty (an artificial column that is not basic,
// a removed equation), a number, or a + b·M.
struct ExactCell {
    bool shown = false;
    Rational value; // the plain part
    Rational ofM;   // the M part (M-method objective row)
    bool hasM = false;
};

// A block's table: rows 1..m+1 by the log's columns (X1..Xn, R1..Rk, b).
struct ExactBlock {
    std::vector<std::int32_t> basis;
    std::vector<ExactCell> cells;
    std::int32_t columns = 0; // n + k + 1
    const ExactCell &at(std::int32_t row, std::int32_t col) const
    {
        return cells[std::size_t(row - 1) * std::size_t(columns) + std::size_t(col - 1)];
    }
};

class AnyBasisReplay {
public:
    explicit AnyBasisReplay(const AnyBasisRecord &record);

    // The start above. False when the exact pivot of the canonical form is
    // 0 (the dual method's start: its 80-bit one was a residue).
    bool start();
    // One event; with keepBlocks a logged block is appended to blocks().
    // False when the exact pivot element is 0.
    bool apply(const RunEvent &event);

    // The table now, as a block of the log shows it.
    ExactBlock block() const;
    // The blocks logged so far, when kept.
    void keepBlocks(bool keep) { keep_ = keep; }
    const std::vector<ExactBlock> &blocks() const { return blocks_; }
    // The longest fraction of the table, in digits.
    std::size_t longestFraction() const;
    const Rational &exact(std::int32_t r, std::int32_t c) const { return t_[at(r, c)]; }
    std::int32_t basis(std::int32_t i) const { return basis_[std::size_t(i - 1)]; }

private:
    std::size_t at(std::int32_t r, std::int32_t c) const
    {
        return std::size_t(r - 1) * std::size_t(n_ + 1) + std::size_t(c - 1);
    }
    void eliminate(std::int32_t r, std::int32_t c);
    // Row o minus f times row i, columns 1..n+1.
    void subtractMultiple(std::int32_t o, std::int32_t i, const Rational &f);
    void priceOut(std::int32_t objectiveRow);

    AnyBasisRecord record_;
    std::int32_t m_;
    std::int32_t n_;
    std::int32_t k_;
    std::int32_t objectiveRows_ = 1;
    std::vector<Rational> t_; // rows 1..m+2 by columns 1..n+1
    std::vector<std::int32_t> basis_;
    std::vector<ExactBlock> blocks_;
    bool keep_ = true;
};

// A logged block's 80-bit values (WorkTable rows 1..m+1 by the log's
// columns, and the M parts of its objective row, if any), to set the
// fractions beside.
struct LoggedBlock {
    std::int32_t serial = 0; // the block's place among the run's blocks
    std::int32_t step = 0;
    std::vector<long double> values;
    std::vector<long double> mValues;
};

// The whole run: its start, then every event, keeping the tables of the
// blocks in `logged` (in the order of their serials). A table's step is its
// block's step, its `block` the block's serial. Stops as replay() does: too
// many pivots, a fraction too long, an exact pivot of 0, cancelled.
ReplayResult replayAnyBasis(const AnyBasisRecord &record, const std::vector<LoggedBlock> &logged,
                            const Bounds &bounds = {}, const Progress &progress = {});

// How a student writes an exact a + b·M: "7/2M − 4/3", "−M", "M + 1/2",
// "2", "0"; a fraction alone as fractionText writes it.
std::string mFractionText(const Rational &a, const Rational &b);

} // namespace exact

#pragma once
// A solve run replayed in exact rational arithmetic beside its 80-bit values.
//
// From the problem as the run took it (each 80-bit value of the source table
// read as the shortest decimal that gives it back, so a typed 0,1 is 1/10)
// the replay brings the table to canonical form for the starting basis and
// makes the search's own pivots, in the same order, twice: once in exact
// rationals and once in 80-bit reals with the search's own row operations
// (so the 80-bit tables are the ones the run logged, bit for bit). Before
// each pass it asks which pivot exact arithmetic would have chosen by the
// search's rules:
//
//   entering column   minimum: c = argmax { a_j : a_j > 0 },  maximum: c = argmin { a_j : a_j < 0 }
//                     over j = 1..n of the objective row; ties to the lowest j
//   leaving row       r = argmin { b_i / a_ic : a_ic > 0, i = 1..m }; ties to the lowest i
//
// and notes every pass where the search chose otherwise (a residue that
// exact arithmetic sees as 0, or an exact tie that rounding broke).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exact/Rational.h"
#include "solver/Direction.h"
#include "solver/PassRecord.h"

namespace exact {

using solver::Direction;
using solver::Pass;

// A plain copy of a solve run's record, free to travel to another thread.
struct RunRecord {
    std::int32_t m = 0;
    std::int32_t n = 0;
    std::int32_t width = 0; // columns of `table`: n+1, or the largest basic variable
    Direction direction = Direction::Minimum;
    std::vector<long double> table;  // rows 1..m+1 by columns 1..width, row after row
    std::vector<std::int32_t> basis; // Basis[1..m]
    std::vector<Pass> passes;        // in the order the search made them
    bool overflowed = false;         // the search made more passes than were kept

    static RunRecord of(const solver::PassRecord &record);
    // The number of pivots among the passes (the last pass may have ended the search).
    std::int32_t pivots() const;
};

// Where the replay gives up, with a note instead of fractions.
struct Bounds {
    std::int32_t maxPivots = solver::PassRecord::MaxPivots;
    std::size_t maxDigits = 200; // of one fraction, numerator and denominator together
    // The tables kept, all together: a log of every step may hold more
    // blocks than fractions of them would fit in memory.
    std::size_t maxTableBytes = std::size_t(64) << 20;
};

// A pass of the search that exact arithmetic would have made otherwise.
struct Divergence {
    std::int32_t step = 0;         // pivots made before the pass: the log's step of its table
    Pass search;                   // what the 80-bit search chose
    Pass exact;                    // what exact arithmetic would choose
    std::int32_t searchLeaves = 0; // the basic variables of the two leaving rows (0: none)
    std::int32_t exactLeaves = 0;
    // The exact keys of both choices are equal (two equal objective entries,
    // or two equal ratios): a tie that rounding broke.
    bool tie = false;
};

// One table of the replay, as the step log shows it.
struct StepTable {
    std::int32_t step = 0;
    std::int32_t block = -1;           // a run from any basis: the serial of its block
    std::vector<std::int32_t> basis;   // m labels
    std::vector<std::string> texts;    // rows 1..m+1 by columns 1..n+1, row after row
    std::vector<long double> extended; // the 80-bit values, the same layout
    std::vector<char> marked;          // the two differ by more than a relative 1e-12

    // What the table holds in memory, near enough.
    std::size_t bytes() const;
};

class Replay {
public:
    explicit Replay(const RunRecord &record);

    // Canonical form, one equation at a time (i = 1..m). False when the
    // exact pivot of equation i is 0 (the 80-bit one was a residue).
    bool canonicalRow(std::int32_t i);
    bool canonicalForm();

    // The search's next pass. Notes a divergence; makes the pivot when the
    // pass is one. False when the exact pivot element is 0, which exact
    // arithmetic cannot divide by. Raises state::ArithmeticFault where the
    // 80-bit pivot faults, as the search's did.
    bool pass(const Pass &p);

    std::int32_t step() const { return step_; }
    // Exact arithmetic's choices on the current table (0: none).
    std::int32_t enteringColumn() const;
    std::int32_t leavingRow(std::int32_t c) const;

    const Rational &exact(std::int32_t r, std::int32_t c) const { return exact_[at(r, c)]; }
    long double extended(std::int32_t r, std::int32_t c) const { return extended_[at(r, c)]; }
    std::int32_t basis(std::int32_t i) const { return basis_[std::size_t(i - 1)]; }
    // The longest fraction of the table, in digits.
    std::size_t longestFraction() const;
    StepTable table() const;

    const std::vector<Divergence> &divergences() const { return divergences_; }
    // The equation (canonical form) or the pass's pivot whose exact value was 0.
    Pass zeroPivot() const { return zeroPivot_; }

private:
    std::size_t at(std::int32_t r, std::int32_t c) const
    {
        return std::size_t(r - 1) * std::size_t(width_) + std::size_t(c - 1);
    }
    // Divides row r by its entry in column k and clears column k elsewhere;
    // the 80-bit table with the search's row operations. Column k beyond n+1
    // is read, never written (as in the canonical form).
    void eliminate(std::int32_t r, std::int32_t k);
    bool better(const Rational &a, const Rational &best) const;

    std::int32_t m_;
    std::int32_t n_;
    std::int32_t width_;
    Direction direction_;
    std::vector<Rational> exact_;
    std::vector<long double> extended_;
    std::vector<std::int32_t> basis_;
    std::int32_t step_ = 0;
    std::vector<Divergence> divergences_;
    Pass zeroPivot_;
};

// How a replay ended.
enum class Stop {
    Complete,      // every pass replayed
    Cancelled,     // progress.cancelled() said so
    TooManyPivots, // more pivots than Bounds::maxPivots: not even started
    TooManyDigits, // at stopStep a fraction grew longer than Bounds::maxDigits
    ZeroPivot,     // at stopStep the exact pivot was 0 (Replay::zeroPivot())
    Fault,         // the 80-bit replay faulted at stopStep, as the search did
};

struct ReplayResult {
    Stop stop = Stop::Complete;
    std::int32_t stopStep = 0;
    std::int32_t pivots = 0;         // in the record
    std::size_t longestFraction = 0; // the digits that broke the bound
    Pass zeroPivot;
    std::vector<StepTable> tables; // the wanted steps that the replay reached, in its order
    // Wanted steps from this one on were not kept: their tables would have
    // passed Bounds::maxTableBytes (-1: every table reached was kept).
    std::int32_t tablesCutAt = -1;
    std::vector<Divergence> divergences;
};

struct Progress {
    // Asked between passes and between the equations of the canonical form.
    std::function<bool()> cancelled;
    // done of total units (an equation of the canonical form or a pass).
    std::function<void(std::int32_t done, std::int32_t total)> advanced;
};

// The whole run: canonical form, then every recorded pass. Keeps the tables
// of the steps named in `steps` (the log's blocks), and no other.
ReplayResult replay(const RunRecord &record, const std::vector<std::int32_t> &steps, const Bounds &bounds = {},
                    const Progress &progress = {});

} // namespace exact

/*
 * Repeats a recorded simplex search on two copies of its table, one in 80-bit numbers and one in
 * exact fractions, and notes where exact arithmetic would have chosen another pivot. replay()
 * first makes the rows of the starting basis canonical, in order, then hands the recorded passes
 * to Replay::pass, which compares the choices and applies the recorded pivot, not the exact one.
 * eliminate changes both tables together, so they stay at the same step. After the canonical form
 * and after each pivot the digit limit is checked and a table the log shows is kept.
 */
#include "exact/Replay.h"

#include <algorithm>
#include <stdexcept>

#include "solver/RowOps.h"
#include "state/Errors.h"
#include "state/Extended.h"

namespace exact {

RunRecord RunRecord::of(const solver::PassRecord &record)
{
    RunRecord run;
    run.m = record.equations();
    run.n = record.variables();
    run.width = record.width();
    run.direction = record.direction();
    run.table = record.tableRows(run.width);
    run.basis = record.basisList();
    for (std::int32_t k = 0; k < record.passCount(); ++k)
        run.passes.push_back(record.pass(k));
    run.overflowed = record.overflowed();
    return run;
}

std::int32_t RunRecord::pivots() const
{
    std::int32_t count = 0;
    for (const Pass &p : passes)
        if (p.row > 0 && p.col > 0) ++count;
    // A record that overflowed counts as at least MaxPivots + 1, so a bound of MaxPivots or less
    // turns it away however few passes it holds.
    return overflowed ? std::max(count, solver::PassRecord::MaxPivots + 1) : count;
}

Replay::Replay(const RunRecord &record)
    : m_(record.m), n_(record.n), width_(record.width), direction_(record.direction), basis_(record.basis)
{
    // Row m+1 is the objective and column n+1 the free terms, hence the m+1 rows and the least
    // width.
    if (m_ < 1 || n_ <= m_ || width_ < n_ + 1 || record.table.size() != std::size_t(m_ + 1) * std::size_t(width_)
        || basis_.size() != std::size_t(m_))
        throw std::invalid_argument("a run record of the wrong shape");
    extended_ = record.table;
    exact_.reserve(record.table.size());
    // The fractions start from the decimal texts, so 0.1 is 1/10 here, while extended_ keeps its
    // binary rounding.
    for (long double v : record.table)
        exact_.push_back(fromDecimal(v));
}

// One Gauss-Jordan step on both tables: row r is divided by the pivot, then column k is cleared
// from the other rows, the objective included. Callers first make sure that the exact pivot is not
// 0.
void Replay::eliminate(std::int32_t r, std::int32_t k)
{
    const std::int32_t count = n_ + 1; // columns 1..n+1

    // 80 bits, exactly as the search's kernels do it.
    const long double p = extended_[at(r, k)];
    long double *pivotRow = &extended_[at(r, 1)];
    solver::rows::divide(pivotRow, count, p);
    for (std::int32_t i = 1; i <= m_ + 1; ++i) {
        if (i == r) continue;
        const long double f = extended_[at(i, k)];
        solver::rows::subtractMultiple(&extended_[at(i, 1)], pivotRow, count, f);
    }

    // Exact. A zero factor or a zero entry of the pivot row changes nothing.
    const Rational q = exact_[at(r, k)];
    Rational *exactRow = &exact_[at(r, 1)];
    // q is a copy because this loop overwrites the pivot cell itself with 1.
    for (std::int32_t j = 0; j < count; ++j)
        if (sgn(exactRow[j]) != 0) exactRow[j] /= q;
    Rational product;
    for (std::int32_t i = 1; i <= m_ + 1; ++i) {
        if (i == r) continue;
        // Copied too: the inner loop turns this cell into 0 before the later columns are done.
        const Rational f = exact_[at(i, k)];
        if (sgn(f) == 0) continue;
        Rational *row = &exact_[at(i, 1)];
        for (std::int32_t j = 0; j < count; ++j) {
            if (sgn(exactRow[j]) == 0) continue;
            product = f * exactRow[j];
            row[j] -= product;
        }
    }
}

bool Replay::canonicalRow(std::int32_t i)
{
    const std::int32_t k = basis(i);
    if (k < 1 || k > width_) throw std::out_of_range("a basic variable outside the record");
    // An exact zero is an expected outcome: it returns false with both tables untouched, and
    // zeroPivot_ names the cell.
    if (sgn(exact_[at(i, k)]) == 0) {
        zeroPivot_ = Pass{i, k};
        return false;
    }
    if (extended_[at(i, k)] == 0) // the run itself stopped here: no search, no record
        throw std::logic_error("the run's own canonical form failed");
    eliminate(i, k);
    return true;
}

bool Replay::canonicalForm()
{
    for (std::int32_t i = 1; i <= m_; ++i)
        if (!canonicalRow(i)) return false;
    return true;
}

bool Replay::better(const Rational &a, const Rational &best) const
{
    return direction_ == Direction::Minimum ? a > best : a < best;
}

// Picks the largest positive entry of the objective row for a minimum, the most negative for a
// maximum. better is strict, so the lowest column wins a tie: 3, 5, 5 gives column 2. 0 means an
// optimum.
std::int32_t Replay::enteringColumn() const
{
    std::int32_t c = 0;
    for (std::int32_t j = 1; j <= n_; ++j) {
        const Rational &a = exact(m_ + 1, j);
        const int s = sgn(a);
        const bool qualifies = direction_ == Direction::Minimum ? s > 0 : s < 0;
        if (qualifies && (c == 0 || better(a, exact(m_ + 1, c)))) c = j;
    }
    return c;
}

// Minimum ratio test over the positive entries only. Free terms 4 and 6 over entries 2 and 3 both
// give 2, and the first row stays. 0 means that no row limits the entering variable.
std::int32_t Replay::leavingRow(std::int32_t c) const
{
    std::int32_t r = 0;
    Rational best;
    for (std::int32_t i = 1; i <= m_; ++i) {
        const Rational &a = exact(i, c);
        if (sgn(a) <= 0) continue;
        Rational ratio = exact(i, n_ + 1) / a;
        if (r == 0 || ratio < best) {
            r = i;
            best = std::move(ratio);
        }
    }
    return r;
}

bool Replay::pass(const Pass &p)
{
    Divergence d;
    d.step = step_;
    d.search = p;
    d.exact.col = enteringColumn();
    if (d.exact.col != 0) d.exact.row = leavingRow(d.exact.col);
    if (d.exact.col != p.col || d.exact.row != p.row) {
        // A tie means both candidates are exactly equal: the objective entries when the columns
        // differ, the ratios when only the rows do. If one side found no candidate, there is
        // nothing to compare.
        if (d.exact.col != 0 && p.col != 0 && d.exact.col != p.col)
            d.tie = exact(m_ + 1, d.exact.col) == exact(m_ + 1, p.col);
        else if (d.exact.col == p.col && d.exact.row != 0 && p.row != 0 && sgn(exact(p.row, p.col)) > 0)
            d.tie =
                exact(d.exact.row, n_ + 1) / exact(d.exact.row, p.col) == exact(p.row, n_ + 1) / exact(p.row, p.col);
        // Both leaving variables are read before the pivot below replaces an entry of the basis.
        d.searchLeaves = p.row > 0 && p.row <= m_ ? basis(p.row) : 0;
        d.exactLeaves = d.exact.row > 0 ? basis(d.exact.row) : 0;
        divergences_.push_back(d);
    }

    if (p.row <= 0 || p.col <= 0) return true; // the pass that ended the search: nothing to pivot
    if (p.row > m_ || p.col > n_) throw std::out_of_range("a recorded pivot outside the table");
    // Stops before dividing by an exact 0; tables, basis and step stay as they were.
    if (sgn(exact(p.row, p.col)) == 0) {
        zeroPivot_ = p;
        return false;
    }
    eliminate(p.row, p.col);
    basis_[std::size_t(p.row - 1)] = p.col;
    ++step_;
    return true;
}

std::size_t Replay::longestFraction() const
{
    std::size_t longest = 0;
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c)
            longest = std::max(longest, fractionDigits(exact(r, c)));
    return longest;
}

StepTable Replay::table() const
{
    StepTable t;
    t.step = step_;
    t.basis = basis_;
    const std::size_t cells = std::size_t(m_ + 1) * std::size_t(n_ + 1);
    t.texts.reserve(cells);
    t.extended.reserve(cells);
    t.marked.reserve(cells);
    for (std::int32_t r = 1; r <= m_ + 1; ++r) {
        for (std::int32_t c = 1; c <= n_ + 1; ++c) {
            t.texts.push_back(fractionText(exact(r, c)));
            t.extended.push_back(extended(r, c));
            t.marked.push_back(differs(extended(r, c), exact(r, c)) ? 1 : 0);
        }
    }
    return t;
}

std::size_t StepTable::bytes() const
{
    std::size_t total = sizeof(StepTable) + basis.size() * sizeof(std::int32_t)
                        + texts.size() * (sizeof(std::string) + sizeof(long double) + 1);
    for (const std::string &t : texts)
        if (t.size() >= sizeof(std::string)) // past the short-string buffer: on the heap
            total += t.size() + 1;
    return total;
}

ReplayResult replay(const RunRecord &record, const std::vector<std::int32_t> &steps, const Bounds &bounds,
                    const Progress &progress)
{
    ReplayResult result;
    result.pivots = record.pivots();
    if (result.pivots > bounds.maxPivots) {
        result.stop = Stop::TooManyPivots;
        return result;
    }

    state::establishFloatEnvironment(); // this thread's x87 unit, as the search's
    Replay replay(record);
    // Canonical rows count as progress as well: 3 equations and 5 passes make 8.
    const std::int32_t total = record.m + std::int32_t(record.passes.size());
    std::int32_t done = 0;
    auto cancelled = [&] { return progress.cancelled && progress.cancelled(); };
    auto advanced = [&] {
        ++done;
        if (progress.advanced) progress.advanced(done, total);
    };
    auto finish = [&](Stop stop) {
        result.stop = stop;
        result.stopStep = replay.step();
        result.divergences = replay.divergences();
        return result;
    };
    std::vector<std::int32_t> wanted = steps;
    std::sort(wanted.begin(), wanted.end());
    std::size_t keptBytes = 0;
    // Checks the bound and keeps the table when the log shows it.
    auto reached = [&]() -> bool {
        const std::size_t longest = replay.longestFraction();
        if (longest > bounds.maxDigits) {
            result.longestFraction = longest;
            return false;
        }
        // After the first table over the memory bound no more are kept, so the kept ones have no
        // gaps among the wanted steps; the replay itself goes on to find divergences.
        if (result.tablesCutAt < 0 && std::binary_search(wanted.begin(), wanted.end(), replay.step())) {
            StepTable table = replay.table();
            keptBytes += table.bytes();
            if (keptBytes > bounds.maxTableBytes)
                result.tablesCutAt = replay.step();
            else
                result.tables.push_back(std::move(table));
        }
        return true;
    };

    try {
        for (std::int32_t i = 1; i <= record.m; ++i) {
            if (cancelled()) return finish(Stop::Cancelled);
            if (!replay.canonicalRow(i)) {
                result.zeroPivot = replay.zeroPivot();
                return finish(Stop::ZeroPivot);
            }
            advanced();
        }
        if (!reached()) return finish(Stop::TooManyDigits);
        for (const Pass &p : record.passes) {
            if (cancelled()) return finish(Stop::Cancelled);
            const std::int32_t before = replay.step();
            if (!replay.pass(p)) {
                result.zeroPivot = replay.zeroPivot();
                return finish(Stop::ZeroPivot);
            }
            advanced();
            // A pass without a pivot leaves the step alone; checking again would keep the same
            // table twice.
            if (replay.step() != before && !reached()) return finish(Stop::TooManyDigits);
        }
    } catch (const state::Error &) {
        // An error in eliminate comes before pass raises the step, so stopStep stays at the table
        // before the failed pivot. What was gathered until then is still returned.
        state::establishFloatEnvironment();
        return finish(Stop::Fault);
    }
    return finish(Stop::Complete);
}

} // namespace exact

/*
 * Replays a recorded simplex run in exact rationals and sets the fractions beside the 80-bit
 * values the run logged. The record is first copied to plain data, then loaded as a table; start()
 * brings that table to its opening form and apply() changes it one event at a time.
 * replayAnyBasis() drives this sequence, builds the tables asked for and stops at the bounds. The
 * table, basis_ and objectiveRows_ must change together, because elimination, pricing out and
 * block() rely on them agreeing about which variable is basic in which equation.
 */
#include "exact/AnyBasisReplay.h"

#include <algorithm>
#include <stdexcept>

namespace exact {

namespace {

const std::string Minus = "\u2212";

} // namespace

AnyBasisRecord AnyBasisRecord::of(const solver::PassRecord &record)
{
    using solver::PassEvent;
    AnyBasisRecord run;
    switch (record.kind()) {
    case solver::RunKind::Dual: run.method = RunMethod::Dual; break;
    case solver::RunKind::MMethod: run.method = RunMethod::MMethod; break;
    case solver::RunKind::TwoPhase:
    case solver::RunKind::Plain: run.method = RunMethod::TwoPhase; break;
    }
    run.direction = record.direction();
    run.m = record.equations();
    run.n = record.variables();
    run.artificials = record.artificials();
    run.source = record.tableRows(run.n + 1);
    run.basis = record.basisList();
    for (std::int32_t k = 0; k < record.passCount(); ++k) {
        const solver::Pass &p = record.pass(k);
        switch (p.event) {
        case PassEvent::Search:
        case PassEvent::Pivot:
            // Rows and columns count from 1, so a 0 in either place means the pass has no pivot to
            // replay.
            if (p.row > 0 && p.col > 0) run.events.push_back({RunEvent::Kind::Pivot, p.row, p.col});
            break;
        case PassEvent::RemoveRow: run.events.push_back({RunEvent::Kind::RemoveRow, p.row, 0}); break;
        case PassEvent::PhaseTwo: run.events.push_back({RunEvent::Kind::PhaseTwo, 0, 0}); break;
        case PassEvent::Logged: run.events.push_back({RunEvent::Kind::Logged, 0, 0}); break;
        }
    }
    run.overflowed = record.overflowed();
    return run;
}

AnyBasisReplay::AnyBasisReplay(const AnyBasisRecord &record)
    : record_(record), m_(record.m), n_(record.n), k_(record.artificials), basis_(record.basis)
{
    // These checks come before any indexing: at() and basis() do no range check of their own, so a
    // record of another shape would read outside the vectors.
    if (m_ < 1 || n_ <= m_ || k_ < 0 || k_ > m_ || record.source.size() != std::size_t(m_ + 1) * std::size_t(n_ + 1)
        || basis_.size() != std::size_t(m_))
        throw std::invalid_argument("a run record of the wrong shape");
    // Row m+2 is allocated for every method, though only the M-method fills it; phase two can then
    // clear it without asking. With m = 2 and n = 3 the table has 4 rows of 4 cells, the source
    // only 3 rows.
    t_.assign(std::size_t(m_ + 2) * std::size_t(n_ + 1), Rational(0));
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c)
            t_[at(r, c)] = fromDecimal(record.source[std::size_t(r - 1) * std::size_t(n_ + 1) + std::size_t(c - 1)]);
}

void AnyBasisReplay::subtractMultiple(std::int32_t o, std::int32_t i, const Rational &f)
{
    // A zero factor changes nothing, and zero entries of row i are passed over too, which spares
    // rational operations on sparse rows.
    if (sgn(f) == 0) return;
    for (std::int32_t c = 1; c <= n_ + 1; ++c)
        if (sgn(t_[at(i, c)]) != 0) t_[at(o, c)] -= f * t_[at(i, c)];
}

void AnyBasisReplay::eliminate(std::int32_t r, std::int32_t c)
{
    // A copy, not a reference: the loop turns the pivot cell itself into 1. Row 2 4 6 with its
    // pivot in column 1 must become 1 2 3; a reference would leave 1 4 6.
    const Rational p = t_[at(r, c)];
    for (std::int32_t j = 1; j <= n_ + 1; ++j)
        if (sgn(t_[at(r, j)]) != 0) t_[at(r, j)] /= p;
    for (std::int32_t i = 1; i <= m_ + objectiveRows_; ++i) {
        if (i == r) continue;
        // Copied for the same reason: the subtraction makes this cell 0 on its way along the row,
        // and later columns still need the old factor.
        const Rational f = t_[at(i, c)];
        subtractMultiple(i, r, f);
    }
}

// Makes the objective coefficient of each basic X zero by subtracting its equation that many
// times. This works in one pass because a basic column is a unit column, so clearing one does not
// disturb another. A coefficient of 3 over an equation with free term 4 lowers the objective row's
// last cell by 12.
void AnyBasisReplay::priceOut(std::int32_t objectiveRow)
{
    for (std::int32_t i = 1; i <= m_; ++i) {
        const std::int32_t k = basis(i);
        // Artificials (above n) have no stored column and a removed equation has basis 0, so
        // neither has a coefficient to clear.
        if (k < 1 || k > n_) continue;
        const Rational f = t_[at(objectiveRow, k)];
        subtractMultiple(objectiveRow, i, f);
    }
}

bool AnyBasisReplay::start()
{
    const std::int32_t b = n_ + 1;
    if (record_.method == RunMethod::Dual) {
        // The canonical form for the named basis, one equation at a time.
        objectiveRows_ = 1;
        for (std::int32_t i = 1; i <= m_; ++i) {
            const std::int32_t k = basis(i);
            if (k < 1 || k > n_) throw std::out_of_range("a basic variable outside the record");
            // Tested after the earlier eliminations have changed row i, so a 0 here need not be a
            // 0 in the source. Columns already made basic stay unit columns, since their entry in
            // row i is 0 by now.
            if (sgn(t_[at(i, k)]) == 0) return false;
            eliminate(i, k);
        }
        return true;
    }

    // The equations, each with a free term >= 0 (the sign of the decimal is
    // the sign of the 80-bit value).
    for (std::int32_t i = 1; i <= m_; ++i)
        if (sgn(t_[at(i, b)]) < 0)
            for (std::int32_t c = 1; c <= b; ++c)
                t_[at(i, c)] = -t_[at(i, c)];
    // The objective is set aside and its row cleared because the sum below adds to what the row
    // holds. The M-method puts it back; the two phases read L(x) again from the source when phase
    // two begins.
    std::vector<Rational> objective(std::size_t(b), Rational(0));
    for (std::int32_t c = 1; c <= b; ++c) {
        objective[std::size_t(c - 1)] = t_[at(m_ + 1, c)];
        t_[at(m_ + 1, c)] = 0;
    }
    // The sum of the artificials' equations, into row `row`, `sign` times.
    auto sumOfArtificials = [&](std::int32_t row, int sign) {
        // Artificial equations 1 2 | 3 and 4 0 | 5 give 5 2 | 8, or -5 -2 | -8 with sign -1. The
        // free terms are summed with the rest, so the sign change above must come first.
        for (std::int32_t i = 1; i <= m_; ++i)
            if (basis(i) > n_)
                for (std::int32_t c = 1; c <= b; ++c)
                    t_[at(row, c)] += sign * t_[at(i, c)];
    };
    if (record_.method == RunMethod::TwoPhase) {
        objectiveRows_ = 1;
        sumOfArtificials(m_ + 1, 1);
    } else {
        // With two objective rows, each later pivot clears its column in the M row as well as in
        // row m+1.
        objectiveRows_ = 2;
        for (std::int32_t c = 1; c <= b; ++c)
            t_[at(m_ + 1, c)] = objective[std::size_t(c - 1)];
        sumOfArtificials(m_ + 2, record_.direction == solver::Direction::Minimum ? 1 : -1);
        priceOut(m_ + 1);
    }
    return true;
}

bool AnyBasisReplay::apply(const RunEvent &e)
{
    switch (e.kind) {
    case RunEvent::Kind::Pivot:
        if (e.row < 1 || e.row > m_ || e.col < 1 || e.col > n_)
            throw std::out_of_range("a recorded pivot outside the table");
        // Returning before anything is changed leaves the table and basis as they were, and keeps
        // eliminate() from dividing by 0.
        if (sgn(t_[at(e.row, e.col)]) == 0) return false;
        eliminate(e.row, e.col);
        basis_[std::size_t(e.row - 1)] = e.col;
        return true;
    case RunEvent::Kind::RemoveRow:
        if (e.row < 1 || e.row > m_) throw std::out_of_range("a removed equation outside the table");
        // A zero row gives a zero factor in later eliminations and so stays zero, while basis 0
        // makes priceOut() pass over it and block() show it empty.
        for (std::int32_t c = 1; c <= n_ + 1; ++c)
            t_[at(e.row, c)] = 0;
        basis_[std::size_t(e.row - 1)] = 0;
        return true;
    case RunEvent::Kind::PhaseTwo:
        // From here on row m+2 takes no part in eliminations, digit counts or blocks.
        objectiveRows_ = 1;
        for (std::int32_t c = 1; c <= n_ + 1; ++c) {
            t_[at(m_ + 1, c)] = fromDecimal(record_.source[std::size_t(m_) * std::size_t(n_ + 1) + std::size_t(c - 1)]);
            t_[at(m_ + 2, c)] = 0;
        }
        // The source objective knows nothing of the pivots made in phase one, so it is priced out
        // against the present equations and basis.
        priceOut(m_ + 1);
        return true;
    case RunEvent::Kind::Logged:
        if (keep_) blocks_.push_back(block());
        return true;
    }
    return true;
}

ExactBlock AnyBasisReplay::block() const
{
    ExactBlock block;
    block.basis = basis_;
    const std::int32_t variables = n_ + k_;
    block.columns = variables + 1;
    block.cells.resize(std::size_t(m_ + 1) * std::size_t(block.columns));
    const bool withM = objectiveRows_ > 1;
    for (std::int32_t r = 1; r <= m_ + 1; ++r) {
        const bool objective = r == m_ + 1;
        if (!objective && basis(r) == 0 && k_ > 0) continue; // a removed equation: no values
        for (std::int32_t c = 1; c <= block.columns; ++c) {
            ExactCell &cell = block.cells[std::size_t(r - 1) * std::size_t(block.columns) + std::size_t(c - 1)];
            std::int32_t source = c; // the table's column
            // Artificial columns are not stored; they are rebuilt from the basis. A basic one
            // shows 1 in its own equation and 0 elsewhere, the objective row included.
            if (c > n_ && c <= variables) {
                // R_j: its unit column while it is basic; empty once it has left.
                if (std::find(basis_.begin(), basis_.end(), c) == basis_.end()) continue;
                cell.shown = true;
                cell.value = !objective && basis(r) == c ? 1 : 0;
                cell.hasM = objective && withM;
                continue;
            }
            // The free term is the last column in both layouts but at different places: with n = 4
            // and k = 2, log column 7 reads table column 5.
            if (c == block.columns) source = n_ + 1;
            cell.shown = true;
            cell.value = t_[at(r, source)];
            if (objective && withM) {
                cell.hasM = true;
                cell.ofM = t_[at(m_ + 2, source)];
            }
        }
    }
    return block;
}

std::size_t AnyBasisReplay::longestFraction() const
{
    std::size_t longest = 0;
    for (std::int32_t r = 1; r <= m_ + objectiveRows_; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c)
            longest = std::max(longest, fractionDigits(t_[at(r, c)]));
    return longest;
}

namespace {

// A kept block's texts beside its logged 80-bit values.
StepTable tableOf(const ExactBlock &block, const LoggedBlock &logged)
{
    StepTable t;
    t.step = logged.step;
    t.block = logged.serial;
    t.basis = block.basis;
    const std::size_t columns = std::size_t(block.columns);
    for (std::size_t k = 0; k < block.cells.size(); ++k) {
        const ExactCell &cell = block.cells[k];
        // A value absent from the log counts as 0. It is pushed before the test for an empty cell,
        // so extended, texts and marked keep one entry per cell.
        const long double v = k < logged.values.size() ? logged.values[k] : 0;
        t.extended.push_back(v);
        if (!cell.shown) {
            t.texts.emplace_back();
            t.marked.push_back(0);
            continue;
        }
        bool marked = differs(v, cell.value);
        if (cell.hasM) {
            // Only the objective row has M parts, so the column alone finds the logged one;
            // without a logged one, just the plain part is compared.
            const std::size_t c = k % columns;
            if (c < logged.mValues.size()) marked = marked || differs(logged.mValues[c], cell.ofM);
            t.texts.push_back(mFractionText(cell.value, cell.ofM));
        } else {
            t.texts.push_back(fractionText(cell.value));
        }
        t.marked.push_back(marked ? 1 : 0);
    }
    return t;
}

} // namespace

ReplayResult replayAnyBasis(const AnyBasisRecord &record, const std::vector<LoggedBlock> &logged, const Bounds &bounds,
                            const Progress &progress)
{
    ReplayResult result;
    for (const RunEvent &e : record.events)
        if (e.kind == RunEvent::Kind::Pivot) ++result.pivots;
    if (record.overflowed || result.pivots > bounds.maxPivots) {
        // An overflowed record may hold fewer pivots than the bound, so the count is raised above
        // it: 40 kept pivots under a bound of 100 are reported as 101.
        result.pivots = std::max(result.pivots, bounds.maxPivots + 1);
        result.stop = Stop::TooManyPivots;
        return result;
    }

    AnyBasisReplay replay(record);
    replay.keepBlocks(false);
    // One unit for the start and one for each event, so a complete run ends with done equal to
    // total.
    const auto total = std::int32_t(record.events.size()) + 1;
    std::int32_t done = 0;
    std::int32_t serial = 0; // of the next logged block
    std::int32_t step = 0;   // pivots made
    std::size_t next = 0;    // in `logged`
    std::size_t keptBytes = 0;
    auto finish = [&](Stop stop) {
        result.stop = stop;
        result.stopStep = step;
        return result;
    };
    auto advanced = [&] {
        ++done;
        if (progress.advanced) progress.advanced(done, total);
    };
    auto cancelled = [&] { return progress.cancelled && progress.cancelled(); };

    if (!replay.start()) return finish(Stop::ZeroPivot);
    advanced();
    for (const RunEvent &e : record.events) {
        if (cancelled()) return finish(Stop::Cancelled);
        if (e.kind == RunEvent::Kind::Logged) {
            // serial counts every logged event, wanted or not. The wanted blocks must come in
            // ascending order, as this index only moves forward.
            while (next < logged.size() && logged[next].serial < serial)
                ++next;
            if (next < logged.size() && logged[next].serial == serial && result.tablesCutAt < 0) {
                StepTable table = tableOf(replay.block(), logged[next]);
                // The table that breaks the limit is dropped and its step noted; later tables are
                // then not built, but the replay still runs on to its end.
                keptBytes += table.bytes();
                if (keptBytes > bounds.maxTableBytes)
                    result.tablesCutAt = table.step;
                else
                    result.tables.push_back(std::move(table));
            }
            ++serial;
        } else {
            if (!replay.apply(e)) {
                result.zeroPivot = Pass{e.row, e.col};
                return finish(Stop::ZeroPivot);
            }
            if (e.kind == RunEvent::Kind::Pivot) {
                ++step;
                const std::size_t longest = replay.longestFraction();
                if (longest > bounds.maxDigits) {
                    result.longestFraction = longest;
                    return finish(Stop::TooManyDigits);
                }
            }
        }
        advanced();
    }
    return finish(Stop::Complete);
}

std::string mFractionText(const Rational &a, const Rational &b)
{
    if (sgn(b) == 0) return fractionText(a);
    std::string out;
    if (sgn(b) < 0) out += Minus;
    const std::string digits = fractionText(abs(b));
    if (digits != "1") out += digits;
    out += "M";
    if (sgn(a) != 0) {
        // The sign of a goes into the joining text, hence abs() after it: a = 1/2 and b = -1 give
        // "−M + 1/2".
        out += sgn(a) < 0 ? " " + Minus + " " : " + ";
        out += fractionText(abs(a));
    }
    return out;
}

} // namespace exact

#pragma once
// The step log of a run as numbers: the blocks that were logged (step number,
// basis labels, the m+1 by n+1 values, the pivot that the next pass made);
// the pivot of every pass is kept by the pass record (PassRecord.h). The
// window formats only the rows it shows; any other view can show the same
// blocks with texts of its own.
//
// A log is held within a memory budget. Past it, the first blocks and the
// latest ones stay, and one row between them says how many were left out.
//
// Grid rows, as the results grid shows them under its title row:
//
//   1 .. m+2            the first block: header, m equation rows, L(x)
//   one blank row, then the next block (m+2 rows), and so on
//   one blank row and the left-out row, once blocks have been left out
//   one blank row before each of the latest blocks
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "state/Extended.h"

namespace solver {

class Tableau;

// A pivot (leaving row, entering column), 1-based; 0 where there is none. A
// block marked with a column but no row is one whose next pass found that
// column unbounded.
struct PivotMark {
    std::int32_t row = 0;
    std::int32_t col = 0;
    bool operator==(const PivotMark &) const = default;
};

// Which method made a block, and so how its header reads. A run that starts
// from a basis of its own (artificial or dual) says so in every block.
enum class Stage {
    Plain,    // "Крок k:"
    PhaseOne, // the two-phase method's first phase, objective W(x)
    PhaseTwo, // its second phase
    MMethod,  // the M-method: the objective row's entries are a + b·M
    Dual,     // the dual simplex method
};

// A point of the run's last table: x[k - 1] the value of variable Xk (0 when
// it is not basic), and the objective's value.
struct FinalPoint {
    std::vector<state::Extended> x;
    state::Extended value = 0;
};

struct LogBlock {
    std::int32_t step = 0;
    std::int32_t serial = 0;             // the block's place among the run's blocks, left-out ones counted
    std::vector<std::int32_t> basis;     // Basis[1..m] at the time of logging; 0 for a removed equation
    std::vector<state::Extended> values; // WorkTable rows 1..m+1, columns 1..n+1, row after row
    PivotMark pivot;                     // the pivot that the next pass made, if any
    Stage stage = Stage::Plain;
    std::string note;                     // a line after the header, what happened (may be empty)
    std::vector<state::Extended> mValues; // M-method: the M parts of the objective row, columns 1..n+1

    // WorkTable[row, col] as logged, 1-based.
    state::Extended value(std::int32_t row, std::int32_t col, std::int32_t n) const
    {
        return values[std::size_t(row - 1) * std::size_t(n + 1) + std::size_t(col - 1)];
    }
};

// What one grid row of the log is.
struct LogRow {
    enum class Kind { Blank, Header, Table, LeftOut };
    Kind kind = Kind::Blank;
    const LogBlock *block = nullptr; // Header and Table rows
    std::int32_t tableRow = 0;       // Table rows: 1..m equations, m+1 the objective row
};

class StepLogModel {
public:
    static constexpr std::size_t DefaultBudget = std::size_t(256) << 20;

    // Empties the log for a run on m equations and n variables, whose
    // tables also have `artificials` artificial columns after the n
    // variables' (variables() is then n + artificials).
    void start(std::int32_t m, std::int32_t n, std::int32_t artificials = 0);
    void clear();
    // The budget of the runs that start from now on (DefaultBudget unless set).
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }

    // Appends a block of Problem.WorkTable and Problem.Basis.
    void append(std::int32_t step);
    // Appends a block of `table` (its variables X1..Xn and b; rows 1..m and
    // the objective row, and with two objective rows the second as the M
    // parts), made by `stage`. An artificial variable basic in the table
    // (basis entry n + j) gets its unit column in the log's column of R_j;
    // the column of one that is not basic is shown empty.
    void append(std::int32_t step, const Tableau &table, Stage stage, std::string note = {});
    // Marks the pass from `step` to step + 1 (or the column an unbounded
    // pass found, row 0) on the latest block when that block is of this step.
    void markPass(std::int32_t step, PivotMark pivot);
    // Marks the pivot that the next pass will make on the latest block.
    void markLatest(PivotMark pivot);
    // The latest block is of this step.
    bool holds(std::int32_t step) const;
    // The note of the latest block (a line after its header).
    void setLatestNote(std::string note);
    // The latest block can go and the block before it is kept: the log
    // holds more than one block, and none were left out just before it.
    bool canRemoveLatest() const { return canRemove(1); }
    // The same for the latest `count` blocks.
    bool canRemove(std::size_t count) const;
    // Takes the latest block away, as if it had never been logged.
    void removeLatest();

    std::int32_t equations() const { return m_; }
    // The value columns before b: the variables and the artificial ones.
    std::int32_t variables() const { return n_; }
    std::int32_t realVariables() const { return n_ - artificials_; }
    std::int32_t artificials() const { return artificials_; }

    // The blocks in the order shown: the first ones, then the latest ones.
    std::size_t blockCount() const { return head_.size() + tail_.size(); }
    const LogBlock &block(std::size_t i) const;
    // The block appended last (blockCount() > 0).
    const LogBlock &latest() const { return tail_.empty() ? head_.back() : tail_.back(); }
    // The latest block's point in variables X1..X`count` (none logged: none).
    // The log's, not Problem's: after a run from an artificial basis the
    // M-method has searched a table of its own, with the artificial columns
    // before b, and a removed equation leaves a row with no basic variable.
    std::optional<FinalPoint> finalPoint(std::int32_t count) const;
    // Blocks left out between the first and the latest ones.
    std::int64_t leftOut() const { return leftOut_; }

    // Grid rows below the title row, and what row `row` (1-based) is: a
    // reader of the grid asks this which rows are block headers rather than
    // reading it from their texts.
    std::int32_t rowCount() const;
    LogRow row(std::int32_t row) const;
    // The grid row of block i's header.
    std::int32_t headerRow(std::size_t i) const;
    // The grid row of the left-out row (0: none).
    std::int32_t leftOutRow() const;

    // The smallest row whose content changed since the last call (0: none);
    // rows past the previous rowCount() are new rather than changed.
    std::int32_t takeFirstChangedRow();

    // How many blocks the budget holds, first and latest together.
    std::size_t blockCapacity() const { return headCap_ + tailCap_; }

private:
    std::int32_t headRows() const;
    void noteChanged(std::int32_t row);
    LogBlock &newBlock(std::int32_t step);
    void push(LogBlock &&b);

    std::int32_t m_ = 0;
    std::int32_t n_ = 0;
    std::int32_t artificials_ = 0;
    LogBlock spare_;
    std::vector<LogBlock> head_;
    std::deque<LogBlock> tail_;
    std::size_t headCap_ = 1;
    std::size_t tailCap_ = 1;
    std::int64_t leftOut_ = 0;
    std::int32_t blocksMade_ = 0;
    std::int32_t firstChanged_ = 0;
    std::size_t budget_ = DefaultBudget;
};

// The title of log column col (1..variables()+1): X1.., the artificial
// columns R1.., then b.
std::string logColumnTitle(const StepLogModel &log, std::int32_t col);

// The header of a block: "Крок 3:", "Крок 0 (етап 1):", "Крок 2 (М-метод):".
std::string blockTitle(const LogBlock &block);

// The name of artificial variable j: "R" and j.
std::string artificialName(std::int32_t j);

// The label of a basic variable in a log with `realVariables` variables
// and `artificials` artificial columns: X3, R2; "—" for a removed equation.
std::string basisLabel(std::int32_t k, std::int32_t realVariables, std::int32_t artificials);

// The text a plain view shows in a log cell (column 0 labels, columns 1..n+1
// values in the shared number format), as the step log writes it.
std::string logCellText(const StepLogModel &log, std::int32_t col, std::int32_t row);

// The left-out row's text.
std::string leftOutText(std::int64_t steps);

// The log of the current run and how it is shown, process-wide like the
// problem state.
struct TeachingRun {
    bool AllSteps = false;      // a block after every pivot
    bool StepByStep = false;    // the run starts paused; Крок makes one pass
    bool StepRequested = false; // set by Крок, cleared by the pass it asked for
    // Either option: the results grid shows RunLog, with the pivots marked.
    bool on() const { return AllSteps || StepByStep; }

    // The student chooses the pivot at every pause (the run is step by
    // step and logs every pass). What the window asks of the paused search,
    // which answers on waking: a choice (a cell of the results grid, column
    // and row as the grid counts them), the next stage of the hint, a step
    // back.
    bool StudentChooses = false;
    bool ChoiceRequested = false;
    std::int32_t ChoiceCol = 0;
    std::int32_t ChoiceRow = 0;
    bool HintRequested = false;
    bool BackRequested = false;
    std::int32_t HintStage = 0; // hints given at this pause, 0..3
    std::int32_t Refused = 0;   // the run's choices refused
    std::int32_t Noted = 0;     // the run's choices taken with a note
    void clearRequests()
    {
        ChoiceRequested = HintRequested = BackRequested = false;
        HintStage = 0;
    }
};

extern TeachingRun Teaching;
extern StepLogModel RunLog;

} // namespace solver

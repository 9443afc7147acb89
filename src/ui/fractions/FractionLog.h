#pragma once
// The log that the fractions view shows its fractions over, behind one
// interface, so that the view never asks which log it serves. The plain log
// has its cells' texts replaced and put back, and rows appended under it; a
// teaching log (StepLogRows, the grid's row source) gets the fractions as an
// overlay of texts over its blocks, found by step, and keeps its pivot marks.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace exact {
struct ReplayResult;
struct LoggedBlock;
} // namespace exact

namespace ui {

class StringGrid;

class FractionLog {
public:
    // The log the grid shows now: its teaching log, or the plain log; none
    // for rows of some other kind.
    static std::unique_ptr<FractionLog> of(StringGrid &grid);

    virtual ~FractionLog() = default;

    // Still the log the grid shows.
    virtual bool current() const = 0;
    // The log of a run of this size (a teaching log keeps its own).
    virtual bool isOfSize(int equations, int variables) const = 0;
    // The steps of the logged blocks, in order.
    virtual std::vector<std::int32_t> loggedSteps() = 0;
    // The logged blocks of a run from any basis with their 80-bit values, in
    // order, as far as `maxBytes` holds them (a plain log: none).
    virtual std::vector<exact::LoggedBlock> loggedBlocks(std::size_t maxBytes) = 0;
    // The replay's tables shown over the blocks (m equations, n variables),
    // each column as wide as its fractions need; a block the replay stopped
    // short of stays decimal.
    virtual void show(exact::ReplayResult &replayed, int m, int n) = 0;
    // The tooltip of a marked cell; empty for a cell that is not marked.
    virtual QString markAt(int col, int row) const = 0;
    // Rows under the log, after a blank one, one text each (not none), in
    // place of those appended before: the grid row of the first text.
    virtual int appendRows(const std::vector<QString> &texts) = 0;
    virtual void removeAppendedRows() = 0;
    // The log as it was before show(), with the widths it had, unless the
    // user has resized a column since.
    void restore();

protected:
    explicit FractionLog(StringGrid &grid) : grid_(grid) {}
    virtual void restoreTexts() = 0;
    // A column at least `wanted` wide, up to the most a column gets; its
    // width before is kept to put back.
    void widen(int col, int wanted);

    StringGrid &grid_;

private:
    struct SavedWidth {
        int col;
        int before; // the width to put back
        int set;    // the width given: another one is the user's own
    };
    std::vector<SavedWidth> savedWidths_;
};

} // namespace ui

#pragma once
// A string grid and a spin edit made of plain data, for the table editor's
// tests: they behave as the controls do where the editor can tell.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/GridAccess.h"
#include "state/Errors.h"

namespace fake {

// A grid of texts. Like the real one, an address outside it raises a range
// error instead of reaching past the texts, and shrinking it moves the
// current cell into range through the selection event.
class Grid final : public editor::GridAccess {
public:
    Grid() = default;
    Grid(int cols, int rows) { resize(cols, rows); }

    std::string cell(int col, int row) const override { return texts_[index(col, row)]; }
    void setCell(int col, int row, std::string_view text) override
    {
        texts_[index(col, row)] = std::string(text);
        ++writes;
    }
    int rowCount() const override { return rows_; }
    void setRowCount(int rows) override
    {
        resize(cols_, rows);
        if (row_ >= rows && rows > 0) moveCurrent(col_, rows - 1);
    }
    int colCount() const override { return cols_; }
    void setColCount(int cols) override
    {
        resize(cols, rows_);
        if (col_ >= cols && cols > 0) moveCurrent(cols - 1, row_);
    }
    void setColWidth(int col, int width) override
    {
        if (int(widths.size()) <= col) widths.resize(std::size_t(col) + 1, 64);
        widths[std::size_t(col)] = width;
    }
    int col() const override { return col_; }
    int row() const override { return row_; }
    bool editing() const override { return editing_; }
    void setEditing(bool on) override { editing_ = on; }

    // The current cell moves without an event (the event is the caller's).
    void setCurrent(int col, int row)
    {
        index(col, row);
        col_ = col;
        row_ = row;
    }
    // The current cell moves as the grid moves it: the selection event first.
    void moveCurrent(int col, int row)
    {
        if (onSelectCell) onSelectCell(col, row);
        col_ = col;
        row_ = row;
    }

    std::function<void(int col, int row)> onSelectCell;
    std::vector<int> widths;
    int writes = 0;

private:
    std::size_t index(int col, int row) const
    {
        if (col < 0 || col >= cols_ || row < 0 || row >= rows_) state::raiseRangeError();
        return std::size_t(row) * std::size_t(cols_) + std::size_t(col);
    }
    void resize(int cols, int rows)
    {
        std::vector<std::string> texts(std::size_t(cols) * std::size_t(rows));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                texts[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = texts_[index(c, r)];
        texts_.swap(texts);
        cols_ = cols;
        rows_ = rows;
    }

    std::vector<std::string> texts_;
    int cols_ = 0, rows_ = 0;
    int col_ = 1, row_ = 1;
    bool editing_ = true;
};

// A spin edit: its value is its text read as an integer (the minimum when it
// is not one); writing clamps, shows and, when the text changes, raises the
// change event before returning.
class Spin final : public editor::SpinAccess {
public:
    Spin(int minValue, int maxValue, int value) : min_(minValue), max_(maxValue), text_(std::to_string(value)) {}

    int value() const override
    {
        if (failReads) throw std::runtime_error("cannot read");
        try {
            std::size_t used = 0;
            const int v = std::stoi(text_, &used);
            return used == text_.size() ? v : min_;
        } catch (const std::logic_error &) {
            return min_;
        }
    }
    void setValue(int v) override
    {
        ++setValueCalls;
        setText(std::to_string(std::clamp(v, min_, max_)));
    }
    // What the user's arrows or a shortened text bring: shown as it stands.
    void setText(const std::string &text)
    {
        if (text == text_) return;
        text_ = text;
        if (onChange) onChange();
    }
    const std::string &text() const { return text_; }

    std::function<void()> onChange;
    int setValueCalls = 0;
    bool failReads = false;

private:
    int min_, max_;
    std::string text_;
};

} // namespace fake

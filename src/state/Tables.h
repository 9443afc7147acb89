#pragma once
// Fixed-capacity arrays whose every index is checked against its declared
// range: an index outside raises "Range check error" and touches nothing.
#include <cstdint>

#include "state/Errors.h"
#include "state/Extended.h"

namespace state {

// Elements First..Last, indexed from First.
template <typename T, int First, int Last>
class CheckedArray {
public:
    static constexpr int first = First;
    static constexpr int last = Last;

    T &operator[](int i)
    {
        check(i);
        return items_[i - First];
    }
    const T &operator[](int i) const
    {
        check(i);
        return items_[i - First];
    }
    void fill(const T &v)
    {
        for (T &x : items_)
            x = v;
    }

private:
    static void check(int i)
    {
        if (i < First || i > Last) [[unlikely]]
            raiseRangeError();
    }
    T items_[Last - First + 1] = {};
};

// A matrix of extended reals with rows 1..Rows and columns 1..Cols, addressed [row, column].
template <int Rows, int Cols>
class Table {
public:
    static constexpr int rows = Rows;
    static constexpr int cols = Cols;

    Extended &operator()(int r, int c)
    {
        check(r, c);
        return items_[r - 1][c - 1];
    }
    const Extended &operator()(int r, int c) const
    {
        check(r, c);
        return items_[r - 1][c - 1];
    }

    // The elements [r, firstCol..lastCol] as one contiguous run, for the
    // kernels' inner loops: the whole run is checked once, before any of it
    // is touched. Element [r, c] is at result[c - firstCol].
    Extended *rowRun(int r, int firstCol, int lastCol)
    {
        check(r, firstCol);
        check(r, lastCol);
        return &items_[r - 1][firstCol - 1];
    }
    const Extended *rowRun(int r, int firstCol, int lastCol) const
    {
        check(r, firstCol);
        check(r, lastCol);
        return &items_[r - 1][firstCol - 1];
    }

    void fill(Extended v)
    {
        for (auto &row : items_)
            for (Extended &x : row)
                x = v;
    }

private:
    static void check(int r, int c)
    {
        if (r < 1 || r > Rows || c < 1 || c > Cols) [[unlikely]]
            raiseRangeError();
    }
    Extended items_[Rows][Cols] = {};
};

} // namespace state

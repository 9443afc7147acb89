#pragma once
// Problems, expected grids and expected message texts for the solver's tests.
#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

#include "state/ProblemState.h"
#include "support/Metatypes.h"
#include "support/Problems.h"
#include "support/RecorderHost.h"
#include "support/Texts.h"

namespace testing {

using Row = problems::Row;
using Rows = problems::Rows;
using TextRow = std::vector<std::string>;

// A fresh problem state with m = basis.size() equations, n variables and the
// source table rows 1..m+1 (each with n+1 entries). Flags as after start-up.
inline void setProblem(std::int32_t n, const std::vector<std::int32_t> &basis, const Rows &src)
{
    problems::load({n, basis, src});
}

// The same rows straight into WorkTable, for the kernels and the search.
inline void setWorkTable(const Rows &rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            state::Problem.WorkTable(std::int32_t(r) + 1, std::int32_t(c) + 1) = rows[r][c];
}

inline Rows workTable()
{
    const auto &P = state::Problem;
    Rows rows(P.EquationCount + 1, Row(P.VariableCount + 1));
    for (std::int32_t r = 1; r <= P.EquationCount + 1; ++r)
        for (std::int32_t c = 1; c <= P.VariableCount + 1; ++c)
            rows[r - 1][c - 1] = P.WorkTable(r, c);
    return rows;
}

inline std::vector<std::int32_t> basis()
{
    std::vector<std::int32_t> b;
    for (std::int32_t i = 1; i <= state::Problem.EquationCount; ++i)
        b.push_back(state::Problem.Basis[i]);
    return b;
}

// One block of the step log as the user reads it.
struct Block {
    int step;
    TextRow labels;              // m+1 labels, "L(x)" last
    std::vector<TextRow> values; // m+1 rows of n+1 texts
};

// The worked example of the minimum, already canonical for the basis X3, X4,
// its work table after 0 and 2 pivots, and its blocks after 0, 1 and 2
// pivots, worked by hand.
inline const Rows MinExample = {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}};
inline const Rows MinExampleAfter2 = {{1, 0, 1, -1, 2}, {0, 1, 0, 1, 3}, {0, 0, -1, -1, -8}};
inline const Block MinStep0{
    0, {"X3", "X4", "L(x)"}, {{"1", "1", "1", "0", "5"}, {"0", "1", "0", "1", "3"}, {"1", "2", "0", "0", "0"}}};
inline const Block MinStep1{
    1, {"X3", "X2", "L(x)"}, {{"1", "0", "1", "-1", "2"}, {"0", "1", "0", "1", "3"}, {"1", "0", "0", "-2", "-6"}}};
inline const Block MinStep2{
    2, {"X1", "X2", "L(x)"}, {{"1", "0", "1", "-1", "2"}, {"0", "1", "0", "1", "3"}, {"0", "0", "-1", "-1", "-8"}}};

// The whole results grid: the titles, then the blocks, the first right under
// the titles and every later one after one blank row.
inline Grid expectedGrid(int n, const std::vector<Block> &blocks)
{
    const std::size_t width = std::size_t(n) + 2;
    Grid g;
    TextRow titles(width);
    for (int c = 1; c <= n; ++c)
        titles[c] = "X" + std::to_string(c);
    titles[n + 1] = "b";
    g.push_back(titles);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0) g.push_back(TextRow(width));
        TextRow header(width);
        header[0] = "Крок " + std::to_string(blocks[b].step) + ":";
        g.push_back(header);
        for (std::size_t i = 0; i < blocks[b].labels.size(); ++i) {
            TextRow row{blocks[b].labels[i]};
            row.insert(row.end(), blocks[b].values[i].begin(), blocks[b].values[i].end());
            g.push_back(row);
        }
    }
    if (blocks.empty()) g.push_back(TextRow(width));
    return g;
}

namespace expect {

// The messages as the recorder writes them: the kind, then the text.
inline std::string error(const std::string &text) { return "Error: " + text; }
inline std::string warning(const std::string &text) { return "Warning: " + text; }
inline std::string information(const std::string &text) { return "Information: " + text; }

inline std::string duplicateBasis(const std::string &i, const std::string &j, const std::string &k)
{
    return error(texts::duplicateBasis(i, j, k));
}
inline std::string zeroPivot(const std::string &i, const std::string &k) { return error(texts::zeroPivot(i, k)); }
inline std::string negativeFreeTerm(const std::string &i, const std::string &b)
{
    return warning(texts::negativeFreeTerm(i, b));
}
inline std::string systemError() { return error(texts::systemError()); }
inline std::string success(bool minimum, const std::string &step, const std::string &limit, const std::string &value)
{
    return information(texts::success(minimum, step, limit, value));
}
inline std::string unbounded(bool minimum, const std::string &step)
{
    return information(texts::unbounded(minimum, step));
}
inline std::string limit(bool minimum, const std::string &stepLimit) { return error(texts::limit(minimum, stepLimit)); }

} // namespace expect

// Beale's cycling example for the minimum: m = 3, n = 7, basis (1, 2, 3).
inline const Rows &BealeTable = problems::Beale.rows;
inline const std::vector<std::vector<std::int32_t>> &BealeBases = problems::BealeBases;

inline std::string visible(std::string s)
{
    for (std::size_t at = s.find('\r'); at != std::string::npos; at = s.find('\r', at + 2))
        s.replace(at, 1, "\\r");
    return s;
}

// "" when equal, else where they first differ: for QVERIFY2.
inline std::string gridDifference(const Grid &actual, const Grid &expected)
{
    if (actual.size() != expected.size())
        return "row count " + std::to_string(actual.size()) + ", expected " + std::to_string(expected.size());
    for (std::size_t r = 0; r < actual.size(); ++r) {
        if (actual[r].size() != expected[r].size())
            return "row " + std::to_string(r) + " has " + std::to_string(actual[r].size()) + " columns";
        for (std::size_t c = 0; c < actual[r].size(); ++c)
            if (actual[r][c] != expected[r][c])
                return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ") is \"" + actual[r][c]
                       + "\", expected \"" + expected[r][c] + "\"";
    }
    return {};
}

inline std::string eventsDifference(const std::vector<std::string> &actual, const std::vector<std::string> &expected)
{
    for (std::size_t i = 0; i < actual.size() || i < expected.size(); ++i) {
        const std::string a = i < actual.size() ? actual[i] : "(nothing)";
        const std::string e = i < expected.size() ? expected[i] : "(nothing)";
        if (a != e) return "event " + std::to_string(i) + " is \"" + visible(a) + "\", expected \"" + visible(e) + "\"";
    }
    return {};
}

} // namespace testing

// The columns of the tests' data tables.
using Basis = std::vector<std::int32_t>;
using Blocks = std::vector<testing::Block>;
using Events = std::vector<std::string>;
Q_DECLARE_METATYPE(Blocks)
Q_DECLARE_METATYPE(Events)

#define COMPARE_GRID(actual, expected)                                                                                 \
    do {                                                                                                               \
        const std::string d_ = testing::gridDifference((actual), (expected));                                          \
        QVERIFY2(d_.empty(), d_.c_str());                                                                              \
    } while (false)

#define COMPARE_EVENTS(actual, expected)                                                                               \
    do {                                                                                                               \
        const std::string d_ = testing::eventsDifference((actual), (expected));                                        \
        QVERIFY2(d_.empty(), d_.c_str());                                                                              \
    } while (false)

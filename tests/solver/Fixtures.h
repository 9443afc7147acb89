#pragma once
// Problems, expected grids and expected message texts for the solver's tests.
// The texts are joined here from their pieces on their own, not through the
// solver's message code.
#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

#include "RecorderHost.h"
#include "state/ProblemState.h"

namespace testing {

using Row = std::vector<long double>;
using Rows = std::vector<Row>;
using TextRow = std::vector<std::string>;

// A fresh problem state with m = basis.size() equations, n variables and the
// source table rows 1..m+1 (each with n+1 entries). Flags as after start-up.
inline void setProblem(std::int32_t n, const std::vector<std::int32_t> &basis, const Rows &src)
{
    auto &P = state::Problem;
    P.reset();
    P.EquationCount = std::int32_t(basis.size());
    P.VariableCount = n;
    for (std::size_t i = 0; i < basis.size(); ++i)
        P.Basis[std::int32_t(i) + 1] = basis[i];
    for (std::size_t r = 0; r < src.size(); ++r)
        for (std::size_t c = 0; c < src[r].size(); ++c)
            P.SrcTable(std::int32_t(r) + 1, std::int32_t(c) + 1) = src[r][c];
    P.LastRow = -1;
    P.LastCol = -1;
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
    TextRow labels;         // m+1 labels, "L(x)" last
    std::vector<TextRow> values; // m+1 rows of n+1 texts
};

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
        if (b > 0)
            g.push_back(TextRow(width));
        TextRow header(width);
        header[0] = "Крок " + std::to_string(blocks[b].step) + ":";
        g.push_back(header);
        for (std::size_t i = 0; i < blocks[b].labels.size(); ++i) {
            TextRow row{blocks[b].labels[i]};
            row.insert(row.end(), blocks[b].values[i].begin(), blocks[b].values[i].end());
            g.push_back(row);
        }
    }
    if (blocks.empty())
        g.push_back(TextRow(width));
    return g;
}

namespace expect {

inline std::string sp(int count) { return std::string(std::size_t(count), ' '); }
inline const std::string CR = "\r";

inline std::string error(const std::string &text) { return "Error: " + text; }
inline std::string warning(const std::string &text) { return "Warning: " + text; }
inline std::string information(const std::string &text) { return "Information: " + text; }

inline std::string duplicateBasis(const std::string &i, const std::string &j, const std::string &k)
{
    return error("Помилка: два рівняння (" + i + " та " + j + ") мають однакову" + " базисну змінну X" + k
                 + CR + sp(16) + "Змініть її або приберіть зайве рівняння");
}

inline std::string zeroPivot(const std::string &i, const std::string &k)
{
    return error(sp(43) + "Помилка: в рівнянні " + i + CR + sp(2) + "Коефіцієнт при базисній змінній X" + k
                 + " в процесі розрахунку виявився рівним 0" + CR + "(можливо присутні лінійно залежні рівняння"
                 + " або невірно обрано базисну змінну)." + CR + CR + sp(14)
                 + "Змініть коефіцієнт або оберіть іншу базисну змінну");
}

inline std::string negativeFreeTerm(const std::string &i, const std::string &b)
{
    return warning(sp(7) + "Попередження: обраний початковий план" + CR + sp(11) + "не належить області визначення!"
                   + CR + sp(2) + "В рівнянні " + i + " вільний член" + " рівний " + b + CR + sp(8)
                   + "Розв'язок може виявитися невірним." + CR + CR
                   + "Рекомендується обрати інший склад базисних змінних");
}

inline std::string systemError()
{
    return error("Принципова помилка: в процесі розв'язку виникла системна помилка." + CR + sp(28)
                 + "Розв'язку не знайдено.");
}

inline std::string success(bool minimum, const std::string &step, const std::string &limit, const std::string &value)
{
    return information("Успіх: на кроці " + step + " (з " + limit + " кроків)"
                       + (minimum ? " знайдено мінімум цільової функції L(x)," : " знайдено максимум цільової функції L(x),")
                       + CR + "рівний " + value);
}

inline std::string unbounded(bool minimum, const std::string &step)
{
    return information("Рішення не знайдено: на кроці " + step + " виявлено," + CR
                       + (minimum ? "що область визначення необмежена знизу" : "що область визначення необмежена згори"));
}

inline std::string limit(bool minimum, const std::string &stepLimit)
{
    return error("Невідома помилка: Рішення не знайдено" + CR + "(пройдено всі " + stepLimit
                 + (minimum ? " вершини, але умови мінімуму не виявлено)" : " вершини, але умови максимуму не виявлено)"));
}

} // namespace expect

// Beale's cycling example for the minimum: m = 3, n = 7, basis (1, 2, 3).
inline const Rows BealeTable = {
    {1, 0, 0, 0.25L, -8, -1, 9, 0},
    {0, 1, 0, 0.5L, -12, -0.5L, 3, 0},
    {0, 0, 1, 0, 0, 1, 0, 1},
    {0, 0, 0, 0.75L, -20, 0.5L, -6, 0},
};
// The basis after 0..5 pivots of the cycle; after 6 it is back to the first.
inline const std::vector<std::vector<std::int32_t>> BealeBases = {
    {1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {6, 5, 3}, {6, 7, 3}, {1, 7, 3},
};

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
        if (a != e)
            return "event " + std::to_string(i) + " is \"" + visible(a) + "\", expected \"" + visible(e) + "\"";
    }
    return {};
}

} // namespace testing

// The columns of the tests' data tables.
using Basis = std::vector<std::int32_t>;
using Blocks = std::vector<testing::Block>;
using Events = std::vector<std::string>;
Q_DECLARE_METATYPE(testing::Row)
Q_DECLARE_METATYPE(testing::Rows)
Q_DECLARE_METATYPE(Basis)
Q_DECLARE_METATYPE(Blocks)
Q_DECLARE_METATYPE(Events)
Q_DECLARE_METATYPE(long double)

#define COMPARE_GRID(actual, expected)                                         \
    do {                                                                       \
        const std::string d_ = testing::gridDifference((actual), (expected));  \
        QVERIFY2(d_.empty(), d_.c_str());                                      \
    } while (false)

#define COMPARE_EVENTS(actual, expected)                                       \
    do {                                                                       \
        const std::string d_ = testing::eventsDifference((actual), (expected)); \
        QVERIFY2(d_.empty(), d_.c_str());                                      \
    } while (false)

/*
 * Writes a pasted block into the source grid cell by cell and turns the result into a message for
 * the user. Every non-empty text inside the table goes through the grid and then commitCell, which
 * reads it back and stores it in state::Problem. Success is read off the grid afterwards, since a
 * failed commit rewrites the cell. The lists of refused and cut-off cells then feed the summary,
 * which takes its names from the current grid and equation count, so it belongs before any resize.
 */
#include "editor/CellPaste.h"

#include <algorithm>
#include <string_view>

#include "editor/CellEntry.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace editor {

namespace {

// At most this many cells are named in the box for each kind of trouble.
constexpr std::size_t NamedCells = 5;

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool isVariableName(std::string_view t)
{
    return t.size() > 1 && t[0] == 'X'
           && std::all_of(t.begin() + 1, t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The "b" is required, so a block holding only basis labels such as X1, X3 is still pasted as
// data.
bool isTitleRow(const std::vector<std::string> &row)
{
    bool freeTerms = false;
    for (const std::string &cell : row) {
        const std::string t = trimmed(cell);
        if (t == "b")
            freeTerms = true;
        else if (!t.empty() && !isVariableName(t))
            return false;
    }
    return freeTerms;
}

// What the key filter would have made of the typed text: "." becomes ",".
std::string asTyped(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string cellName(const GridAccess &grid, const PastedCell &cell)
{
    // The objective row is recognised by the current m: with m = 2, row 3 is named by its label
    // and row 2 by its number.
    const int m = state::Problem.EquationCount;
    const std::string rowName = cell.row == m + 1 ? std::string(state::ObjectiveLabel) : state::integerToText(cell.row);
    const std::string colName = cell.col == 0 ? "базис" : grid.cell(cell.col, 0);
    return colName + " у рядку " + rowName;
}

std::string quoted(const std::string &text) { return "«" + text + "»"; }

} // namespace

PasteOutcome pasteCells(GridAccess &grid, const std::vector<std::vector<std::string>> &rows, int col, int row)
{
    const int m = state::Problem.EquationCount;
    const int n = state::Problem.VariableCount;
    PasteOutcome outcome;
    std::size_t first = !rows.empty() && isTitleRow(rows.front()) ? 1 : 0;
    for (std::size_t i = first; i < rows.size(); ++i) {
        // Subtracting first closes the gap of a skipped title row: with row = 1, rows[1] then
        // lands in grid row 1.
        const int r = row + int(i - first);
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int c = col + int(j);
            const std::string text = trimmed(rows[i][j]);
            if (text.empty()) continue;
            if (r < 1 || r > m + 1 || c < 0 || c > n + 1) {
                outcome.cutOff.push_back({c, r, text});
                continue;
            }
            // commitCell ignores this cell, so a text written here would stay and replace the
            // label.
            if (c == 0 && r == m + 1) {
                if (text != grid.cell(c, r)) outcome.refused.push_back({c, r, text});
                continue;
            }
            const std::string typed = c == 0 ? text : asTyped(text);
            // The write must come first, because commitCell takes the text from the grid.
            grid.setCell(c, r, typed);
            commitCell(grid, c, r);
            // A commit that converts leaves the text as typed, while one that fails puts the
            // stored value or label back, so a difference means refusal.
            if (grid.cell(c, r) == typed)
                ++outcome.taken;
            else
                outcome.refused.push_back({c, r, text});
        }
    }
    return outcome;
}

std::string pasteSummary(const PasteOutcome &outcome, const GridAccess &grid)
{
    std::string text = "Вставлено клітинок: " + state::integerToText(outcome.taken) + ".";
    if (!outcome.refused.empty()) {
        text += "\rНе прийнято (лишилося попереднє значення): "
                + state::integerToText(std::int32_t(outcome.refused.size())) + ":";
        for (std::size_t i = 0; i < std::min(NamedCells, outcome.refused.size()); ++i)
            text += "\r    " + cellName(grid, outcome.refused[i]) + ": " + quoted(outcome.refused[i].text);
        // With 7 refused cells, five are named and this line reports the other 2.
        if (outcome.refused.size() > NamedCells)
            text += "\r    … та ще " + state::integerToText(std::int32_t(outcome.refused.size() - NamedCells));
    }
    if (!outcome.cutOff.empty()) {
        text += "\rЗа межами таблиці (не вставлено): " + state::integerToText(std::int32_t(outcome.cutOff.size()))
                + ":\r    ";
        for (std::size_t i = 0; i < std::min(NamedCells, outcome.cutOff.size()); ++i)
            text += (i ? ", " : "") + quoted(outcome.cutOff[i].text);
        if (outcome.cutOff.size() > NamedCells)
            text += " … та ще " + state::integerToText(std::int32_t(outcome.cutOff.size() - NamedCells));
    }
    return text;
}

} // namespace editor

#include "editor/CellEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/CheckedInt.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace editor {

namespace {

constexpr char32_t Backspace = 8;
constexpr char32_t Swallowed = 0;

bool isDigit(char32_t key) { return key >= U'0' && key <= U'9'; }

// What may be typed into a basis label: "X" or "x" and a number.
bool passesLabelColumn(char32_t key) { return key == Backspace || isDigit(key) || key == U'X' || key == U'x'; }

// What may be typed into a value cell. There is no way to type an exponent
// or a "+": such texts can only arrive from elsewhere and meet the commit.
bool passesValueColumn(char32_t key) { return key == Backspace || isDigit(key) || key == U',' || key == U'-'; }

bool contains(std::string_view text, char ch) { return text.find(ch) != std::string_view::npos; }

// Commit of a value cell: text t of cell (c, r) into SrcTable[r, c].
//   t converts to x  ->  SrcTable[r, c] := x, the cell keeps t as typed;
//   otherwise        ->  the cell shows numberToText(SrcTable[r, c]) again.
// Every index goes through the checked grid and table: a stale pending cell
// raises a range error instead of reaching outside either of them.
void commitValue(GridAccess &grid, int c, int r)
{
    const std::string text = grid.cell(c, r);
    if (text.empty()) return; // stays empty; the table keeps its value
    state::Extended &committed = state::Problem.SrcTable(r, c);
    if (const std::optional<state::Extended> x = state::textToNumber(text))
        committed = *x;
    else
        grid.setCell(c, r, state::numberToText(committed));
}

// Commit of a basis label: text t of cell (0, r) into Basis[r].
//   t names Xk, 1 <= k <= n  ->  Basis[r] := k, the cell keeps t as typed;
//   otherwise                ->  the cell shows "X" Basis[r] again.
void commitBasisName(GridAccess &grid, int r)
{
    const std::string text = grid.cell(0, r);
    if (text.empty()) return;
    std::int32_t &basis = state::Problem.Basis[r];
    if (const std::optional<std::int32_t> k = state::basisVariableOf(text, state::Problem.VariableCount))
        basis = *k;
    else
        grid.setCell(0, r, state::variableName(basis));
}

} // namespace

void commitCell(GridAccess &grid, int col, int row)
{
    // At most one of the two commits applies: they need col > 0 and col = 0.
    // The "L(x)" label (0, m+1) is never committed. While the input is locked
    // no basis name is: during a search Basis holds the search's own basis,
    // which a label (the user's basis) must not overwrite. A value commit only
    // re-stores SrcTable, which the search never reads.
    const state::ProblemState &p = state::Problem;
    if (col > 0 && row > 0)
        commitValue(grid, col, row);
    else if (col == 0 && row >= 1 && row <= p.EquationCount && !p.InputLocked)
        commitBasisName(grid, row);
}

void StGrid_SrcDataKeyPress(const GridAccess &grid, char32_t &key)
{
    if (key == U'.') key = U',';
    if (key == U',' || key == U'-') {
        const std::string text = grid.cell(grid.col(), grid.row());
        if (contains(text, static_cast<char>(key))) {
            key = Swallowed;
            return;
        }
    }
    const bool passes = grid.col() == 0 ? passesLabelColumn(key) : passesValueColumn(key);
    if (!passes) key = Swallowed;
}

bool editingAfterSelect(int aCol, int aRow, int rowCount, bool inputLocked)
{
    const bool onObjectiveLabel = aCol == 0 && aRow == state::subChecked(rowCount, 1);
    return !(onObjectiveLabel || inputLocked);
}

void StGrid_SrcDataSelectCell(GridAccess &grid, int aCol, int aRow, bool &canSelect)
{
    (void)canSelect; // every move is allowed
    state::ProblemState &p = state::Problem;

    grid.setEditing(editingAfterSelect(aCol, aRow, grid.rowCount(), p.InputLocked));

    commitCell(grid, p.LastCol, p.LastRow);

    p.LastRow = aRow;
    p.LastCol = aCol;
}

void StGrid_SrcDataEnter(GridAccess &grid)
{
    state::Problem.LastRow = grid.row();
    state::Problem.LastCol = grid.col();
    // Leaving switched editing on for no cell in particular; the current cell
    // may be the "L(x)" label, which must not take typing when the grid is
    // entered again without a new selection (a click on the header row).
    // Only switched off here: after New editing stays off until the next
    // selection, however the grid is entered.
    if (!editingAfterSelect(grid.col(), grid.row(), grid.rowCount(), state::Problem.InputLocked))
        grid.setEditing(false);
}

void StGrid_SrcDataExit(GridAccess &grid)
{
    bool canSelect = true;
    StGrid_SrcDataSelectCell(grid, -1, -1, canSelect);
    state::Problem.LastRow = -1;
    state::Problem.LastCol = -1;
}

} // namespace editor

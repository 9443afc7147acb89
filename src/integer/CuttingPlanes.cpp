/*
 * Runs Gomory's cutting-plane loop on a copy of the relaxation's optimal table and words the
 * result. Each round drops cut rows that no longer bind, tests the vertex, adds one cut from the
 * generating row and lets the dual simplex bring the free terms back to b >= 0, so the next round
 * again starts from an optimal table. Notes on dropped rows wait in a pending list until a block
 * can carry them. The exits of the loop share one closing step, which stores the last table and
 * hands the run over.
 */
#include "integer/CuttingPlanes.h"

#include <utility>

#include "integer/DualSimplex.h"

namespace integer {

using exact::fractionText;

std::string blockTitle(std::int32_t step, std::int32_t cut)
{
    return "Крок " + std::to_string(step) + " (відсікання " + std::to_string(cut) + ", двоїстий симплекс-метод):";
}

namespace {

// Drops each cut row whose slack is basic; the notes say which.
std::vector<std::string> dropSlackCuts(ExactTable &t)
{
    std::vector<std::string> notes;
    // Bottom to top: dropRow shifts only the rows below i, which have been visited already. Each
    // note goes to the front, so the notes still read from the top row down.
    for (std::int32_t i = t.m; i >= 1; --i) {
        const std::int32_t k = t.basis[std::size_t(i - 1)];
        if (k <= t.problemColumns) continue;
        // Copied before dropRow, which erases this entry of names.
        const std::string name = t.names[std::size_t(k - 1)];
        t.dropRow(i);
        notes.insert(notes.begin(), "Змінна " + name + " знову базисна: рядок її відсікання вилучено з таблиці.");
    }
    return notes;
}

// The first row (from the top) whose cut has no term.
std::int32_t rowWithoutIntegerPoint(const ExactTable &t)
{
    // Such a row sets integers against a fraction: x1 + 2·x3 = 5/2 has an integer left side at
    // integer points and can never hold.
    for (std::int32_t i = 1; i <= t.m; ++i) {
        if (!t.integer[std::size_t(t.basis[std::size_t(i - 1)] - 1)]) continue;
        if (fractionalPart(t.b[std::size_t(i - 1)]) == 0) continue;
        if (gomoryCut(t, i).empty()) return i;
    }
    return 0;
}

} // namespace

CutRun solveByCuts(ExactTable t, const CutOptions &options)
{
    CutRun run;
    CutOutcome &out = run.outcome;
    out.direction = t.direction;
    out.value = t.value;
    std::int32_t step = options.firstStep;
    std::vector<std::string> pending;

    // Nothing may touch run or out after this call, because run is moved out. Notes still pending
    // have no next block to open, so they join the last block, if there is one.
    const auto stop = [&](CutEnd kind, std::int32_t limit) {
        out.kind = kind;
        out.limit = limit;
        run.last = t;
        if (!pending.empty() && !run.blocks.empty()) {
            auto &lines = run.blocks.back().lines;
            lines.insert(lines.end(), pending.begin(), pending.end());
        }
        return std::move(run);
    };

    for (;;) {
        for (std::string &note : dropSlackCuts(t)) {
            // The copy must come before the move into pending.
            run.notes.push_back(note);
            pending.push_back(std::move(note));
        }
        // Refreshed only here, where the table is optimal. The exits after a failed dual simplex
        // bypass it, so they report the bound from before the last cut.
        out.value = t.value;
        const std::int32_t row = generatingRow(t);
        if (row == 0) {
            // The table's variable is scale times the problem's: a column value of 3 with scale 2
            // gives X = 3/2.
            for (std::int32_t j = 1; j <= t.problemColumns; ++j)
                out.point.push_back(t.columnValue(j) / t.scale[std::size_t(j - 1)]);
            return stop(CutEnd::IntegerOptimum, 0);
        }
        if (const std::int32_t dead = rowWithoutIntegerPoint(t)) {
            out.row = dead;
            out.rowVariable = t.names[std::size_t(t.basis[std::size_t(dead - 1)] - 1)];
            return stop(CutEnd::NoIntegerSolution, 0);
        }
        // With maxRows = 100 a table of 99 rows still takes a cut and one of 100 does not. When
        // both bounds are reached, this one is reported.
        if (t.m + 1 > options.maxRows) return stop(CutEnd::TableFull, options.maxRows);
        if (out.cuts >= options.maxCuts) return stop(CutEnd::CutLimit, options.maxCuts);

        const Cut cut = gomoryCut(t, row);
        ++out.cuts;
        // The number comes from the count of cuts, which never falls, so a dropped row's name is
        // not reused.
        const std::string slack = "S" + std::to_string(out.cuts);
        std::vector<std::string> lines = std::move(pending);
        pending.clear();
        // Must run before addCut: derivationLines walks the table's columns through cut.fractions,
        // which has no entry for the new slack's column.
        if (options.keepBlocks) {
            const std::vector<std::string> derivation = derivationLines(t, cut, slack);
            lines.insert(lines.begin(), derivation.begin(), derivation.end());
        }
        addCut(t, cut, slack);
        // The block copies the table while the new free term is still negative, before any pivot.
        if (options.keepBlocks) run.blocks.push_back({step, out.cuts, blockTitle(step, out.cuts), std::move(lines), t});
        ++step;

        // A pivot neither moves nor renames columns, so the table after it still names both the
        // entering and the leaving variable.
        const auto logPass = [&](const DualPass &pass, const ExactTable &after) {
            if (!options.keepBlocks) return;
            std::string line = "Ведучий елемент " + fractionText(pass.pivot) + ": рядок " + std::to_string(pass.row)
                               + ", стовпець " + after.names[std::size_t(pass.column - 1)] + "; "
                               + after.names[std::size_t(pass.column - 1)] + " замість "
                               + after.names[std::size_t(pass.leaving - 1)] + ".";
            run.blocks.push_back({step, out.cuts, blockTitle(step, out.cuts), {std::move(line)}, after});
            ++step;
        };
        const DualResult dual = dualSimplex(t, options.maxDualPasses, logPass);
        // With blocks kept, logPass has already advanced step once per pivot.
        if (!options.keepBlocks) step += dual.passes;
        out.passes += dual.passes;
        // The table is left as it was when the infeasible row was found, so dual.row still indexes
        // its basis.
        if (dual.end == DualEnd::Infeasible) {
            out.row = dual.row;
            out.rowVariable = t.names[std::size_t(t.basis[std::size_t(dual.row - 1)] - 1)];
            out.dualRow = true;
            return stop(CutEnd::NoIntegerSolution, 0);
        }
        if (dual.end == DualEnd::PassLimit) return stop(CutEnd::PassLimit, options.maxDualPasses);
    }
}

std::string outcomeText(const CutOutcome &o)
{
    const bool min = o.direction == Direction::Minimum;
    const std::string cuts = "Відсікань: " + std::to_string(o.cuts) + ".";
    // The relaxation admits more points than the integer problem, so its optimum bounds a minimum
    // from below and a maximum from above.
    const std::string bound =
        "Остання межа оптимуму: L(x) " + std::string(min ? "≥ " : "≤ ") + fractionText(o.value) + ".";
    switch (o.kind) {
    case CutEnd::IntegerOptimum: {
        std::string text = std::string("Цілочисельний ") + (min ? "мінімум" : "максимум")
                           + " цільової функції L(x) = " + fractionText(o.value) + "\r";
        for (std::size_t j = 0; j < o.point.size(); ++j)
            text += (j ? ", X" : "X") + std::to_string(j + 1) + " = " + fractionText(o.point[j]);
        return text + ".\r" + cuts;
    }
    case CutEnd::NoIntegerSolution:
        if (o.dualRow)
            return "Задача не має цілочисельного розв'язку: у рядку " + std::to_string(o.row) + " (" + o.rowVariable
                   + ") вільний член від'ємний, а від'ємних коефіцієнтів немає.\r" + cuts;
        return "Задача не має цілочисельного розв'язку: у рядку " + std::to_string(o.row) + " (" + o.rowVariable
               + ") вільний член дробовий, а всі коефіцієнти при цілих змінних цілі.\r" + cuts;
    case CutEnd::TableFull:
        return "Таблицю заповнено: наступне відсікання дало б понад " + std::to_string(o.limit) + " рядків.\r" + bound
               + "\r" + cuts;
    case CutEnd::CutLimit:
        return "Досягнуто межі в " + std::to_string(o.limit) + " відсікань, а розв'язок ще не цілочисельний.\r" + bound
               + "\r" + cuts;
    case CutEnd::PassLimit:
        return "Двоїстий симплекс-метод після відсікання зробив " + std::to_string(o.limit)
               + " кроків і не завершився.\r" + bound + "\r" + cuts;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

} // namespace integer

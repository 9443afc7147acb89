/*
 * Words the result of a replay as the Ukrainian rows that follow the log. notes() reads the result
 * in a fixed order: divergences first, then the memory cut, then the reason for stopping, so rows
 * of all three kinds can stand together. The small helpers word one divergence from the choices of
 * both sides. Nothing is computed anew, and the bounds only supply the limits quoted.
 */
#include "exact/Notes.h"

#include <algorithm>

#include "state/NumberText.h"

namespace exact {

namespace {

std::string name(std::int32_t k) { return state::variableName(k); }

// What one side chose at a pass.
std::string choice(const Pass &p, std::int32_t leaves)
{
    // Column 0 means nothing enters. It is tested before the row, because the exact side leaves
    // its row at 0 then too.
    if (p.col == 0) return "оптимум";
    if (p.row == 0) return "вхідна " + name(p.col) + ", вихідної немає";
    // p.row numbers an equation, so the variable that leaves has to come separately.
    return "вхідна " + name(p.col) + ", вихідна " + name(leaves);
}

std::string divergence(const Divergence &d)
{
    std::string text = "Розбіжність на кроці " + std::to_string(d.step) + ": у точних дробах — "
                       + choice(d.exact, d.exactLeaves) + "; у 80-бітних числах — " + choice(d.search, d.searchLeaves);
    if (d.tie) text += " (точну рівність розірвало округлення)";
    return text;
}

} // namespace

std::vector<std::string> notes(const ReplayResult &result, const std::vector<std::int32_t> &loggedSteps,
                               const Bounds &bounds)
{
    std::vector<std::string> rows;
    // With 23 divergences, 20 get their own text and the last row counts 3.
    const std::size_t shown = std::min(result.divergences.size(), MaxDivergenceRows);
    for (std::size_t i = 0; i < shown; ++i)
        rows.push_back(divergence(result.divergences[i]));
    if (result.divergences.size() > shown)
        rows.push_back("Ще розбіжностей: " + std::to_string(result.divergences.size() - shown));

    if (result.tablesCutAt >= 0) {
        // Rounds up to whole MiB, so a bound of 1.5 MiB is quoted as 2.
        const std::string mib = std::to_string((bounds.maxTableBytes + (std::size_t(1) << 20) - 1) >> 20);
        const std::string why = "таблиці в дробах зайняли б понад " + mib + " МіБ пам'яті";
        if (result.tables.empty())
            rows.push_back("Звичайні дроби не показано: " + why);
        else
            rows.push_back("Звичайні дроби показано лише до кроку " + std::to_string(result.tables.back().step) + ": "
                           + why + "; далі таблиці десяткові");
    }

    const std::int32_t lastLogged = loggedSteps.empty() ? 0 : *std::max_element(loggedSteps.begin(), loggedSteps.end());
    const std::string digits = std::to_string(bounds.maxDigits);
    const std::string step = std::to_string(result.stopStep);
    // A stop is reported besides a memory cut, since the replay goes on after its tables are cut.
    switch (result.stop) {
    case Stop::Complete:
    case Stop::Cancelled: break;
    case Stop::TooManyPivots:
        rows.push_back("Звичайні дроби не показано: пошук зробив понад " + std::to_string(bounds.maxPivots)
                       + " кроків, а точне відтворення обмежене " + std::to_string(bounds.maxPivots) + " кроками");
        break;
    // The step that stops here is the one whose table is too long, so a stop at step 4 leaves
    // fractions up to step 3.
    case Stop::TooManyDigits: {
        const std::string why = "на кроці " + step + " кількість цифр дробу — " + std::to_string(result.longestFraction)
                                + ", більше за межу " + digits;
        if (result.stopStep == 0)
            rows.push_back("Звичайні дроби не показано: " + why);
        else
            rows.push_back("Звичайні дроби показано лише до кроку " + std::to_string(result.stopStep - 1) + ": " + why
                           + "; далі таблиці десяткові");
        break;
    }
    case Stop::ZeroPivot:
        // A failed pivot does not advance the step, so unlike the digit limit the text quotes
        // stopStep without subtracting 1.
        if (result.stopStep == 0 && result.tables.empty())
            rows.push_back("Звичайні дроби не показано: у точній арифметиці коефіцієнт при базисній змінній "
                           + name(result.zeroPivot.col) + " в рівнянні " + std::to_string(result.zeroPivot.row)
                           + " дорівнює 0, а в 80-бітних числах це залишок округлення");
        else
            rows.push_back("Звичайні дроби показано лише до кроку " + step + ": на кроці " + step
                           + " розв'язувальний елемент (рівняння " + std::to_string(result.zeroPivot.row) + ", змінна "
                           + name(result.zeroPivot.col) + ") у точній арифметиці дорівнює 0; далі таблиці десяткові");
        break;
    case Stop::Fault:
        // No row is added unless the log has a block later than the stop.
        if (lastLogged > result.stopStep)
            rows.push_back("Звичайні дроби показано лише до кроку " + step
                           + ": далі 80-бітне відтворення зупинилося на помилці");
        break;
    }
    return rows;
}

std::string progressNote(std::int32_t done, std::int32_t total)
{
    return "Звичайні дроби: обчислення, " + std::to_string(done) + " з " + std::to_string(total) + " (F8 — скасувати)";
}

} // namespace exact

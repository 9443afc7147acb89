/*
 * Checks a main window against a table of expected on/off values, one column for each phase of its
 * life. stateDifference() walks the table, reads each entry from the live window or from
 * state::Problem, and returns a sentence about the first mismatch; if the table holds, it goes on
 * to the shape of the results grid. The expected grid size comes from state::Problem as it is at
 * the time of the call, so check before the problem is reset or resized.
 */
#include "StateTable.h"

#include <QRadioButton>

#include <functional>

#include "state/ProblemState.h"
#include "ui/FormMain.h"
#include "ui/Panel.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

namespace support {

namespace {

using Read = std::function<bool(const ui::TFormMain &)>;

// One row: what it is, how to read it, and its value at start, during a
// search, after a run and after New ('1' on, '0' off, '-' not fixed by the
// state).
struct Entry {
    // Becomes the subject of the failure sentence, as in "Stop enabled is off during a search, it
    // should be on".
    const char *what;
    Read read;
    const char *values;
};

// The characters of values stand in the order of enum Phase, so a new phase needs its character at
// the same place in every row. For the radio buttons, isEnabled() also turns false when a parent
// is disabled, while WA_ForceDisabled tells that the button itself was disabled; "1001" beside
// "0000" thus demands that the disabling comes from above.
const Entry Table[] = {
    // clang-format off
    {"Calculate enabled",            [](auto &w) { return w.BitBtn_Count->isEnabled(); },            "1011"},
    {"Pause enabled",                [](auto &w) { return w.BitBtn_Pause->isEnabled(); },            "0100"},
    {"Stop enabled",                 [](auto &w) { return w.BitBtn_Stop->isEnabled(); },             "0100"},
    {"New enabled",                  [](auto &w) { return w.BitBtn_New->isEnabled(); },              "0010"},
    {"About enabled",                [](auto &w) { return w.BitBtn_About->isEnabled(); },            "1111"},
    {"Exit enabled",                 [](auto &w) { return w.BitBtn_Exit->isEnabled(); },             "1111"},
    {"SpinEdit_m read-only",         [](auto &w) { return w.SpinEdit_m->isReadOnlyMode(); },         "0110"},
    {"SpinEdit_n read-only",         [](auto &w) { return w.SpinEdit_n->isReadOnlyMode(); },         "0110"},
    {"Panel_TargetType enabled",     [](auto &w) { return w.Panel_TargetType->isEnabled(); },        "1001"},
    {"RadioButton_Min usable",       [](auto &w) { return w.RadioButton_Min->isEnabled(); },         "1001"},
    {"RadioButton_Min's own disabling",
                                     [](auto &w) { return w.RadioButton_Min->testAttribute(Qt::WA_ForceDisabled); }, "0000"},
    {"RadioButton_Max's own disabling",
                                     [](auto &w) { return w.RadioButton_Max->testAttribute(Qt::WA_ForceDisabled); }, "0000"},
    {"the source grid's editing",    [](auto &w) { return w.StGrid_SrcData->editing(); },            "-00-"},
    {"the search running",           [](auto &w) { return w.searchRunning(); },                      "0100"},
    {"InputLocked",                  [](auto &) { return state::Problem.InputLocked; },               "0110"},
    // clang-format on
};

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

} // namespace

const char *phaseName(Phase p)
{
    switch (p) {
    case Phase::Start: return "at start";
    case Phase::Searching: return "during a search";
    case Phase::AfterRun: return "after a run";
    case Phase::AfterNew: return "after New";
    }
    return "?";
}

QString stateDifference(const ui::TFormMain &w, Phase phase, std::optional<bool> editing)
{
    const QString when = QLatin1String(phaseName(phase));
    for (const Entry &e : Table) {
        // For Calculate's "1011", Searching is index 1 and gives '0': the button must be off.
        const char wanted = e.values[int(phase)];
        const bool actual = e.read(w);
        std::optional<bool> expected;
        if (wanted == '-')
            expected = editing;
        else
            expected = wanted == '1';
        // An empty expected means that the table leaves the entry open and the caller passed no
        // editing value, so the entry is skipped.
        if (expected && actual != *expected)
            return QStringLiteral("%1 is %2 %3, it should be %4")
                .arg(QLatin1String(e.what), onOff(actual), when, onOff(*expected));
    }

    // The results grid: empty at start and after New, the step-0 block on
    // top once a run has logged it.
    const ui::StringGrid *res = w.StGrid_Results;
    const int m = state::Problem.EquationCount;
    const int rows = res->rowCount();
    if (phase == Phase::Start || phase == Phase::AfterNew) {
        // The row count is tested first, so row 1 is known to exist when its cells are read below.
        if (rows != 2) return QStringLiteral("the results grid has %1 rows %2, 2 expected").arg(rows).arg(when);
        for (int c = 0; c < res->colCount(); ++c)
            if (!res->cellText(c, 1).isEmpty()) return QStringLiteral("results row 1 is not empty %1").arg(when);
        return {};
    }
    // Row 0 holds the titles, so the first logged block begins at row 1.
    if (res->cellText(0, 1) != QStringLiteral("Крок 0:"))
        return QStringLiteral("the step-0 block does not head the results grid %1").arg(when);
    if (phase == Phase::Searching && rows != m + 3)
        return QStringLiteral("the results grid has %1 rows during a search, %2 expected (step 0 alone)")
            .arg(rows)
            .arg(m + 3);
    // A run may end with step 0 alone or with a second block of the same height: for m = 3 that is
    // 6 or 12 rows, and a count between them is a failure.
    if (phase == Phase::AfterRun && rows != m + 3 && rows != 2 * m + 6)
        return QStringLiteral("the results grid has %1 rows after a run: neither step 0 alone nor step 0 and the "
                              "final table")
            .arg(rows);
    return {};
}

} // namespace support

#pragma once
// The main window's state table, written once as data: which commands,
// spin edits, the Min/Max panel and the source grid's editing are on in each
// state the window goes through, and what the results grid holds. One
// function checks a window against a row of it.
#include <QString>

#include <optional>

namespace ui {
class TFormMain;
}

namespace support {

enum class Phase { Start, Searching, AfterRun, AfterNew };
const char *phaseName(Phase p);

// Every entry of the state table for `phase` against the window: "" when all
// hold, else the first that does not. At start and after New the source
// grid's editing follows the last selection: pass `editing` to check it.
QString stateDifference(const ui::TFormMain &w, Phase phase, std::optional<bool> editing = std::nullopt);

} // namespace support

// Fails the test at once, naming the first entry that does not hold.
#define CHECK_STATE(window, ...)                                                                                       \
    do {                                                                                                               \
        const QString d_ = support::stateDifference((window), __VA_ARGS__);                                            \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                                                        \
    } while (false)

#pragma once
// What the solve run and the search need of the window, and nothing more:
// what any host gives a run. What the run is to do comes in as RunOptions,
// never asked for. The main window implements it; tests implement it with a
// recorder that can, for example, press Stop during pass 7.
#include <string>
#include <string_view>

#include "solver/RunOptions.h"
#include "solver/RunOutcome.h"

namespace solver {

class SolverHost {
public:
    virtual ~SolverHost() = default;

    // Platform.
    virtual void beep() = 0;
    // A modal box with one OK button; returns when it is closed. The text keeps
    // its carriage returns (code 13) as line breaks.
    virtual void showMessage(std::string_view text, MsgKind kind) = 0;
    // The box of a run's outcome (a refusal, the search's end, a fault),
    // shown as showMessage shows outcomeMessage(outcome). A host that adds to
    // what an outcome says (the model's own values after an optimum) reads
    // the kind here.
    virtual void showOutcome(const RunOutcome &outcome);
    // Handles every pending window event without waiting for one.
    virtual void processMessages() = 0;
    // Blocks until at least one event has arrived and handles what is pending:
    // a paused search idles here instead of spinning.
    virtual void waitForMessages() = 0;
    // A paused search is about to sleep in waitForMessages, its log as the
    // user reads it until the next change of the log: a host may show more
    // of what is logged so far (called again at every wake that changed
    // nothing).
    virtual void searchWaits() {}
    // The application's terminate flag: set once the main window has been closed.
    virtual bool terminated() const = 0;

    // The window's controls.
    // Disables Calculate and New, enables Pause and Stop, makes SpinEdit_n and
    // then SpinEdit_m read-only, disables the Min/Max panel and removes the
    // source grid's in-cell editing, in this order. Called once per run, after
    // step 0 and the warnings, with Paused and StopRequested already false,
    // SavedBasis saved and InputLocked already true.
    virtual void lockControls() = 0;
    // Enables Calculate and New, disables Pause and Stop. The input stays locked.
    virtual void unlockControls() = 0;

    // The results grid.
    virtual void setResultsRowCount(int rows) = 0;
    virtual void clearResultsRow(int row) = 0;
    virtual void setResultsCell(int col, int row, std::string_view text) = 0;
    // In a run with a teaching option on, a change of solver::RunLog (a block
    // logged, a pivot marked) that the results grid is to show.
    virtual void showResultsLog() {}
    // A run whose log has artificial columns first asks the results grid for
    // `artificials` more value columns (R1, R2, ...); every run asks with 0
    // when its log has none.
    virtual void showArtificialColumns(int artificials) { (void)artificials; }
};

} // namespace solver

#pragma once
// What the solve run and the search need of the window, and nothing more.
// The main window implements it; tests implement it with a recorder that can,
// for example, press Stop during pass 7.
#include <cstdint>
#include <string>
#include <string_view>

namespace solver {

enum class MsgKind { Error, Warning, Information };

// How a run that starts from an artificial basis gets to a feasible one.
enum class ArtificialMethod { TwoPhase, MMethod };

class SolverHost {
public:
    virtual ~SolverHost() = default;

    // Platform.
    virtual void beep() = 0;
    // A modal box with one OK button; returns when it is closed. The text keeps
    // its carriage returns (code 13) as line breaks.
    virtual void showMessage(std::string_view text, MsgKind kind) = 0;
    // Handles every pending window event without waiting for one.
    virtual void processMessages() = 0;
    // Blocks until at least one event has arrived and handles what is pending:
    // a paused search idles here instead of spinning.
    virtual void waitForMessages() = 0;
    // The application's terminate flag: set once the main window has been closed.
    virtual bool terminated() const = 0;

    // The window's controls.
    virtual bool minimumChosen() const = 0; // RadioButton_Min checked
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

    // Teaching. The two options as the user has set them, read once as a run
    // starts; and, in a run with either on, a change of solver::RunLog (a
    // block logged, a pivot marked) that the results grid is to show.
    virtual bool allStepsChosen() const { return false; }
    virtual bool stepByStepChosen() const { return false; }
    virtual void showResultsLog() {}
    // The student chooses the pivot at every pause (implies step by step).
    virtual bool studentChoosesChosen() const { return false; }

    // The artificial basis: whether the named basis is only a suggestion
    // (read once as a run starts), and by which method an artificial one
    // is then left. A run whose log has artificial columns first asks the
    // results grid for `artificials` more value columns (R1, R2, ...);
    // every run asks with 0 when its log has none.
    virtual bool artificialBasisChosen() const { return false; }
    virtual ArtificialMethod artificialMethodChosen() const { return ArtificialMethod::TwoPhase; }
    virtual void showArtificialColumns(int artificials) { (void)artificials; }

    // Equation i (from 1) as the problem the table came from writes it
    // ("c2: x1 − x2 ≥ 1"), for the boxes that name an equation; empty for a
    // table typed as it is, whose boxes keep the table's own terms.
    virtual std::string equationText(std::int32_t i) const
    {
        (void)i;
        return {};
    }
};

} // namespace solver

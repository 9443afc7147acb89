#pragma once
// A stand-in for the main window, the one every test of a run uses: records
// what the solver does to it and can act at a chosen moment of the search
// (press Stop at pass 7, toggle Pause, close the window, raise an error).
// It also holds the options a test's Calculate hands the run.
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "solver/RunOptions.h"
#include "solver/RunOutcome.h"
#include "solver/SolverHost.h"
#include "state/ProblemState.h"

namespace testing {

using Grid = std::vector<std::vector<std::string>>;

// The goal as the Min/Max choice gives it.
inline solver::Direction goal(bool minimum)
{
    return minimum ? solver::Direction::Minimum : solver::Direction::Maximum;
}

// What the locked window would show of the problem state at the moment the
// controls were locked.
struct LockSnapshot {
    bool paused = true;
    bool stopRequested = true;
    bool inputLocked = false;
    std::vector<std::int32_t> savedBasis;
};

class RecorderHost : public solver::SolverHost {
public:
    // The results grid as the window leaves it after start-up for n
    // variables: n+2 columns, the title row and one empty row.
    explicit RecorderHost(std::int32_t n) : columns_(n + 2)
    {
        grid.assign(2, std::vector<std::string>(columns_));
        for (std::int32_t c = 1; c <= n; ++c)
            grid[0][c] = "X" + std::to_string(c);
        grid[0][n + 1] = "b";
    }

    // In order: "beep", "lock", "unlock", and each message as
    // "<Error|Warning|Information>: <text>".
    std::vector<std::string> events;
    Grid grid;
    std::vector<LockSnapshot> locks;

    int pumps = 0; // processMessages calls
    int waits = 0; // waitForMessages calls
    // Run before the n-th call of processMessages / waitForMessages returns
    // (counted over the host's life, from 1).
    std::map<int, std::function<void()>> atPump;
    std::map<int, std::function<void()>> atWait;
    // Run at every processMessages call, after atPump.
    std::function<void(int pump)> everyPump;

    bool isTerminated = false;
    // What Calculate hands the run: solver::runSolve(host, host.options).
    solver::RunOptions options;
    // The outcomes shown, in order (each also as its box in `events`).
    std::vector<solver::RunOutcome> outcomes;
    // The counts of artificial columns asked of the results grid, in order,
    // and the changes of the log shown.
    std::vector<int> columnsAsked;
    int logShown = 0;
    // Writes outside the grid's rows or columns, and searches that kept
    // waiting with nothing scripted to wake them.
    std::vector<std::string> faults;

    void beep() override { events.push_back("beep"); }

    void showMessage(std::string_view text, solver::MsgKind kind) override
    {
        const char *name = kind == solver::MsgKind::Error     ? "Error"
                           : kind == solver::MsgKind::Warning ? "Warning"
                                                              : "Information";
        events.push_back(std::string(name) + ": " + std::string(text));
    }

    void processMessages() override
    {
        ++pumps;
        if (auto it = atPump.find(pumps); it != atPump.end()) it->second();
        if (everyPump) everyPump(pumps);
        if (pumps == PumpLimit) {
            // No test problem needs this many passes: end a runaway search
            // like a closed window.
            faults.push_back("search still pumping after " + std::to_string(PumpLimit) + " passes");
            isTerminated = true;
        }
    }

    void waitForMessages() override
    {
        ++waits;
        if (auto it = atWait.find(waits); it != atWait.end()) {
            it->second();
        } else if (waits > 1000) {
            // Nothing will ever come: end the search like a closed window.
            faults.push_back("waited with nothing to wake the search");
            isTerminated = true;
        }
    }

    void showOutcome(const solver::RunOutcome &outcome) override
    {
        outcomes.push_back(outcome);
        SolverHost::showOutcome(outcome);
    }

    bool terminated() const override { return isTerminated; }

    void lockControls() override
    {
        events.push_back("lock");
        const auto &P = state::Problem;
        LockSnapshot s;
        s.paused = P.Paused;
        s.stopRequested = P.StopRequested;
        s.inputLocked = P.InputLocked;
        for (std::int32_t i = 1; i <= P.EquationCount; ++i)
            s.savedBasis.push_back(P.SavedBasis[i]);
        locks.push_back(s);
    }

    void unlockControls() override { events.push_back("unlock"); }

    void setResultsRowCount(int rows) override
    {
        if (rows < 1) {
            faults.push_back("row count " + std::to_string(rows));
            return;
        }
        grid.resize(rows, std::vector<std::string>(columns_));
    }

    void clearResultsRow(int row) override
    {
        if (row < 0 || row >= int(grid.size())) {
            faults.push_back("clear row " + std::to_string(row));
            return;
        }
        for (auto &cell : grid[row])
            cell.clear();
    }

    void setResultsCell(int col, int row, std::string_view text) override
    {
        if (row < 0 || row >= int(grid.size()) || col < 0 || col >= columns_) {
            faults.push_back("cell (" + std::to_string(col) + ", " + std::to_string(row) + ")");
            return;
        }
        grid[row][col] = std::string(text);
    }

    void showResultsLog() override { ++logShown; }
    void showArtificialColumns(int artificials) override { columnsAsked.push_back(artificials); }

private:
    static constexpr int PumpLimit = 100000;
    int columns_;
};

} // namespace testing

#pragma once
// The window side of the solver for the benchmark: the results grid kept as
// strings, boxes recorded instead of shown, and a pump that is either Qt's
// real event loop (as the main window's) or none at all.
#include <QCoreApplication>
#include <QEventLoop>

#include <string>
#include <string_view>
#include <vector>

#include "solver/RunOptions.h"
#include "solver/SolverHost.h"
#include "ui/controls/EventPump.h"

namespace bench {

class BenchHost : public solver::SolverHost {
public:
    enum class Pump { None, Qt };
    BenchHost(int n, Pump pump) : columns_(n + 2), pump_(pump) { grid.assign(2, std::vector<std::string>(columns_)); }

    std::vector<std::vector<std::string>> grid;
    std::vector<std::string> messages;
    long long pumps = 0;
    ui::EventPump pump;         // the main window's pump
    solver::RunOptions options; // what Calculate hands the run

    void beep() override {}
    void showMessage(std::string_view text, solver::MsgKind) override { messages.emplace_back(text); }
    void processMessages() override
    {
        ++pumps;
        if (pump_ == Pump::Qt) pump.pump();
    }
    void waitForMessages() override
    {
        if (pump_ == Pump::Qt) pump.wait();
    }
    bool terminated() const override { return false; }
    void lockControls() override {}
    void unlockControls() override {}
    void setResultsRowCount(int rows) override { grid.resize(rows, std::vector<std::string>(columns_)); }
    void clearResultsRow(int row) override
    {
        for (auto &cell : grid.at(row))
            cell.clear();
    }
    void setResultsCell(int col, int row, std::string_view text) override { grid.at(row).at(col).assign(text); }

private:
    int columns_;
    Pump pump_;
};

} // namespace bench

#pragma once
// «Аналіз розв'язку» (Ctrl+D, on the results grid's menu): after a run that
// ended in an optimum, a section under the final table with the value of
// every variable, the dual values, the reduced costs, the ranges of the free
// terms and of the prices, the dual problem and the notes on degenerate and
// alternative optima. Computed from the run's source table and its final
// basis: in exact fractions while «Звичайні дроби» is on, otherwise in 80-bit
// values in the grid's number format, and computed again when that changes.
// The section's rows go under the fractions' notes (FractionView keeps both),
// so copy, the report and print carry them like the notes. When the table is
// the one a natural-form problem was converted to, the section goes on in the
// model's own terms: its variables and slacks, the dual value of each of its
// constraints and bounds, and its dual problem.
#include <QObject>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/Sensitivity.h"

class QAction;
class QMenu;
class QWidget;

namespace model {
class ModelLink;
}

namespace ui {

class FractionView;

class AnalysisCommand : public QObject {
    Q_OBJECT
public:
    AnalysisCommand(QWidget *window, QMenu *resultsMenu, FractionView *fractions, const model::ModelLink *model,
                    std::function<bool()> minimumChosen);

    QAction *action() const { return action_; }
    // The section's rows as last laid out; none while it is not shown.
    const std::vector<QString> &sectionRows() const { return rows_; }

    // A run is about to write the log, or New to empty it: the section goes,
    // and the command waits for an optimum.
    void runStarting();
    // The run is over: the command serves when it ended in an optimum.
    void runEnded();

private:
    void show();
    void layOut();

    QAction *action_;
    FractionView *fractions_;
    const model::ModelLink *model_;
    std::function<bool()> minimumChosen_;
    bool modelHolds_ = false;                  // the run's table was the model's
    std::optional<analysis::Optimum> optimum_; // the last run's, when it ended in one
    bool shown_ = false;
    std::vector<QString> rows_;
};

} // namespace ui

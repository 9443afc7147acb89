#pragma once
// «Аналіз розв'язку» (Ctrl+D, on the results grid's menu): after a run that
// ended in an optimum, a part under the log (AnalysisPanel) with the tables
// of the variables and of the constraints, the dual problem and the notes on
// degenerate and alternative optima. Computed from the run's source table
// and its final basis: in exact fractions while «Звичайні дроби» is on,
// otherwise in 80-bit values in the grid's number format, and computed again
// when that changes. When the table is the one a natural-form problem was
// converted to, the part speaks of the model (its variables, constraints and
// bounds by name) and its toggle gives the table's own terms. The report and
// print carry what the part shows; `--solve --analysis` prints the same
// analysis as lines of text.
#include <QObject>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/AnalysisTables.h"
#include "analysis/Sensitivity.h"

class QAction;
class QMenu;
class QVBoxLayout;
class QWidget;

namespace model {
class ModelLink;
}

namespace ui {

class AnalysisPanel;
class FractionView;

class AnalysisCommand : public QObject {
    Q_OBJECT
public:
    // The part goes into logArea at index place, hidden until Ctrl+D.
    AnalysisCommand(QWidget *window, QMenu *resultsMenu, FractionView *fractions, const model::ModelLink *model,
                    std::function<bool()> minimumChosen, QVBoxLayout *logArea, int place);

    QAction *action() const { return action_; }
    AnalysisPanel *panel() const { return panel_; }
    // What the part shows; none while it is hidden.
    const analysis::AnalysisTables *shownTables() const { return shown_ ? &tables_ : nullptr; }
    // The same analysis as lines of text (the table's terms, then the
    // model's); none while the part is hidden.
    std::vector<QString> sectionLines() const;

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
    AnalysisPanel *panel_;
    analysis::AnalysisTables tables_;
};

} // namespace ui

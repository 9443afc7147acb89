#include "ui/analysis/AnalysisCommand.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

#include "analysis/ModelSection.h"
#include "analysis/SectionText.h"
#include "model/ModelLink.h"
#include "solver/PassRecord.h"
#include "ui/controls/Dialogs.h"
#include "ui/fractions/FractionView.h"

namespace ui {

AnalysisCommand::AnalysisCommand(QWidget *window, QMenu *resultsMenu, FractionView *fractions,
                                 const model::ModelLink *model, std::function<bool()> minimumChosen)
    : QObject(window), action_(new QAction(QStringLiteral("&Аналіз розв'язку"), window)), fractions_(fractions),
      model_(model), minimumChosen_(std::move(minimumChosen))
{
    action_->setObjectName(QStringLiteral("Action_Analysis"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setShortcutVisibleInContextMenu(true); // the menu names the key
    action_->setEnabled(false);
    window->addAction(action_);
    resultsMenu->addSeparator();
    resultsMenu->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { guarded([this] { show(); }); });
    // The section follows the arithmetic of the log it stands under.
    connect(fractions_->action(), &QAction::toggled, this, [this] {
        guarded([this] {
            if (shown_) layOut();
        });
    });
}

void AnalysisCommand::runStarting()
{
    optimum_.reset();
    modelHolds_ = false;
    shown_ = false;
    action_->setEnabled(false);
    rows_.clear();
    fractions_->setSectionRows({});
}

void AnalysisCommand::runEnded()
{
    optimum_ = analysis::Optimum::ofRun(solver::Passes);
    // The link cannot break before the next run: the input stays locked.
    modelHolds_ = optimum_ && model_ && model_->holds(minimumChosen_());
    action_->setEnabled(optimum_.has_value());
}

void AnalysisCommand::show()
{
    if (!optimum_) return; // the shortcut of a greyed command
    shown_ = true;
    layOut();
}

void AnalysisCommand::layOut()
{
    const bool exactly = fractions_->action()->isChecked();
    const std::vector<std::string> lines =
        modelHolds_ ? analysis::analysisSection(*optimum_, exactly, model_->problem(), model_->form())
                    : analysis::analysisSection(*optimum_, exactly, nullptr, nullptr);
    std::vector<QString> rows;
    rows.reserve(lines.size());
    for (const std::string &line : lines)
        rows.push_back(QString::fromStdString(line));
    rows_ = rows;
    fractions_->setSectionRows(std::move(rows));
}

} // namespace ui

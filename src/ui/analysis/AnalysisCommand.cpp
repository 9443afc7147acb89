#include "ui/analysis/AnalysisCommand.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "analysis/AnalysisTables.h"
#include "analysis/ModelSection.h"
#include "analysis/SectionText.h"
#include "model/ModelLink.h"
#include "solver/PassRecord.h"
#include "ui/analysis/AnalysisPanel.h"
#include "ui/controls/Dialogs.h"
#include "ui/fractions/FractionView.h"

namespace ui {

AnalysisCommand::AnalysisCommand(QWidget *window, QMenu *resultsMenu, FractionView *fractions,
                                 const model::ModelLink *model, std::function<bool()> minimumChosen,
                                 QVBoxLayout *logArea, int place)
    : QObject(window), action_(new QAction(QStringLiteral("&Аналіз розв'язку"), window)), fractions_(fractions),
      model_(model), minimumChosen_(std::move(minimumChosen)), panel_(new AnalysisPanel(logArea->parentWidget()))
{
    logArea->insertWidget(place, panel_, 1);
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
    connect(panel_, &AnalysisPanel::termsToggled, this, [this] {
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
    tables_ = {};
    panel_->hide();
    // Each run's analysis opens in the model's terms.
    panel_->tableTerms()->setChecked(false);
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
    panel_->show();
    // The keys go on in the part: Ctrl+C copies it, Tab reaches its toggle.
    if (QWidget *page = panel_->findChild<QTabWidget *>()->currentWidget()) page->setFocus(Qt::ShortcutFocusReason);
}

void AnalysisCommand::layOut()
{
    const bool exactly = fractions_->action()->isChecked();
    const bool modelTerms = modelHolds_ && !panel_->tableTerms()->isChecked();
    if (modelTerms)
        tables_ = analysis::analysisTables(*optimum_, exactly, model_->problem(), model_->form());
    else if (modelHolds_) // the table's terms, its columns as the model marks them (a free variable's pair is one)
        tables_ =
            analysis::analysisTables(analysis::withModelColumns(*optimum_, *model_->form()), exactly, nullptr, nullptr);
    else
        tables_ = analysis::analysisTables(*optimum_, exactly, nullptr, nullptr);
    panel_->setTables(tables_, modelHolds_);
}

std::vector<QString> AnalysisCommand::sectionLines() const
{
    std::vector<QString> rows;
    if (!shown_) return rows;
    const bool exactly = fractions_->action()->isChecked();
    const std::vector<std::string> lines =
        modelHolds_ ? analysis::analysisSection(*optimum_, exactly, model_->problem(), model_->form())
                    : analysis::analysisSection(*optimum_, exactly, nullptr, nullptr);
    rows.reserve(lines.size());
    for (const std::string &line : lines)
        rows.push_back(QString::fromStdString(line));
    return rows;
}

} // namespace ui

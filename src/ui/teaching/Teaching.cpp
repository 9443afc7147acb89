#include "ui/teaching/Teaching.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "solver/LogModel.h"
#include "ui/controls/StringGrid.h"

namespace ui {

namespace {

QAction *command(QWidget *window, QMenu *menu, const char *name, const QString &text, const QKeySequence &key)
{
    auto *a = new QAction(text, window);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setShortcutVisibleInContextMenu(true); // the menu names the key
    window->addAction(a);
    menu->addAction(a);
    return a;
}

} // namespace

TeachingCommands::TeachingCommands(QWidget *window, QMenu *menu, StringGrid *results)
    : QObject(window), results_(results), rows_(solver::RunLog)
{
    allStepsAction =
        command(window, menu, "Action_AllSteps", QStringLiteral("&Усі кроки"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    stepByStepAction =
        command(window, menu, "Action_StepByStep", QStringLiteral("&Покроково"), QKeySequence(Qt::Key_F9));
    stepAction = command(window, menu, "Action_Step", QStringLiteral("К&рок"), QKeySequence(Qt::Key_F10));
    allStepsAction->setCheckable(true);
    stepByStepAction->setCheckable(true);
    stepAction->setEnabled(false);
    connect(stepAction, &QAction::triggered, this, [] { solver::Teaching.StepRequested = true; });
}

bool TeachingCommands::allSteps() const { return allStepsAction->isChecked(); }

bool TeachingCommands::stepByStep() const { return stepByStepAction->isChecked(); }

void TeachingCommands::searchStarted()
{
    allStepsAction->setEnabled(false);
    stepByStepAction->setEnabled(false);
    stepAction->setEnabled(solver::Teaching.on());
}

void TeachingCommands::searchEnded()
{
    allStepsAction->setEnabled(true);
    stepByStepAction->setEnabled(true);
    stepAction->setEnabled(false);
}

void TeachingCommands::showLog()
{
    if (results_->rowSource() != &rows_)
        results_->setRowSource(&rows_);
    else
        results_->rowSourceChanged();
}

} // namespace ui

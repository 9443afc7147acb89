#include "ui/artificial/ArtificialBasis.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "solver/LogModel.h"
#include "state/ProblemState.h"
#include "ui/controls/StringGrid.h"

namespace ui {

namespace {

QAction *checkable(QWidget *window, const char *name, const QString &text)
{
    auto *a = new QAction(text, window);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    return a;
}

} // namespace

ArtificialBasisCommands::ArtificialBasisCommands(QWidget *window, QMenu *resultsMenu, QMenu *sourceMenu,
                                                 StringGrid *results)
    : QObject(window), results_(results)
{
    artificialAction = checkable(window, "Action_ArtificialBasis", QStringLiteral("&Штучний базис"));
    artificialAction->setShortcut(QKeySequence(Qt::Key_F7));
    artificialAction->setShortcutContext(Qt::WindowShortcut);
    artificialAction->setShortcutVisibleInContextMenu(true); // the menu names the key
    window->addAction(artificialAction);
    twoPhaseAction = checkable(window, "Action_TwoPhase", QStringLiteral("Дв&оетапний метод"));
    mMethodAction = checkable(window, "Action_MMethod", QStringLiteral("&М-метод"));
    auto *methods = new QActionGroup(this);
    methods->setExclusive(true);
    methods->addAction(twoPhaseAction);
    methods->addAction(mMethodAction);
    twoPhaseAction->setChecked(true);
    for (QMenu *menu : {resultsMenu, sourceMenu}) {
        menu->addSeparator();
        menu->addAction(artificialAction);
        menu->addAction(twoPhaseAction);
        menu->addAction(mMethodAction);
    }
}

bool ArtificialBasisCommands::chosen() const { return artificialAction->isChecked(); }

solver::ArtificialMethod ArtificialBasisCommands::method() const
{
    return mMethodAction->isChecked() ? solver::ArtificialMethod::MMethod : solver::ArtificialMethod::TwoPhase;
}

void ArtificialBasisCommands::searchStarted()
{
    for (QAction *a : {artificialAction, twoPhaseAction, mMethodAction})
        a->setEnabled(false);
}

void ArtificialBasisCommands::searchEnded()
{
    for (QAction *a : {artificialAction, twoPhaseAction, mMethodAction})
        a->setEnabled(true);
}

void ArtificialBasisCommands::showColumns(int artificials)
{
    const int n = state::Problem.VariableCount;
    const int columns = n + artificials + 2;
    if (artificials == 0 && results_->colCount() == columns) return; // the grid as it always is
    results_->setColCount(columns);
    for (int k = 1; k <= artificials; ++k)
        results_->setCell(n + k, 0, solver::artificialName(k));
    results_->setCell(n + artificials + 1, 0, "b");
}

} // namespace ui

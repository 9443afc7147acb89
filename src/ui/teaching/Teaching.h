#pragma once
// The teaching commands on the results grid's menu and as window shortcuts:
// «Усі кроки» (Shift+F9), a block in the log after every pivot; «Покроково»
// (F9), a run that starts paused; «Крок» (F10), one pass of the search and
// pause again. The two options are off at every start and hold for a whole
// run from its Calculate: they can be changed between runs, not during a
// search. «Крок» is there during the search of a run with either option.
#include <QObject>

#include "ui/teaching/StepLogRows.h"

class QAction;
class QMenu;
class QWidget;

namespace ui {

class StringGrid;

class TeachingCommands : public QObject {
    Q_OBJECT
public:
    // Adds the three commands to `menu` and their shortcuts to `window`; the
    // results grid shows the log of a teaching run.
    TeachingCommands(QWidget *window, QMenu *menu, StringGrid *results);

    bool allSteps() const;
    bool stepByStep() const;

    // The search of a run starts or has ended.
    void searchStarted();
    void searchEnded();
    // The run's log changed: the results grid shows it.
    void showLog();

    QAction *allStepsAction;
    QAction *stepByStepAction;
    QAction *stepAction;

private:
    StringGrid *results_;
    StepLogRows rows_;
};

} // namespace ui

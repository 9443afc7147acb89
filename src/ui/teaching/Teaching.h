#pragma once
// The teaching commands on the results grid's menu and as window shortcuts:
// «Усі кроки» (Shift+F9), a block in the log after every pivot; «Покроково»
// (F9), a run that starts paused; «Крок» (F10), one pass of the search and
// pause again. The two options are off at every start and hold for a whole
// run from its Calculate: they can be changed between runs, not during a
// search. «Крок» is there during the search of a run with either option.
//
// «Ведучий елемент обираю я» (Ctrl+F9), off at every start and read at
// Calculate like the others, makes the run step by step and lets the
// student choose each pivot: Enter on a cell of the results grid, or a
// double click, asks the paused search to check it and make the pass;
// «Підказка» (Ctrl+H) asks for the next stage of the hint, «Крок назад»
// (Ctrl+Z, and Backspace in the results grid) for a step back. The search
// answers each on waking (solver/StudentPause.h). While the student's run
// waits, a line under the log says what to do now; it is hidden otherwise,
// so the window's layout outside such a run is untouched.
#include <QObject>

#include "ui/teaching/StepLogRows.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace ui {

class StringGrid;

class TeachingCommands : public QObject {
    Q_OBJECT
public:
    // Adds the three commands to `menu` and their shortcuts to `window`; the
    // results grid shows the log of a teaching run; `guide` is the hidden
    // line under it.
    TeachingCommands(QWidget *window, QMenu *menu, StringGrid *results, QLabel *guide);

    bool allSteps() const;
    bool stepByStep() const;
    bool studentChooses() const;

    // A key of the results grid that the student's run takes (Enter: the
    // current cell is the choice; Backspace: a step back). True when taken.
    bool resultsKey(int key);
    // A double click on a cell of the results grid.
    void resultsDoubleClicked(int col, int row);

    // The search of a run starts or has ended.
    void searchStarted();
    void searchEnded();
    // The run's log changed: the results grid shows it.
    void showLog();

    QAction *allStepsAction;
    QAction *stepByStepAction;
    QAction *stepAction;
    QAction *studentChoosesAction;
    QAction *hintAction;
    QAction *stepBackAction;

private:
    // The student's run is searching; a request is for a paused search.
    bool studentRun() const;
    bool paused();
    void choose(int col, int row);
    void showGuide();

    StringGrid *results_;
    QLabel *guide_;
    // The newest block is scrolled into view as it comes, until the user
    // scrolls the log during the run.
    bool running_ = false;
    bool userScrolled_ = false;
    StepLogRows rows_;
};

} // namespace ui

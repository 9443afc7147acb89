#pragma once
// The artificial basis on the results grid's menu and the source grid's menu:
// «Штучний базис» (F7), checkable, off at every start: with it on, the basis
// named in the source grid is only a suggestion, and Calculate starts from an
// artificial basis, or by the dual simplex method, where the named one does
// not serve. Beside it the method that leaves an artificial basis:
// «Двоетапний метод» (the default) or «М-метод». All three are read as a run
// starts and greyed while its search runs, as the teaching options are.
#include <QObject>

#include "solver/SolverHost.h"

class QAction;
class QMenu;
class QWidget;

namespace ui {

class StringGrid;

class ArtificialBasisCommands : public QObject {
    Q_OBJECT
public:
    ArtificialBasisCommands(QWidget *window, QMenu *resultsMenu, QMenu *sourceMenu, StringGrid *results);

    bool chosen() const;
    solver::ArtificialMethod method() const;

    void searchStarted();
    void searchEnded();

    // The results grid's columns for a log with `artificials` artificial
    // columns after X1..Xn: R1, R2, ..., then b. With 0, the grid's own n+2.
    void showColumns(int artificials);

    QAction *artificialAction;
    QAction *twoPhaseAction;
    QAction *mMethodAction;

private:
    StringGrid *results_;
};

} // namespace ui

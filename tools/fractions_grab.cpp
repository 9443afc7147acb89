// Not a test: types a problem into the main window with real keys, solves it
// with «Усі кроки» on, presses F8 and points at a marked cell, then saves a
// picture of the screen (the window with its tooltip) for screenshot.sh.
#include <QApplication>
#include <QHelpEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

#include "support/Driver.h"
#include "support/Program.h"
#include "ui/fractions/FractionView.h"

int main(int argc, char *argv[])
{
    if (!support::Program::hasArguments(argc, argv, 1, "fractions.png")) return 2;
    support::Program program(argc, argv); // quiet: the outcome box is not the picture
    ui::TFormMain &form = program.form();
    drive::activate(&form);
    // X2's objective entry is 0,9 - 0,3 * (0,3 / 0,1) after the canonical
    // form: 0 exactly, a residue in 80 bits, on which the maximum enters.
    drive::typeProblem(form, 2, 4, {"X1", "X4"},
                       {{"0,1", "0,3", "-1", "0", "1"}, {"0,3", "0,7", "0", "1", "2"}, {"0,3", "0,9", "0", "0", "0"}});
    drive::click(form.RadioButton_Max);
    drive::key(Qt::Key_F9, Qt::ShiftModifier); // every step, its pivot marked
    drive::click(form.BitBtn_Count);
    ui::StringGrid *grid = form.StGrid_Results;
    drive::clickCell(grid, 0, 1);
    QSignalSpy shown(form.findChild<ui::FractionView *>(), &ui::FractionView::shown);
    drive::key(Qt::Key_F8);
    if (shown.isEmpty() && !shown.wait(30000)) return 1;
    // Point at the first marked cell.
    auto *view = form.findChild<ui::FractionView *>();
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->colCount(); ++c)
            if (!view->markAt(c, r).isEmpty()) {
                const QPoint at = grid->cellRect(c, r).center();
                QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
                QApplication::sendEvent(grid->viewport(), &help);
                r = grid->rowCount();
                break;
            }
    QTest::qWait(500);
    const QRect frame = form.frameGeometry();
    const QPixmap shot = form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

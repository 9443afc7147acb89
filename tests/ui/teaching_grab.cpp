// Not a test: the worked example of the minimum in a «Покроково» run, paused
// after one Крок, so that step 0 and step 1 show with their pivots marked;
// saves a picture of the main window for scripts/screenshot.sh.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "ui/AboutBox.h"
#include "ui/Application.h"
#include "ui/FormMain.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"
#include "state/ProblemState.h"

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s teaching.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    ui::initApplication();
    ui::Windows windows;
    ui::TFormMain &w = *ui::FormMain;
    w.show();

    // The table goes in as committed values; a change of m shows them.
    const long double rows[3][5] = {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) state::Problem.SrcTable(r, c) = rows[r - 1][c - 1];
    state::Problem.Basis[1] = 3;
    state::Problem.Basis[2] = 4;
    w.SpinEdit_m->setValue(1);
    w.SpinEdit_m->setValue(2);

    int rc = 0;
    QTimer::singleShot(300, [&] {
        w.findChild<QAction *>(QStringLiteral("Action_StepByStep"))->trigger();
        QTimer::singleShot(100, [&] { w.findChild<QAction *>(QStringLiteral("Action_Step"))->trigger(); });
        QTimer::singleShot(600, [&] {
            if (!w.grab().save(QString::fromLocal8Bit(argv[1]))) rc = 1;
            w.BitBtn_Stop->click();
            w.close();
        });
        w.BitBtn_Count->click();
    });
    QApplication::exec();
    return rc;
}

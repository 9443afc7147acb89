// Not a test: the worked example of the minimum in a «Покроково» run, paused
// after one Крок, so that step 0 and step 1 show with their pivots marked;
// saves a picture of the main window for screenshot.sh.
#include <QAction>
#include <QTimer>

#include "support/Program.h"
#include "support/Window.h"
#include "ui/controls/BitmapButton.h"

int main(int argc, char *argv[])
{
    if (!support::Program::hasArguments(argc, argv, 1, "teaching.png")) return 2;
    support::Program program(argc, argv, false);
    ui::TFormMain &w = program.form();
    support::showProblem(w, problems::MinimumExample);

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

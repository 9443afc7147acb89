// Not a test: types the worked example into the main window with real keys,
// solves it with «Усі кроки» on, opens «Графік» with Ctrl+G and saves the
// picture of its window for screenshot.sh.
#include <QApplication>
#include <QScreen>

#include "support/Driver.h"
#include "support/Program.h"
#include "ui/plane/GraphCommand.h"

int main(int argc, char *argv[])
{
    if (!support::Program::hasArguments(argc, argv, 1, "graph.png")) return 2;
    support::Program program(argc, argv); // quiet: the outcome box is not the picture
    ui::TFormMain &form = program.form();
    drive::activate(&form);
    drive::typeMinimumExample(form.StGrid_SrcData);
    drive::key(Qt::Key_F9, Qt::ShiftModifier); // every step: the whole path
    drive::click(form.BitBtn_Count);
    drive::key(Qt::Key_G, Qt::ControlModifier);
    auto *graph = form.findChild<ui::GraphWindow *>();
    if (!graph || !QTest::qWaitForWindowExposed(graph)) return 1;
    QTest::qWait(300);
    const QRect frame = graph->frameGeometry();
    const QPixmap shot = graph->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

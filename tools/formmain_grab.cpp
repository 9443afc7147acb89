// Not a test: starts the program's windows as the program does and saves a
// picture of the main window (and, given a second path, of the About box),
// for screenshot.sh.
#include <QTimer>

#include "support/Program.h"
#include "ui/AboutBox.h"

int main(int argc, char *argv[])
{
    if (!support::Program::hasArguments(argc, argv, 1, "main.png [about.png]")) return 2;
    support::Program program(argc, argv, false);
    ui::TFormMain &w = program.form();
    int rc = 0;
    QTimer::singleShot(500, [&] {
        if (!w.grab().save(QString::fromLocal8Bit(argv[1]))) rc = 1;
        if (argc > 2) {
            ui::AboutBox->show();
            QTimer::singleShot(300, [&] {
                if (!ui::AboutBox->grab().save(QString::fromLocal8Bit(argv[2]))) rc = 1;
                ui::AboutBox->hide();
                w.close();
            });
        } else {
            w.close();
        }
    });
    QApplication::exec();
    return rc;
}

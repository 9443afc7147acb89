// Not a test: starts the program's windows as the program does and saves a
// picture of the main window (and, given a second path, of the About box),
// for scripts/screenshot.sh.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "ui/AboutBox.h"
#include "ui/Application.h"
#include "ui/FormMain.h"

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s main.png [about.png]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    ui::initApplication();
    ui::Windows windows;
    ui::FormMain->show();
    int rc = 0;
    QTimer::singleShot(500, [&] {
        if (!ui::FormMain->grab().save(QString::fromLocal8Bit(argv[1]))) rc = 1;
        if (argc > 2) {
            ui::AboutBox->show();
            QTimer::singleShot(300, [&] {
                if (!ui::AboutBox->grab().save(QString::fromLocal8Bit(argv[2]))) rc = 1;
                ui::AboutBox->hide();
                ui::FormMain->close();
            });
        } else {
            ui::FormMain->close();
        }
    });
    QApplication::exec();
    return rc;
}

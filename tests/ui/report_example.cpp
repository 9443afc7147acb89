// Not a test: solves the worked example of the minimum (m = 2, n = 4) in
// the program's window, its table pasted in from the clipboard, and writes
// its report as a PDF, for scripts/report-picture.sh.
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <cstdio>

#include "ui/Application.h"
#include "ui/FormMain.h"
#include "ui/ResultsOut.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s report.pdf\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    ui::initApplication();
    ui::Windows windows;
    ui::TFormMain &w = *ui::FormMain;
    w.show();
    // The boxes are not waited for: the paste's count and the outcome.
    ui::setMessageRecorder([](const QString &, ui::MsgKind) {});
    int rc = 1;
    QTimer::singleShot(200, [&] {
        QGuiApplication::clipboard()->setText(QStringLiteral("X3\t1\t1\t1\t0\t5\nX4\t0\t1\t0\t1\t3\nL(x)\t1\t2\t0\t0\t0"));
        w.StGrid_SrcData->setFocus();
        w.StGrid_SrcData->moveTo(0, 1);
        w.resultsOut()->paste();
        w.StGrid_SrcData->moveTo(1, 1);
        w.BitBtn_Count->click();
        if (w.resultsOut()->writeReport(QString::fromLocal8Bit(argv[1]), ui::ReportFormat::Pdf)) rc = 0;
        w.close();
    });
    QApplication::exec();
    return rc;
}

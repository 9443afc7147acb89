// Not a test: solves the worked example of the minimum (m = 2, n = 4) in
// the program's window and writes its report as a PDF, for
// report-picture.sh.
#include <QTimer>

#include "support/Program.h"
#include "support/Window.h"
#include "ui/controls/BitmapButton.h"
#include "ui/output/ReportExport.h"

int main(int argc, char *argv[])
{
    if (!support::Program::hasArguments(argc, argv, 1, "report.pdf")) return 2;
    // The outcome box is not waited for.
    support::Program program(argc, argv);
    ui::TFormMain &w = program.form();
    int rc = 1;
    QTimer::singleShot(200, [&] {
        support::showProblem(w, problems::MinimumExample);
        w.BitBtn_Count->click();
        if (w.reportExport()->writeReport(QString::fromLocal8Bit(argv[1]), ui::ReportFormat::Pdf)) rc = 0;
        w.close();
    });
    QApplication::exec();
    return rc;
}

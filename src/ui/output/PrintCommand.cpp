/*
 * Offers printing on the results menu and by Ctrl+P; both run printReport, which asks for the
 * printer settings and then prints the report collected by ReportExport. The form and that object
 * are held by reference and must outlive this one.
 */
#include "ui/output/PrintCommand.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/AppInfo.h"
#include "ui/FormMain.h"
#include "ui/controls/Dialogs.h"
#include "ui/output/ReportExport.h"
#include "ui/output/ReportPrint.h"
#include "ui/output/Shortcut.h"

namespace ui {

PrintCommand::PrintCommand(TFormMain &form, const ReportExport &report) : QObject(&form), form_(form), report_(report)
{
    setObjectName(QStringLiteral("PrintCommand"));
    form_.PopupMenu1->addAction(QStringLiteral("&Друк...\tCtrl+P"), this, [this] { guarded([&] { printReport(); }); })
        ->setObjectName(QStringLiteral("Results_Print"));
    connect(outputShortcut(&form_, QKeySequence(Qt::CTRL | Qt::Key_P), Qt::WindowShortcut), &QShortcut::activated, this,
            [this] { guarded([&] { printReport(); }); });
}

void PrintCommand::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(appinfo::mainCaption());
    QPrintDialog dialog(&printer, &form_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Друк звіту"));
    if (execModal(dialog) != QDialog::Accepted) return;
    // Collected after the dialog is accepted, so a cancelled print costs nothing. The ui:: is
    // needed because the method of the same name hides the free function.
    ui::printReport(report_.collectReport(), printer);
}

} // namespace ui

#pragma once
// Printing the report: «Друк...» on the results grid's menu and Ctrl+P in
// the window, through Qt's print dialog.
#include <QObject>

namespace ui {

class ReportExport;
class TFormMain;

class PrintCommand : public QObject {
    Q_OBJECT
public:
    // Its item joins the results grid's PopupMenu1; the report is the one
    // that `report` collects.
    PrintCommand(TFormMain &form, const ReportExport &report);

    void printReport();

private:
    TFormMain &form_;
    const ReportExport &report_;
};

} // namespace ui

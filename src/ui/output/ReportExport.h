#pragma once
// The report of the problem and its step log: collected from the window,
// exported to a file (PDF, HTML, CSV, LaTeX) by «Експорт звіту...» on the
// results grid's menu and by Ctrl+E in the window.
#include <QObject>
#include <QString>

#include "report/Report.h"

class QMenu;

namespace ui {

class TFormMain;

enum class ReportFormat { Pdf, Html, Csv, Latex };

class ReportExport : public QObject {
    Q_OBJECT
public:
    // Its item joins the results grid's PopupMenu1.
    explicit ReportExport(TFormMain &form);

    // The box a search ended with: kept from the start of the search on, for
    // the report; forgotten when the log is cleared.
    void setOutcome(const QString &text) { outcome_ = text; }
    void clearOutcome() { outcome_.clear(); }

    report::Report collectReport() const;
    // Writes the report; a box tells of a failure. Returns whether it was written.
    bool writeReport(const QString &fileName, ReportFormat format);
    void exportReport();

private:
    TFormMain &form_;
    QString outcome_;
};

} // namespace ui

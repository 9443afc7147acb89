#pragma once
// The report on paper: a PDF file, or any printer. Painted page by page at
// the device's own resolution: the headings, the facts, every block as a
// ruled table and the outcome. A table wider than the page is split into
// tables of as many columns as fit, each with the row labels; a table that
// runs onto the next page repeats its title row there, and a table's heading
// never stays alone at the foot of a page.
#include <QString>

#include "report/Report.h"

class QPagedPaintDevice;

namespace ui {

// Lays the report out on the device's pages and paints it.
void printReport(const report::Report &report, QPagedPaintDevice &device);

// A PDF file on A4 paper; false (with errorText set) when it cannot be written.
bool writeReportPdf(const report::Report &report, const QString &fileName, QString *errorText = nullptr);

} // namespace ui

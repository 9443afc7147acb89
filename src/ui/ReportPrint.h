#pragma once
// The report as a paged document: a PDF file, or any printer. The HTML of the
// report is laid out by Qt's rich-text engine at the device's own resolution;
// a block wider than the page is split into tables of as many columns as fit,
// each with the row labels, and every table repeats its title row on each
// page it runs onto.
#include <QString>

#include "report/Report.h"

class QPagedPaintDevice;

namespace ui {

// Lays the report out on the device's pages and paints it.
void printReport(const report::Report &report, QPagedPaintDevice &device);

// A PDF file on A4 paper; false (with errorText set) when it cannot be written.
bool writeReportPdf(const report::Report &report, const QString &fileName, QString *errorText = nullptr);

} // namespace ui

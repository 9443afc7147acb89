/*
 * Lays a report out as an HTML text document at the target device's resolution and prints it,
 * either to a given paged device or to an A4 PDF file. The PDF path only sets up the file and
 * writer, then goes through the same printing routine. There the device and page size are set
 * before the HTML is loaded, and the tables are formatted after it, since loading creates them.
 */
#include "ReportPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace ui {

namespace {

// Shared by the document's default text and the width measurement, so that both use one face and
// size.
QFont reportFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    font.setBold(bold);
    return font;
}

// Every table's first row is its title row, repeated on each page; padding
// and borders in device pixels, as wide as on a 96-dpi screen.
void formatTables(QTextFrame *frame, double px)
{
    for (QTextFrame *child : frame->childFrames()) {
        // Tables without a border keep the format the HTML gave them.
        if (auto *table = qobject_cast<QTextTable *>(child); table && table->format().border() > 0) {
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(1);
            format.setCellPadding(4 * px);
            format.setBorder(px);
            table->setFormat(format);
        }
        // Descends into every child frame, so nested tables are reached too.
        formatTables(child, px);
    }
}

} // namespace

void printReport(const report::Report &report, QPagedPaintDevice &device)
{
    QTextDocument doc;
    doc.setDefaultFont(reportFont(false));
    doc.documentLayout()->setPaintDevice(&device);
    const QSizeF page = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    doc.setPageSize(page);

    // Widths measured in bold (the title row) at the device's resolution.
    const QFontMetricsF metrics(reportFont(true), &device);
    report::PageFit fit;
    fit.textWidth = [&metrics](const std::string &text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    // Padding, borders and a margin for the table's own rounding.
    const double px = device.logicalDpiX() / 96.0;
    // Two paddings of 4 leave 6 for borders and rounding; at 300 dpi px is 3.125 and this is
    // 43.75.
    fit.cellPadding = 14 * px;
    fit.pageWidth = page.width() - 4 * doc.documentMargin();

    doc.setHtml(QString::fromStdString(report::toHtml(report, &fit)));
    formatTables(doc.rootFrame(), px);
    doc.print(&device);
}

bool writeReportPdf(const report::Report &report, const QString &fileName, QString *errorText)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    {
        // The block destroys the writer before the file's error state is read; printReport itself
        // returns no result.
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator(QStringLiteral("Симплекс-таблиця"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        printReport(report, writer);
    }
    if (file.error() != QFileDevice::NoError) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    file.close();
    return true;
}

} // namespace ui

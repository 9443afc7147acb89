/*
 * Paints a report onto the pages of a paged device, either one the caller supplies or a PDF writer
 * set up here for an A4 file. The report is handed out part by part to a document object, which
 * picks a font for each part and passes it to one painter of pages. That painter keeps a single
 * cursor, the height already used on the current page in device pixels; each piece is measured,
 * given room, drawn, and then moves the cursor down. Nothing painted is revisited, so the order of
 * the calls is the order on paper, and a piece's height must be known before it is drawn.
 */
#include "ui/output/ReportPrint.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>
#include <vector>

#include "ui/Look.h"

namespace ui {

namespace {

// The size is in points, so the pixels depend on the device: 8 points come to about 33 pixels at
// 300 dpi.
QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Paints top to bottom, starting a new page when the next piece would not fit.
class PagePainter {
public:
    // Reads the page size and resolution once, so both must be set on the device beforehand.
    // Coordinates start at the corner of the printable area, not of the sheet. px_ is the device
    // pixels in a 96-dpi pixel: 3.125 at 300 dpi.
    explicit PagePainter(QPagedPaintDevice &device)
        : device_(device), painter_(&device),
          page_(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size()),
          px_(device.logicalDpiX() / 96.0), body_(reportFont(8, false)), head_(reportFont(8, true)),
          bodyMetrics_(body_, &device), headMetrics_(head_, &device)
    {
        // Width 0 is a cosmetic pen: the rules stay one device pixel thick at whatever resolution.
        painter_.setPen(QPen(Qt::black, 0));
    }

    // Text across the page, wrapped at blanks; space before it in points.
    void paragraph(const QString &text, const QFont &font, double spaceBefore)
    {
        // Measured against the device, since screen metrics would give the wrong wrapping and
        // height at print resolution.
        const QFontMetricsF metrics(font, &device_);
        const int flags = Qt::AlignLeft | Qt::TextWordWrap;
        const QRectF box = metrics.boundingRect(QRectF(0, 0, page_.width(), page_.height()), flags, text);
        // The gap is added before asking for room, so a paragraph that moves to a new page starts
        // at its very top and the gap is dropped.
        y_ += points(spaceBefore);
        room(box.height());
        painter_.setFont(font);
        painter_.drawText(QRectF(0, y_, page_.width(), box.height()), flags, text);
        y_ += box.height();
    }

    // Name and value, one pair a line, the values lined up.
    void facts(const std::vector<std::pair<std::string, std::string>> &facts)
    {
        // A first pass finds the widest name, so that the values of all lines start at one x, 12
        // points beyond it.
        double nameWidth = 0;
        for (const auto &[name, value] : facts)
            nameWidth = std::max(nameWidth, bodyMetrics_.horizontalAdvance(QString::fromStdString(name)));
        y_ += points(4);
        for (const auto &[name, value] : facts) {
            // Room is asked for line by line: the list may break between pairs, but a name stays
            // with its value.
            room(bodyMetrics_.height());
            painter_.setFont(body_);
            // drawText at a point takes the baseline, so the ascent is added to the top of the
            // line.
            painter_.drawText(QPointF(0, y_ + bodyMetrics_.ascent()), QString::fromStdString(name));
            painter_.setFont(head_);
            painter_.drawText(QPointF(nameWidth + points(12), y_ + headMetrics_.ascent()),
                              QString::fromStdString(value));
            y_ += bodyMetrics_.height() * 1.2;
        }
    }

    // Measures the whole table first, then paints it as one or more tables side by side in content
    // but one below another on paper. The measured texts stay in texts_ and advances_, where row()
    // reads them.
    void block(const report::Block &block, const QFont &headingFont)
    {
        const report::TextTable &table = block.table;
        // An empty table paints nothing, not even its heading; the title row read below must
        // exist.
        if (table.empty()) return;
        const double pad = look::printedCellPadding * px_;
        // Each text converted and measured once: its title-row or body font.
        const std::size_t columnCount = table.front().size();
        // The title row sets the number of columns: a shorter row leaves empty texts at its end,
        // and cells beyond the title row's count are not taken.
        texts_.assign(table.size(), std::vector<QString>(columnCount));
        advances_.assign(table.size(), std::vector<double>(columnCount, 0.0));
        // Narrow columns as wide as four digits, so that short numbers stay apart.
        std::vector<double> widths(columnCount, bodyMetrics_.horizontalAdvance(QStringLiteral("0000")) + 2 * pad + px_);
        for (std::size_t r = 0; r < table.size(); ++r) {
            const QFontMetricsF &metrics = r == 0 ? headMetrics_ : bodyMetrics_;
            for (std::size_t c = 0; c < columnCount && c < table[r].size(); ++c) {
                texts_[r][c] = QString::fromStdString(table[r][c]);
                advances_[r][c] = metrics.horizontalAdvance(texts_[r][c]);
                // A column grows to its widest text plus padding on both sides and a little for
                // the rule.
                widths[c] = std::max(widths[c], advances_[r][c] + 2 * pad + px_);
            }
        }
        const auto groups = report::columnGroups(widths, page_.width());
        // Title and body rows share one height, taken from the bold font.
        const double rowHeight = headMetrics_.height() + pad;
        const QFontMetricsF headingMetrics(headingFont, &device_);

        for (const auto &group : groups) {
            // Column 0 holds the row labels and is put in front of each group, whose ends are both
            // included: a group (3, 5) gives columns 0, 3, 4, 5.
            std::vector<int> columns{0};
            for (int c = group.first; c <= group.second; ++c)
                columns.push_back(c);
            const std::string title = groups.size() > 1 ? report::groupTitle(block, group) : block.title;
            // The heading keeps the title row and a first row with it.
            y_ += points(8);
            room(headingMetrics.height() * 1.3 + 2 * rowHeight);
            painter_.setFont(headingFont);
            painter_.drawText(QPointF(0, y_ + headingMetrics.ascent()), QString::fromStdString(title));
            y_ += headingMetrics.height() * 1.3;
            // The rules of each page's part of the table: a line over every
            // row, and the column lines and the closing line once per part.
            double top = y_;
            // Captures by reference, so it uses top and y_ as they are when called. It must run
            // before newPage(), which sets y_ to 0 and moves the painter to the next sheet.
            auto closePart = [&] {
                double x = 0;
                painter_.drawLine(QLineF(0, top, 0, y_));
                for (int c : columns) {
                    x += widths[std::size_t(c)];
                    painter_.drawLine(QLineF(x, top, x, y_));
                }
                painter_.drawLine(QLineF(0, y_, x, y_));
            };
            row(0, columns, widths, rowHeight);
            for (std::size_t r = 1; r < table.size(); ++r) {
                // room() is not used here, because a break inside a table has to close the rules
                // on the old page and repeat the title row on the new one.
                if (y_ + rowHeight > page_.height()) {
                    closePart();
                    newPage();
                    top = y_;
                    row(0, columns, widths, rowHeight);
                }
                row(r, columns, widths, rowHeight);
            }
            closePart();
        }
    }

    // The picture as lines, as wide as it was drawn (96 pixels an inch) but
    // no wider than the page, kept whole on one page.
    void picture(const report::Picture &picture)
    {
        QSvgRenderer svg(QByteArray::fromStdString(picture.svg));
        // The size check also guards the division by the width below.
        if (!svg.isValid() || picture.width <= 0 || picture.height <= 0) return;
        // At 300 dpi on A4 with 15 mm margins the page is about 2126 pixels wide: a picture 480
        // wide takes 1500, while one of 800 by 600 would need 2500 and is cut down to about 2126
        // by 1594, its proportions kept.
        const double width = std::min(page_.width(), picture.width * px_);
        const double height = width * picture.height / picture.width;
        y_ += points(6);
        room(height);
        svg.render(&painter_, QRectF(0, y_, width, height));
        y_ += height;
    }

private:
    // A point is 1/72 inch: 14 points are about 58 pixels at 300 dpi.
    double points(double pt) const { return pt * device_.logicalDpiY() / 72.0; }

    void room(double height)
    {
        // At the top of a page no break is made, however tall the piece, as a new page would offer
        // no more room and leave a blank one behind.
        if (y_ > 0 && y_ + height > page_.height()) newPage();
    }

    void newPage()
    {
        device_.newPage();
        y_ = 0;
    }

    // One ruled row of the current block: labels left, values right, the
    // title row (r = 0) shaded.
    void row(std::size_t r, const std::vector<int> &columns, const std::vector<double> &widths, double height)
    {
        const bool title = r == 0;
        const QFontMetricsF &metrics = title ? headMetrics_ : bodyMetrics_;
        const double pad = look::printedCellPadding * px_;
        // Centres the line of text in the row's height.
        const double baseline = y_ + (height - metrics.height()) / 2 + metrics.ascent();
        painter_.setFont(title ? head_ : body_);
        double right = 0;
        for (int c : columns)
            right += widths[std::size_t(c)];
        // The shade goes first, or it would cover the rule and the texts.
        if (title) painter_.fillRect(QRectF(0, y_, right, height), look::titleRowShade);
        painter_.drawLine(QLineF(0, y_, right, y_));
        double x = 0;
        for (int c : columns) {
            const double w = widths[std::size_t(c)];
            // Right-aligned cells end at the padding, using the advance measured in block() with
            // the same font.
            const double left = c == 0 ? x + pad : x + w - pad - advances_[r][std::size_t(c)];
            painter_.drawText(QPointF(left, baseline), texts_[r][std::size_t(c)]);
            x += w;
        }
        y_ += height;
    }

    // The order of these members matters: they are initialised in it, the painter needs the
    // device, and the metrics need both fonts and the device.
    QPagedPaintDevice &device_;
    QPainter painter_;
    QRectF page_;
    double px_;
    QFont body_, head_;
    QFontMetricsF bodyMetrics_, headMetrics_;
    double y_ = 0;
    // Texts and widths of the block being painted, by row and column; block() refills them before
    // row() is called.
    std::vector<std::vector<QString>> texts_;
    std::vector<std::vector<double>> advances_;
};

// The report's parts on pages, in the order every document gives them.
class PrintedDocument final : public report::Document {
public:
    explicit PrintedDocument(QPagedPaintDevice &device) : pages_(device) {}

    void title(const std::string &text) override { pages_.paragraph(QString::fromStdString(text), titleFont_, 0); }
    void facts(const std::vector<std::pair<std::string, std::string>> &facts) override { pages_.facts(facts); }
    void source(const report::Block &block) override { pages_.block(block, sectionFont_); }
    void picture(const report::Picture &picture) override
    {
        section(picture.title);
        pages_.picture(picture);
    }
    void section(const std::string &title) override
    {
        pages_.paragraph(QString::fromStdString(title), sectionFont_, 14);
    }
    void step(const report::Block &block) override { pages_.block(block, stepFont_); }
    void note(const std::string &line) override { pages_.paragraph(QString::fromStdString(line), textFont_, 4); }
    void outcome(const std::vector<std::string> &lines) override
    {
        // The lines are joined into one paragraph, so that they are measured together and stay on
        // one page.
        QStringList text;
        for (const std::string &line : lines)
            text << QString::fromStdString(line);
        pages_.paragraph(text.join(QLatin1Char('\n')), textFont_, 4);
    }

private:
    PagePainter pages_;
    const QFont titleFont_ = reportFont(14, true);
    const QFont sectionFont_ = reportFont(11, true);
    const QFont stepFont_ = reportFont(9, true);
    const QFont textFont_ = reportFont(9, false);
};

} // namespace

void printReport(const report::Report &report, QPagedPaintDevice &device)
{
    // The painter lives as long as this object and ends its work on the device when the function
    // returns.
    PrintedDocument document(device);
    report::writeParts(report, document);
}

bool writeReportPdf(const report::Report &report, const QString &fileName, QString *errorText)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    {
        // The inner scope destroys the writer before the file's error is looked at, so that what
        // it writes at its end is counted too.
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator(QStringLiteral("Симплекс-таблиця"));
        // Resolution and layout come before printReport(), because the painter reads them when it
        // is built.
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

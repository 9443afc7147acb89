// How a string grid paints: every cell exactly as the style would paint it
// (the grid keeps its texts' glyphs and sets numbers without shaping, which
// must not move a pixel), and a scroll bar that still repaints when what it
// shows changes.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QtTest>
#include <vector>

#include "support/Driver.h"
#include "ui/Look.h"
#include "ui/controls/CellDelegate.h"
#include "ui/controls/StringGrid.h"

namespace {

// Rows read from a source, as the log's are, with a marked cell: a ground of
// its own and a bold font, as a pivot element has.
class MarkedRows final : public ui::GridRowSource {
public:
    std::vector<std::vector<QString>> rows; // [row - 1][col]
    int markCol = 2, markRow = 2;

    int rowCount() const override { return int(rows.size()); }
    QString text(int col, int row) const override
    {
        const auto &r = rows[std::size_t(row - 1)];
        return std::size_t(col) < r.size() ? r[std::size_t(col)] : QString();
    }
    QVariant data(int col, int row, int role) const override
    {
        if (col != markCol || row != markRow) return {};
        if (role == Qt::BackgroundRole) return QBrush(ui::look::pivotElement);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    int wideRow() const override { return 0; }
    int takeFirstChangedRow() override { return 0; }
};

// Numbers as the log writes them (long ones cut or elided at the cell's edge), names,
// Cyrillic, an empty cell, two lines, pairs that fonts join or kern.
const QStringList cellTexts = {
    QStringLiteral("0"),
    QStringLiteral("-0,387356201168729"),
    QStringLiteral("1,5E-20"),
    QStringLiteral("-17/243"),
    QStringLiteral("12345678901234567890"),
    QStringLiteral("Базис"),
    QStringLiteral("X12"),
    QString(),
    QStringLiteral("L = 12,5"),
    QStringLiteral("два\nрядки"),
    QStringLiteral("ffi fl AV To 7, 1.1 -1 --"),
    QStringLiteral("Ціна ≤ 3½ × 2"),
    QStringLiteral(" 0,5 "),
    QStringLiteral("-INF"),
    QStringLiteral("0,000123"),
    QStringLiteral("1 000 000"),
};

// A window filled by a grid.
struct GridWindow : QWidget {
    explicit GridWindow(QSize size) : grid(new ui::StringGrid(this))
    {
        (new QVBoxLayout(this))->addWidget(grid);
        resize(size);
    }
    ui::StringGrid *grid;
};

QImage grabViewport(ui::StringGrid *grid)
{
    return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels differ, for a failure's message.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class TestGridPainting : public QObject {
    Q_OBJECT

private slots:
    void cellsPaintAsTheStyle_data();
    void cellsPaintAsTheStyle();
    void scrollBarFollowsTheRows_data();
    void scrollBarFollowsTheRows();
};

void TestGridPainting::cellsPaintAsTheStyle_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("colWidth");
    QTest::addColumn<bool>("fromSource");
    QTest::addColumn<int>("elide"); // Qt::TextElideMode

    QTest::newRow("the grids' font, as typed") << ui::look::font(8) << 64 << false << int(Qt::ElideNone);
    QTest::newRow("the grids' font, a log with a marked cell") << ui::look::font(8) << 64 << true << int(Qt::ElideNone);
    QTest::newRow("narrow columns") << ui::look::font(8) << 18 << true << int(Qt::ElideNone);
    QTest::newRow("wide columns") << ui::look::font(8) << 230 << false << int(Qt::ElideNone);
    QTest::newRow("bold") << ui::look::font(8, true) << 64 << true << int(Qt::ElideNone);
    QTest::newRow("larger") << ui::look::font(12) << 90 << true << int(Qt::ElideNone);
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(15);
    QTest::newRow("a serif face") << serif << 70 << false << int(Qt::ElideNone);
    QFont italic = ui::look::font(10);
    italic.setItalic(true);
    QTest::newRow("italic") << italic << 64 << true << int(Qt::ElideNone);
    QTest::newRow("elided, where a grid asks for it") << ui::look::font(8) << 40 << true << int(Qt::ElideRight);
    // As the window's grids are: a cut text ends in «…» (set from its kept
    // elided text, which must land where the style's would).
    QTest::newRow("the window's log, elided") << ui::look::font(10) << 64 << true << int(Qt::ElideRight);
    QTest::newRow("the window's source grid, elided") << ui::look::font(10) << 64 << false << int(Qt::ElideRight);
    QTest::newRow("elided, bold") << ui::look::font(10, true) << 64 << true << int(Qt::ElideRight);
}

void TestGridPainting::cellsPaintAsTheStyle()
{
    QFETCH(QFont, font);
    QFETCH(int, colWidth);
    QFETCH(bool, fromSource);
    QFETCH(int, elide);

    MarkedRows source; // outlives the grid that reads it
    GridWindow window(QSize(900, 420));
    ui::StringGrid *grid = window.grid;
    grid->setFont(font);
    const int cols = 12, rows = 14;
    grid->setColCount(cols);
    grid->setDefaultColWidth(colWidth);
    grid->setTextElideMode(Qt::TextElideMode(elide));
    if (fromSource) {
        for (int r = 1; r < rows; ++r) {
            std::vector<QString> row;
            for (int c = 0; c < cols; ++c)
                row.push_back(cellTexts[(r * 5 + c * 3) % cellTexts.size()]);
            source.rows.push_back(row);
        }
        grid->setRowSource(&source);
    } else {
        grid->setRowCount(rows);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->setCellText(c, r, cellTexts[(r * 7 + c) % cellTexts.size()]);
    }
    QVERIFY(drive::activate(&window));
    // A current cell: selected and focused, as the style paints it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->cellRect(3, 4).center());
    QCoreApplication::processEvents();

    const QImage kept = grabViewport(grid);
    const QImage keptAgain = grabViewport(grid); // from the kept glyphs this time
    auto *styled = new QStyledItemDelegate(grid);
    QAbstractItemDelegate *own = grid->itemDelegate();
    grid->setItemDelegate(styled);
    const QImage byStyle = grabViewport(grid);
    grid->setItemDelegate(own);

    QVERIFY2(kept == byStyle, qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(kept, byStyle))));
    QVERIFY2(keptAgain == byStyle,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(keptAgain, byStyle))));
}

// The grid's scroll bar skips the repaint when its steps are set to what
// they were; what it shows must still follow the rows as they come and the
// view as it scrolls.
void TestGridPainting::scrollBarFollowsTheRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrollTo");

    QTest::newRow("rows added, the page unchanged") << 200 << 0;
    QTest::newRow("rows added and scrolled to the last") << 200 << 199;
    QTest::newRow("rows taken away") << 30 << 0;
}

void TestGridPainting::scrollBarFollowsTheRows()
{
    QFETCH(int, rows);
    QFETCH(int, scrollTo);

    GridWindow window(QSize(300, 300));
    ui::StringGrid *grid = window.grid;
    grid->setColCount(3);
    grid->setRowCount(60);
    QVERIFY(drive::activate(&window));
    QScrollBar *bar = grid->verticalScrollBar();
    const int pageBefore = bar->pageStep();
    const int maximumBefore = bar->maximum();

    grid->setRowCount(rows);
    if (scrollTo > 0) grid->scrollTo(grid->model()->index(scrollTo - 1, 0));
    QTRY_VERIFY(bar->maximum() != maximumBefore);
    QCOMPARE(bar->pageStep(), pageBefore);
    QCoreApplication::processEvents();

    // The bar painted afresh, against what the window shows of it.
    const QImage fresh = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCoreApplication::processEvents();
    const QRect onWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    const qreal ratio = window.devicePixelRatioF();
    const QImage shown = window.screen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .copy(QRect(onWindow.topLeft() * ratio, onWindow.size() * ratio))
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), fresh.size());
    QVERIFY2(shown == fresh, qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(shown, fresh))));
}

QTEST_MAIN(TestGridPainting)
#include "test_gridpainting.moc"

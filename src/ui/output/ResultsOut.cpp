/*
 * Carries the grids' contents to the clipboard, to files and to the printer, and brings clipboard
 * cells into the source grid. The constructor hangs the commands on two menus and on keys, and
 * both lead to the same methods. Copying turns a range of cells into a table of UTF-8 texts and
 * offers it as plain text and HTML; pasting goes the other way and leaves the placing of cells to
 * the editor's paste. Export and print both start from collectReport(), which reads the grids, the
 * shared problem state and the kept outcome afresh at each call, so a report shows them as they
 * stand at that moment.
 */
#include "ui/output/ResultsOut.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

#include "editor/CellPaste.h"
#include "solver/PassRecord.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "ui/AppInfo.h"
#include "ui/FormMain.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/output/ReportPrint.h"

namespace ui {

using state::Problem;

namespace {

// The report's side works on std::string; toStdString gives UTF-8, which fromStdString reads back.
std::string utf8(const QString &text) { return text.toStdString(); }

// In the range x is the column and y the row, with both ends included: QRect(0, 0, 3, 2) takes
// columns 0 to 2 of rows 0 and 1. A range of height 0 gives an empty table.
report::TextTable textsOf(const StringGrid &grid, const QRect &range)
{
    report::TextTable table;
    table.reserve(std::size_t(range.height()));
    for (int r = range.top(); r <= range.bottom(); ++r) {
        report::Row row;
        row.reserve(std::size_t(range.width()));
        for (int c = range.left(); c <= range.right(); ++c)
            row.push_back(utf8(grid.cellText(c, r)));
        table.push_back(std::move(row));
    }
    return table;
}

// The first table of an HTML text, read by Qt's rich-text engine.
report::TextTable htmlTable(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QTextTable *table = nullptr;
    // Looks only at frames directly under the document's root and stops at the first table; the
    // assignment in the condition leaves it in `table`, or null when there is none.
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame))) break;
    report::TextTable rows;
    // No table gives no rows, which tableOf() takes as the sign to fall back on the plain text.
    if (!table) return rows;
    for (int r = 0; r < table->rows(); ++r) {
        report::Row row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // Selects the cell from its first to its last position; simplified() then turns line
            // breaks and runs of blanks into single blanks, so a cell of several paragraphs
            // becomes one line.
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // A merged cell counts once, at its first row and column.
            const bool first = cell.row() == r && cell.column() == c;
            // For a cell spanning columns 0 and 1, cellAt(r, 1) returns the same cell with
            // column() 0, so an empty text is pushed there and the later columns keep their
            // places.
            row.push_back(first ? utf8(cursor.selectedText().simplified()) : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The charset is named so that a receiving program reads the Cyrillic texts as UTF-8.
QString htmlDocument(const std::string &body)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + QString::fromStdString(body)
           + QStringLiteral("</body></html>");
}

const char *suffixOf(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf: return "pdf";
    case ReportFormat::Html: return "html";
    case ReportFormat::Csv: return "csv";
    case ReportFormat::Latex: return "tex";
    }
    // Reached only by a value outside the enumeration.
    return "pdf";
}

// The dialog's filters, in the order of ReportFormat.
const QStringList &filters()
{
    static const QStringList list = {QStringLiteral("PDF (*.pdf)"), QStringLiteral("HTML (*.html *.htm)"),
                                     QStringLiteral("CSV (*.csv)"), QStringLiteral("LaTeX (*.tex)")};
    return list;
}

// Takes the extension without its dot, in either case. On an unknown one it returns false and
// leaves `format` as it was.
bool formatOfSuffix(const QString &suffix, ReportFormat &format)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("pdf"))
        format = ReportFormat::Pdf;
    else if (s == QLatin1String("html") || s == QLatin1String("htm"))
        format = ReportFormat::Html;
    else if (s == QLatin1String("csv"))
        format = ReportFormat::Csv;
    else if (s == QLatin1String("tex"))
        format = ReportFormat::Latex;
    else
        return false;
    return true;
}

// The parent owns the shortcut; the context says where the focus must be for the keys to work.
QShortcut *shortcut(QWidget *parent, const QKeySequence &keys, Qt::ShortcutContext context)
{
    auto *s = new QShortcut(keys, parent);
    s->setContext(context);
    return s;
}

} // namespace

// The form is the QObject parent and so deletes this object. Its grids and PopupMenu1 must exist
// already, as the items and keys are attached here.
ResultsOut::ResultsOut(TFormMain &form, QMenu &sourceMenu) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("ResultsOut"));
    addResultsMenuItems(form_.PopupMenu1);
    addSourceMenuItems(sourceMenu);
    wireKeys();
}

void ResultsOut::addResultsMenuItems(QMenu *menu)
{
    StringGrid *grid = form_.StGrid_Results;
    if (!menu->isEmpty()) menu->addSeparator();
    // The text after the tab is only shown as the key's name; the key itself is set up in
    // wireKeys(). The grid pointer is captured by value, because the local variable is gone when
    // the item is chosen.
    menu->addAction(QStringLiteral("&Копіювати\tCtrl+C"), this,
                    [this, grid] { guarded([&] { copy(*grid, selectedRange(*grid)); }); })
        ->setObjectName(QStringLiteral("Results_Copy"));
    menu->addAction(QStringLiteral("Копіювати в&се"), this,
                    [this, grid] { guarded([&] { copy(*grid, wholeGrid(*grid)); }); })
        ->setObjectName(QStringLiteral("Results_CopyAll"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Експорт звіту...\tCtrl+E"), this, [this] { guarded([&] { exportReport(); }); })
        ->setObjectName(QStringLiteral("Results_Export"));
    menu->addAction(QStringLiteral("&Друк...\tCtrl+P"), this, [this] { guarded([&] { printReport(); }); })
        ->setObjectName(QStringLiteral("Results_Print"));
}

void ResultsOut::addSourceMenuItems(QMenu &menu)
{
    StringGrid *grid = form_.StGrid_SrcData;
    if (!menu.isEmpty()) menu.addSeparator();
    menu.addAction(QStringLiteral("&Копіювати\tCtrl+C"), this,
                   [this, grid] { guarded([&] { copy(*grid, selectedRange(*grid)); }); })
        ->setObjectName(QStringLiteral("SrcData_Copy"));
    menu.addAction(QStringLiteral("Копіювати в&се"), this,
                   [this, grid] { guarded([&] { copy(*grid, wholeGrid(*grid)); }); })
        ->setObjectName(QStringLiteral("SrcData_CopyAll"));
    // Kept in a member so that its enabled state can be set each time the menu is about to show.
    pasteAction_ =
        menu.addAction(QStringLiteral("&Вставити\tCtrl+Shift+V"), this, [this] { guarded([&] { paste(); }); });
    pasteAction_->setObjectName(QStringLiteral("SrcData_Paste"));
    // The locked input takes no paste: the item is shown, but greyed.
    connect(&menu, &QMenu::aboutToShow, this, [this] { pasteAction_->setEnabled(!Problem.InputLocked); });
}

void ResultsOut::wireKeys()
{
    // The grids leave Ctrl+letter to the window's shortcuts, so these see
    // the keys before the source grid's key filter would swallow them; Ctrl+V
    // alone is not taken and still meets that filter.
    for (StringGrid *grid : {form_.StGrid_SrcData, form_.StGrid_Results})
        connect(shortcut(grid, QKeySequence::Copy, Qt::WidgetWithChildrenShortcut), &QShortcut::activated, this,
                [this, grid] { guarded([&] { copyKey(*grid); }); });
    // The grid's keys also work while a child of the grid has the focus, whereas the export and
    // print keys below work anywhere in the window.
    connect(
        shortcut(form_.StGrid_SrcData, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), Qt::WidgetWithChildrenShortcut),
        &QShortcut::activated, this, [this] { guarded([&] { paste(); }); });
    connect(shortcut(&form_, QKeySequence(Qt::CTRL | Qt::Key_E), Qt::WindowShortcut), &QShortcut::activated, this,
            [this] { guarded([&] { exportReport(); }); });
    connect(shortcut(&form_, QKeySequence(Qt::CTRL | Qt::Key_P), Qt::WindowShortcut), &QShortcut::activated, this,
            [this] { guarded([&] { printReport(); }); });
}

// ---- Copy --------------------------------------------------------------------

QRect ResultsOut::selectedRange(const StringGrid &grid) { return grid.selectedRange(); }

// Starts at row 0 and column 0, so the title row and the row labels are copied too.
QRect ResultsOut::wholeGrid(const StringGrid &grid) { return QRect(0, 0, grid.colCount(), grid.rowCount()); }

// Returns a new object that belongs to the caller; copy() passes it on to the clipboard.
QMimeData *ResultsOut::mimeOf(const StringGrid &grid, const QRect &range)
{
    const report::TextTable table = textsOf(grid, range);
    auto *mime = new QMimeData;
    mime->setText(QString::fromStdString(report::toTabSeparated(table)));
    // The second argument is 1 only when the range starts at the grid's title row: rows 0 to 3
    // give 1, rows 2 to 3 give 0.
    mime->setHtml(htmlDocument(report::toHtmlTable(table, range.top() == 0 ? 1 : 0)));
    return mime;
}

void ResultsOut::copy(StringGrid &grid, const QRect &range)
{
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mimeOf(grid, range));
}

void ResultsOut::copyKey(StringGrid &grid)
{
    // With an editor at hand the range is never copied: if no text is selected in it, the
    // clipboard keeps what it had.
    if (QLineEdit *editor = grid.inplaceEditor()) {
        if (editor->hasSelectedText()) QGuiApplication::clipboard()->setText(editor->selectedText());
        return;
    }
    copy(grid, selectedRange(grid));
}

// ---- Paste -------------------------------------------------------------------

report::TextTable ResultsOut::tableOf(const QMimeData &mime)
{
    // HTML is preferred because its cells are marked explicitly, but only if it holds a table;
    // formatted text without one is split by parseDelimited() instead.
    if (mime.hasHtml() && mime.html().contains(QLatin1String("<table"), Qt::CaseInsensitive)) {
        report::TextTable rows = htmlTable(mime.html());
        if (!rows.empty()) return rows;
    }
    return mime.hasText() ? report::parseDelimited(utf8(mime.text())) : report::TextTable{};
}

void ResultsOut::paste()
{
    // Asked here as well as in the menu, since Ctrl+Shift+V arrives without the menu having been
    // shown.
    if (Problem.InputLocked) {
        MessageDlg(QStringLiteral("Вставлення неможливе: вихідну таблицю заблоковано до «Новий розрахунок»."),
                   MsgKind::Warning);
        return;
    }
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // A clipboard that offers no data is treated like an empty one and meets the message below.
    const report::TextTable rows = mime ? tableOf(*mime) : report::TextTable{};
    // Becomes true at the first cell with something besides blanks and tabs, so a block of blank
    // cells is turned away before the grid is touched.
    bool any = false;
    for (const report::Row &row : rows)
        for (const std::string &cell : row)
            any = any || cell.find_first_not_of(" \t") != std::string::npos;
    if (!any) {
        MessageDlg(QStringLiteral("У буфері обміну немає тексту чи таблиці для вставлення."), MsgKind::Warning);
        return;
    }
    StringGrid &grid = *form_.StGrid_SrcData;
    // The cell being typed is committed first, as leaving it would commit it.
    grid.moveTo(grid.col(), grid.row());
    grid.closeEditor();
    // The grid's current cell is where the block starts.
    const editor::PasteOutcome outcome = editor::pasteCells(grid, rows, grid.col(), grid.row());
    // A paste that took every cell shows itself in the grid; a box is for
    // what was refused or cut off.
    if (outcome.refused.empty() && outcome.cutOff.empty()) return;
    // Reached only when some cells were refused or cut off.
    MessageDlg(QString::fromStdString(editor::pasteSummary(outcome, grid)), MsgKind::Warning);
}

// ---- Report ------------------------------------------------------------------

report::Report ResultsOut::collectReport() const
{
    report::Report r;
    r.title = utf8(appinfo::mainCaption());
    const int m = Problem.EquationCount;
    const int n = Problem.VariableCount;
    // During a search Basis is the search's; the user's is kept aside.
    const bool searching = form_.searchRunning();
    // The reference avoids a copy and picks the basis the user named, whichever of the two arrays
    // holds it now.
    const state::BasisArray &users = searching ? Problem.SavedBasis : Problem.Basis;
    std::string basis;
    // Equations and basis entries are counted from 1; the separator goes before each name but the
    // first.
    for (int i = 1; i <= m; ++i)
        basis += (i > 1 ? ", " : "") + state::variableName(users[i]);
    r.facts = {{"Кількість рівнянь m", state::integerToText(m)},
               {"Кількість змінних n", state::integerToText(n)},
               {"Шукати", form_.RadioButton_Min->isChecked() ? "мінімум" : "максимум"},
               {"Базис", basis}};

    const StringGrid &src = *form_.StGrid_SrcData;
    r.source = {"Вихідна симплекс-таблиця", textsOf(src, wholeGrid(src))};

    // The log's blocks: a "Крок" row, then its rows up to an empty one.
    const StringGrid &log = *form_.StGrid_Results;
    r.stepsTitle = "Результати пошуку";
    // The range is one row high, so front() is there to take. These titles become the first row of
    // every block's table, which the printed and ruled form treats as its title row.
    const report::Row titles = textsOf(log, QRect(0, 0, log.colCount(), 1)).front();
    // The block now being filled, or null between blocks. It points into r.steps, whose elements
    // may move on push_back, so it is set anew right after each one.
    report::Block *block = nullptr;
    for (int row = 1; row < log.rowCount(); ++row) {
        report::Row cells = textsOf(log, QRect(0, row, log.colCount(), 1)).front();
        const bool empty = std::all_of(cells.begin(), cells.end(), [](const std::string &t) { return t.empty(); });
        // rfind from position 0 tests whether the first cell begins with the word. For rows "Крок
        // 0", a, b, an empty one and c, the block gets the titles, a and b, and c becomes a note;
        // a later "Крок 1" would drop that note again.
        if (cells.front().rfind("Крок ", 0) == 0) {
            // A block of a run from an artificial basis says beside its title what happened.
            r.steps.push_back(
                {cells.size() > 1 && !cells[1].empty() ? cells.front() + " " + cells[1] : cells.front(), {titles}});
            block = &r.steps.back();
            r.notes.clear(); // only the lines under the last block are notes
        } else if (empty) {
            // An empty row closes the block: what follows is a note until the next step begins.
            block = nullptr;
        } else if (block) {
            block->table.push_back(std::move(cells));
        } else {
            // Only the first cell of such a row is kept.
            r.notes.push_back(cells.front());
        }
    }

    r.outcomeTitle = "Підсумок";
    if (searching) {
        // The search has not ended: there is no outcome to tell yet.
        r.noOutcome = Problem.Paused ? "Пошук триває: призупинено після кроку "
                                           + std::to_string(solver::Passes.passesMade()) + ", підсумку ще немає."
                                     : "Пошук триває, підсумку ще немає.";
        // Returns before the outcome is filled in, so a report made in mid-search carries just the
        // explanation.
        return r;
    }
    r.outcome = utf8(outcome_);
    // Set even when there is an outcome; without logged steps it says that nothing was calculated,
    // otherwise that the search ended with no closing message.
    r.noOutcome = r.steps.empty() ? "Розрахунку ще не було." : "Пошук закінчився без підсумкового повідомлення.";
    return r;
}

// The report is collected once, before the file is opened. PDF is painted straight into its file;
// the other formats are built as one text in memory and then saved.
bool ResultsOut::writeReport(const QString &fileName, ReportFormat format)
{
    const report::Report report = collectReport();
    QString error;
    bool written = false;
    if (format == ReportFormat::Pdf) {
        written = writeReportPdf(report, fileName, &error);
    } else {
        const std::string text = format == ReportFormat::Html  ? report::toHtml(report)
                                 : format == ReportFormat::Csv ? report::toCsv(report)
                                                               : report::toLatex(report);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed
        // write leaves an existing file as it was.
        QSaveFile file(fileName);
        // The order counts: commit() runs only after the whole text went in; a short write stops
        // the chain and the temporary file is discarded.
        written = file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size())
                  && file.commit();
        if (!written) error = file.errorString();
    }
    if (!written)
        MessageDlg(
            QStringLiteral("Не вдалося записати звіт у файл\r%1\r%2").arg(QDir::toNativeSeparators(fileName), error),
            MsgKind::Error);
    return written;
}

void ResultsOut::exportReport()
{
    QFileDialog dialog(&form_, QStringLiteral("Експорт звіту"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    // Qt's own dialog is needed because the handler below finds the name field by its object name,
    // which a native dialog does not have.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters());
    dialog.selectFile(QStringLiteral("звіт.pdf"));
    // The name's extension follows the chosen type.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // The filter's index is used as the enumeration's value, so filters() and ReportFormat
        // must keep the same order. An unknown filter gives -1, and the check below returns before
        // the value is used.
        const auto format = ReportFormat(filters().indexOf(filter));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name || filters().indexOf(filter) < 0) return;
        QFileInfo info(name->text());
        if (name->text().isEmpty()) return;
        // Only the last extension is replaced: "звіт.v2.pdf" becomes "звіт.v2.csv" when CSV is
        // chosen.
        name->setText(info.completeBaseName() + QLatin1Char('.') + QLatin1String(suffixOf(format)));
    });
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    QString fileName = dialog.selectedFiles().front();
    ReportFormat format = ReportFormat::Pdf;
    // A known extension in the name wins over the chosen type: "a.csv" is written as CSV even
    // under the PDF filter. With an unknown one, "звіт.2" under the CSV filter becomes
    // "звіт.2.csv".
    if (!formatOfSuffix(QFileInfo(fileName).suffix(), format)) {
        // No known extension: the chosen type's, added.
        format = ReportFormat(std::max<qsizetype>(0, filters().indexOf(dialog.selectedNameFilter())));
        fileName += QLatin1Char('.') + QLatin1String(suffixOf(format));
    }
    writeReport(fileName, format);
}

void ResultsOut::printReport()
{
    // The high resolution needs no scaling here, as the painting takes its measures from the
    // device.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(appinfo::mainCaption());
    QPrintDialog dialog(&printer, &form_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Друк звіту"));
    if (execModal(dialog) != QDialog::Accepted) return;
    // The qualifier is needed: inside the class the plain name means this method, not the free
    // function. The report is collected after the dialog is accepted, so a cancelled print reads
    // nothing.
    ui::printReport(collectReport(), printer);
}

} // namespace ui

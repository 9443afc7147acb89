#include "ui/output/GridPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "editor/CellPaste.h"
#include "state/ProblemState.h"
#include "ui/FormMain.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/output/Shortcut.h"

namespace ui {

using state::Problem;

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }

// The first table of an HTML text, read by Qt's rich-text engine.
report::TextTable htmlTable(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame))) break;
    report::TextTable rows;
    if (!table) return rows;
    for (int r = 0; r < table->rows(); ++r) {
        report::Row row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // A merged cell counts once, at its first row and column.
            const bool first = cell.row() == r && cell.column() == c;
            row.push_back(first ? utf8(cursor.selectedText().simplified()) : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

GridPaste::GridPaste(TFormMain &form, QMenu &sourceMenu) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("GridPaste"));
    pasteAction_ =
        sourceMenu.addAction(QStringLiteral("&Вставити\tCtrl+Shift+V"), this, [this] { guarded([&] { paste(); }); });
    pasteAction_->setObjectName(QStringLiteral("SrcData_Paste"));
    // The locked input takes no paste: the item is shown, but greyed.
    connect(&sourceMenu, &QMenu::aboutToShow, this, [this] { pasteAction_->setEnabled(!Problem.InputLocked); });
    // Ctrl+V alone is not taken and still meets the source grid's key filter.
    connect(outputShortcut(form_.StGrid_SrcData, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                           Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, [this] { guarded([&] { paste(); }); });
}

report::TextTable GridPaste::tableOf(const QMimeData &mime)
{
    if (mime.hasHtml() && mime.html().contains(QLatin1String("<table"), Qt::CaseInsensitive)) {
        report::TextTable rows = htmlTable(mime.html());
        if (!rows.empty()) return rows;
    }
    return mime.hasText() ? report::parseDelimited(utf8(mime.text())) : report::TextTable{};
}

void GridPaste::paste()
{
    if (Problem.InputLocked) {
        MessageDlg(QStringLiteral("Вставлення неможливе: вихідну таблицю заблоковано до «Новий розрахунок»."),
                   MsgKind::Warning);
        return;
    }
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    const report::TextTable rows = mime ? tableOf(*mime) : report::TextTable{};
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
    const editor::PasteOutcome outcome = editor::pasteCells(grid, rows, grid.col(), grid.row());
    // A paste that took every cell shows itself in the grid; a box is for
    // what was refused or cut off.
    if (outcome.refused.empty() && outcome.cutOff.empty()) return;
    MessageDlg(QString::fromStdString(editor::pasteSummary(outcome, grid)), MsgKind::Warning);
}

} // namespace ui

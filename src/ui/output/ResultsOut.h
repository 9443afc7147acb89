#pragma once
// The ways out of the window and one way in: copying either grid's range or
// the whole grid to the clipboard (text and an HTML table), pasting a block
// of cells into the source grid, exporting a report of the problem and its
// step log (PDF, HTML, CSV, LaTeX) and printing it.
//
// Its commands sit on the results grid's menu PopupMenu1 (Копіювати,
// Копіювати все, Експорт звіту..., Друк...), on the source grid's menu
// (Копіювати, Копіювати все, Вставити), and on keys: Ctrl+C in either grid,
// Ctrl+Shift+V in the source grid, Ctrl+E and Ctrl+P in the window.
#include <QObject>
#include <QRect>
#include <QString>

#include "report/Report.h"

class QAction;
class QMenu;
class QMimeData;

namespace ui {

class StringGrid;
class TFormMain;

enum class ReportFormat { Pdf, Html, Csv, Latex };

class ResultsOut : public QObject {
    Q_OBJECT
public:
    // Its items join the results grid's PopupMenu1 and the source grid's menu.
    ResultsOut(TFormMain &form, QMenu &sourceMenu);

    // The box a search ended with: kept from the start of the search on, for
    // the report; forgotten when the log is cleared.
    void setOutcome(const QString &text) { outcome_ = text; }
    void clearOutcome() { outcome_.clear(); }

    // The cells a copy of the grid takes: its selected range, or all of it.
    static QRect selectedRange(const StringGrid &grid);
    static QRect wholeGrid(const StringGrid &grid);
    // Text and HTML of the grid's texts in range, as the clipboard gets them.
    static QMimeData *mimeOf(const StringGrid &grid, const QRect &range);

    void copy(StringGrid &grid, const QRect &range);
    void paste();
    report::Report collectReport() const;
    // Writes the report; a box tells of a failure. Returns whether it was written.
    bool writeReport(const QString &fileName, ReportFormat format);
    void exportReport();
    void printReport();

    // The rows of a clipboard's contents: its HTML table if it has one,
    // otherwise its text.
    static report::TextTable tableOf(const QMimeData &mime);

private:
    void addResultsMenuItems(QMenu *menu);
    void addSourceMenuItems(QMenu &menu);
    void wireKeys();
    // Ctrl+C in a grid: the open cell editor's selected text, else the range.
    void copyKey(StringGrid &grid);

    TFormMain &form_;
    QString outcome_;
    QAction *pasteAction_ = nullptr;
};

} // namespace ui

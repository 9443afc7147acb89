/*
 * Gathers the problem, the step log, the analysis and the outcome from the window and the solver's
 * state into one report::Report, and writes it in the chosen format. exportReport asks for a name,
 * settles the format and calls writeReport, which calls collectReport and then writes the file.
 * The report is built afresh for each call and depends on whether a search is running. The order
 * of ReportFormat and that of the dialog's filters must agree, because one is cast to the other.
 */
#include "ui/output/ReportExport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>

#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "ui/AppInfo.h"
#include "ui/FormMain.h"
#include "ui/analysis/AnalysisCommand.h"
#include "ui/analysis/AnalysisPanel.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/files/WholeFile.h"
#include "ui/output/GridCopy.h"
#include "ui/output/ReportPrint.h"
#include "ui/output/Shortcut.h"
#include "ui/plane/GraphCommand.h"

namespace ui {

using state::Problem;

namespace {

// The report's strings are UTF-8, which is what toStdString gives.
std::string utf8(const QString &text) { return text.toStdString(); }

const char *suffixOf(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf: return "pdf";
    case ReportFormat::Html: return "html";
    case ReportFormat::Csv: return "csv";
    case ReportFormat::Latex: return "tex";
    }
    // Reached just by a value outside the enumerators.
    return "pdf";
}

// The dialog's filters, in the order of ReportFormat.
const QStringList &filters()
{
    // A filter's index here is cast straight to ReportFormat: "CSV (*.csv)" at 2 is
    // ReportFormat::Csv. A new format needs its place in both.
    static const QStringList list = {QStringLiteral("PDF (*.pdf)"), QStringLiteral("HTML (*.html *.htm)"),
                                     QStringLiteral("CSV (*.csv)"), QStringLiteral("LaTeX (*.tex)")};
    return list;
}

// Takes the suffix without its dot, in either case: "HTM" gives Html. For an unknown suffix it
// returns false and leaves format as it was.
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

} // namespace

ReportExport::ReportExport(TFormMain &form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("ReportExport"));
    QMenu *menu = form_.PopupMenu1;
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Експорт звіту...\tCtrl+E"), this, [this] { guarded([&] { exportReport(); }); })
        ->setObjectName(QStringLiteral("Results_Export"));
    connect(outputShortcut(&form_, QKeySequence(Qt::CTRL | Qt::Key_E), Qt::WindowShortcut), &QShortcut::activated, this,
            [this] { guarded([&] { exportReport(); }); });
}

report::Report ReportExport::collectReport() const
{
    report::Report r;
    r.title = utf8(appinfo::mainCaption());
    const int m = Problem.EquationCount;
    const int n = Problem.VariableCount;
    // During a search Basis is the search's; the user's is kept aside.
    const bool searching = form_.searchRunning();
    const state::BasisArray &users = searching ? Problem.SavedBasis : Problem.Basis;
    std::string basis;
    // The basis counts from 1 to m; the comma goes before each name but the first.
    for (int i = 1; i <= m; ++i)
        basis += (i > 1 ? ", " : "") + state::variableName(users[i]);
    r.facts = {{"Кількість рівнянь m", state::integerToText(m)},
               {"Кількість змінних n", state::integerToText(n)},
               {"Шукати", form_.RadioButton_Min->isChecked() ? "мінімум" : "максимум"},
               {"Базис", basis}};

    const StringGrid &src = *form_.StGrid_SrcData;
    r.source = {"Вихідна симплекс-таблиця", gridTexts(src, GridCopy::wholeGrid(src))};
    if (GraphCommand *graph = form_.graphCommand()) r.picture = graph->reportPicture();

    // The log's blocks, as the run's log knows them: a header row, then its
    // rows up to an empty one.
    const StringGrid &log = *form_.StGrid_Results;
    r.stepsTitle = "Результати пошуку";
    // The grid's row 0, its column titles, becomes the first row of every block's table.
    const report::Row titles = gridTexts(log, QRect(0, 0, log.colCount(), 1)).front();
    report::Block *block = nullptr;
    // Grid rows and RunLog rows share one numbering. With a header in row 1, cells in 2 to 4, an
    // empty row 5 and text in 6, the result is one block of the titles and rows 2 to 4, and one
    // note from row 6.
    for (int row = 1; row < log.rowCount(); ++row) {
        report::Row cells = gridTexts(log, QRect(0, row, log.colCount(), 1)).front();
        const bool empty = std::all_of(cells.begin(), cells.end(), [](const std::string &t) { return t.empty(); });
        const solver::LogRow logRow = solver::RunLog.row(row);
        // Tested before emptiness, so a header opens a block whatever its cells hold. Its cells
        // are not copied; the title comes from the log's block.
        if (logRow.kind == solver::LogRow::Kind::Header) {
            // A block of a run from an artificial basis says beside its title what happened.
            const std::string title = solver::blockTitle(*logRow.block);
            r.steps.push_back({logRow.block->note.empty() ? title : title + " " + logRow.block->note, {titles}});
            // push_back may move the earlier blocks, so the pointer is taken anew after each one.
            block = &r.steps.back();
            r.notes.clear(); // only the lines under the last block are notes
        } else if (empty) {
            block = nullptr;
        } else if (block) {
            block->table.push_back(std::move(cells));
        } else {
            // Outside a block just the first cell of the row is kept.
            r.notes.push_back(cells.front());
        }
    }

    if (const analysis::AnalysisTables *tables = form_.analysisCommand()->shownTables()) {
        r.analysisTitle = utf8(analysisTitle());
        // A refusal stands alone: the tables, the dual problem and the notes are then left out.
        if (!tables->refusal.empty()) {
            r.analysisLines = {tables->refusal};
        } else {
            r.analysisLines = {tables->objective};
            r.analysis = {{analysis::VariablesTitle, tables->variables},
                          {analysis::ConstraintsTitle, tables->constraints}};
            r.analysisLines.push_back("Двоїста задача:");
            r.analysisLines.insert(r.analysisLines.end(), tables->dual.begin(), tables->dual.end());
            r.analysisLines.insert(r.analysisLines.end(), tables->notes.begin(), tables->notes.end());
        }
    }

    r.outcomeTitle = "Підсумок";
    // Returns before outcome_ is read, so a running search cannot show a text left there as its
    // own result.
    if (searching) {
        // The search has not ended: there is no outcome to tell yet.
        r.noOutcome = Problem.Paused ? "Пошук триває: призупинено після кроку "
                                           + std::to_string(solver::Passes.passesMade()) + ", підсумку ще немає."
                                     : "Пошук триває, підсумку ще немає.";
        return r;
    }
    r.outcome = utf8(outcome_);
    // Set whether or not outcome_ holds a text. Having no step blocks is what tells "not run yet"
    // from "ended without a message".
    r.noOutcome = r.steps.empty() ? "Розрахунку ще не було." : "Пошук закінчився без підсумкового повідомлення.";
    return r;
}

// The PDF writer makes its file itself. The other formats are first built whole in memory and then
// written in one go, with LaTeX as the remaining case.
bool ReportExport::writeReport(const QString &fileName, ReportFormat format)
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
        const WholeFileResult result = writeWholeFile(fileName, text.data(), qint64(text.size()));
        written = result.written;
        if (!written) error = result.errorText;
    }
    // The name and the error go in through one arg call, so a "%2" within the file name is not
    // taken for a place to fill.
    if (!written)
        MessageDlg(
            QStringLiteral("Не вдалося записати звіт у файл\r%1\r%2").arg(QDir::toNativeSeparators(fileName), error),
            MsgKind::Error);
    return written;
}

void ReportExport::exportReport()
{
    QFileDialog dialog(&form_, QStringLiteral("Експорт звіту"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    // The handler below looks for the name field among the dialog's child widgets, and a native
    // dialog has none to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters());
    dialog.selectFile(QStringLiteral("звіт.pdf"));
    // The name's extension follows the chosen type.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // An unknown filter has index -1; the check below returns before such a format is used.
        const auto format = ReportFormat(filters().indexOf(filter));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name || filters().indexOf(filter) < 0) return;
        QFileInfo info(name->text());
        if (name->text().isEmpty()) return;
        // Just the last extension is replaced: "a.b.pdf" becomes "a.b.html" when HTML is chosen.
        name->setText(info.completeBaseName() + QLatin1Char('.') + QLatin1String(suffixOf(format)));
    });
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    QString fileName = dialog.selectedFiles().front();
    ReportFormat format = ReportFormat::Pdf;
    // A known extension in the name wins over the chosen type: "a.csv" is written as CSV even
    // under the PDF filter. "a.txt" under the HTML filter becomes "a.txt.html".
    if (!formatOfSuffix(QFileInfo(fileName).suffix(), format)) {
        // No known extension: the chosen type's, added.
        format = ReportFormat(std::max<qsizetype>(0, filters().indexOf(dialog.selectedNameFilter())));
        fileName += QLatin1Char('.') + QLatin1String(suffixOf(format));
    }
    // The result can be ignored here, as writeReport itself tells the user of a failure.
    writeReport(fileName, format);
}

} // namespace ui

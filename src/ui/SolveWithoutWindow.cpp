/*
 * Runs the solver from the command line and turns the result into text on the standard streams and
 * an exit status. solveWithoutWindow looks for --solve, has parse fill Options, then takes one of
 * two paths: solveQuietly with a recording host, or the real main window on an offscreen platform.
 * Both collect message boxes in order, and printOutcome takes the last as the outcome and the
 * earlier ones as warnings. The shared outcomeStream has to be settled before the first outcome
 * text is printed, and the recorders that refer to a local list of boxes are removed before that
 * list goes.
 */
#include "ui/SolveWithoutWindow.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "analysis/ModelSection.h"
#include "analysis/Sensitivity.h"
#include "editor/OpenProblem.h"
#include "editor/TextGrid.h"
#include "files/ProblemFile.h"
#include "model/ModelLink.h"
#include "solver/LogModel.h"
#include "solver/SolveRun.h"
#include "solver/SolverHost.h"
#include "state/Extended.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "ui/Application.h"
#include "ui/FormMain.h"
#include "ui/analysis/AnalysisCommand.h"
#include "ui/artificial/ArtificialBasis.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/files/ProblemFiles.h"
#include "ui/fractions/FractionView.h"
#include "ui/output/ReportExport.h"
#include "ui/plane/GraphCommand.h"
#include "ui/teaching/Teaching.h"

namespace ui {

namespace {

using state::Problem;

// The most a user may allow a model: 64 GiB and a day.
constexpr long MaxModelMemoryMiB = 64 * 1024;
// Both bounds are inclusive: parse accepts 65536 MiB and 86400 seconds and refuses 65537 and
// 86401.
constexpr long MaxModelSeconds = 24 * 60 * 60;

// What parse read. An empty report or graph means that none was asked for; parse refuses an empty
// name given outright, so the two cases cannot be confused.
struct Options {
    QString file;
    bool everyStep = false;
    bool fractions = false;
    QString report;
    // Counts only when report is set; parse then always replaces this default or fails.
    ReportFormat format = ReportFormat::Pdf;
    bool analysis = false;
    QString graph;
    QString graphFormat;      // "png" or "svg"
    model::ReadLimits limits; // the reader's, for LP, MPS and MathProg files
};

// Standard output, or standard error when the report or the picture itself
// goes to standard output (--report /dev/stdout): what is piped on stays whole.
std::FILE *outcomeStream = stdout;

// Whether the file at path is the one standard output writes into.
bool isStandardOutput(const QString &path)
{
    // Compares device and inode, not names, so it also catches a redirect into the same file: with
    // "--report out.csv > out.csv" the shell has already made out.csv and both sides match. A path
    // that does not exist yet fails stat and gives false.
    struct stat file, out;
    return ::stat(QFile::encodeName(path).constData(), &file) == 0 && ::fstat(1, &out) == 0 && file.st_dev == out.st_dev
           && file.st_ino == out.st_ino;
}

// Writes one message as UTF-8 with exactly one line end added where it has none. An empty text
// therefore prints a blank line, which the callers use to set the analysis apart.
void print(std::FILE *to, QString text)
{
    // The boxes' texts break lines with a carriage return; each becomes its own line feed, so
    // "\r\r" leaves a blank line.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    // Flushed each time, so that warnings and outcome keep their order when both streams end in
    // one place.
    std::fflush(to);
}

// The options, or the message of the first one that makes no sense.
std::optional<QString> parse(int argc, char **argv, Options &o)
{
    bool solve = false;
    QString reportType, graphType; // --report-format, --graph-format
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Takes an option's value from either form. "--report=a.pdf" gives everything after the
        // "=", here mid(9); "--report a.pdf" takes the next argument and moves i past it. That
        // next argument is taken whatever it looks like, so "--solve --analysis" names a file
        // "--analysis". False means that the option stood last with no value.
        const auto value = [&](const QString &name, QString &into) -> bool {
            if (arg.startsWith(name + QLatin1Char('='))) {
                into = arg.mid(name.size() + 1);
                return true;
            }
            if (arg == name && i + 1 < argc) {
                into = QString::fromLocal8Bit(argv[++i]);
                return true;
            }
            return false;
        };
        // Each option is matched whole or up to its "=", so "--report-format" is never taken for
        // "--report", and "--solver" ends as an unknown option.
        if (arg == QLatin1String("--solve") || arg.startsWith(QLatin1String("--solve="))) {
            if (!value(QStringLiteral("--solve"), o.file) || o.file.isEmpty())
                return QStringLiteral("Після --solve потрібне ім'я файлу задачі.");
            solve = true;
        } else if (arg == QLatin1String("--model-memory") || arg.startsWith(QLatin1String("--model-memory="))
                   || arg == QLatin1String("--model-time") || arg.startsWith(QLatin1String("--model-time="))) {
            const bool memory = arg.startsWith(QLatin1String("--model-memory"));
            const QString name = memory ? QStringLiteral("--model-memory") : QStringLiteral("--model-time");
            const long most = memory ? MaxModelMemoryMiB : MaxModelSeconds;
            QString text;
            bool number = false;
            // A missing value leaves number false and toLong sets it false for text that is no
            // whole number, so both meet the same refusal as a value out of range.
            const long v = value(name, text) ? text.toLong(&number) : 0;
            if (!number || v < 1 || v > most)
                return memory
                           ? QStringLiteral("Після --model-memory потрібна пам'ять для моделі в МіБ, ціле число від 1 "
                                            "до %1.")
                                 .arg(most)
                           : QStringLiteral("Після --model-time потрібен час для моделі в секундах, ціле число від 1 "
                                            "до %1.")
                                 .arg(most);
            (memory ? o.limits.memoryMiB : o.limits.seconds) = v;
        } else if (arg == QLatin1String("--trust-model")) {
            o.limits.trust = true;
        } else if (arg == QLatin1String("--every-step")) {
            o.everyStep = true;
        } else if (arg == QLatin1String("--fractions")) {
            o.fractions = true;
        } else if (arg == QLatin1String("--analysis")) {
            o.analysis = true;
        } else if (arg == QLatin1String("--graph") || arg.startsWith(QLatin1String("--graph="))) {
            if (!value(QStringLiteral("--graph"), o.graph) || o.graph.isEmpty())
                return QStringLiteral("Після --graph потрібне ім'я файлу графіка (.png або .svg).");
        } else if (arg == QLatin1String("--report") || arg.startsWith(QLatin1String("--report="))) {
            if (!value(QStringLiteral("--report"), o.report) || o.report.isEmpty())
                return QStringLiteral("Після --report потрібне ім'я файлу звіту (.pdf, .html, .csv або .tex).");
        } else if (arg == QLatin1String("--report-format") || arg.startsWith(QLatin1String("--report-format="))) {
            if (!value(QStringLiteral("--report-format"), reportType) || reportType.isEmpty())
                return QStringLiteral("Після --report-format потрібен тип звіту: pdf, html, csv або tex.");
        } else if (arg == QLatin1String("--graph-format") || arg.startsWith(QLatin1String("--graph-format="))) {
            if (!value(QStringLiteral("--graph-format"), graphType) || graphType.isEmpty())
                return QStringLiteral("Після --graph-format потрібен тип графіка: png або svg.");
        } else {
            return QStringLiteral("Невідомий параметр «%1». Використання: simplex-tableau --solve ФАЙЛ [--every-step] "
                                  "[--fractions] [--analysis] [--report ЗВІТ.pdf|.html|.csv|.tex] [--report-format "
                                  "pdf|html|csv|tex] "
                                  "[--graph ГРАФІК.png|.svg] [--graph-format png|svg] [--model-memory МіБ] "
                                  "[--model-time СЕКУНДИ] [--trust-model]")
                .arg(arg);
        }
    }
    // Reached although the caller saw --solve when another option swallowed it: "--report
    // --solve=f.lp" makes "--solve=f.lp" the report's name.
    if (!solve)
        return QStringLiteral(
            "Параметри --every-step, --fractions, --analysis, --report, --report-format, --graph, --graph-format, "
            "--model-memory, --model-time і --trust-model діють лише разом із --solve ФАЙЛ.");

    // A report's type by its extension, or, where the name has none that
    // says it (/dev/stdout, a FIFO), by --report-format.
    if (!reportType.isEmpty() && o.report.isEmpty())
        return QStringLiteral("Параметр --report-format діє лише разом із --report ЗВІТ.");
    if (!o.report.isEmpty()) {
        const bool named = !reportType.isEmpty();
        // A type given by --report-format wins over the extension, so "--report a.pdf
        // --report-format csv" writes CSV. Case does not matter: "OUT.PDF" is a PDF. A name like
        // /dev/stdout has no suffix and is refused unless the format is named.
        const QString type = named ? reportType.toLower() : QFileInfo(o.report).suffix().toLower();
        if (type == QLatin1String("pdf"))
            o.format = ReportFormat::Pdf;
        else if (type == QLatin1String("html") || type == QLatin1String("htm"))
            o.format = ReportFormat::Html;
        else if (type == QLatin1String("csv"))
            o.format = ReportFormat::Csv;
        else if (type == QLatin1String("tex"))
            o.format = ReportFormat::Latex;
        else if (named)
            return QStringLiteral("Невідомий тип звіту «%1»: --report-format бере pdf, html, csv або tex.")
                .arg(reportType);
        else
            return QStringLiteral("Звіт «%1»: тип файлу визначається розширенням .pdf, .html, .csv або .tex "
                                  "(або параметром --report-format).")
                .arg(o.report);
    }
    if (!graphType.isEmpty() && o.graph.isEmpty())
        return QStringLiteral("Параметр --graph-format діє лише разом із --graph ГРАФІК.");
    if (!o.graph.isEmpty()) {
        const bool named = !graphType.isEmpty();
        // The same rule as for the report: the named format first, else the extension.
        const QString type = named ? graphType.toLower() : QFileInfo(o.graph).suffix().toLower();
        if (type != QLatin1String("png") && type != QLatin1String("svg"))
            return named ? QStringLiteral("Невідомий тип графіка «%1»: --graph-format бере png або svg.").arg(graphType)
                         : QStringLiteral("Графік «%1»: тип файлу визначається розширенням .png або .svg (або "
                                          "параметром --graph-format).")
                               .arg(o.graph);
        // Kept in lower case and handed to saveTo later, since the file name alone may not tell
        // the type.
        o.graphFormat = type;
    }
    return std::nullopt;
}

// The documented exit statuses of the outcome kinds: 0 an optimum, 3
// unbounded, 4 no feasible solution, 5 the vertex bound passed, 1 any other
// end (a refused table, a fault, none at all).
int exitStatusOf(const std::optional<solver::RunOutcome> &outcome)
{
    // No outcome is left when the run was cut short before runSolve returned; the box that reports
    // it is still printed.
    if (!outcome) return 1;
    switch (outcome->kind) {
    case solver::OutcomeKind::Optimum: return 0;
    case solver::OutcomeKind::Unbounded: return 3;
    case solver::OutcomeKind::NoFeasibleSolution: return 4;
    case solver::OutcomeKind::VertexLimit: return 5;
    // These kinds are listed instead of a default, so that a compiler's switch warning can point
    // at a kind added later.
    case solver::OutcomeKind::Refused:
    case solver::OutcomeKind::Fault:
    case solver::OutcomeKind::Stopped: break;
    }
    return 1;
}

// The boxes of a run: the warnings before the outcome on standard error, the
// outcome on standard output; the exit status of the run's outcome, none
// when no box came.
std::optional<int> printOutcome(const std::vector<std::pair<QString, MsgKind>> &boxes,
                                const std::optional<solver::RunOutcome> &run)
{
    // Checked first because back() below needs at least one box.
    if (boxes.empty()) {
        print(stderr, QStringLiteral("Розрахунок закінчився без повідомлення."));
        return std::nullopt;
    }
    // Stops before the last box: of three, boxes 0 and 1 are warnings and box 2 is the outcome.
    // Written as i + 1 < size, it needs no subtraction from an unsigned size.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
        print(stderr, boxes[i].first);
    print(outcomeStream, boxes.back().first);
    return exitStatusOf(run);
}

// The solve run's host when there is no window: its boxes recorded, no
// sound, no events to pump.
class QuietHost final : public solver::SolverHost {
public:
    // Keeps references only: the link and the boxes must outlive the host.
    QuietHost(const model::ModelLink &link, std::vector<std::pair<QString, MsgKind>> &boxes)
        : link_(link), boxes_(boxes)
    {}

    void beep() override {}
    void showMessage(std::string_view text, solver::MsgKind kind) override
    {
        // The size is passed along because a string_view need not end in a zero byte.
        record(QString::fromUtf8(text.data(), qsizetype(text.size())), kind);
    }
    void showOutcome(const solver::RunOutcome &outcome) override
    {
        // A stopped run records no box; if nothing else was recorded, printOutcome reports that
        // and the exit status is 1.
        if (outcome.kind == solver::OutcomeKind::Stopped) return;
        QString shown = QString::fromStdString(solver::outcomeMessage(outcome));
        // As the window's outcome box: the model's own values after an optimum.
        if (outcome.kind == solver::OutcomeKind::Optimum) {
            // The values come from the log's final point, so they are added only when the log has
            // one; otherwise the box keeps the outcome message alone.
            if (const auto point = solver::RunLog.finalPoint(state::Problem.VariableCount)) {
                const auto values =
                    link_.valuesAfterRun(outcome.direction == solver::Direction::Minimum, point->x, point->value);
                // A blank line goes before the first value and a single line break before each
                // later one.
                for (std::size_t i = 0; i < values.size(); ++i)
                    shown +=
                        (i == 0 ? QStringLiteral("\r\r") : QStringLiteral("\r")) + QString::fromStdString(values[i]);
            }
        }
        record(shown, solver::outcomeBoxKind(outcome));
    }
    // The run is called directly and there is no event loop here, so there is nothing to pump or
    // wait for.
    void processMessages() override {}
    void waitForMessages() override {}
    // Nothing in this host asks the run to end early; it goes on until it returns by itself.
    bool terminated() const override { return false; }
    void lockControls() override {}
    void unlockControls() override {}
    void setResultsRowCount(int) override {}
    void clearResultsRow(int) override {}
    void setResultsCell(int, int, std::string_view) override {}

private:
    void record(const QString &shown, solver::MsgKind kind)
    {
        // Only errors and warnings keep their kind; every other kind is recorded as information.
        boxes_.emplace_back(shown, kind == solver::MsgKind::Error     ? MsgKind::Error
                                   : kind == solver::MsgKind::Warning ? MsgKind::Warning
                                                                      : MsgKind::Information);
    }

    const model::ModelLink &link_;
    std::vector<std::pair<QString, MsgKind>> &boxes_;
};

// The table put into Problem by Open's rule, into a grid of texts that no
// window shows.
void putTable(const state::ProblemData &d)
{
    // Problem is shared by the whole program, so it is cleared before the new counts go in, and
    // the counts are set before typeProblem works on it. The grid lives only for this call.
    Problem.reset();
    Problem.EquationCount = d.m;
    Problem.VariableCount = d.n;
    editor::TextGrid grid(d.n + 2, d.m + 2);
    editor::typeProblem(grid, d);
}

// Where no wall stands, the way to read a trusted model anyway.
QString noWallsHint(const FileModel &model, const QString &message)
{
    // The message passes through unchanged for any other failure, as --trust-model would not help
    // there.
    if (model.failure != model::ForeignFailure::NoWalls) return message;
    return message + QStringLiteral("\rЯкщо ви довіряєте цій моделі, додайте параметр --trust-model.");
}

// What only the window does: every step's log, the fractions, a report or a
// picture.
bool needsWindow(const Options &o) { return o.everyStep || o.fractions || !o.report.isEmpty() || !o.graph.isEmpty(); }

// The plain --solve: no QApplication and no window, the same file reading,
// the same solve run and the same texts as the window's run.
int solveQuietly(const Options &options)
{
    // Static storage outlives the link, the host and the run that are given this data.
    static state::ProblemData data;
    FileModel model;
    QString message;
    ForeignReadOptions read;
    read.limits = options.limits;
    if (!readProblemFile(options.file, data, model, message, read)) {
        print(stderr, noWallsHint(model, message));
        return 2;
    }
    putTable(data);
    model::ModelLink link;
    // Only a file read as a model has a form, and its problem is then taken along with it. The
    // link stays unset for a plain table, and both are moved from here on.
    if (model.form) link.set(std::move(*model.problem), std::move(*model.form), data);

    std::vector<std::pair<QString, MsgKind>> boxes;
    // Errors reported outside the host, such as those from guarded, join the same list, so their
    // order among the host's boxes is kept.
    setErrorRecorder([&boxes](const QString &, const QString &text) { boxes.emplace_back(text, MsgKind::Error); });
    QuietHost host(link, boxes);
    // As the window's Calculate with the artificial basis chosen.
    solver::RunOptions run;
    run.direction = data.maximum ? solver::Direction::Maximum : solver::Direction::Minimum;
    run.artificialBasis = true;
    // The link's calls ask whether the run is a minimum, hence the negated maximum here and in the
    // calls below.
    run.equations = link.equationTexts(!data.maximum);
    std::optional<solver::RunOutcome> outcome;
    guarded([&] { outcome = solver::runSolve(host, run); });
    // Removed straight after the run, since the recorder refers to the local boxes.
    setErrorRecorder(nullptr);
    const std::optional<int> status = printOutcome(boxes, outcome);
    if (!status) return 1;
    // Goes to standard error after the outcome, so standard output carries the result alone.
    if (const QString note = QString::fromStdString(link.integerNote(!data.maximum)); !note.isEmpty())
        print(stderr, note);
    // The section the window's «Аналіз розв'язку» lays out, when it can.
    if (options.analysis) {
        // Reads the passes that the run has just recorded, so it has to come after runSolve.
        // Without an optimum only a message is printed and the exit status stays that of the run.
        if (const std::optional<analysis::Optimum> optimum = analysis::Optimum::ofRun(solver::Passes)) {
            print(outcomeStream, QString());
            const bool held = link.holds(!data.maximum);
            // The model's problem and form go in together or not at all. Exact fractions are off,
            // because --fractions leads to the window's path instead.
            for (const std::string &line : analysis::analysisSection(*optimum, false, held ? link.problem() : nullptr,
                                                                     held ? link.form() : nullptr))
                print(outcomeStream, QString::fromStdString(line));
        } else {
            print(stderr, QStringLiteral("Аналіз розв'язку можливий лише після оптимуму."));
        }
    }
    return *status;
}

} // namespace

// Gives nothing when --solve is absent, so the caller can go on as usual; otherwise the value is
// the exit status.
std::optional<int> solveWithoutWindow(int argc, char **argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // Arguments after a bare "--" do not count as a request to solve.
        if (arg == "--") break;
        if (arg == "--solve" || arg.rfind("--solve=", 0) == 0) asked = true;
    }
    if (!asked) return std::nullopt;

    Options options;
    if (const auto bad = parse(argc, argv, options)) {
        print(stderr, *bad);
        return 2;
    }
    // Settled before either path prints an outcome; otherwise the text would mix with the report
    // or picture being piped on.
    if ((!options.report.isEmpty() && isStandardOutput(options.report))
        || (!options.graph.isEmpty() && isStandardOutput(options.graph)))
        outcomeStream = stderr;
    // Options that only shape the report: without one, they change nothing.
    if (options.report.isEmpty() && options.everyStep)
        print(stderr, QStringLiteral("Параметр --every-step без --report нічого не змінює: таблицю кожного кроку "
                                     "містить лише звіт."));
    // Only a notice: the run goes on, and needsWindow still sends it down the window's path. With
    // --analysis the option does have an effect, so nothing is said.
    if (options.report.isEmpty() && options.fractions && !options.analysis)
        print(stderr, QStringLiteral("Параметр --fractions без --report чи --analysis нічого не змінює: звичайні "
                                     "дроби бувають лише у звіті та в аналізі розв'язку."));
    // Set before the two paths part, so both compute under the same floating-point settings.
    state::establishFloatEnvironment();
    if (!needsWindow(options)) return solveQuietly(options);

    // The window is made but never shown: no display needed. Qt's own
    // warnings (a missing XDG_RUNTIME_DIR, fonts) are not the user's business
    // here: standard error carries the program's words alone.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Has to be set before QApplication is made, because the platform plugin is chosen in its
    // constructor. It replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    // Declared after app and so destroyed before it: widgets need a living QApplication.
    Windows windows;

    std::vector<std::pair<QString, MsgKind>> boxes;
    setMessageRecorder([&boxes](const QString &text, MsgKind kind) { boxes.emplace_back(text, kind); });
    setBeepRecorder([] {});
    setErrorRecorder([&boxes](const QString &, const QString &text) { boxes.emplace_back(text, MsgKind::Error); });
    // Every return from here on goes through this, because the recorders refer to the local boxes
    // and must not outlast them.
    const auto done = [](int status) {
        setMessageRecorder(nullptr);
        setBeepRecorder(nullptr);
        setErrorRecorder(nullptr);
        return status;
    };

    // Stays false if guarded ends the opening early, so that case is treated as a file that did
    // not open.
    bool opened = false;
    // The command line's limits and trust, and no question to ask.
    FormMain->problemFiles()->setReadLimits(options.limits, false);
    guarded([&] { opened = FormMain->problemFiles()->open(options.file); });
    if (!opened) {
        // All boxes of the failed opening are printed, each with the hint where it applies; the
        // FileModel here only carries the failure to noWallsHint.
        for (const auto &box : boxes) {
            FileModel failed;
            failed.failure = FormMain->problemFiles()->lastFailure();
            print(stderr, noWallsHint(failed, box.first));
        }
        return done(2);
    }
    // Boxes from the opening are dropped, so that the last one left after the run is the outcome.
    boxes.clear();
    // The artificial basis, the step log and the fractions are all chosen before the Calculate
    // click, which starts the run with them.
    FormMain->artificialCommands()->artificialAction->setChecked(true);
    if (options.everyStep) FormMain->teachingCommands()->allStepsAction->setChecked(true);
    if (options.fractions) FormMain->fractionView()->action()->setChecked(true);

    guarded([] { FormMain->BitBtn_CountClick(); });
    // The click can return while the search is still going, so events are processed until it ends;
    // reading the boxes sooner could miss the outcome.
    while (FormMain->searchRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The fractions are replayed after the search, and the report and the analysis need them
    // finished.
    while (options.fractions && FormMain->fractionView()->replaying())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more round delivers what was posted just as the loops ended.
    QCoreApplication::processEvents();

    // The note on integer conditions ends the outcome box (and so the
    // report); here it goes to standard error with the other warnings.
    const QString integerNote = QString::fromStdString(FormMain->modelLink().integerNote(FormMain->minimumChosen()));
    // Cuts the note together with the two "\r" before it: a note of 30 characters takes 32 off the
    // end. A box that does not end this way is left whole.
    if (!integerNote.isEmpty() && !boxes.empty() && boxes.back().first.endsWith(QStringLiteral("\r\r") + integerNote))
        boxes.back().first.chop(integerNote.size() + 2);
    const std::optional<int> outcome = printOutcome(boxes, FormMain->lastOutcome());
    if (!outcome) return done(1);
    if (!integerNote.isEmpty()) print(stderr, integerNote);
    const int status = *outcome;

    // The section under the final table, on standard output and so in the report.
    if (options.analysis) {
        // The command is enabled only after an optimum. It must be triggered before sectionLines,
        // which gives nothing until the section is shown, and before the report is written, so
        // that the report has the section too.
        if (FormMain->analysisCommand()->action()->isEnabled()) {
            FormMain->analysisCommand()->action()->trigger();
            print(outcomeStream, QString());
            for (const QString &line : FormMain->analysisCommand()->sectionLines())
                print(outcomeStream, line);
        } else {
            print(stderr, QStringLiteral("Аналіз розв'язку можливий лише після оптимуму."));
        }
    }
    if (!options.graph.isEmpty()) {
        QString why;
        // A failure here turns the exit status into 2, although the outcome has already been
        // printed.
        if (!FormMain->graphCommand()->saveTo(options.graph, &why, options.graphFormat)) {
            print(stderr, why);
            return done(2);
        }
    }

    if (!options.report.isEmpty()) {
        // Emptied again so that, if writing fails, only the boxes about the report are printed and
        // not the outcome a second time.
        boxes.clear();
        bool written = false;
        guarded([&] { written = FormMain->reportExport()->writeReport(options.report, options.format); });
        if (!written) {
            for (const auto &box : boxes)
                print(stderr, box.first);
            return done(2);
        }
    }
    return done(status);
}

} // namespace ui

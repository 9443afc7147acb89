// Problems in their natural form: the editor's text read and converted at
// the largest size the table takes, an MPS file opened through GLPK to the
// painted grid, and a solve without a window against the program's bare
// start-up (--version), each a whole process.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "model/EqualityForm.h"
#include "model/ForeignFile.h"
#include "model/ProblemText.h"
#include "reader/GlpkRead.h"
#include "state/ProblemState.h"
#include "ui/FormMain.h"
#include "ui/files/ProblemFiles.h"

namespace bench {

namespace {

using state::Problem;

// 100 rows of 60 variables: 41 "<=" rows (their slacks make n = 101) and 59
// "=" rows, dense, integers and decimals with the comma.
std::string largestText()
{
    std::mt19937 rng(24);
    // " + 12x3", " - 4,7x5": a sign, then the magnitude.
    const auto term = [&](int j) {
        const int k = int(rng() % 999) + 1;
        const std::string magnitude =
            rng() % 3 == 0 ? std::to_string(k / 10) + "," + std::to_string(k % 10) : std::to_string(k);
        return (rng() % 2 ? " - " : " + ") + magnitude + "x" + std::to_string(j);
    };
    std::string text = "max L =";
    for (int j = 1; j <= 60; ++j)
        text += term(j);
    text += "\n";
    for (int i = 1; i <= 100; ++i) {
        text += "r" + std::to_string(i) + ":";
        for (int j = 1; j <= 60; ++j)
            text += term(j);
        text += (i <= 41 ? " <= " : " = ") + std::to_string(100 + i) + "\n";
    }
    return text;
}

// A free MPS file of 50 "<=" rows and 40 columns (m = 50, n = 90).
QByteArray mpsFile()
{
    std::mt19937 rng(50);
    QByteArray s = "NAME bench\nROWS\n N z\n";
    for (int i = 1; i <= 50; ++i)
        s += " L r" + QByteArray::number(i) + "\n";
    s += "COLUMNS\n";
    for (int j = 1; j <= 40; ++j) {
        s += " x" + QByteArray::number(j) + " z " + QByteArray::number(-int(rng() % 20) - 1) + "\n";
        for (int i = 1; i <= 50; ++i)
            s += " x" + QByteArray::number(j) + " r" + QByteArray::number(i) + " "
                 + QByteArray::number(double(rng() % 1000) / 10) + "\n";
    }
    s += "RHS\n";
    for (int i = 1; i <= 50; ++i)
        s += " RHS r" + QByteArray::number(i) + " " + QByteArray::number(1000 + i) + "\n";
    return s + "ENDATA\n";
}

// GLPK's reading in this process, as Open read before the reader process:
// the yardstick of the reading through the child.
bool readInProcess(const QString &path, reader::Format format, model::LinearProblem &problem)
{
    glp_prob *p = glp_create_prob();
    bool read = false;
    {
        reader::GlpkOutput output;
        read = reader::readWithGlpk(QFile::encodeName(path).constData(), format, p, output);
    }
    model::ForeignError error;
    read = read && model::problemFromGlpk(p, problem, error);
    glp_delete_prob(p);
    return read;
}

// Milliseconds from the start of the program to its end, median of 9.
// The median time of the whole process, or why it could not be measured: a
// run that did not finish in 30 s, crashed, exited with another status than
// 0 (--solve of an optimum, --version) or printed nothing.
double processTime(const QStringList &arguments, std::string &why)
{
    std::vector<double> times;
    for (int rep = 0; rep < 9; ++rep) {
        QProcess p;
        const double t0 = now();
        p.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
        const bool finished = p.waitForFinished(30000);
        const double elapsed = (now() - t0) * 1e3;
        if (!finished) {
            p.kill();
            p.waitForFinished();
            why = "did not finish in 30 s";
        } else if (p.exitStatus() != QProcess::NormalExit) {
            why = "crashed";
        } else if (p.exitCode() != 0) {
            why = "exited with " + std::to_string(p.exitCode());
        } else if (p.readAllStandardOutput().isEmpty()) {
            why = "printed nothing";
        }
        if (!why.empty()) return std::numeric_limits<double>::quiet_NaN();
        times.push_back(elapsed);
    }
    return median(times);
}

void problemFigures()
{
    const std::string text = largestText();
    std::vector<double> converts;
    int m = 0, n = 0;
    for (int rep = 0; rep < 9; ++rep) {
        const double t0 = now();
        model::LinearProblem problem;
        model::TextError error;
        std::string whyNot;
        if (!model::readProblemText(text, problem, error)) break;
        const auto form = model::toEqualityForm(problem, whyNot);
        if (!form) break;
        static state::ProblemData grid;
        grid = model::gridProblem(*form);
        converts.push_back((now() - t0) * 1e3);
        m = form->m;
        n = form->n;
    }
    report(
        {"the editor's text of 100 rows, 60 variables read and converted", median(converts), "ms", Goal::AtMost, 20});
    note("to m = " + std::to_string(m) + ", n = " + std::to_string(n) + "; " + std::to_string(text.size() / 1024)
         + " KiB of text, median of 9");

    QTemporaryDir dir;
    const QString mps = dir.filePath(QStringLiteral("bench.mps"));
    const QString small = dir.filePath(QStringLiteral("small.simplex"));
    QFile f(mps);
    if (f.open(QIODevice::WriteOnly)) f.write(mpsFile());
    f.close();
    Problem.reset();
    ui::TFormMain w;
    w.show();
    QCoreApplication::processEvents();
    ui::ProblemFiles &files = *w.problemFiles();
    files.saveTo(small);
    std::vector<double> opens, inProcess;
    for (int rep = 0; rep < 9; ++rep) {
        files.open(small);
        QCoreApplication::processEvents();
        double t0 = now();
        files.open(mps);
        QCoreApplication::processEvents();
        opens.push_back((now() - t0) * 1e3);

        // The same file read by GLPK in this process and put into the
        // window the way Open puts a model.
        files.open(small);
        QCoreApplication::processEvents();
        t0 = now();
        model::LinearProblem problem;
        std::string whyNot;
        if (readInProcess(mps, reader::Format::Mps, problem)) files.applyModel(std::move(problem), whyNot);
        QCoreApplication::processEvents();
        inProcess.push_back((now() - t0) * 1e3);
    }
    report({"Open of a 50-row MPS file to the painted grid, through the reader process", median(opens), "ms",
            Goal::AtMost, 100});
    report({"the same read by GLPK in this process", median(inProcess), "ms"});
    // The bound is 1.3 times the in-process Open as it stood before the
    // reader (25 ms on this machine, 2026-12-16); a process of its own costs
    // its start and GLPK's libraries, which no in-process read pays, so the
    // ratio of the same run is told beside it.
    report({"through the reader / the in-process Open before the reader (25 ms)", median(opens) / 25.0, "x",
            Goal::AtMost, 1.3});
    report({"through the reader / in this process, the same run", median(opens) / median(inProcess), "x"});
    report({"its table in the window", Problem.EquationCount == 50 && Problem.VariableCount == 90 ? 1.0 : 0.0, "yes=1",
            Goal::AtLeast, 1});

    const QString example = dir.filePath(QStringLiteral("example.simplex"));
    QFile e(example);
    if (e.open(QIODevice::WriteOnly))
        e.write("simplex-tableau 1\nm 2\nn 4\ngoal min\nX3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 0\n");
    e.close();
    std::string versionFailed, solveFailed;
    const double version = processTime({QStringLiteral("--version")}, versionFailed);
    const double solve = processTime({QStringLiteral("--solve"), example}, solveFailed);
    if (versionFailed.empty()) report({"--version, the whole process", version, "ms"});
    if (solveFailed.empty()) report({"--solve of the worked example, the whole process", solve, "ms"});
    if (versionFailed.empty() && solveFailed.empty())
        report({"--solve / --version", solve / version, "x", Goal::AtMost, 1.3});
    else
        failed("--solve / --version", !versionFailed.empty() ? "--version " + versionFailed : "--solve " + solveFailed);
    note("median of 9 runs each; a plain --solve makes neither a QApplication nor a window");

    // A small LP through the reader process, against the same problem with
    // no reader: its table as a .simplex file, plus GLPK's reading of the LP
    // in this process, which the whole process did before.
    const QString lp = dir.filePath(QStringLiteral("small.lp"));
    QFile l(lp);
    if (l.open(QIODevice::WriteOnly))
        l.write("Minimize\n L: x1 + 2 x2\nSubject To\n c1: x1 + x2 + x3 = 5\n c2: x2 + x4 = 3\nEnd\n");
    l.close();
    std::vector<double> reads;
    for (int rep = 0; rep < 9; ++rep) {
        const double t0 = now();
        model::LinearProblem problem;
        readInProcess(lp, reader::Format::Lp, problem);
        reads.push_back((now() - t0) * 1e3);
    }
    std::string lpFailed;
    const double solveLp = processTime({QStringLiteral("--solve"), lp}, lpFailed);
    const double before = solve + median(reads);
    if (!lpFailed.empty() || !solveFailed.empty()) {
        failed("--solve of the LP / in process", !lpFailed.empty() ? "--solve " + lpFailed : "--solve " + solveFailed);
        return;
    }
    report({"--solve of a small LP through the reader, the whole process", solveLp, "ms"});
    report({"the same table with no reader, and GLPK's reading in process", before, "ms"});
    report({"--solve of the LP / in process", solveLp / before, "x", Goal::AtMost, 1.3});
}

} // namespace

} // namespace bench

BENCH_SECTION(230, "Problems in their natural form", bench::problemFigures);

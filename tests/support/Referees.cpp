/*
 * Runs the glpsol and esolver command-line solvers on a problem file and turns what they write
 * into a status, an objective and values by row and column. Both follow one pattern: delete the
 * old report in dir, start the tool through run(), then parse the fresh report line by line.
 * glpsolRanges() goes through glpsol() with extra arguments, so it rewrites glpsol's solution file
 * in the same folder too. The report names are fixed, so two runs at the same time need separate
 * folders.
 */
#include "support/Referees.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace referees {

const char *name(Status s)
{
    switch (s) {
    case Status::Optimal: return "optimal";
    case Status::Infeasible: return "infeasible";
    case Status::Unbounded: return "unbounded";
    case Status::Other: return "other";
    }
    return "";
}

QString toolPath(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The allowed gap grows with the size of theirs but does not fall below the tolerance itself: at
// 1e-9, theirs = 2000 allows 2e-6 and theirs = 0 allows 1e-9. A NaN on either side counts as a
// difference.
bool close(double ours, double theirs, double tolerance)
{
    return std::fabs(ours - theirs) <= tolerance * std::max(1.0, std::fabs(theirs));
}

namespace {

// Runs the tool to its end (a minute at most) and gives what it printed, or
// nothing when it did not finish with status 0.
bool run(const char *tool, const QStringList &arguments, QString &output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(toolPath(tool), arguments);
    const bool finished = process.waitForFinished(60000);
    output = QString::fromLocal8Bit(process.readAll());
    // A tool that could not start or ran past the minute gives finished = false. The output is
    // read before this test, so a failed run still hands back what it printed.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

Glpsol glpsol(const QString &file, const QString &dir, const QString &format, const QStringList &extra)
{
    Glpsol g;
    const QString solution = QDir(dir).filePath(QStringLiteral("glpsol-solution.txt"));
    // Without this, a solution left by an earlier run would be read as this one's if the tool
    // exited with 0 but wrote none.
    QFile::remove(solution);
    if (!run("glpsol", QStringList{QStringLiteral("--nopresol"), format, file, QStringLiteral("-w"), solution} + extra,
             g.output))
        return g;
    QFile sol(solution);
    if (!sol.open(QIODevice::ReadOnly)) return g;
    for (const QByteArray &line : sol.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.value(0) == "s" && f.size() == 7) {
            // "s bas ROWS COLS PRIMAL DUAL OBJECTIVE": f feasible, n none.
            g.ran = true;
            g.statusLine = line.toStdString();
            g.objective = f[6].toDouble();
            // f[4] is the primal and f[5] the dual status. A primal n means infeasible whatever
            // the dual says, f with n means unbounded, and a pair such as u and u falls through to
            // Other.
            g.status = f[4] == "f" && f[5] == "f"   ? Status::Optimal
                       : f[4] == "n"                ? Status::Infeasible
                       : f[4] == "f" && f[5] == "n" ? Status::Unbounded
                                                    : Status::Other;
        } else if (f.value(0) == "i" && f.size() == 5) {
            g.rowValue.push_back(f[3].toDouble());
            g.rowDual.push_back(f[4].toDouble());
        } else if (f.value(0) == "j" && f.size() == 5) {
            g.columnStatus << QString::fromLatin1(f[2]);
            g.columnValue.push_back(f[3].toDouble());
            g.columnDual.push_back(f[4].toDouble());
        }
    }
    return g;
}

GlpsolRanges glpsolRanges(const QString &file, const QString &dir, const QString &format)
{
    GlpsolRanges r;
    const QString report = QDir(dir).filePath(QStringLiteral("glpsol-ranges.txt"));
    QFile::remove(report);
    if (!glpsol(file, dir, format, {QStringLiteral("--ranges"), report}).ran) return r;
    QFile text(report);
    if (!text.open(QIODevice::ReadOnly)) return r;
    const auto number = [](const QString &t) {
        if (t == QLatin1String("+Inf")) return HUGE_VAL;
        if (t == QLatin1String("-Inf")) return -HUGE_VAL;
        return t == QLatin1String(".") ? 0.0 : t.toDouble();
    };
    // An entry takes two lines: "No. name St activity slack|coef lower
    // activity-low coef-low ..." and "marginal upper activity-high
    // coef-high ...". The column part begins at its own header.
    const QStringList lines = QString::fromUtf8(text.readAll()).split('\n');
    std::vector<GlpsolRange> *part = &r.rows;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("Column name"))) part = &r.columns;
        const QStringList first = lines[i].split(' ', Qt::SkipEmptyParts);
        // Entries count from 1 in each part: with two already stored, just a line that starts with
        // 3 is taken. toInt gives 0 for a word, which cannot match, so heading lines are passed
        // over.
        if (first.size() < 8 || first[0].toInt() != int(part->size()) + 1) continue;
        const QStringList second = lines[i + 1].split(' ', Qt::SkipEmptyParts);
        if (second.size() < 4) continue;
        // The first line carries the lower ends and the second the upper ends; they are paired
        // here in the order of GlpsolRange's fields.
        part->push_back({first[1], first[2], number(first[6]), number(second[2]), number(first[7]), number(second[3])});
        // The entry's second line is used up, so the loop steps over it.
        ++i;
    }
    r.ran = true;
    return r;
}

Esolver esolver(const QString &lpFile, const QString &dir)
{
    Esolver e;
    const QString solution = QDir(dir).filePath(QStringLiteral("esolver-solution.txt"));
    QFile::remove(solution);
    run("esolver", {QStringLiteral("-L"), QStringLiteral("-O"), solution, lpFile}, e.output);
    QFile sol(solution);
    if (!sol.open(QIODevice::ReadOnly)) return e;
    e.ran = true;
    // "status = OPTIMAL", "Value = 67/8", then sections such as "VARS:" and
    // "PI:" listing "name = fraction" for the non-zero values.
    std::map<QString, mpq_class> *section = nullptr;
    for (const QByteArray &raw : sol.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1String("status = "))) {
            e.statusLine = line.toStdString();
            const QString s = line.mid(9);
            e.status = s == QLatin1String("OPTIMAL")      ? Status::Optimal
                       : s == QLatin1String("INFEASIBLE") ? Status::Infeasible
                       : s == QLatin1String("UNBOUNDED")  ? Status::Unbounded
                                                          : Status::Other;
        } else if (line.startsWith(QLatin1String("Value = "))) {
            e.objective = mpq_class(line.mid(8).toStdString());
            // GMP expects rationals in lowest terms when it compares them, and building one from a
            // string does not reduce it: 6/8 has to become 3/4 here.
            e.objective.canonicalize();
        } else if (line.endsWith(QLatin1Char(':'))) {
            // A heading not listed here sets the pointer to null, so the lines under it are
            // dropped instead of landing in the section before.
            section = line == QLatin1String("VARS:")           ? &e.values
                      : line == QLatin1String("REDUCED COST:") ? &e.reduced
                      : line == QLatin1String("PI:")           ? &e.pi
                      : line == QLatin1String("SLACK:")        ? &e.slack
                                                               : nullptr;
        } else if (section) {
            const QStringList f = line.split(QStringLiteral(" = "));
            if (f.size() == 2) {
                mpq_class q(f[1].toStdString());
                q.canonicalize();
                (*section)[f[0]] = q;
            }
        }
    }
    return e;
}

} // namespace referees

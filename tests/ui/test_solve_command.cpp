// simplex-tableau --solve, the whole program as a teacher's loop runs it:
// the same problems written as CPLEX LP, free and fixed MPS and MathProg
// give glpsol's status and optimum (to a relative 1e-9) and the matching
// exit status; a problem file with a named basis, a cycle, the report, and
// each bad file or option with its message on standard error.
#include <QtTest>

#include <sys/stat.h>

#include <QImage>
#include <QStandardPaths>

#include <cmath>
#include <random>

#include "files/ProblemFile.h"
#include "support/Problems.h"
#include "support/Referees.h"

namespace {

// A problem in its natural form, written in each format.
struct Lp {
    // Each writer below puts out the same model in its own syntax; toMps is the one that can't
    // state this flag and turns the signs of the objective instead.
    bool maximize = false;
    // Kept as text so that a coefficient such as "0.1" reaches each file digit for digit, with no
    // rounding through a double on the way. The length of c is the number of variables, and the
    // writers loop by it.
    std::vector<QString> c; // objective coefficients, as written
    // One constraint with a dense coefficient list: a[j] belongs to variable j, zeros included.
    // toMps indexes a up to the length of c without a check, so a shorter row would read past its
    // end.
    struct Row {
        std::vector<QString> a;
        QString sense; // "<=", ">=", "="
        QString b;
    };
    std::vector<Row> rows;
    // Both need one entry per objective coefficient, since the writers index them by j unchecked.
    // An empty lower means 0 and an empty upper means no limit, which textbook() sets for each
    // variable.
    std::vector<QString> lower, upper; // "" for the default; "free" as lower
};

// Variables count from 0 in the vectors and from 1 in the files: name(0) is "x1". The formats
// share these names.
QString name(int j) { return QStringLiteral("x%1").arg(j + 1); }

// " + 3 x1", " - 0.5 x2": the LP format takes no "+ -".
QString term(const QString &v, const QString &x, const QString &times = " ")
{
    // The sign of the text becomes the operator: "-0.5" gives " - 0.5 x2" and "3" gives " + 3 x1".
    // The times argument lets toMod put " * " between the number and the name, which MathProg
    // requires.
    return v.startsWith('-') ? " - " + v.mid(1) + times + x : " + " + v + times + x;
}

// Writes objective, rows r1, r2 and so on, then bounds. Rows keep their zero terms, so a
// coefficient of "0" appears as " + 0 x1".
QByteArray toLp(const Lp &p)
{
    QString s = p.maximize ? "Maximize\n z:" : "Minimize\n z:";
    for (std::size_t j = 0; j < p.c.size(); ++j)
        s += term(p.c[j], name(int(j)));
    s += "\nSubject To\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        s += QStringLiteral(" r%1:").arg(i + 1);
        for (std::size_t j = 0; j < p.rows[i].a.size(); ++j)
            s += term(p.rows[i].a[j], name(int(j)));
        s += " " + p.rows[i].sense + " " + p.rows[i].b + "\n";
    }
    // A variable with default bounds gets no line here, since the LP format itself takes it as 0
    // and up.
    s += "Bounds\n";
    for (std::size_t j = 0; j < p.c.size(); ++j) {
        // The order matters for a variable that is free and has an upper bound: "free" opens both
        // ends, and the "<=" line after it then closes the upper one. The other way round, "free"
        // would wipe the upper bound out.
        if (p.lower[j] == "free")
            s += " " + name(int(j)) + " free\n";
        else if (!p.lower[j].isEmpty())
            s += " " + name(int(j)) + " >= " + p.lower[j] + "\n";
        if (!p.upper[j].isEmpty()) s += " " + name(int(j)) + " <= " + p.upper[j] + "\n";
    }
    return (s + "End\n").toUtf8();
}

// MPS knows no direction here: a maximum is written as the minimum of -z,
// and both programs read the same file.
QByteArray toMps(const Lp &p, bool fixed)
{
    // Joins the four fields of one data line. An empty field simply vanishes among the spaces in
    // free MPS, but in fixed MPS it must still take up its columns.
    const auto field = [fixed](const QString &a, const QString &b, const QString &c, const QString &d) {
        if (!fixed) return " " + a + " " + b + " " + c + " " + d + "\n";
        // Fixed MPS reads by position: the padding puts the fields at columns 2-3, 5-12, 15-22 and
        // 25-36, the names to the left and the number to the right. Changing a width or a space
        // shifts the later fields out of place.
        return QStringLiteral(" %1 %2  %3  %4\n").arg(a, -2).arg(b, -8).arg(c, -8).arg(d, 12);
    };
    // Turns the sign in the text itself, so no digits change: "3" becomes "-3" and "-2" becomes
    // "2".
    const auto negated = [](const QString &v) { return v.startsWith('-') ? v.mid(1) : "-" + v; };
    // The N row is the objective, named z here and in the COLUMNS lines below, which must refer to
    // the same name.
    QString s = "NAME          test\nROWS\n N  z\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        s += QStringLiteral(" %1  r%2\n")
                 .arg(p.rows[i].sense == "<="   ? "L"
                      : p.rows[i].sense == ">=" ? "G"
                                                : "E")
                 .arg(i + 1);
    s += "COLUMNS\n";
    // MPS goes by column: the lines of one variable must stand together, so the outer loop is over
    // variables and the inner one over rows, the reverse of toLp.
    for (std::size_t j = 0; j < p.c.size(); ++j) {
        // For the problem "max with slacks", whose z is 12, both programs therefore report -12
        // from this file. The test compares the two with each other, not with 12.
        s += field("", name(int(j)), "z", p.maximize ? negated(p.c[j]) : p.c[j]);
        for (std::size_t i = 0; i < p.rows.size(); ++i)
            s += field("", name(int(j)), QStringLiteral("r%1").arg(i + 1), p.rows[i].a[j]);
    }
    s += "RHS\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        s += field("", "RHS", QStringLiteral("r%1").arg(i + 1), p.rows[i].b);
    s += "BOUNDS\n";
    for (std::size_t j = 0; j < p.c.size(); ++j) {
        // A free variable with an upper bound: minus infinity below.
        if (p.lower[j] == "free")
            s += field(p.upper[j].isEmpty() ? "FR" : "MI", "BND", name(int(j)), "");
        else if (!p.lower[j].isEmpty())
            s += field("LO", "BND", name(int(j)), p.lower[j]);
        // Written after the LO, FR or MI line, so that it narrows the upper end of a range whose
        // lower end is already set.
        if (!p.upper[j].isEmpty()) s += field("UP", "BND", name(int(j)), p.upper[j]);
    }
    return (s + "ENDATA\n").toUtf8();
}

// In MathProg a variable with no bounds is free, the opposite of LP and MPS, so the default lower
// bound has to be spelled out as ">= 0" and "free" is written as nothing.
QByteArray toMod(const Lp &p)
{
    QString s;
    for (std::size_t j = 0; j < p.c.size(); ++j) {
        s += "var " + name(int(j));
        if (p.lower[j].isEmpty())
            s += " >= 0";
        else if (p.lower[j] != "free")
            s += " >= " + p.lower[j];
        // The comma parts two attributes. A free variable has no ">=" before it, so a comma would
        // have nothing to separate: lower "2" and upper "7" give "var x1 >= 2, <= 7;", free and
        // "7" give "var x1  <= 7;".
        if (!p.upper[j].isEmpty()) s += QString(p.lower[j] == "free" ? " " : ",") + " <= " + p.upper[j];
        s += ";\n";
    }
    s += p.maximize ? "maximize z:" : "minimize z:";
    for (std::size_t j = 0; j < p.c.size(); ++j)
        s += term(p.c[j], name(int(j)), " * ");
    s += ";\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        s += QStringLiteral("r%1:").arg(i + 1);
        for (std::size_t j = 0; j < p.rows[i].a.size(); ++j)
            s += term(p.rows[i].a[j], name(int(j)), " * ");
        s += " " + QString(p.rows[i].sense == "=" ? "=" : p.rows[i].sense) + " " + p.rows[i].b + ";\n";
    }
    return (s + "end;\n").toUtf8();
}

// Builds a problem with default bounds; a caller that wants others overwrites lower and upper
// afterwards, as the bounded case of sameAsGlpsol_data does.
Lp textbook(bool maximize, std::vector<QString> c, std::vector<Lp::Row> rows)
{
    Lp p;
    p.maximize = maximize;
    p.c = std::move(c);
    p.rows = std::move(rows);
    // The sizes are taken from p.c, because the parameter c has been moved from by now and its
    // length can't be relied on.
    p.lower.assign(p.c.size(), "");
    p.upper.assign(p.c.size(), "");
    return p;
}

// Dense rows of small integers and tenths, every sense, some bounds.
Lp random(int rows, int columns, unsigned seed)
{
    // The standard fixes the output of mt19937 for a seed, and the draws are reduced with % rather
    // than by a library distribution, so a seed names the same problem with any standard library.
    // Adding or reordering a draw changes each problem after it.
    std::mt19937 rng(seed);
    const auto value = [&](int span) {
        // With span 9 the remainder runs over 19 values, 0 to 18, and the subtraction brings them
        // to -9 to 9.
        const int k = int(rng() % unsigned(2 * span + 1)) - span;
        // About one value in four is taken as tenths: k = -7 then gives "-0.7" instead of "-7".
        // QString::number writes a point whatever the locale, as the formats need.
        return rng() % 4 == 0 ? QString::number(k / 10.0) : QString::number(k);
    };
    Lp p;
    // Odd seeds maximize and even ones minimize, so the seeds 1 to 8 used below give four of each.
    p.maximize = seed % 2;
    for (int j = 0; j < columns; ++j) {
        p.c.push_back(value(9));
        // One draw settles the kind of bounds: 0 is free with an upper bound, 1 has a lower bound
        // of 0 to 2, 2 has an upper bound above the default 0, and 3 to 7 keep the defaults.
        const unsigned b = rng() % 8;
        p.lower.push_back(b == 0 ? "free" : b == 1 ? QString::number(int(rng() % 3)) : "");
        // The upper bound lies in 5 to 14, above any lower bound drawn here, so no variable has an
        // empty range. A free variable gets one too, which takes toMps through its MI branch.
        p.upper.push_back(b == 2 || b == 0 ? QString::number(5 + int(rng() % 10)) : "");
    }
    for (int i = 0; i < rows; ++i) {
        Lp::Row r;
        for (int j = 0; j < columns; ++j)
            r.a.push_back(rng() % 3 == 0 ? "0" : value(9));
        // Three draws in five make a "<=" row, and one each a ">=" row and an equation.
        const unsigned s = rng() % 5;
        r.sense = s < 3 ? "<=" : s == 3 ? ">=" : "=";
        // The right-hand side is 0 to 39, or 10 to 49 for "<=". It is not negative, so the point
        // of all zeros satisfies the "<=" rows; the other two senses may still make the problem
        // infeasible.
        r.b = QString::number(int(rng() % 40) + (r.sense == "<=" ? 10 : 0));
        p.rows.push_back(r);
    }
    return p;
}

// What one run of the program left behind. The status stays -1 if the program didn't start, didn't
// end in time or crashed, and no test here expects -1, so such a run fails its status check.
struct Run {
    int status = -1;
    QString out, err;
    QByteArray bytes; // standard output as it came
};

// Runs the program to its end and collects both streams. Each environment entry has the form
// NAME=value and is laid over the environment of the test itself.
Run solve(const QStringList &arguments, const QStringList &environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Splits at the first "=": the name is what stands before it and the value is all that
    // follows, so a value may contain "=" itself.
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    // Removed after the settings are applied, so the program runs with no display and no chosen
    // platform plugin, whatever the machine or a caller has set. The reports and pictures must
    // come out under these conditions too.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SIMPLEX_TABLEAU), arguments);
    Run r;
    // A program that can't be started ends up here as well as one that hangs for 120 seconds. The
    // streams are then left empty, and the destructor of process kills what still runs.
    if (!process.waitForFinished(120000)) return r;
    // The exit code means nothing after a crash, so a crash is mapped to -1 and can't pass for one
    // of the program's own statuses.
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Reading empties the buffer, so the raw bytes are taken once and the text is decoded from
    // them. A PDF is not valid UTF-8 and would lose bytes in r.out.
    r.bytes = process.readAllStandardOutput();
    r.out = QString::fromUtf8(r.bytes);
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Beale's cycle, the minimum, as a problem file: its search passes every
// vertex.
QByteArray bealeFile()
{
    // Static, so the object doesn't sit on the stack. Each call writes the same values into the
    // same cells, so what an earlier call left behind does no harm.
    static state::ProblemData d;
    const problems::Problem &p = problems::Beale;
    d.m = p.m();
    d.n = p.n;
    d.maximum = false;
    // ProblemData counts rows and columns from 1, while the vectors of the problem count from 0,
    // hence the - 1 here and in the loops below.
    for (int i = 1; i <= d.m; ++i)
        d.basis[i] = p.basis[std::size_t(i - 1)];
    // The table is one row and one column larger than m by n: row m + 1 holds the objective and
    // column n + 1 the right-hand sides. Stopping at m and n would leave both out of the file.
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            d.values(r, c) = p.rows[std::size_t(r - 1)][std::size_t(c - 1)];
    return QByteArray::fromStdString(files::writeProblem(d));
}

} // namespace

// Lets an Lp travel in a QVariant, which addColumn<Lp> and QFETCH need. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Lp)

class TestSolveCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Set once in initTestCase; empty means that glpsol was not found, which sameAsGlpsol checks
    // before using it.
    QString glpsol_;

    // Puts a file into the one temporary directory that the tests share and returns its path. An
    // existing file of that name is emptied first, so tests may reuse names. The file is closed on
    // return, so its bytes are on hand before the program starts. It ends the run with qFatal
    // because QVERIFY can't be used in a function that returns a value.
    QString write(const QString &file, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(file);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private slots:
    // Qt Test calls this before the first test; if the directory can't be made, the tests are not
    // run at all.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        glpsol_ = referees::toolPath("glpsol");
    }

    void sameAsGlpsol_data()
    {
        QTest::addColumn<Lp>("problem");
        using R = Lp::Row;
        // clang-format off
        QTest::newRow("artificial basis, min z = 17/5") << textbook(false, {"4", "1"}, {R{{"3", "1"}, "=", "3"}, R{{"4", "3"}, ">=", "6"}, R{{"1", "2"}, "<=", "4"}});
        // Worked by hand: the first two rows meet at x1 = 3/5, x2 = 6/5, where x1 + x2 = 9/5 is
        // within 3, and z = 9/5 + 12/5 = 21/5.
        QTest::newRow("pseudo-plan, min z = 21/5") << textbook(false, {"3", "2"}, {R{{"3", "1"}, ">=", "3"}, R{{"4", "3"}, ">=", "6"}, R{{"1", "1"}, "<=", "3"}});
        // The best point is x1 = 4, x2 = 0, which fills the first row and gives z = 12.
        QTest::newRow("max with slacks, z = 12") << textbook(true, {"3", "2"}, {R{{"1", "1"}, "<=", "4"}, R{{"1", "-1"}, ">=", "1"}});
        // The equation makes x2 + x3 = 2.5, so the first row leaves x1 at most 1.5 and the second
        // then x2 at most 0.5. The optimum is x1 = 1.5, x2 = 0.5, x3 = 2 with z = 4.5 + 1 + 0.2 =
        // 5.7.
        Lp bounded = textbook(true, {"3", "2", "0.1"}, {R{{"1", "1", "1"}, "<=", "4"}, R{{"1", "-1", "0"}, ">=", "1"}, R{{"0", "1", "1"}, "=", "2.5"}});
        // One variable of each kind: x1 starts at 0.5 instead of 0, x2 keeps the default below and
        // is limited above, and x3 is free with no upper bound, which is the FR line of toMps.
        bounded.lower = {"0.5", "", "free"};
        bounded.upper = {"", "3.5", ""};
        QTest::newRow("bounds, a shift, a free variable") << bounded;
        // x1 and x2 can grow together with x1 - x2 held at 1, so z has no limit.
        QTest::newRow("unbounded") << textbook(true, {"1", "1"}, {R{{"1", "-1"}, "<=", "1"}});
        // The same sum can't be at least 5 and at most 3.
        QTest::newRow("no feasible solution") << textbook(false, {"1", "1"}, {R{{"1", "1"}, ">=", "5"}, R{{"1", "1"}, "<=", "3"}});
        for (unsigned seed = 1; seed <= 8; ++seed)
            QTest::addRow("random %u, 12 rows, 9 variables", seed) << random(12, 9, seed);
        QTest::newRow("random, 30 rows, 25 variables") << random(30, 25, 99);
        // clang-format on
    }
    void sameAsGlpsol()
    {
        // For each format, glpsol and the program read the same file, and glpsol's status decides
        // which exit status is expected from the program.
        QFETCH(Lp, problem);
        REQUIRE_INSTALLED(!glpsol_.isEmpty(), "glpsol (Debian glpk-utils)");
        // The option is for glpsol alone. The program is given nothing but the path and has to
        // tell the format by itself, even for the free and the fixed file that share the extension
        // .mps.
        const struct {
            QString file, option;
            QByteArray bytes;
        } files[] = {{"p.lp", "--lp", toLp(problem)},
                     {"p.mps", "--freemps", toMps(problem, false)},
                     {"fixed.mps", "--mps", toMps(problem, true)},
                     {"p.mod", "--math", toMod(problem)}};
        for (const auto &f : files) {
            const QString path = write(f.file, f.bytes);
            const referees::Glpsol g = referees::glpsol(path, dir_.path(), f.option);
            QVERIFY2(g.ran, qPrintable(g.output));
            // A status that the helper doesn't know must stop the test here: the mapping below
            // would otherwise take it for an optimum and expect 0.
            QVERIFY2(g.status != referees::Status::Other, g.statusLine.c_str());
            // The program's own statuses: 4 for no feasible solution, 3 for an unbounded
            // objective, 0 for an optimum.
            const int expected = g.status == referees::Status::Infeasible  ? 4
                                 : g.status == referees::Status::Unbounded ? 3
                                                                           : 0;

            const Run ours = solve({"--solve", path});
            QVERIFY2(ours.status == expected, qPrintable(f.file + ": " + ours.out + ours.err));
            // Without an optimum there is no objective to compare; the matching exit status is the
            // whole check for this format.
            if (expected != 0) continue;
            // The last line: the objective in the model's own terms.
            const QString last = ours.out.trimmed().split('\n').last();
            QVERIFY2(last.startsWith("z = "), qPrintable(ours.out));
            bool ok = false;
            const double value = QString(last.mid(4)).replace(',', '.').toDouble(&ok);
            QVERIFY(ok);
            const double theirs = g.objective;
            // The message prints 17 significant digits, enough to tell any two different doubles
            // apart when the comparison fails.
            QVERIFY2(referees::close(value, theirs), qPrintable(QStringLiteral("%1: program %2, glpsol %3")
                                                                    .arg(f.file)
                                                                    .arg(value, 0, 'g', 17)
                                                                    .arg(theirs, 0, 'g', 17)));
        }
    }

    // A textbook answer in the model's own terms.
    void modelValues()
    {
        using R = Lp::Row;
        // The expected numbers can be checked by hand: x1 = 0.4 and x2 = 1.8 give 3 in the
        // equation, 7 in the second row and exactly 4 in the third, and z = 1.6 + 1.8 = 3.4.
        const QString path = write(
            "t.lp", toLp(textbook(false, {"4", "1"},
                                  {R{{"3", "1"}, "=", "3"}, R{{"4", "3"}, ">=", "6"}, R{{"1", "2"}, "<=", "4"}})));
        const Run r = solve({"--solve", path});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("знайдено мінімум"), qPrintable(r.out));
        // endsWith fixes the place as well as the text: a blank line sets the values apart from
        // the outcome, and nothing follows z.
        QVERIFY2(r.out.endsWith("\n\nx1 = 0,4\nx2 = 1,8\nz = 3,4\n"), qPrintable(r.out));
    }

    // A problem file with its own basis: the outcome box's text exactly.
    void problemFile()
    {
        // The file holds a table, not a model, so the output has no lines of x1, x2 and z after
        // the outcome.
        const QString path = write("w.simplex", problems::MinimumExampleFile);
        const Run r = solve({"--solve", path});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out,
                 QStringLiteral("Успіх: на кроці 2 (з 6 кроків) знайдено мінімум цільової функції L(x),\nрівний -8\n"));
        // The outcome belongs on standard output here; it moves to standard error when a report or
        // picture takes standard output, as reportFormat checks.
        QCOMPARE(r.err.contains("Успіх"), false);
    }

    // Beale's cycle passes every vertex.
    void everyVertex()
    {
        // The run ends by itself with a status of its own, 5, so a caller can tell this outcome
        // from an optimum and from a refusal.
        const QString path = write("beale.simplex", bealeFile());
        const Run r = solve({"--solve", path});
        QCOMPARE(r.status, 5);
        QVERIFY2(r.out.contains("пройдено всі"), qPrintable(r.out));
    }

    // The exit status follows the run's outcome, whether the run is made
    // without a window or, for a report, through the hidden window.
    void exitStatusOfOutcome_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("withReport");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        using R = Lp::Row;
        // Each set of bytes serves two rows, one without a report and one with, so the two ways of
        // running are held to the same status and the same words.
        const QByteArray cycle = bealeFile();
        const QByteArray unbounded = toLp(textbook(true, {"1", "1"}, {R{{"1", "-1"}, "<=", "1"}}));
        const QByteArray infeasible =
            toLp(textbook(false, {"1", "1"}, {R{{"1", "1"}, ">=", "5"}, R{{"1", "1"}, "<=", "3"}}));
        const QByteArray example(problems::MinimumExampleFile);
        // clang-format off
        QTest::newRow("optimum") << "o.simplex" << example << false << 0 << "Успіх";
        // The flag in the third column adds --report in the test; the other columns repeat the row
        // above.
        QTest::newRow("optimum, a report") << "o.simplex" << example << true << 0 << "Успіх";
        QTest::newRow("unbounded") << "u.lp" << unbounded << false << 3 << "необмежена";
        QTest::newRow("unbounded, a report") << "u.lp" << unbounded << true << 3 << "необмежена";
        QTest::newRow("no feasible solution") << "i.lp" << infeasible << false << 4 << "несумісна";
        QTest::newRow("no feasible solution, a report") << "i.lp" << infeasible << true << 4 << "несумісна";
        QTest::newRow("every vertex") << "b.simplex" << cycle << false << 5 << "пройдено всі";
        QTest::newRow("every vertex, a report") << "b.simplex" << cycle << true << 5 << "пройдено всі";
        // clang-format on
    }
    void exitStatusOfOutcome()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, withReport);
        QFETCH(int, status);
        QFETCH(QString, said);
        QStringList args{"--solve", write(file, bytes)};
        // The report goes into a file of its own, so standard output stays free for the outcome.
        // Its contents are not looked at here, since report() does that.
        if (withReport) args += QStringList{"--report", dir_.filePath("status.csv")};
        const Run r = solve(args);
        QCOMPARE(r.status, status);
        // On failure both streams are shown, because a refusal would have put its reason on
        // standard error.
        QVERIFY2(r.out.contains(said), qPrintable(r.out + r.err));
    }

    void report_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        // A piece of text that the report must contain, chosen to show that the type or the option
        // took effect.
        QTest::addColumn<QString>("inside");
        // clang-format off
        QTest::newRow("HTML") << "r.html" << QStringList() << "рівний -8";
        // A heading of a single step, asked for together with --every-step.
        QTest::newRow("CSV, every step") << "r.csv" << QStringList{"--every-step"} << "Крок 1";
        QTest::newRow("LaTeX in fractions") << "r.tex" << QStringList{"--fractions"} << "tabular";
        // clang-format on
    }
    void report()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, inside);
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        const QString out = dir_.filePath(file);
        // The options come after the report's name, and the extension of that name alone chooses
        // the type, since no --report-format is given.
        const Run r = solve(QStringList{"--solve", problem, "--report", out} + options);
        QCOMPARE(r.status, 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The message is cut to 2000 characters so that a failure doesn't print a whole report.
        QVERIFY2(text.contains(inside), qPrintable(text.left(2000)));
    }

    // A report named by a FIFO (or a device, a terminal) is written into it,
    // and the FIFO stays one: the atomic save's rename would have put a
    // regular file in its place.
    void reportIntoAFifo_data()
    {
        QTest::addColumn<QString>("file");
        // clang-format off
        QTest::newRow("HTML") << "pipe.html";
        QTest::newRow("LaTeX") << "pipe.tex";
        QTest::newRow("PDF") << "pipe.pdf";
        // clang-format on
    }
    void reportIntoAFifo()
    {
        QFETCH(QString, file);
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        const QString fifo = dir_.filePath(file);
        // mkfifo fails if the name already exists, so anything left under it is removed first.
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess reader;
        // Opening a FIFO for writing waits until someone reads it, so without cat the program
        // would hang. It doesn't matter which of the two opens it first, as the other end is
        // waited for.
        reader.start(QStringLiteral("cat"), {fifo});
        QVERIFY(reader.waitForStarted());
        const Run r = solve({"--solve", problem, "--report", fifo});
        // cat ends when the writer closes its end. If the program put the report anywhere else,
        // cat would go on waiting, and the limit of 60 seconds turns that into a failure.
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(r.status, 0);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &after), 0);
        // A save that renames a finished file over the name would leave a regular file here, even
        // if the report itself were complete.
        QVERIFY(S_ISFIFO(after.st_mode));
        const QByteArray got = reader.readAllStandardOutput();
        // What came through the pipe must begin as its type does, which shows that cat received
        // the report itself and from its first byte.
        QVERIFY2(got.startsWith(file.endsWith(".pdf")   ? "%PDF"
                                : file.endsWith(".tex") ? "\\documentclass"
                                                        : "<!DOCTYPE"),
                 got.left(200).constData());
        // The FIFO is not the program's standard output, so the outcome has no reason to move to
        // standard error, and no warning is expected either.
        QVERIFY(r.err.isEmpty());
    }

    // The report's and the picture's type named where the name says none:
    // into standard output (the outcome then on standard error, so what is
    // piped on stays whole), or over the name's own extension.
    void reportFormat_data()
    {
        // The word FILE in options and into is a placeholder that the test replaces with a real
        // path, since the name to use depends on the row.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QByteArray>("starts");
        const QString out = "/dev/stdout";
        // clang-format off
        QTest::newRow("HTML into standard output") << QStringList{"--report", out, "--report-format", "html"} << out << QByteArray("<!DOCTYPE");
        // Also covers the spelling with "=" and a type in capitals, both of which must be
        // understood.
        QTest::newRow("PDF into standard output, =") << QStringList{"--report=" + out, "--report-format=PDF"} << out << QByteArray("%PDF");
        // The type stands before the report it belongs to, so the options can't depend on their
        // order.
        QTest::newRow("LaTeX into standard output") << QStringList{"--report-format", "tex", "--report", out} << out << QByteArray("\\documentclass");
        // The extension .txt is not a type of report, so the file can be written at all only if
        // --report-format is obeyed.
        QTest::newRow("CSV over the extension .txt") << QStringList{"--report", "FILE", "--report-format", "csv"} << "FILE" << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("SVG picture into standard output") << QStringList{"--graph", out, "--graph-format", "svg"} << out << QByteArray("<?xml");
        // The name says .svg and the option png. The first bytes of the file decide which of the
        // two won.
        QTest::newRow("PNG picture over the extension .svg") << QStringList{"--graph", "FILE", "--graph-format", "png"} << "FILE" << QByteArray("\x89PNG");
        // clang-format on
    }
    void reportFormat()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, into);
        QFETCH(QByteArray, starts);
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        // The extension is picked to disagree with the type that the FILE rows ask for: .svg
        // against png, and .txt against csv.
        const QString file = dir_.filePath(options.contains("--graph") ? "picture.svg" : "report.txt");
        // Without this a file from an earlier row could satisfy the check even if the program
        // wrote nothing.
        QFile::remove(file);
        // The anchors make the pattern match a whole argument, so a longer one that merely
        // contains FILE would be left alone.
        options.replaceInStrings(QRegularExpression("^FILE$"), file);
        const Run r = solve(QStringList{"--solve", problem} + options);
        QCOMPARE(r.status, 0);
        QByteArray bytes;
        // With the report in a file, the outcome is expected on standard output. With the report
        // on standard output, the outcome must have moved to standard error, or it would be mixed
        // into the report.
        if (into == "FILE") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
            QVERIFY2(r.out.startsWith("Успіх"), qPrintable(r.out));
        } else {
            // The raw bytes, not r.out: decoding a PDF as UTF-8 would change them.
            bytes = r.bytes;
            QVERIFY2(r.err.startsWith("Успіх"), qPrintable(r.err));
        }
        QVERIFY2(bytes.startsWith(starts), bytes.left(200).constData());
    }

    // Standard output redirected into a regular file, the report named by
    // the descriptor: the report is written into that very file, which
    // stays the file the shell opened (no save renamed over it, nor over
    // the link in /proc or /dev that names it), and the outcome goes to
    // standard error.
    void reportIntoRedirectedOutput()
    {
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        const QString out = dir_.filePath("redirected.html");
        // The old line makes the file longer than empty, so the test can tell replacing from
        // appending: if it survived, the report would not begin the file.
        write("redirected.html", "old contents, longer than nothing\n");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(out).constData(), &before), 0);
        // A process of its own instead of solve(), which collects standard output through a pipe
        // and so can't hand the program a regular file.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        // Append opens the file without emptying it, so the old contents are still there when the
        // program starts, and it is up to the program to clear them.
        process.setStandardOutputFile(out, QIODevice::Append);
        // /proc/self/fd/1 is the standard output of whichever process opens it, here the program.
        // The name has no extension, so the type has to be given.
        process.start(QStringLiteral(SIMPLEX_TABLEAU),
                      {"--solve", problem, "--report", "/proc/self/fd/1", "--report-format", "html"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).startsWith("Успіх"));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(out).constData(), &after), 0);
        // The same inode means the same file. A new file renamed over the name would have another
        // inode, and the shell's open descriptor would point at the old one.
        QCOMPARE(after.st_ino, before.st_ino);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY2(bytes.startsWith("<!DOCTYPE"), bytes.left(200).constData());
    }

    // Every LaTeX report compiles with pdflatex (Debian's texlive-latex-recommended
    // and texlive-lang-cyrillic, which scripts/setup.sh installs): in fractions,
    // with the analysis of a model (∈, ∞, ∂, ᵀ, x′ and x″), every step, and a
    // full-size table.
    void latexCompiles_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("options");
        // A table of 100 rows and 101 columns, made to be solved at once: static for the same
        // reason as in bealeFile.
        static state::ProblemData full;
        full.m = 100;
        full.n = 101;
        full.maximum = true;
        for (int i = 1; i <= full.m; ++i) {
            // Row i reads x1 / 3 + x(i+1) = i: column 1 is outside the basis and columns 2 to 101
            // form the unit matrix that the basis needs.
            full.basis[i] = i + 1;
            for (int c = 1; c <= full.n; ++c)
                full.values(i, c) = c == i + 1 ? 1.0L : c == 1 ? 1.0L / 3 : 0.0L;
            // Column n + 1 is the right-hand side. Since x1 is limited to 3i by row i, the first
            // row is the tightest and holds x1 at 3.
            full.values(i, full.n + 1) = i;
        }
        // The objective row stores the coefficients with the sign turned, so -2 stands for max 2
        // x1, and with x1 = 3 the maximum is 6.
        full.values(full.m + 1, 1) = -2;
        // The underscore in the name c_1 is a special character in LaTeX: put into the text as it
        // is, it would stop pdflatex with an error. The model also has a variable with no lower
        // bound and constraints of both inequality senses.
        const QByteArray model = "Maximize\n z: 3 x1 + 5 x2 - x3\nSubject To\n c_1: 2 x2 + x3 <= 12\n"
                                 " c2: 3 x1 + 2 x2 - x3 <= 18\n c3: x1 + x2 + x3 >= 1\nBounds\n x1 <= 4\n"
                                 " -inf <= x3 <= 2\nEnd\n";
        // Covers what the model above lacks: an equation, a negative right-hand side and a lower
        // bound other than 0. Its optimum is x1 = 5, x2 = 0 with z = 10.
        const QByteArray bounded = "Minimize\n z: 2 x1 + 3 x2\nSubject To\n c1: x1 + x2 = 5\n c2: x1 - x2 >= -1\n"
                                   "Bounds\n x1 >= 1\nEnd\n";
        // clang-format off
        QTest::newRow("worked example, fractions, every step, analysis") << write("w.simplex", problems::MinimumExampleFile) << QStringList{"--fractions", "--every-step", "--analysis"};
        // The files are written while the rows are being set up, before the first of them is run,
        // so different problems need different names. m.lp appears twice because both rows use the
        // same model.
        QTest::newRow("a model with a free variable, analysis") << write("m.lp", model) << QStringList{"--analysis"};
        QTest::newRow("the model in fractions") << write("m.lp", model) << QStringList{"--analysis", "--fractions", "--every-step"};
        QTest::newRow("a full-size table") << write("full.simplex", QByteArray::fromStdString(files::writeProblem(full))) << QStringList{"--analysis"};
        QTest::newRow("an equation, a lower bound, fractions, analysis") << write("e.lp", bounded) << QStringList{"--analysis", "--fractions"};
        // clang-format on
    }
    void latexCompiles()
    {
        QFETCH(QString, problem);
        QFETCH(QStringList, options);
        const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
        // A missing pdflatex fails the row instead of skipping it.
        QVERIFY2(!pdflatex.isEmpty(), "pdflatex (Debian texlive-latex-recommended) is not installed");
        // A fresh directory for each row: auxiliary files or a report.pdf of another row can't
        // influence this one or be mistaken for its result.
        QTemporaryDir out;
        const QString tex = out.filePath(QStringLiteral("report.tex"));
        const Run r = solve(QStringList{"--solve", problem, "--report", tex} + options);
        QCOMPARE(r.status, 0);
        if (options.contains("--analysis")) {
            // The analysis's tables under a heading of their own.
            QFile written(tex);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(written.readAll());
            // The position of the heading is kept, because the headings of the tables are then
            // looked for from there on.
            const qsizetype section = text.indexOf(QStringLiteral("\\section*{Аналіз розв'язку}"));
            QVERIFY2(section > 0, qPrintable(text.right(3000)));
            // indexOf gives -1 for a missing text, which is not greater than section, so this one
            // comparison checks both that the heading exists and that it comes later. The table
            // has to follow the heading directly.
            QVERIFY(text.indexOf(QStringLiteral("\\subsection*{Змінні}\n\\begin{tabular}"), section) > section);
            // The closing brace is left out, so the heading may go on after this word.
            QVERIFY(text.indexOf(QStringLiteral("\\subsection*{Обмеження"), section) > section);
        }
        QProcess latex;
        // pdflatex writes its PDF and log into the working directory, where the checks below look
        // for them.
        latex.setWorkingDirectory(out.path());
        // With these options pdflatex doesn't stop to ask at the keyboard and gives up at the
        // first error with a nonzero exit code, so a broken report fails at once instead of
        // waiting out the time limit.
        latex.start(pdflatex, {"-interaction=nonstopmode", "-halt-on-error", "report.tex"});
        QVERIFY(latex.waitForFinished(120000));
        const QString log = QString::fromUtf8(latex.readAllStandardOutput());
        QVERIFY2(latex.exitCode() == 0, qPrintable(log.right(3000)));
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("report.pdf"))).size() > 0);
        QFile logFile(out.filePath(QStringLiteral("report.log")));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(logFile.readAll());
        // A character that the font lacks is merely noted in the log: pdflatex drops it, still
        // makes the PDF and returns 0. Without this check a report with lost symbols would pass.
        QVERIFY2(!written.contains(QStringLiteral("Missing character")), qPrintable(written.right(3000)));
    }

    // The analysis of the worked example's optimum after the outcome, and in
    // the report as a section of its own with its two tables: its dual
    // values, exact with --fractions.
    void analysis_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("dual");
        // Both rows expect the same text, as these values are whole numbers and look alike in
        // either form. The values that differ are covered by fractionsOfThirds.
        QTest::newRow("80 bits") << QStringList() << "Рівняння 2: y2 = -1; b2 = 3 ∈ [0; 5]";
        QTest::newRow("fractions") << QStringList{"--fractions"} << "Рівняння 2: y2 = -1; b2 = 3 ∈ [0; 5]";
    }
    void analysis()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, dual);
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        const QString out = dir_.filePath("a.html");
        const Run r = solve(QStringList{"--solve", problem, "--analysis", "--report", out} + options);
        QCOMPARE(r.status, 0);
        // The analysis is a paragraph after the outcome, parted from it by a blank line, and
        // starts with the optimum.
        QVERIFY2(r.out.contains("\n\nАналіз розв'язку\nL* = -8\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains(dual), qPrintable(r.out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(f.readAll());
        const qsizetype section = report.indexOf(QStringLiteral("<h2>Аналіз розв'язку</h2>"));
        QVERIFY2(section > 0, qPrintable(report));
        QVERIFY(report.indexOf(QStringLiteral("<h3>Змінні</h3>\n<table"), section) > section);
        QVERIFY2(report.indexOf(QStringLiteral("<h3>Обмеження</h3>\n<table"), section) > section, qPrintable(report));
        // The whole table row is compared, so the order of the cells counts too: the dual value -1
        // and the interval [0; 5] are those expected on standard output.
        QVERIFY2(report.contains(QStringLiteral("<tr><td>Рівняння 2</td><td>3</td><td>=</td><td>3</td><td>0</td>"
                                                "<td>-1</td><td>[0; 5]</td><td>так</td></tr>")),
                 qPrintable(report));
        QVERIFY(report.indexOf(QStringLiteral("<p>W* = L* = -8</p>"), section) > section);
        // The order of the report: the analysis comes first and the summary after it.
        QVERIFY(report.indexOf(QStringLiteral("<h2>Підсумок</h2>")) > section);

        // No optimum, no analysis: said on standard error, the status kept.
        const Run cycle = solve({"--solve", write("beale.simplex", bealeFile()), "--analysis"});
        // The refused analysis doesn't turn the run into an error with status 2; the status still
        // tells how the solving ended.
        QCOMPARE(cycle.status, 5);
        QVERIFY2(cycle.err.contains("лише після оптимуму"), qPrintable(cycle.err));
    }

    // --fractions where fractions and decimals differ: max x1 + x2 with
    // 2x1 + x2 <= 4 and x1 + 2x2 <= 5 ends in B^-1 of thirds and dual values
    // of 1/3. The report's final table and the analysis are in fractions
    // with the option, and in the number format without it.
    void fractionsOfThirds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        // Each row names a text that proves the chosen form and one that would betray the other,
        // so a report that mixes fractions and decimals fails.
        QTest::addColumn<QString>("shown");  // in the report and, with --analysis, on standard output
        QTest::addColumn<QString>("absent"); // in neither
        // clang-format off
        QTest::newRow("LaTeX, fractions") << "t.tex" << QStringList{"--fractions"} << "X1 & 1 & 0 & 2/3 & -1/3 & 1 \\\\" << "0,333333333333333";
        // The optimum is x1 = 1, x2 = 2, and the columns of X3 and X4 in the row of X1 hold 2/3
        // and -1/3, the first row of B^-1.
        QTest::newRow("LaTeX, decimals") << "t.tex" << QStringList() << "X1 & 1 & 0 & 0,666666666666667 & -0,333333333333333 & 1 \\\\" << "1/3";
        // The interval follows from B^-1: x1 = (2 b1 - 5) / 3 is not negative from b1 = 5/2 on,
        // and x2 = (10 - b1) / 3 up to b1 = 10.
        QTest::newRow("HTML, fractions, analysis") << "t.html" << QStringList{"--fractions", "--analysis"} << "<td>Рівняння 1</td><td>4</td><td>=</td><td>4</td><td>0</td><td>1/3</td><td>[5/2; 10]</td>" << "0,333333333333333";
        QTest::newRow("HTML, decimals, analysis") << "t.html" << QStringList{"--analysis"} << "<td>Рівняння 1</td><td>4</td><td>=</td><td>4</td><td>0</td><td>0,333333333333333</td><td>[2,5; 10]</td>" << "1/3";
        QTest::newRow("CSV, fractions") << "t.csv" << QStringList{"--fractions"} << "-1/3" << "0,333333333333333";
        // clang-format on
    }
    void fractionsOfThirds()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        // X3 and X4 are the slacks and form the starting basis. The L(x) line holds -1 for each of
        // x1 and x2, the objective with its sign turned, and the last number of each line is the
        // right-hand side.
        const QString problem = write("thirds.simplex", "simplex-tableau 1\nm 2\nn 4\ngoal max\nX3 2 1 1 0 4\n"
                                                        "X4 1 2 0 1 5\nL(x) -1 -1 0 0 0\n");
        const QString out = dir_.filePath(file);
        // Two rows share a file name and expect opposite texts, so a report left over from the
        // other row must not be read.
        QFile::remove(out);
        const Run r = solve(QStringList{"--solve", problem, "--report", out} + options);
        QCOMPARE(r.status, 0);
        // The maximum, 1 + 2 = 3, is whole and reads the same with and without --fractions.
        QVERIFY2(r.out.contains("максимум цільової функції L(x),\nрівний 3"), qPrintable(r.out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The picture's base64 may hold any few characters ("1/3" among them).
        const QString report =
            QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("base64,[A-Za-z0-9+/=]+")));
        QVERIFY2(report.contains(shown), qPrintable(report.left(4000)));
        QVERIFY2(!report.contains(absent), qPrintable(report.left(4000)));
        if (options.contains("--analysis")) {
            // Standard output has the same numbers as lines.
            const QString dual = options.contains("--fractions") ? "y1 = 1/3; b1 = 4 ∈ [5/2; 10]"
                                                                 : "y1 = 0,333333333333333; b1 = 4 ∈ [2,5; 10]";
            QVERIFY2(r.out.contains(dual), qPrintable(r.out));
            // The unwanted form is looked for on standard output as well, so the option has to
            // reach both places.
            QVERIFY2(!r.out.contains(absent), qPrintable(r.out));
        }
    }

    // A model's file: the section goes on in the model's own terms, the
    // same as the window's, exact with --fractions.
    void modelAnalysis_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("dual");
        // With c2 and c3 filled, x2 = b / 2 and x1 = (18 - b) / 3 for a right-hand side b of c2.
        // x1 stays within 0 and 4 while b is from 6 to 18. The dual value comes from 2 y1 + 2 y2 =
        // 5 with y2 = 1.
        QTest::newRow("80 bits") << QStringList() << "c2: 12 ≤ 12; запас 0; y1 = 1,5; права частина ∈ [6; 18]\n";
        QTest::newRow("fractions") << QStringList{"--fractions"}
                                   << "c2: 12 ≤ 12; запас 0; y1 = 3/2; права частина ∈ [6; 18]\n";
    }
    void modelAnalysis()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, dual);
        // x2 = 6 fills c2, which leaves 3 x1 = 6 in c3, so x1 = 2 and z = 6 + 30 = 36.
        const QString path = write("mix.lp", "Maximize\n z: 3 x1 + 5 x2\nSubject To\n c2: 2 x2 <= 12\n"
                                             " c3: 3 x1 + 2 x2 <= 18\nBounds\n x1 <= 4\nEnd\n");
        const Run r = solve(QStringList{"--solve", path, "--analysis"} + options);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("\nx1 = 2\nx2 = 6\nz = 36\n\nАналіз розв'язку\n"), qPrintable(r.out));
        // The text is cut after the lower end of the interval: the upper end is 7.5, which is
        // written differently with and without --fractions, while this check serves both rows.
        QVERIFY2(r.out.contains("\nЗадача в природній формі:\nЗмінні задачі: значення; коефіцієнт у z та інтервал, у "
                                "якому оптимальний розв'язок не змінюється:\nx1 = 2; коефіцієнт 3 ∈ [0; "),
                 qPrintable(r.out));
        // Below a coefficient of 2 the dual value of c2, (c - 2) / 2, would turn negative; above
        // it nothing changes the solution, so the interval has no upper end.
        QVERIFY2(r.out.contains("\nx2 = 6; коефіцієнт 5 ∈ [2; +∞)\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains(dual), qPrintable(r.out));
        // The bound is treated as a constraint with a dual value of its own. x1 = 2 leaves 2 to
        // spare, so that value is 0 and the bound may move down to 2.
        QVERIFY2(r.out.contains("\nмежа x1 ≤ 4: запас 2; y3 = 0; права частина ∈ [2; +∞)\n"), qPrintable(r.out));
        // The dual objective equals z: 12 times 1.5 plus 18 times 1 is 36.
        QVERIFY2(r.out.endsWith("\nW* = 36\n"), qPrintable(r.out));
    }

    // Integer markers are not solved for: the relaxation's outcome is said
    // with a note on standard error, and the report's outcome carries it.
    void integerMarkers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("options");
        const QByteArray lp = "Maximize\n z: x1 + x2\nSubject To\n c1: 2 x1 + 2 x2 <= 7\nGeneral\n x1\nEnd\n";
        // The markers enclose x1 and leave x2 outside, so x1 alone counts as an integer. The signs
        // are turned to make a minimum, so the optimum here is -3,5 instead of 3,5.
        const QByteArray mps = "NAME P\nROWS\n N z\n L c1\nCOLUMNS\n M1 'MARKER' 'INTORG'\n x1 z -1 c1 2\n"
                               " M2 'MARKER' 'INTEND'\n x2 z -1 c1 2\nRHS\n RHS c1 7\nENDATA\n";
        const QByteArray mod =
            "var x1 integer >= 0;\nvar x2 >= 0;\nmaximize z: x1 + x2;\ns.t. c1: 2*x1 + 2*x2 <= 7;\nend;\n";
        // clang-format off
        QTest::newRow("LP General, no window") << "i.lp" << lp << QStringList();
        // REPORT is a placeholder for a path, put in by the test; a row without it is run with no
        // report at all.
        QTest::newRow("LP General, a report") << "i.lp" << lp << QStringList{"--report", "REPORT"};
        QTest::newRow("MPS INTORG") << "i.mps" << mps << QStringList();
        QTest::newRow("MathProg integer, a report") << "i.mod" << mod << QStringList{"--report", "REPORT"};
        // clang-format on
    }
    void integerMarkers()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, options);
        const QString report = dir_.filePath("integer.html");
        // The rows share one report name, so an old report with the note in it must not stand in
        // for a new one.
        QFile::remove(report);
        options.replaceInStrings(QRegularExpression("^REPORT$"), report);
        const Run r = solve(QStringList{"--solve", write(file, text)} + options);
        QCOMPARE(r.status, 0);
        // The note names x1 and ends its list there, so x2, which has no marker, must not be
        // listed.
        const QString note = QStringLiteral("Умову цілочисельності змінних x1 не враховано");
        QVERIFY2(r.err.contains(note), qPrintable(r.err));
        // The optimum is 7 / 2, shown as 3,5. The search for this text also fits the -3,5 of the
        // MPS file. The note must keep out of standard output, which a caller may be reading.
        QVERIFY2(!r.out.contains(note) && r.out.contains("3,5"), qPrintable(r.out));
        if (!options.isEmpty()) {
            QFile f(report);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(f.readAll()).contains(note));
        }
    }

    // The picture of the worked example, in either type; none for a problem
    // of three free variables.
    // An infeasible model: the box names the constraints whose artificials
    // stay positive as the model writes them, not as the table's equations.
    void infeasibleNamesConstraints_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("LP, a >= row") << "n.lp" << QByteArray("Maximize\n z: x1 + x2\nSubject To\n c1: x1 + x2 >= 5\n c2: x1 + x2 <= 3\nEnd\n") << "R1 (c1: x1 + x2 ≥ 5)";
        QTest::newRow("LP, rows without names") << "u.lp" << QByteArray("Maximize\n z: x1 + x2\nSubject To\n x1 + x2 <= 3\n 2 x1 + 2 x2 >= 7\nEnd\n") << "R1 (r.5: 2x1 + 2x2 ≥ 7)";
        // The clash is between two bounds, so the message has to name a bound, with the decimal
        // comma, rather than a constraint.
        QTest::newRow("LP, bounds that clash") << "c.lp" << QByteArray("Maximize\n z: x1 + x2\nSubject To\n c1: x1 + x2 <= 4\nBounds\n x1 <= 0.5\n x1 >= 1\nEnd\n") << "R1 (межа x1 ≤ 0,5)";
        // With x1 at most 0.5 the difference x1 - x2 can't reach 1. The constraint c2 is named and
        // not the bound, as c2 is the one that stays unsatisfied.
        QTest::newRow("LP, an upper bound") << "b.lp" << QByteArray("Maximize\n z: x1 + x2\nSubject To\n c1: x1 + x2 <= 4\n c2: x1 - x2 >= 1\nBounds\n x1 <= 0.5\nEnd\n") << "R1 (c2: x1 − x2 ≥ 1)";
        // With x and y not negative the left side can't be -3. The message writes the constraint
        // with a decimal comma, a typographic minus and no multiplication signs, whatever the file
        // used.
        QTest::newRow("MathProg, fractions and an equation") << "e.mod" << QByteArray("var x >= 0;\nvar y >= 0;\nmaximize z: x + y;\ns.t. total: 2*x + 0.5*y = -3;\nend;\n") << "R1 (total: 2x + 0,5y = −3)";
        // clang-format on
    }
    void infeasibleNamesConstraints()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, named);
        const Run r = solve({"--solve", write(file, text)});
        QCOMPARE(r.status, 4);
        // The line break after the name is part of the check: nothing else may be listed behind
        // it.
        QVERIFY2(r.out.contains("штучні змінні не дорівнюють 0: " + named + "\n"), qPrintable(r.out));
        // The word for an equation of the table must not appear, since the model's author knows
        // nothing of those equations.
        QVERIFY2(!r.out.contains("рівняння"), qPrintable(r.out));
    }

    void graph_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("PNG") << "g.png";
        QTest::newRow("SVG") << "g.svg";
    }
    void graph()
    {
        QFETCH(QString, file);
        const QString problem = write("w.simplex", problems::MinimumExampleFile);
        const QString out = dir_.filePath(file);
        const Run r = solve({"--solve", problem, "--graph", out});
        QCOMPARE(r.status, 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (file.endsWith(".png")) {
            // Decoding the bytes proves more than the name or the first bytes would: a picture cut
            // short or of another type is not accepted.
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            QCOMPARE(image.size(), QSize(800, 600));
        } else {
            // An SVG is text, so the drawing can be searched for its root element and for the
            // label of a variable.
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.contains("X3"));
        }

        // One equation in four variables leaves n - m = 3, too many for a plane picture, which
        // needs exactly 2.
        const QString three =
            write("three.simplex", "simplex-tableau 1\nm 1\nn 4\ngoal min\nX4 1 1 1 1 5\nL(x) 1 2 3 0 0\n");
        const Run refused = solve({"--solve", three, "--graph", dir_.filePath("none.png")});
        // A picture that can't be drawn counts as a refusal, status 2, even though the problem
        // itself could be solved.
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains("n − m = 2"), qPrintable(refused.err));
    }

    void refusals_data()
    {
        // No row here is meant to get as far as solving; the message column holds the part of the
        // text that tells the reason.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("no such file") << QStringList{"--solve", "/nowhere/p.lp"} << "такого файлу немає";
        QTest::newRow("no file named") << QStringList{"--solve"} << "потрібне ім'я файлу задачі";
        // The file x.lp is not created by these tests. The message expected here and in the rows
        // like it is about the option, so the options must be checked before the file is opened.
        QTest::newRow("unknown option") << QStringList{"--solve", "x.lp", "--fast"} << "Невідомий параметр «--fast»";
        QTest::newRow("report of an unknown type") << QStringList{"--solve", "x.lp", "--report", "r.doc"} << ".pdf, .html, .csv або .tex";
        QTest::newRow("GLPK refuses the file") << QStringList{"--solve", "BAD"} << "рядок 4: GLPK не прочитав файл: пропущено ім'я змінної (GLPK: missing variable name)";
        QTest::newRow("graph of an unknown type") << QStringList{"--solve", "x.lp", "--graph", "g.jpg"} << ".png або .svg";
        QTest::newRow("report's type unknown") << QStringList{"--solve", "x.lp", "--report", "/dev/stdout", "--report-format", "doc"} << "Невідомий тип звіту «doc»: --report-format бере pdf, html, csv або tex.";
        QTest::newRow("report's type with no report") << QStringList{"--solve", "x.lp", "--report-format", "html"} << "Параметр --report-format діє лише разом із --report ЗВІТ.";
        QTest::newRow("report's type with no value") << QStringList{"--solve", "x.lp", "--report", "r.pdf", "--report-format"} << "Після --report-format потрібен тип звіту";
        // A report without a problem to solve is refused, and of the two options the message
        // speaks of --report.
        QTest::newRow("report's type with no --solve") << QStringList{"--report", "/dev/stdout", "--report-format", "html"} << "Параметр --report діє лише разом із --solve ФАЙЛ.";
        QTest::newRow("picture's type unknown") << QStringList{"--solve", "x.lp", "--graph", "/dev/stdout", "--graph-format", "jpg"} << "Невідомий тип графіка «jpg»";
        QTest::newRow("picture's type with no picture") << QStringList{"--solve", "x.lp", "--graph-format", "svg"} << "Параметр --graph-format діє лише разом із --graph ГРАФІК.";
        QTest::newRow("picture's type alone") << QStringList{"--graph-format", "svg"} << "Параметр --graph-format діє лише разом із --solve ФАЙЛ.";
        // clang-format on
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString bad = write("bad.lp", "Maximize\n z: x1\nSubject To\n c1: x1 + <= 4\nEnd\n");
        // The path of the bad file is known only at run time, so the rows carry the word BAD in
        // its place.
        arguments.replaceInStrings(QRegularExpression("^BAD$"), bad);
        const Run r = solve(arguments);
        QCOMPARE(r.status, 2);
        // A refusal leaves standard output empty, so a script that collects results from it gets
        // no stray text.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // Models that would do harm or never end: the reason on standard error,
    // exit status 2, nothing written; the limits raised or lowered by the
    // options; where no wall stands, a model only with --trust-model.
    void hostileModels_data()
    {
        // The name of a model in the map of the test, not its text; several rows run the same
        // model under different options.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Handed to the program through solve(), this makes it behave as on a system where it has
        // no walls to put around the reading of a model.
        const QString noWalls = "SIMPLEX_READER_WALLS=none";
        // clang-format off
        QTest::newRow("printf into a file") << "write" << QStringList{} << QStringList{} << 2 << "рядок 4: Модель намагається записати файл \"%DIR%/victim.txt\": відкриваючи задачу, програма не змінює жодного файлу.";
        QTest::newRow("printf into a file, with a report") << "write" << QStringList{"--report", "%DIR%/hostile-report.html"} << QStringList{} << 2 << "Модель намагається записати файл \"%DIR%/victim.txt\"";
        // Three nested indices over 3000 values make 27 thousand million terms, far more than one
        // second allows.
        QTest::newRow("an endless sum, 1 s") << "endless" << QStringList{"--model-time", "1"} << QStringList{} << 2 << "Модель потребує більше 1 с";
        // Sixty million elements would have to fit into less than 4 bytes each to stay within 200
        // MiB.
        QTest::newRow("a huge set, 200 MiB") << "huge" << QStringList{"--model-memory=200"} << QStringList{} << 2 << "Модель потребує більше 200 МіБ пам'яті";
        // f[2000000] needs f[1999999] and so on down to f[0], one nested call for each. The crash
        // this causes must come back as a message and status 2, not take the program down with it.
        QTest::newRow("a recursion past the stack") << "recursion" << QStringList{} << QStringList{} << 2 << "GLPK завершився аварійно";
        QTest::newRow("no walls") << "good" << QStringList{} << QStringList{noWalls} << 2 << "--trust-model";
        // The same harmless model as in the row above, now accepted. The empty message is
        // contained in any text, so this row rests on its status.
        QTest::newRow("no walls, trusted") << "good" << QStringList{"--trust-model"} << QStringList{noWalls} << 0 << "";
        // Wrong values for the limits are refused with a hint at what is needed, even though the
        // model itself is harmless.
        QTest::newRow("model time not a number") << "good" << QStringList{"--model-time", "soon"} << QStringList{} << 2 << "Після --model-time потрібен час";
        QTest::newRow("model memory zero") << "good" << QStringList{"--model-memory", "0"} << QStringList{} << 2 << "Після --model-memory потрібна пам'ять";
        // clang-format on
    }
    void hostileModels()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, options);
        QFETCH(QStringList, environment);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QMap<QString, QByteArray> models = {
            {"write", "var x >= 0;\nmaximize z: x;\nc: x <= 1;\nprintf \"x\" >> \"%DIR%/victim.txt\";\nend;\n"},
            {"endless", "set S := 1..3000;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{i in S, j in S, k in S} (i + j + "
                        "k);\nend;\n"},
            {"huge", "set S := 1..60000000;\nparam p{s in S} := s * 2;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{s "
                     "in S} p[s];\nend;\n"},
            {"recursion", "param N := 2000000;\nparam f{n in 0..N} := if n = 0 then 1 else f[n-1] + 1;\nvar x >= "
                          "0;\nmaximize z: x;\nc: x <= f[N];\nend;\n"},
            {"good", "var x >= 0;\nmaximize z: x;\nc: x <= 1;\nend;\n"},
        };
        QByteArray text = models.value(model);
        // The placeholder stands in the model, the options and the message, and each is replaced
        // separately. The model is made of bytes, so the path goes in as the file system encodes
        // it.
        text.replace("%DIR%", QFile::encodeName(dir_.path()));
        // Written anew for each row. The model appends with ">>", so if its printf got through, an
        // "x" would follow this line and the comparison below would fail.
        write("victim.txt", "kept\n");
        const QString file = write(model + ".mod", text);
        options.replaceInStrings("%DIR%", dir_.path());
        const Run r = solve(QStringList{"--solve", file} + options, environment);
        QCOMPARE(r.status, status);
        // Here replace changes the local copy of the message and returns it; a message without the
        // placeholder stays as it was.
        QVERIFY2(r.err.contains(message.replace("%DIR%", dir_.path())), qPrintable(r.err));
        QFile victim(dir_.filePath("victim.txt"));
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("kept\n"));
        // A refused model must not leave a report behind, not even an empty one.
        QVERIFY(!QFile::exists(dir_.filePath("hostile-report.html")));
    }
};

// The test itself needs no window system, so it gets an application object without a GUI; the
// program it starts is a separate process and sets up its own.
QTEST_GUILESS_MAIN(TestSolveCommand)
#include "test_solve_command.moc"

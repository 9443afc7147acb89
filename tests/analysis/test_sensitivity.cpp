// The analysis of an optimum against a textbook's published answer, against
// GLPK's sensitivity report and dual values on the program's own LP export,
// and against QSopt_ex's exact dual values; degenerate, alternative and
// refused optima.
#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <random>

#include "analysis/SectionText.h"
#include "analysis/Sensitivity.h"
#include "exact/Rational.h"
#include "files/LpExport.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"
#include "state/Extended.h"
#include "state/ProblemState.h"
#include "support/Metatypes.h"
#include "support/Problems.h"
#include "support/RecorderHost.h"
#include "support/Referees.h"

using analysis::Direction;
using analysis::Optimum;
using analysis::Refusal;
using exact::Rational;

namespace {

Optimum optimumOf(const problems::Problem &p, Direction direction, std::vector<std::int32_t> basis)
{
    Optimum o;
    o.m = p.m();
    o.n = p.n;
    o.direction = direction;
    for (const problems::Row &row : p.rows)
        o.table.insert(o.table.end(), row.begin(), row.end());
    o.basis = std::move(basis);
    return o;
}

// The program's own run of p, and the optimum it ended in.
std::optional<Optimum> solved(const problems::Problem &p, Direction direction)
{
    problems::load(p);
    testing::RecorderHost host(p.n);
    host.options.direction = testing::goal(direction == Direction::Minimum);
    solver::runSolve(host, host.options);
    return Optimum::ofRun(solver::Passes);
}

QString text(const Rational &q) { return QString::fromStdString(exact::fractionText(q)); }
QString text(const analysis::Range<Rational> &r)
{
    return (r.low ? QStringLiteral("[") + text(*r.low) : QStringLiteral("(-inf")) + QStringLiteral(", ")
           + (r.high ? text(*r.high) + QStringLiteral("]") : QStringLiteral("+inf)"));
}
QStringList texts(const std::vector<Rational> &v)
{
    QStringList out;
    for (const Rational &q : v)
        out << text(q);
    return out;
}
QStringList texts(const std::vector<analysis::Range<Rational>> &v)
{
    QStringList out;
    for (const auto &r : v)
        out << text(r);
    return out;
}

using referees::close;

double real(long double v) { return double(v); }
double real(const Rational &q) { return q.get_d(); }

// A problem of small decimals (tenths), which every solver reads exactly as
// the program does: m slack rows with A >= 0, b > 0, objective of both signs.
problems::Problem tenths(int m, int n, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    problems::Problem p = problems::randomBounded(m, n, seed);
    for (problems::Row &row : p.rows)
        for (state::Extended &v : row)
            if (v != 0 && v != 1) v = std::round(v * 10) / 10.0L;
    for (int j = 0; j < n - m; ++j)
        if (p.rows[0][std::size_t(j)] == 0) p.rows[0][std::size_t(j)] = 0.1L;
    return p;
}

} // namespace

class TestSensitivity : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString lpFile(const Optimum &o)
    {
        static state::ProblemData data;
        data.m = o.m;
        data.n = o.n;
        data.maximum = o.direction == Direction::Maximum;
        for (int r = 1; r <= o.m + 1; ++r)
            for (int c = 1; c <= o.n + 1; ++c)
                data.values(r, c) = o.table[std::size_t(r - 1) * std::size_t(o.n + 1) + std::size_t(c - 1)];
        std::string whyNot;
        const std::string lp = files::writeLp(data, whyNot);
        if (lp.empty()) return {};
        const QString path = dir.filePath(QStringLiteral("problem.lp"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(lp.data(), qint64(lp.size()));
        return path;
    }

    // Dual values and reduced costs to 1e-9, ranges to glpsol's six digits.
    template <class T>
    void compareWithGlpsol(const Optimum &o, const analysis::Outcome<T> &ours)
    {
        QCOMPARE(ours.refusal, Refusal::None);
        QVERIFY2(ours.result.degenerateRows.empty() && ours.result.alternativeEntering.empty(),
                 "the referee's ranges are compared on a non-degenerate, unique optimum");

        const QString lp = lpFile(o);
        QVERIFY(!lp.isEmpty());
        const referees::Glpsol g = referees::glpsol(lp, dir.path());
        QVERIFY2(g.ran, qPrintable(g.output));

        // GLPK numbers its columns in the order the LP file first names them.
        QFile lpText(lp);
        QVERIFY(lpText.open(QIODevice::ReadOnly));
        QStringList columns;
        for (const QByteArray &line : lpText.readAll().split('\n')) {
            if (line.startsWith('\\')) continue;
            auto names = QRegularExpression(QStringLiteral("\\b(X\\d+|one)\\b")).globalMatch(QString::fromLatin1(line));
            while (names.hasNext()) {
                const QString name = names.next().captured(1);
                if (!columns.contains(name)) columns << name;
            }
        }

        int checked = 0;
        for (std::size_t k = 0; k < g.rowDual.size(); ++k) {
            const int i = int(k) + 1;
            const double dual = g.rowDual[k];
            QVERIFY2(
                close(real(ours.result.dual[std::size_t(i - 1)]), dual, 1e-9),
                qPrintable(
                    QStringLiteral("y%1: %2 vs %3").arg(i).arg(real(ours.result.dual[std::size_t(i - 1)])).arg(dual)));
            ++checked;
        }
        for (std::size_t k = 0; k < g.columnDual.size(); ++k) {
            const QString name = columns.value(int(k));
            if (name == QLatin1String("one")) continue;
            const int j = name.mid(1).toInt();
            const double dual = g.columnDual[k];
            QVERIFY2(close(real(ours.result.reduced[std::size_t(j - 1)]), dual, 1e-9),
                     qPrintable(QStringLiteral("d%1: %2 vs %3")
                                    .arg(j)
                                    .arg(real(ours.result.reduced[std::size_t(j - 1)]))
                                    .arg(dual)));
            ++checked;
        }
        QCOMPARE(checked, o.m + o.n);

        // Each row's free-term range and each column's cost range, to the
        // report's six digits.
        const referees::GlpsolRanges ranges = referees::glpsolRanges(lp, dir.path());
        QVERIFY(ranges.ran);
        auto same = [](const std::optional<T> &ours, double theirs) {
            return std::isinf(theirs) ? !ours : ours && close(real(*ours), theirs, 1e-5);
        };
        int rows = 0, cols = 0;
        for (const referees::GlpsolRange &r : ranges.rows) {
            if (!r.name.startsWith('R')) continue;
            const auto &range = ours.result.freeTerm[std::size_t(r.name.mid(1).toInt() - 1)];
            QVERIFY2(same(range.low, r.activityLow) && same(range.high, r.activityHigh), qPrintable(r.name));
            ++rows;
        }
        for (const referees::GlpsolRange &c : ranges.columns) {
            if (!c.name.startsWith('X')) continue;
            const auto &range = ours.result.price[std::size_t(c.name.mid(1).toInt() - 1)];
            QVERIFY2(same(range.low, c.costLow) && same(range.high, c.costHigh), qPrintable(c.name));
            ++cols;
        }
        QCOMPARE(rows, o.m);
        QCOMPARE(cols, o.n);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        state::establishFloatEnvironment();
    }

    // Published: dual values 0, 3/2, 1; free-term ranges [2, +inf), [6, 18],
    // [12, 24]; prices c1 in [0, 15/2], c2 in [2, +inf).
    void productMix_data()
    {
        QTest::addColumn<bool>("fractions");
        QTest::newRow("exact") << true;
        QTest::newRow("80-bit") << false;
    }
    void productMix()
    {
        QFETCH(bool, fractions);
        const std::optional<Optimum> o = solved(problems::ProductMix, Direction::Maximum);
        QVERIFY(o);
        const auto exact = analysis::analyseExact(*o);
        QCOMPARE(exact.refusal, Refusal::None);
        const auto &s = exact.result;
        QCOMPARE(text(s.objective), QStringLiteral("36"));
        QCOMPARE(texts(s.x), QStringList({"2", "6", "2", "0", "0"}));
        QCOMPARE(texts(s.dual), QStringList({"0", "3/2", "1"}));
        QCOMPARE(texts(s.reduced), QStringList({"0", "0", "0", "-3/2", "-1"}));
        QCOMPARE(texts(s.freeTerm), QStringList({"[2, +inf)", "[6, 18]", "[12, 24]"}));
        QCOMPARE(texts(s.price), QStringList({"[0, 15/2]", "[2, +inf)", "[-9/2, 3]", "(-inf, 3/2]", "(-inf, 1]"}));

        // The section's lines, in either arithmetic, carry the same answers.
        const std::vector<std::string> lines =
            fractions ? analysis::sectionLines(*o, exact) : analysis::sectionLines(*o, analysis::analyseExtended(*o));
        const QString all = QString::fromStdString([&] {
            std::string s;
            for (const std::string &l : lines)
                s += l + "\n";
            return s;
        }());
        QVERIFY2(all.contains(QStringLiteral("Рівняння 2: y2 = ") + (fractions ? "3/2" : "1,5")
                              + QStringLiteral("; b2 = 12 ∈ [6; 18]")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("X1 = 2, базисна; c1 = 3 ∈ [0; ") + (fractions ? "15/2]" : "7,5]")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("W = 4·y1 + 12·y2 + 18·y3 → min\ny1 + 3·y3 ≥ 3   (X1)\n")),
                 qPrintable(all));
        // The slacks' columns X3..X5 give the signs of y, once.
        QVERIFY2(all.contains(QStringLiteral("2·y2 + 2·y3 ≥ 5   (X2)\ny1, y2, y3 ≥ 0\nW* = L* = 36\n")),
                 qPrintable(all));
        QVERIFY(!all.contains(QStringLiteral("(X3)")));
        QVERIFY(!all.contains(QStringLiteral("довільного знаку")));
        QVERIFY(!all.contains(QStringLiteral("Оптимум")));
    }

    // The dual problem's sign conditions: a column with one nonzero entry and
    // the price 0 signs its y (≥ 0 or ≤ 0 by the entry's sign and the goal),
    // and only a y that no such column signs is free; each y is said once.
    void dualSigns_data()
    {
        QTest::addColumn<int>("goal"); // 1: maximum
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<QStringList>("signs");
        QTest::addColumn<QStringList>("constraints");
        // clang-format off
        QTest::newRow("slacks, maximum") << 1 << problems::Problem{4, {3, 4}, {{1, 1, 1, 0, 4}, {1, -1, 0, 1, 1}, {-3, -2, 0, 0, 0}}} << QStringList{"y1, y2 ≥ 0"} << QStringList{"y1 + y2 ≥ 3   (X1)", "y1 - y2 ≥ 2   (X2)"};
        QTest::newRow("slacks, minimum") << 0 << problems::Problem{4, {3, 4}, {{1, 1, 1, 0, 4}, {1, -1, 0, 1, 1}, {-3, -2, 0, 0, 0}}} << QStringList{"y1, y2 ≤ 0"} << QStringList{"y1 + y2 ≤ 3   (X1)", "y1 - y2 ≤ 2   (X2)"};
        QTest::newRow("a surplus, an equation") << 1 << problems::Problem{4, {3, 1}, {{1, 1, 1, 0, 4}, {1, -1, 0, -1, 1}, {-3, -2, 0, 0, 0}}} << QStringList{"y1 ≥ 0", "y2 ≤ 0"} << QStringList{"y1 + y2 ≥ 3   (X1)", "y1 - y2 ≥ 2   (X2)"};
        QTest::newRow("no slack: free") << 1 << problems::Problem{3, {1, 2}, {{1, 0, 1, 4}, {0, 1, 1, 1}, {-3, -2, -1, 0}}} << QStringList{"y1, y2 — довільного знаку"} << QStringList{"y1 ≥ 3   (X1)", "y2 ≥ 2   (X2)", "y1 + y2 ≥ 1   (X3)"};
        QTest::newRow("one signed, one free") << 1 << problems::Problem{4, {3, 1}, {{1, 1, 1, 0, 4}, {1, -1, 0, 0, 1}, {-3, -2, 0, 0, 0}}} << QStringList{"y1 ≥ 0", "y2 — довільного знаку"} << QStringList{"y1 + y2 ≥ 3   (X1)", "y1 - y2 ≥ 2   (X2)"};
        // clang-format on
    }
    void dualSigns()
    {
        QFETCH(int, goal);
        QFETCH(problems::Problem, problem);
        QFETCH(QStringList, signs);
        QFETCH(QStringList, constraints);
        const Optimum o = optimumOf(problem, goal ? Direction::Maximum : Direction::Minimum, problem.basis);
        QStringList lines;
        for (const std::string &line : analysis::dualProblemLines(o, true))
            lines << QString::fromStdString(line);
        QCOMPARE(lines.mid(1), constraints + signs);
    }

    // Where the answer is not unique, and where there is nothing to analyse.
    void special_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<QList<int>>("basis"); // empty: the program's own run
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("note");

        // max x1 + x2 over x1 + x2 <= 4, x1 <= 3: the whole edge is optimal.
        const problems::Problem edge{4, {3, 4}, {{1, 1, 1, 0, 4}, {1, 0, 0, 1, 3}, {-1, -1, 0, 0, 0}}};
        QTest::newRow("alternative optimum") << edge << true << QList<int>{} << int(Refusal::None)
                                             << QStringLiteral("Оптимум не єдиний: небазисні змінні");
        // max x1 + x2 over x1 <= 2, x2 <= 2, x1 + x2 <= 4: three lines through (2, 2).
        const problems::Problem corner{
            5, {3, 4, 5}, {{1, 0, 1, 0, 0, 2}, {0, 1, 0, 1, 0, 2}, {1, 1, 0, 0, 1, 4}, {-1, -1, 0, 0, 0, 0}}};
        QTest::newRow("degenerate optimum") << corner << true << QList<int>{1, 2, 5} << int(Refusal::None)
                                            << QStringLiteral("Оптимум вироджений: базисні змінні X5");
        QTest::newRow("basis not optimal")
            << problems::ProductMix << true << QList<int>{3, 4, 5} << int(Refusal::NotOptimal)
            << QStringLiteral("Аналіз неможливий: базис не оптимальний.");
        QTest::newRow("basis not feasible")
            << problems::ProductMix << true << QList<int>{1, 2, 5} << int(Refusal::NotFeasible)
            << QStringLiteral("від'ємне значення базисної змінної");
        QTest::newRow("variable named twice") << problems::ProductMix << true << QList<int>{1, 1, 2}
                                              << int(Refusal::BasisOutOfRange) << QStringLiteral("двічі");
        const problems::Problem twins{4, {3, 4}, {{1, 1, 1, 0, 4}, {2, 2, 0, 1, 3}, {-1, -1, 0, 0, 0}}};
        QTest::newRow("dependent columns")
            << twins << true << QList<int>{1, 2} << int(Refusal::Singular) << QStringLiteral("лінійно залежні");
    }
    void special()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, maximum);
        QFETCH(QList<int>, basis);
        QFETCH(int, refusal);
        QFETCH(QString, note);
        const Direction direction = maximum ? Direction::Maximum : Direction::Minimum;
        std::optional<Optimum> o;
        if (basis.isEmpty())
            o = solved(problem, direction);
        else
            o = optimumOf(problem, direction, {basis.begin(), basis.end()});
        QVERIFY(o);
        const auto exact = analysis::analyseExact(*o);
        const auto extended = analysis::analyseExtended(*o);
        QCOMPARE(int(exact.refusal), refusal);
        QCOMPARE(int(extended.refusal), refusal);
        QString all;
        for (const std::string &l : analysis::sectionLines(*o, exact))
            all += QString::fromStdString(l) + QLatin1Char('\n');
        QVERIFY2(all.contains(note), qPrintable(all));
        if (refusal != int(Refusal::None)) return;

        const auto &s = exact.result;
        for (std::int32_t j : s.alternativeEntering) {
            // Entering that variable by the ratio test gives another optimal
            // basis with the same optimum.
            std::int32_t leave = 0;
            for (std::int32_t k = 1; k <= o->m; ++k) {
                Optimum trial = *o;
                trial.basis[std::size_t(k - 1)] = j;
                const auto t = analysis::analyseExact(trial);
                if (t.refusal != Refusal::None) continue;
                QCOMPARE(text(t.result.objective), text(s.objective));
                leave = k;
            }
            QVERIFY2(leave > 0, "no other optimal basis through the zero reduced cost");
        }
        for (std::int32_t k : s.degenerateRows) {
            QCOMPARE(text(s.x[std::size_t(o->basis[std::size_t(k - 1)] - 1)]), QStringLiteral("0"));
            // One end of some free-term range sits on the free term itself.
            bool oneSided = false;
            for (std::int32_t i = 1; i <= o->m; ++i) {
                const Rational b = exact::fromDecimal(o->table[std::size_t(i - 1) * std::size_t(o->n + 1) + o->n]);
                const auto &r = s.freeTerm[std::size_t(i - 1)];
                oneSided = oneSided || (r.low && *r.low == b) || (r.high && *r.high == b);
            }
            QVERIFY(oneSided);
        }
    }

    // GLPK on the program's LP export: dual values and reduced costs (its
    // solution file, full precision) to 1e-9; the ranges of its sensitivity
    // report, which prints six significant digits, to 1e-5. Its "activity
    // range" of an equality row (every row of the export) is the range of
    // the free term.
    void againstGlpsol_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<bool>("exact"); // the analysis in fractions, on tenths glpsol reads as typed
        const int sizes[][2] = {{1, 3}, {3, 7}, {8, 20}, {20, 45}};
        for (bool exact : {false, true})
            for (const auto &size : sizes)
                for (bool max : {false, true})
                    QTest::addRow("%s, m = %d, n = %d, %s", exact ? "fractions" : "80 bits", size[0], size[1],
                                  max ? "max" : "min")
                        << size[0] << size[1] << max << exact;
    }
    void againstGlpsol()
    {
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol (Debian glpk-utils)");
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(bool, maximum);
        QFETCH(bool, exact);
        const Direction direction = maximum ? Direction::Maximum : Direction::Minimum;
        const std::uint64_t seed = std::uint64_t(m * 1000 + n);
        const std::optional<Optimum> o =
            solved(exact ? tenths(m, n, seed) : problems::randomBounded(m, n, seed), direction);
        QVERIFY(o);
        if (exact)
            compareWithGlpsol(*o, analysis::analyseExact(*o));
        else
            compareWithGlpsol(*o, analysis::analyseExtended(*o));
    }

    // QSopt_ex solves in exact rationals: its dual values and reduced costs
    // equal the program's exact ones, fraction for fraction, and the dual
    // problem's optimum (b0 + b^T y) is the primal one.
    void againstEsolver_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("maximum");
        const int sizes[][2] = {{2, 5}, {6, 14}, {15, 40}};
        for (const auto &size : sizes)
            for (bool max : {false, true})
                QTest::addRow("m = %d, n = %d, %s", size[0], size[1], max ? "max" : "min") << size[0] << size[1] << max;
    }
    void againstEsolver()
    {
        REQUIRE_INSTALLED(!referees::toolPath("esolver").isEmpty(), "esolver (Debian qsopt-ex)");
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(bool, maximum);
        const problems::Problem p = tenths(m, n, std::uint64_t(7 * m + n));
        const std::optional<Optimum> o = solved(p, maximum ? Direction::Maximum : Direction::Minimum);
        QVERIFY(o);
        const auto ours = analysis::analyseExact(*o);
        QCOMPARE(ours.refusal, Refusal::None);

        // QSopt_ex's LP reader takes no fixed bound: `one` = 1 becomes a row
        // of its own, and x >= 0 is its default.
        QFile exported(lpFile(*o));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QByteArray lpText = exported.readAll();
        lpText.truncate(lpText.indexOf("Bounds\n"));
        lpText += " Rone: one = 1\nEnd\n";
        exported.close();
        const QString lp = dir.filePath(QStringLiteral("exact.lp"));
        QFile rewritten(lp);
        QVERIFY(rewritten.open(QIODevice::WriteOnly));
        rewritten.write(lpText);
        rewritten.close();
        referees::Esolver e = referees::esolver(lp, dir.path());
        QVERIFY2(e.ran, qPrintable(e.output));
        QVERIFY2(e.status == referees::Status::Optimal, e.statusLine.c_str());
        // "PI:" and "REDUCED COST:" list the non-zero values by name.
        std::map<QString, Rational> &pi = e.pi, &reduced = e.reduced;
        const auto &s = ours.result;
        for (int i = 1; i <= m; ++i) {
            const QString name = QStringLiteral("R%1").arg(i);
            QCOMPARE(text(s.dual[std::size_t(i - 1)]), text(pi.count(name) ? pi[name] : Rational(0)));
        }
        for (int j = 1; j <= n; ++j) {
            const QString name = QStringLiteral("X%1").arg(j);
            QCOMPARE(text(s.reduced[std::size_t(j - 1)]), text(reduced.count(name) ? reduced[name] : Rational(0)));
        }
        Rational dualValue = exact::fromDecimal(o->table[std::size_t(m) * std::size_t(n + 1) + std::size_t(n)]);
        for (int i = 1; i <= m; ++i)
            dualValue += exact::fromDecimal(o->table[std::size_t(i - 1) * std::size_t(n + 1) + std::size_t(n)])
                         * s.dual[std::size_t(i - 1)];
        QCOMPARE(text(dualValue), text(s.objective));
    }
};

QTEST_GUILESS_MAIN(TestSensitivity)
#include "test_sensitivity.moc"

// The exact replay of a solve run: fractions against hand calculations, the
// 80-bit tables against the run's own, marks on an ill-conditioned block, a
// tie that rounding broke, and the replay's bounds.
#include <QtTest/QTest>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "exact/Notes.h"
#include "exact/Rational.h"
#include "exact/Replay.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"
#include "state/NumberText.h"

using namespace testing;
using exact::Replay;
using exact::ReplayResult;
using exact::RunRecord;
using exact::Stop;
using Texts = Events; // texts of cells, row after row
using Steps = Basis;  // step numbers

namespace {

// Solves the problem as Calculate does and returns what the run recorded.
RunRecord solve(std::int32_t n, const Basis &basis, const Rows &src, bool minimum, RecorderHost *out = nullptr)
{
    setProblem(n, basis, src);
    RecorderHost host(n);
    host.options.direction = testing::goal(minimum);
    solver::runSolve(host, host.options);
    if (out) *out = host;
    return RunRecord::of(solver::Passes);
}

const exact::StepTable *tableOf(const ReplayResult &r, std::int32_t step)
{
    for (const auto &t : r.tables)
        if (t.step == step) return &t;
    return nullptr;
}

Texts labels(const exact::StepTable &t)
{
    Texts l;
    for (std::int32_t k : t.basis)
        l.push_back(state::variableName(k));
    return l;
}

// The Hilbert matrix 1/(i+j-1) scaled by 360360 = lcm(1..15), so that
// every entry is an integer and exact in 80 bits: the 80-bit canonical form
// still loses about ten digits to its condition (about 1.5e10 at size 8),
// while the exact one is short. Identity columns and b = 1 follow.
Rows hilbertProblem(int size)
{
    Rows rows;
    for (int i = 1; i <= size; ++i) {
        Row row;
        for (int j = 1; j <= size; ++j)
            row.push_back(360360 / (i + j - 1));
        for (int j = 1; j <= size; ++j)
            row.push_back(i == j ? 1 : 0);
        row.push_back(1);
        rows.push_back(row);
    }
    rows.push_back(Row(std::size_t(2 * size + 1), 0));
    return rows;
}

} // namespace

class ReplayTest : public QObject {
    Q_OBJECT

private slots:
    void rationals_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("fraction");
        QTest::addColumn<int>("digits");
        // clang-format off
        QTest::newRow("typed 0,1") << 0.1L << "1/10" << 3;
        QTest::newRow("typed -2,5") << -2.5L << "-5/2" << 2;
        QTest::newRow("an integer") << 5.0L << "5" << 1;
        QTest::newRow("negative zero") << -0.0L << "0" << 1;
        QTest::newRow("1E-30") << 1e-30L << "1/1000000000000000000000000000000" << 32;
        QTest::newRow("1,5E20") << 1.5e20L << "150000000000000000000" << 21;
        // 1/3 computed in 80 bits is not 1/3: its shortest decimal has 20 digits.
        QTest::newRow("1/3 rounded") << 1.0L / 3 << "16666666666666666667/50000000000000000000" << 40;
        QTest::newRow("a power of ten in digits") << 1000.0L << "1000" << 4;
        QTest::newRow("eight digits, four after the comma") << -1234.5678L << "-6172839/5000" << 11;
        QTest::newRow("2^64, twenty digits") << 18446744073709551616.0L << "18446744073709551616" << 20;
        QTest::newRow("1E19, a scale of 19") << 1e19L << "10000000000000000000" << 20;
        // clang-format on
    }
    void rationals()
    {
        QFETCH(long double, value);
        QFETCH(QString, fraction);
        QFETCH(int, digits);
        const exact::Rational q = exact::fromDecimal(value);
        QCOMPARE(QString::fromStdString(exact::fractionText(q)), fraction);
        QCOMPARE(int(exact::fractionDigits(q)), digits);
        // The decimal reads back as the very same 80-bit value.
        QCOMPARE(state::textToNumber(state::shortestText(value)).value(), value);
    }

    void binaryValue()
    {
        QCOMPARE(exact::fromBinary(0.5L), exact::Rational(1, 2));
        QCOMPARE(exact::fromBinary(-3.0L), exact::Rational(-3));
        QVERIFY(exact::fromBinary(0.1L) != exact::Rational(1, 10));
        // The binary value converts back to the same long double exactly.
        const long double third = 1.0L / 3;
        QCOMPARE(exact::fromBinary(third).get_d(), double(third));
        QVERIFY(exact::fromBinary(third) < exact::Rational(1, 3) || exact::fromBinary(third) > exact::Rational(1, 3));
        QVERIFY(exact::fromBinary(std::numeric_limits<long double>::denorm_min()) > 0);
    }

    void differs_data()
    {
        QTest::addColumn<long double>("x");
        QTest::addColumn<QString>("q");
        QTest::addColumn<bool>("marked");
        // clang-format off
        QTest::newRow("1/3 in 80 bits") << 1.0L / 3 << "1/3" << false;
        QTest::newRow("exact zero") << 0.0L << "0" << false;
        QTest::newRow("negative zero") << -0.0L << "0" << false;
        QTest::newRow("a residue beside 0") << 1e-30L << "0" << true;
        QTest::newRow("1e-11 off") << 1.00000000001L << "1" << true;
        QTest::newRow("1e-13 off") << 1.0000000000001L << "1" << false;
        QTest::newRow("sign wrong") << -2.0L << "2" << true;
        // clang-format on
    }
    void differs()
    {
        QFETCH(long double, x);
        QFETCH(QString, q);
        QFETCH(bool, marked);
        QCOMPARE(exact::differs(x, exact::Rational(q.toStdString())), marked);
    }

    // Hand-worked fractions: the tables after each logged step, and the
    // 80-bit values beside them are the ones the run's log shows.
    void handWorked_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("src");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("step");
        QTest::addColumn<Texts>("labels");
        QTest::addColumn<Texts>("texts");

        const Rows minExample = {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}};
        // clang-format off
        QTest::newRow("minimum example, step 0") << 4 << Basis{3, 4} << minExample << true << 0 << Texts{"X3", "X4"} << Texts{"1", "1", "1", "0", "5", "0", "1", "0", "1", "3", "1", "2", "0", "0", "0"};
        QTest::newRow("minimum example, step 2") << 4 << Basis{3, 4} << minExample << true << 2 << Texts{"X1", "X2"} << Texts{"1", "0", "1", "-1", "2", "0", "1", "0", "1", "3", "0", "0", "-1", "-1", "-8"};
        // The canonical form of the solve run's worked example.
        const Rows runExample = {{1, 1, 1, 0, 4}, {1, -1, 0, 1, 2}, {-1, -2, 0, 0, 0}};
        QTest::newRow("canonical form in halves") << 4 << Basis{1, 2} << runExample << true << 0 << Texts{"X1", "X2"} << Texts{"1", "0", "1/2", "1/2", "3", "0", "1", "1/2", "-1/2", "1", "0", "0", "3/2", "-1/2", "5"};
        // Typed decimals: 0,1 is 1/10. By hand: x1 = 40/19, x2 = 50/19, L = -90/19.
        const Rows decimals = {{0.1L, 0.3L, 1, 0, 1}, {0.7L, 0.2L, 0, 1, 2}, {1, 1, 0, 0, 0}};
        QTest::newRow("typed decimals, step 1") << 4 << Basis{3, 4} << decimals << true << 1 << Texts{"X3", "X1"} << Texts{"0", "19/70", "1", "-1/7", "5/7", "1", "2/7", "0", "10/7", "20/7", "0", "5/7", "0", "-10/7", "-20/7"};
        QTest::newRow("typed decimals, step 2") << 4 << Basis{3, 4} << decimals << true << 2 << Texts{"X2", "X1"} << Texts{"0", "1", "70/19", "-10/19", "50/19", "1", "0", "-20/19", "30/19", "40/19", "0", "0", "-50/19", "-20/19", "-90/19"};
        // The maximum of L = -2x1 - x2 + ... by hand: step 1, L = -2/3.
        QTest::newRow("maximum in thirds") << 2 << Basis{2} << Rows{{3, 1, 1}, {2, 1, 0}} << false << 1 << Texts{"X1"} << Texts{"1", "1/3", "1/3", "0", "1/3", "-2/3"};
        // clang-format on
    }
    void handWorked()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, src);
        QFETCH(bool, minimum);
        QFETCH(int, step);
        QFETCH(Texts, labels);
        QFETCH(Texts, texts);

        RecorderHost host(n);
        const RunRecord run = solve(n, basis, src, minimum, &host);
        const ReplayResult r = exact::replay(run, {step});
        QCOMPARE(int(r.stop), int(Stop::Complete));
        QVERIFY(r.divergences.empty());
        const exact::StepTable *t = tableOf(r, step);
        QVERIFY(t);
        Texts want = labels;
        Texts got = ::labels(*t);
        QCOMPARE(got, want);
        QCOMPARE(t->texts, texts);
        // The 80-bit values are those of the run's log, where it logged the
        // step: a run logs its start and its end, so step 0 and its last
        // step have a block each, and a step between them none.
        int blocks = 0;
        for (std::size_t row = 1; row < host.grid.size(); ++row) {
            if (host.grid[row][0] != "Крок " + std::to_string(step) + ":") continue;
            ++blocks;
            for (int i = 0; i <= int(basis.size()); ++i)
                for (int c = 0; c <= n; ++c)
                    QCOMPARE(state::numberToText(t->extended[std::size_t(i * (n + 1) + c)]),
                             host.grid[row + 1 + std::size_t(i)][std::size_t(c + 1)]);
        }
        QCOMPARE(blocks, step == 0 || step == run.pivots() ? 1 : 0);
        for (char mark : t->marked)
            QVERIFY(!mark);
    }

    // Problems whose optimum is a known fraction: the exact value of L at the
    // end of the replay, and the 80-bit run's value close to it.
    void knownOptimum_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("src");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<QString>("optimum");
        // min -(x1 + x2): 0,1x1 + 0,3x2 <= 1, 0,7x1 + 0,2x2 <= 2
        // clang-format off
        QTest::newRow("-90/19") << 4 << Basis{3, 4} << Rows{{0.1L, 0.3L, 1, 0, 1}, {0.7L, 0.2L, 0, 1, 2}, {1, 1, 0, 0, 0}} << true << "-90/19";
        QTest::newRow("-2/3") << 2 << Basis{2} << Rows{{3, 1, 1}, {2, 1, 0}} << false << "-2/3";
        // max (x1 + x2): 3x1 + x2 <= 2, x1 + 3x2 <= 2 -> x1 = x2 = 1/2
        QTest::newRow("1 at a vertex of halves") << 4 << Basis{3, 4} << Rows{{3, 1, 1, 0, 2}, {1, 3, 0, 1, 2}, {-1, -1, 0, 0, 0}} << false << "1";
        // max (2x1 + 3x2): x1 + 7x2 <= 3, 5x1 + x2 <= 4 -> x1 = 25/34, x2 = 11/34, L = 83/34
        QTest::newRow("83/34") << 4 << Basis{3, 4} << Rows{{1, 7, 1, 0, 3}, {5, 1, 0, 1, 4}, {-2, -3, 0, 0, 0}} << false << "83/34";
        // min (x1 - x2 - x3): 0,3x1 + 0,7x2 + 0,1x3 <= 0,9, 0,2x1 + 0,1x2 + 0,7x3 <= 0,9
        // -> x2 = x3 = 9/8 by hand
        QTest::newRow("-9/4 from tenths") << 5 << Basis{4, 5} << Rows{{0.3L, 0.7L, 0.1L, 1, 0, 0.9L}, {0.2L, 0.1L, 0.7L, 0, 1, 0.9L}, {-1, 1, 1, 0, 0, 0}} << true << "-9/4";
        // clang-format on
    }
    void knownOptimum()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, src);
        QFETCH(bool, minimum);
        QFETCH(QString, optimum);
        const RunRecord run = solve(n, basis, src, minimum);
        QVERIFY(!run.passes.empty());
        QCOMPARE(run.passes.back().col, 0); // ended at an optimum
        Replay replay(run);
        QVERIFY(replay.canonicalForm());
        for (const auto &p : run.passes)
            QVERIFY(replay.pass(p));
        const int m = int(basis.size());
        QCOMPARE(QString::fromStdString(exact::fractionText(replay.exact(m + 1, n + 1))), optimum);
        QVERIFY(replay.divergences().empty());
        const exact::Rational value(optimum.toStdString());
        QVERIFY(!exact::differs(state::Problem.WorkTable(m + 1, n + 1), value));
    }

    // The 80-bit replay makes the search's pivots with its own arithmetic: at
    // the end its table is the run's WorkTable, bit for bit.
    void extendedMatchesTheRun_data()
    {
        // clang-format off
        QTest::addColumn<int>("seed");
        QTest::addColumn<bool>("minimum");
        for (int seed = 1; seed <= 6; ++seed)
            QTest::addRow("seed %d, %s", seed, seed % 2 ? "minimum" : "maximum") << seed << bool(seed % 2);
        // clang-format on
    }
    void extendedMatchesTheRun()
    {
        QFETCH(int, seed);
        QFETCH(bool, minimum);
        std::mt19937 random{unsigned(seed)};
        std::uniform_int_distribution<int> digit(-9, 9);
        const int m = 6, n = 14;
        Rows src(m + 1, Row(n + 1));
        Basis basis;
        for (int i = 0; i < m; ++i) {
            for (int c = 0; c < n - m; ++c)
                src[std::size_t(i)][std::size_t(c)] = digit(random) / 10.0L; // tenths, typed
            src[std::size_t(i)][std::size_t(n - m + i)] = 1;
            src[std::size_t(i)][std::size_t(n)] = std::abs(digit(random)) + 1;
            basis.push_back(n - m + i + 1);
        }
        for (int c = 0; c < n - m; ++c)
            src[std::size_t(m)][std::size_t(c)] = digit(random);
        const RunRecord run = solve(n, basis, src, minimum);
        const ReplayResult r = exact::replay(run, {run.pivots()});
        QCOMPARE(int(r.stop), int(Stop::Complete));
        const exact::StepTable *last = tableOf(r, run.pivots());
        QVERIFY(last);
        for (int row = 1; row <= m + 1; ++row)
            for (int c = 1; c <= n + 1; ++c) {
                const long double replayed = last->extended[std::size_t((row - 1) * (n + 1) + c - 1)];
                const long double ran = state::Problem.WorkTable(row, c);
                QVERIFY2(std::memcmp(&replayed, &ran, 10) == 0,
                         qPrintable(QStringLiteral("cell %1, %2").arg(row).arg(c)));
            }
    }

    // An ill-conditioned block (Hilbert, 8 by 8): the canonical form's 80-bit
    // values drift from the exact ones, and exactly those cells are marked.
    void hilbertMarks()
    {
        const int size = 8, n = 2 * size;
        Basis basis;
        for (int i = 1; i <= size; ++i)
            basis.push_back(i);
        const RunRecord run = solve(n, basis, hilbertProblem(size), true);
        const ReplayResult r = exact::replay(run, {0});
        QCOMPARE(int(r.stop), int(Stop::Complete));
        const exact::StepTable *t = tableOf(r, 0);
        QVERIFY(t);
        int marks = 0;
        for (std::size_t k = 0; k < t->texts.size(); ++k) {
            const exact::Rational q(t->texts[k]);
            QCOMPARE(bool(t->marked[k]), exact::differs(t->extended[k], q));
            marks += t->marked[k];
        }
        QVERIFY2(marks > 10, qPrintable(QString::number(marks)));
        // The basic columns are exact in both: 1 and 0, never marked.
        for (int i = 0; i < size; ++i)
            for (int c = 0; c < size; ++c)
                QVERIFY(!t->marked[std::size_t(i * (n + 1) + c)]);
        // The inverse block is the inverse Hilbert matrix over 360360: its
        // first entry is 64 / 360360, its last 176 679 360 / 360360.
        QCOMPARE(t->texts[std::size_t(size)], std::string("8/45045"));
        QCOMPARE(t->texts[std::size_t((size - 1) * (n + 1) + n - 1)], std::string("3432/7"));
    }

    // Rows (0,9 | 0,1) and (90 | 10) tie exactly at 1/9; in 80 bits the first
    // ratio rounds up, so the search takes row 2 where exact arithmetic takes
    // row 1.
    void tieBrokenByRounding()
    {
        const RunRecord run = solve(3, {2, 3}, {{0.9L, 1, 0, 0.1L}, {90, 0, 1, 10}, {1, 0, 0, 0}}, true);
        QCOMPARE(run.passes.size(), std::size_t(2));
        QCOMPARE(run.passes[0].row, 2);
        const ReplayResult r = exact::replay(run, {0, 1});
        QCOMPARE(int(r.stop), int(Stop::Complete));
        QCOMPARE(r.divergences.size(), std::size_t(1));
        const exact::Divergence &d = r.divergences.front();
        QCOMPARE(d.step, 0);
        QCOMPARE(d.search.row, 2);
        QCOMPARE(d.search.col, 1);
        QCOMPARE(d.exact.row, 1);
        QCOMPARE(d.exact.col, 1);
        QVERIFY(d.tie);
        // The fractions follow the search's pivot all the same.
        QCOMPARE(tableOf(r, 1)->basis, Basis({2, 1}));
        QCOMPARE(tableOf(r, 1)->texts.back(), std::string("-1/9"));
    }

    // An entering column on a residue: X2's objective entry is
    // 0,9 - 0,3 * (0,3 / 0,1) after the canonical form, 0 exactly but a tiny
    // negative number in 80 bits, so the maximum enters on it where exact
    // arithmetic would already stop at the optimum.
    void residueEnters()
    {
        const RunRecord run = solve(3, {1}, {{0.1L, 0.3L, -1, 1}, {0.3L, 0.9L, 0, 0}}, false);
        QVERIFY(!run.passes.empty());
        QCOMPARE(run.passes.front().col, 2);
        const ReplayResult r = exact::replay(run, {0});
        QCOMPARE(int(r.stop), int(Stop::Complete));
        const exact::StepTable *t = tableOf(r, 0);
        QVERIFY(t);
        QCOMPARE(t->texts, Texts({"1", "3", "-10", "10", "0", "0", "3", "-3"}));
        QVERIFY(t->extended[5] < 0);
        QVERIFY(t->marked[5]);
        QVERIFY(!r.divergences.empty());
        const exact::Divergence &d = r.divergences.front();
        QCOMPARE(d.step, 0);
        QCOMPARE(d.search.col, 2);
        QCOMPARE(d.exact.col, 0);
        QVERIFY(!d.tie);
    }

    void bounds_data()
    {
        QTest::addColumn<int>("maxPivots");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("stopStep");
        QTest::addColumn<Steps>("tables");
        // The decimals example: 19/70 at step 1 has four digits.
        // clang-format off
        QTest::newRow("within") << 2 << 4 << int(Stop::Complete) << 2 << Steps{0, 1, 2};
        QTest::newRow("too many pivots") << 1 << 200 << int(Stop::TooManyPivots) << 0 << Steps{};
        QTest::newRow("a long fraction at step 1") << 2 << 3 << int(Stop::TooManyDigits) << 1 << Steps{0};
        QTest::newRow("a long fraction at step 0") << 2 << 1 << int(Stop::TooManyDigits) << 0 << Steps{};
        // clang-format on
    }
    void bounds()
    {
        QFETCH(int, maxPivots);
        QFETCH(int, maxDigits);
        QFETCH(int, stop);
        QFETCH(int, stopStep);
        QFETCH(Steps, tables);
        const RunRecord run = solve(4, {3, 4}, {{0.1L, 0.3L, 1, 0, 1}, {0.7L, 0.2L, 0, 1, 2}, {1, 1, 0, 0, 0}}, true);
        exact::Bounds bounds;
        bounds.maxPivots = maxPivots;
        bounds.maxDigits = std::size_t(maxDigits);
        const ReplayResult r = exact::replay(run, {0, 1, 2}, bounds);
        QCOMPARE(int(r.stop), stop);
        QCOMPARE(r.stopStep, stopStep);
        QCOMPARE(r.pivots, 2);
        Steps got;
        for (const auto &t : r.tables)
            got.push_back(t.step);
        QCOMPARE(got, tables);
        if (stop == int(Stop::TooManyDigits)) QVERIFY(r.longestFraction > std::size_t(maxDigits));
    }

    // The tables kept stay within their memory bound: past it, no later one
    // is kept, the replay goes on to the end for its divergences, and the
    // note names the last step in fractions.
    void tableMemoryBound()
    {
        const RunRecord run = solve(4, {3, 4}, {{0.1L, 0.3L, 1, 0, 1}, {0.7L, 0.2L, 0, 1, 2}, {1, 1, 0, 0, 0}}, true);
        const ReplayResult all = exact::replay(run, {0, 1, 2});
        QCOMPARE(all.tables.size(), std::size_t(3));
        QCOMPARE(all.tablesCutAt, -1);
        exact::Bounds bounds;
        bounds.maxTableBytes = all.tables[0].bytes() + all.tables[1].bytes();
        QVERIFY(all.tables[2].bytes() > 0);
        const ReplayResult r = exact::replay(run, {0, 1, 2}, bounds);
        QCOMPARE(int(r.stop), int(Stop::Complete));
        QCOMPARE(r.tables.size(), std::size_t(2));
        QCOMPARE(r.tables[1].texts, all.tables[1].texts);
        QCOMPARE(r.tablesCutAt, 2);
        QCOMPARE(
            exact::notes(r, {0, 1, 2}, bounds),
            std::vector<std::string>{"Звичайні дроби показано лише до кроку 1: таблиці в дробах зайняли б понад 1 МіБ "
                                     "пам'яті; далі таблиці десяткові"});
        bounds.maxTableBytes = 1;
        const ReplayResult none = exact::replay(run, {0, 1, 2}, bounds);
        QVERIFY(none.tables.empty());
        QCOMPARE(none.tablesCutAt, 0);
        QCOMPARE(exact::notes(none, {0, 1, 2}, bounds).front(),
                 std::string("Звичайні дроби не показано: таблиці в дробах зайняли б понад 1 МіБ пам'яті"));
    }

    // The record keeps 10,000 pivots and the last pass; a longer search is
    // counted, and the default bound refuses to replay it.
    void recordCapacity()
    {
        solve(4, {3, 4}, {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}}, true);
        auto &record = solver::Passes;
        const auto before = record.run();
        record.startRun();
        QCOMPARE(record.run(), before + 1);
        QCOMPARE(record.passCount(), 0);
        for (int k = 0; k < solver::PassRecord::MaxPivots; ++k)
            record.add(1, 1);
        QVERIFY(!record.overflowed());
        record.add(0, 0);
        QCOMPARE(record.passCount(), solver::PassRecord::Capacity);
        QVERIFY(!record.overflowed());
        QCOMPARE(RunRecord::of(record).pivots(), solver::PassRecord::MaxPivots);
        record.add(1, 1);
        QVERIFY(record.overflowed());
        QCOMPARE(record.passCount(), solver::PassRecord::Capacity);
        const ReplayResult r = exact::replay(RunRecord::of(record), {0});
        QCOMPARE(int(r.stop), int(Stop::TooManyPivots));
        QVERIFY(r.pivots > solver::PassRecord::MaxPivots);
        QVERIFY(r.tables.empty());
    }

    // The record holds the passes the search made and no other: a run
    // stopped at its 8th message processing made 7 pivots; a pause adds none;
    // the next run starts the record afresh.
    void recordFollowsTheSearch()
    {
        setProblem(7, {1, 2, 3}, BealeTable);
        RecorderHost host(7);
        host.atPump[3] = [] { state::Problem.Paused = true; };
        host.atWait[2] = [] { state::Problem.Paused = false; };
        host.atPump[8 + 2] = [] { state::Problem.StopRequested = true; }; // two pumps were paused passes
        solver::runSolve(host, host.options);
        const RunRecord run = RunRecord::of(solver::Passes);
        QCOMPARE(run.pivots(), 7);
        QCOMPARE(int(run.passes.size()), 7);
        QCOMPARE(run.direction, solver::Direction::Minimum);
        QCOMPARE(run.basis, Basis({1, 2, 3})); // the user's basis, as the run started
        Replay replay(run);
        QVERIFY(replay.canonicalForm());
        for (int k = 0; k < 7; ++k) {
            std::vector<std::int32_t> b;
            for (int i = 1; i <= 3; ++i)
                b.push_back(replay.basis(i));
            QCOMPARE(b, BealeBases[std::size_t(k % 6)]);
            QVERIFY(replay.pass(run.passes[std::size_t(k)]));
        }
        solve(4, {3, 4}, {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}}, true);
        QCOMPARE(solver::Passes.passCount(), 3); // two pivots and the optimum
        QCOMPARE(solver::Passes.pass(2).col, 0);
    }

    // 0,1 and 0,3 in one row, 0,3 and 0,9 in the next: exactly dependent, so
    // the second pivot of the canonical form is 0 exactly but a residue in 80
    // bits, which the run divided by.
    void exactZeroPivot()
    {
        RecorderHost host(3);
        const RunRecord run = solve(3, {1, 2}, {{0.1L, 0.3L, 1, 1}, {0.3L, 0.9L, 0, 1}, {0, 0, 0, 0}}, true, &host);
        QCOMPARE(host.grid[1][0], std::string("Крок 0:")); // the run went on
        const ReplayResult r = exact::replay(run, {0});
        QCOMPARE(int(r.stop), int(Stop::ZeroPivot));
        QCOMPARE(r.zeroPivot.row, 2);
        QCOMPARE(r.zeroPivot.col, 2);
        QVERIFY(r.tables.empty());
    }

    void progressAndCancel()
    {
        const RunRecord run = solve(7, {1, 2, 3}, BealeTable, true); // 36 pivots to the vertex bound
        QCOMPARE(run.pivots(), 36);
        std::vector<std::int32_t> seen;
        int asked = 0;
        exact::Progress progress;
        progress.advanced = [&](std::int32_t done, std::int32_t total) {
            seen.push_back(done);
            QCOMPARE(total, 3 + 36);
        };
        progress.cancelled = [&] { return ++asked > 10; };
        const ReplayResult r = exact::replay(run, {0, 36}, {}, progress);
        QCOMPARE(int(r.stop), int(Stop::Cancelled));
        QCOMPARE(int(seen.size()), 10);
        QCOMPARE(seen.back(), 10);
        QCOMPARE(r.stopStep, 10 - 3);
        // Uncancelled, Beale's cycle comes back to its first table after six
        // pivots, and the exact rules make the same choices.
        const ReplayResult whole = exact::replay(run, {0, 6, 36});
        QCOMPARE(int(whole.stop), int(Stop::Complete));
        QVERIFY(whole.divergences.empty());
        QCOMPARE(tableOf(whole, 6)->texts, tableOf(whole, 0)->texts);
        QCOMPARE(tableOf(whole, 0)->texts[3], std::string("1/4"));
    }
};

QTEST_APPLESS_MAIN(ReplayTest)
#include "test_replay.moc"

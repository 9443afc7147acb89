// Gomory's cutting planes on exact tables: a textbook problem's cuts and
// tables block by block in fractions (computed by hand), the dual simplex
// method's rule, and every way the method stops.
#include <QtTest>

#include <sstream>

#include "integer/CuttingPlanes.h"
#include "integer/DualSimplex.h"
#include "integer/ExactTable.h"

using integer::CutEnd;
using integer::Direction;

namespace {

// A typed table: rows 1..m+1 of n+1 values, the final basis, every column integer.
integer::ProgramTable program(std::int32_t n, std::vector<std::int32_t> basis,
                              std::vector<std::vector<long double>> rows, Direction direction)
{
    integer::ProgramTable p;
    p.m = std::int32_t(basis.size());
    p.n = n;
    p.direction = direction;
    p.basis = std::move(basis);
    for (const auto &row : rows)
        p.rows.insert(p.rows.end(), row.begin(), row.end());
    p.integer.assign(std::size_t(n), true);
    return p;
}

integer::ExactTable relaxation(const integer::ProgramTable &p)
{
    integer::Conversion c = integer::exactRelaxation(p);
    if (!c.table) throw std::runtime_error("the relaxation was not converted");
    return *c.table;
}

// "X2: 0 1 7/22 1/22 0 | 7/2" per row, then "L: ... | value".
QStringList tableText(const integer::ExactTable &t)
{
    QStringList out;
    for (std::int32_t i = 1; i <= t.m; ++i) {
        std::string line = t.names[std::size_t(t.basis[std::size_t(i - 1)] - 1)] + ":";
        for (std::int32_t j = 1; j <= t.n; ++j)
            line += " " + exact::fractionText(t.at(i, j));
        out << QString::fromStdString(line + " | " + exact::fractionText(t.b[std::size_t(i - 1)]));
    }
    std::string line = "L:";
    for (const auto &d : t.delta)
        line += " " + exact::fractionText(d);
    out << QString::fromStdString(line + " | " + exact::fractionText(t.value));
    return out;
}

// max 7x1 + 10x2, -x1 + 3x2 <= 6, 7x1 + x2 <= 35, x integer; slacks X3, X4.
// The relaxation's optimum x = (9/2, 7/2), L = 133/2, with X2 basic in row 1
// and X1 in row 2.
integer::ProgramTable textbookMaximum()
{
    return program(4, {2, 1}, {{-1, 3, 1, 0, 6}, {7, 1, 0, 1, 35}, {-7, -10, 0, 0, 0}}, Direction::Maximum);
}

} // namespace

class GomoryTest : public QObject {
    Q_OBJECT

private slots:
    // Each cut's table and each dual-simplex pass after it, as computed by
    // hand: cut 1 from row 1 (the tie of {7/2} and {9/2} goes to the lower
    // row), X3 enters (ratio 9 against 31); cut 2 from X1's row ({32/7} ties
    // with X3's {11/7}), X4 enters (7 against 21/2); the integer optimum 58
    // at x = (4, 3).
    void textbookBlocks()
    {
        integer::CutOptions options;
        options.firstStep = 3;
        const integer::CutRun run = integer::solveByCuts(relaxation(textbookMaximum()), options);
        const QList<QStringList> expected = {
            {"X2: 0 1 7/22 1/22 0 | 7/2", "X1: 1 0 -1/22 3/22 0 | 9/2", "S1: 0 0 -7/22 -1/22 1 | -1/2",
             "L: 0 0 63/22 31/22 0 | 133/2"},
            {"X2: 0 1 0 0 1 | 3", "X1: 1 0 0 1/7 -1/7 | 32/7", "X3: 0 0 1 1/7 -22/7 | 11/7", "L: 0 0 0 1 9 | 62"},
            {"X2: 0 1 0 0 1 0 | 3", "X1: 1 0 0 1/7 -1/7 0 | 32/7", "X3: 0 0 1 1/7 -22/7 0 | 11/7",
             "S2: 0 0 0 -1/7 -6/7 1 | -4/7", "L: 0 0 0 1 9 0 | 62"},
            {"X2: 0 1 0 0 1 0 | 3", "X1: 1 0 0 0 -1 1 | 4", "X3: 0 0 1 0 -4 1 | 1", "X4: 0 0 0 1 6 -7 | 4",
             "L: 0 0 0 0 3 7 | 58"},
        };
        QCOMPARE(run.blocks.size(), std::size_t(expected.size()));
        for (qsizetype k = 0; k < expected.size(); ++k)
            QCOMPARE(tableText(run.blocks[std::size_t(k)].table), expected[k]);

        QCOMPARE(run.blocks[0].title, std::string("Крок 3 (відсікання 1, двоїстий симплекс-метод):"));
        QCOMPARE(run.blocks[3].title, std::string("Крок 6 (відсікання 2, двоїстий симплекс-метод):"));
        QCOMPARE(run.blocks[0].lines,
                 (std::vector<std::string>{"Твірний рядок 1 (X2): b = 7/2, {b} = 1/2.",
                                           "Дробові частини коефіцієнтів: {7/22} = 7/22 (X3), {1/22} = 1/22 (X4).",
                                           "Відсікання Гоморі: 7/22·X3 + 1/22·X4 ≥ 1/2; у таблиці: −7/22·X3 − "
                                           "1/22·X4 + S1 = -1/2."}));
        QCOMPARE(run.blocks[2].lines[1],
                 std::string("Дробові частини коефіцієнтів: {1/7} = 1/7 (X4), {-1/7} = 6/7 (S1)."));
        QCOMPARE(run.blocks[1].lines, std::vector<std::string>{"Ведучий елемент -7/22: рядок 3, стовпець X3; X3 "
                                                               "замість S1."});

        const integer::CutOutcome &o = run.outcome;
        QCOMPARE(o.kind, CutEnd::IntegerOptimum);
        QCOMPARE(o.value, exact::Rational(58));
        QCOMPARE(o.point, (std::vector<exact::Rational>{4, 3, 1, 4}));
        QCOMPARE(o.cuts, 2);
        QCOMPARE(o.passes, 2);
        QCOMPARE(integer::outcomeText(o),
                 std::string("Цілочисельний максимум цільової функції L(x) = 58\rX1 = 4, X2 = 3, X3 = 1, X4 = 4."
                             "\rВідсікань: 2."));
    }

    // The same problem with x2 and the slacks continuous: only X1's row
    // generates (f0 = 1/2); its continuous entries -1/22 and 3/22 give
    // h = 1/2 · (1/22) / (1/2) = 1/22 and 3/22; X4 enters (31/3 against 63),
    // and X1 = 4 ends it at L = 184/3, x2 = 10/3.
    void textbookMixed()
    {
        auto p = textbookMaximum();
        p.integer = {true, false, false, false};
        const integer::CutRun run = integer::solveByCuts(relaxation(p));
        const QList<QStringList> expected = {
            {"X2: 0 1 7/22 1/22 0 | 7/2", "X1: 1 0 -1/22 3/22 0 | 9/2", "S1: 0 0 -1/22 -3/22 1 | -1/2",
             "L: 0 0 63/22 31/22 0 | 133/2"},
            {"X2: 0 1 10/33 0 1/3 | 10/3", "X1: 1 0 -1/11 0 1 | 4", "X4: 0 0 1/3 1 -22/3 | 11/3",
             "L: 0 0 79/33 0 31/3 | 184/3"},
        };
        QCOMPARE(run.blocks.size(), std::size_t(expected.size()));
        for (qsizetype k = 0; k < expected.size(); ++k)
            QCOMPARE(tableText(run.blocks[std::size_t(k)].table), expected[k]);
        QCOMPARE(run.blocks[0].lines[0], std::string("Твірний рядок 2 (X1): b = 9/2, {b} = 1/2."));
        QCOMPARE(run.blocks[0].lines[2], std::string("Змішане відсікання Гоморі: 1/22·X3 + 3/22·X4 ≥ 1/2; у таблиці: "
                                                     "−1/22·X3 − 3/22·X4 + S1 = -1/2."));
        QVERIFY(!run.blocks[0].table.integer[4]); // S1 of a mixed cut is continuous
        QCOMPARE(run.outcome.kind, CutEnd::IntegerOptimum);
        QCOMPARE(run.outcome.value, exact::Rational(184, 3));
        QCOMPARE(run.outcome.point,
                 (std::vector<exact::Rational>{4, exact::Rational(10, 3), 0, exact::Rational(11, 3)}));
    }

    // A cut row whose slack is basic is dropped with its column before the
    // next cut: the textbook's relaxation with such a row (S9, slack at 5/2)
    // goes on exactly as without it, and the cut's block says so.
    void slackCutDropped()
    {
        integer::ExactTable t = relaxation(textbookMaximum());
        t.appendRow({0, 0, exact::Rational(1, 22), exact::Rational(1, 22), 1}, exact::Rational(5, 2), "S9", true);
        const integer::CutRun run = integer::solveByCuts(t);
        QCOMPARE(run.notes,
                 std::vector<std::string>{"Змінна S9 знову базисна: рядок її відсікання вилучено з таблиці."});
        QCOMPARE(run.blocks.front().lines.back(), run.notes.front());
        QCOMPARE(tableText(run.blocks.front().table),
                 (QStringList{"X2: 0 1 7/22 1/22 0 | 7/2", "X1: 1 0 -1/22 3/22 0 | 9/2", "S1: 0 0 -7/22 -1/22 1 | -1/2",
                              "L: 0 0 63/22 31/22 0 | 133/2"}));
        QCOMPARE(run.outcome.value, exact::Rational(58));
        QCOMPARE(run.outcome.point, (std::vector<exact::Rational>{4, 3, 1, 4}));
    }

    // Every way the method ends, and what it says of it.
    void stops_data()
    {
        QTest::addColumn<int>("maxCuts");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<bool>("noIntegerPoint");
        QTest::addColumn<CutEnd>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("cuts");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("cut bound: the bound after cut 1") << 1 << 100 << false << CutEnd::CutLimit << "62" << 1 << "Досягнуто межі в 1 відсікань, а розв'язок ще не цілочисельний.\rОстання межа оптимуму: L(x) ≤ 62.\rВідсікань: 1.";
        QTest::newRow("no cut allowed: the relaxation's bound") << 0 << 100 << false << CutEnd::CutLimit << "133/2" << 0 << "Досягнуто межі в 0 відсікань, а розв'язок ще не цілочисельний.\rОстання межа оптимуму: L(x) ≤ 133/2.\rВідсікань: 0.";
        QTest::newRow("table full at m = 3") << 200 << 3 << false << CutEnd::TableFull << "62" << 1 << "Таблицю заповнено: наступне відсікання дало б понад 3 рядків.\rОстання межа оптимуму: L(x) ≤ 62.\rВідсікань: 1.";
        QTest::newRow("a row of integer coefficients") << 200 << 100 << true << CutEnd::NoIntegerSolution << "3" << 0 << "Задача не має цілочисельного розв'язку: у рядку 1 (X2) вільний член дробовий, а всі коефіцієнти при цілих змінних цілі.\rВідсікань: 0.";
        // clang-format on
    }
    void stops()
    {
        QFETCH(int, maxCuts);
        QFETCH(int, maxRows);
        QFETCH(bool, noIntegerPoint);
        QFETCH(CutEnd, kind);
        QFETCH(QString, value);
        QFETCH(int, cuts);
        QFETCH(QString, text);
        // max x1 with 2x1 - 2x2 = 1, x1 + x3 = 3: the relaxation's optimum
        // x = (3, 5/2), but 2x1 - 2x2 is even at every integer point.
        const auto parity = program(3, {2, 1}, {{2, -2, 0, 1}, {1, 0, 1, 3}, {-1, 0, 0, 0}}, Direction::Maximum);
        integer::CutOptions options;
        options.maxCuts = maxCuts;
        options.maxRows = maxRows;
        const integer::CutRun run =
            integer::solveByCuts(relaxation(noIntegerPoint ? parity : textbookMaximum()), options);
        QCOMPARE(run.outcome.kind, kind);
        QCOMPARE(exact::fractionText(run.outcome.value), value.toStdString());
        QCOMPARE(run.outcome.cuts, cuts);
        QCOMPARE(integer::outcomeText(run.outcome), text.toStdString());
        QVERIFY(run.outcome.point.empty());
    }

    // Feasible relaxations without an integer point: the method says so,
    // whether a row shows it at once or the cuts leave no feasible table.
    void noIntegerPoint_data()
    {
        QTest::addColumn<integer::ProgramTable>("problem");
        QTest::addColumn<int>("cuts");
        const auto max = Direction::Maximum;
        // clang-format off
        // 2x1 - 2x2 = 1: even at every integer point; X2's row shows it before any cut.
        QTest::newRow("parity, max x1") << program(3, {2, 1}, {{2, -2, 0, 1}, {1, 0, 1, 3}, {-1, 0, 0, 0}}, max) << 0;
        // 1/3 <= x1 - x2 <= 2/3 with x1 <= 3 (slacks X3, X4, X5): x1 = 3, x2 = 7/3 at the relaxation's optimum.
        QTest::newRow("between two thirds, max x1") << program(5, {1, 2, 3}, {{3, -3, -1, 0, 0, 1}, {3, -3, 0, 1, 0, 2}, {1, 0, 0, 0, 1, 3}, {-1, 0, 0, 0, 0, 0}}, max) << -1;
        // clang-format on
    }
    void noIntegerPoint()
    {
        QFETCH(integer::ProgramTable, problem);
        QFETCH(int, cuts);
        const integer::CutRun run = integer::solveByCuts(relaxation(problem));
        QCOMPARE(run.outcome.kind, CutEnd::NoIntegerSolution);
        if (cuts >= 0) QCOMPARE(run.outcome.cuts, cuts);
        QVERIFY(run.outcome.row >= 1);
        const std::string text = integer::outcomeText(run.outcome);
        QVERIFY2(text.starts_with("Задача не має цілочисельного розв'язку: у рядку " + std::to_string(run.outcome.row)
                                  + " (" + run.outcome.rowVariable + ")"),
                 text.c_str());
        QVERIFY(run.outcome.point.empty());
    }

    // A row with fractions is multiplied out and its slack rescaled, so that
    // the slack of the integer row is the integer variable: max x1 + x2 with
    // 0,5 x1 + 0,2 x2 <= 1,3 has the integer optimum 6 at (0, 6); read with
    // the fractional row's own slack integer, 5 x1 + 2 x2 would have to end
    // in 3, and (0, 6) would not do.
    void fractionalRowsScaled()
    {
        auto p = program(3, {2}, {{0.5L, 0.2L, 1, 1.3L}, {-1, -1, 0, 0}}, Direction::Maximum);
        const integer::Conversion c = integer::exactRelaxation(p);
        QVERIFY(c.table);
        const integer::CutRun run = integer::solveByCuts(*c.table);
        QCOMPARE(run.outcome.kind, CutEnd::IntegerOptimum);
        QCOMPARE(run.outcome.value, exact::Rational(6));
        QCOMPARE(run.outcome.point, (std::vector<exact::Rational>{0, 6, exact::Rational(1, 10)}));
        QCOMPARE(c.notes,
                 (std::vector<std::string>{
                     "Рядок 1 містить дроби: його помножено на 10 (найменше спільне кратне знаменників).",
                     "Додаткова змінна X3 цього рядка замінена на 10·X3: ціле значення має саме вона, а X3 = її "
                     "значення / 10."}));
        QCOMPARE(tableText(*c.table), (QStringList{"X2: 5/2 1 1/2 | 13/2", "L: 3/2 0 1/2 | 13/2"}));
    }

    // A basis the exact table cannot be made of is refused, never guessed.
    void refusedRelaxation_data()
    {
        QTest::addColumn<QList<int>>("basis");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<integer::ConversionError>("error");
        // clang-format off
        QTest::newRow("an artificial left in the basis") << QList<int>{2, 5} << false << integer::ConversionError::BadBasis;
        QTest::newRow("a column twice") << QList<int>{2, 2} << false << integer::ConversionError::BadBasis;
        QTest::newRow("one column short") << QList<int>{2} << false << integer::ConversionError::BadBasis;
        QTest::newRow("the slacks: feasible, not optimal") << QList<int>{3, 4} << false << integer::ConversionError::NotOptimal;
        QTest::newRow("the maximum's basis for the minimum") << QList<int>{2, 1} << true << integer::ConversionError::NotOptimal;
        // clang-format on
    }
    void refusedRelaxation()
    {
        QFETCH(QList<int>, basis);
        QFETCH(bool, minimum);
        QFETCH(integer::ConversionError, error);
        integer::ProgramTable p = textbookMaximum();
        p.basis.assign(basis.begin(), basis.end());
        if (minimum) p.direction = Direction::Minimum;
        const integer::Conversion c = integer::exactRelaxation(p);
        QCOMPARE(c.error, error);
        QVERIFY(!c.table);
    }

    // Columns that are dependent: 2x1 - 2x2 = 1 and -x1 + x2 + x3 = 0 with X1, X2 basic.
    void singularBasis()
    {
        const auto p = program(3, {1, 2}, {{2, -2, 0, 1}, {-1, 1, 1, 0}, {-1, 0, 0, 0}}, Direction::Maximum);
        QCOMPARE(integer::exactRelaxation(p).error, integer::ConversionError::Singular);
    }

    // The dual rule: the most negative b, then the smallest |delta / a| over
    // the row's negative entries; ties to the lowest index.
    void dualRule_data()
    {
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<QList<int>>("row2");
        QTest::addColumn<QList<int>>("delta");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // clang-format off
        QTest::newRow("most negative b, smallest ratio") << QList<int>{-1, -3} << QList<int>{-1, -4, 2} << QList<int>{2, 4, 1} << 2 << 2;
        QTest::newRow("tie of b to the lower row") << QList<int>{-3, -3} << QList<int>{-2, -1, 0} << QList<int>{2, 4, 1} << 1 << 1;
        QTest::newRow("tie of ratios to the lower column") << QList<int>{0, -2} << QList<int>{-2, -4, -1} << QList<int>{2, 4, 3} << 2 << 1;
        QTest::newRow("zero delta wins") << QList<int>{0, -2} << QList<int>{-2, -4, -1} << QList<int>{2, 4, 0} << 2 << 3;
        QTest::newRow("positive entries never enter") << QList<int>{1, -2} << QList<int>{3, 5, 1} << QList<int>{0, 0, 0} << 2 << 0;
        QTest::newRow("feasible: no row") << QList<int>{0, 2} << QList<int>{-2, -4, -1} << QList<int>{2, 4, 0} << 0 << 0;
        // clang-format on
    }
    void dualRule()
    {
        QFETCH(QList<int>, b);
        QFETCH(QList<int>, row2);
        QFETCH(QList<int>, delta);
        QFETCH(int, row);
        QFETCH(int, column);
        // Two rows over the non-basic X1..X3 and the basic X4, X5; row 1
        // holds -1 under X1 and X2 (the entering column of the b tie).
        integer::ExactTable t;
        t.m = 2;
        t.n = 5;
        t.a = {-1, -1, 0, 1, 0, row2[0], row2[1], row2[2], 0, 1};
        t.b = {b[0], b[1]};
        t.delta = {delta[0], delta[1], delta[2], 0, 0};
        t.basis = {4, 5};
        const std::int32_t r = integer::dualLeavingRow(t);
        QCOMPARE(r, row);
        if (r == 0) return;
        const std::int32_t c = integer::dualEnteringColumn(t, r);
        QCOMPARE(c, column);
    }
};

QTEST_APPLESS_MAIN(GomoryTest)
#include "test_gomory.moc"

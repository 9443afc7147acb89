// The natural form brought to the grid's equality form: slacks, surpluses,
// shifts, splits and bound rows; the basis names and when the artificial
// basis is needed; the size limit; the way back to the model's variables;
// and the exact values rounded to the grid's 80 bits.
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "exact/Rational.h"
#include "model/EqualityForm.h"
#include "model/ExactNumber.h"
#include "model/ProblemText.h"
#include "support/Metatypes.h"

using model::EqualityForm;
using model::LinearProblem;
using model::Rational;

namespace {

// Test texts go through the same reader as the problem editor's, so every case here depends on
// readProblemText. A text it refuses is a slip in the test data rather than a result to report,
// hence qFatal instead of a failed check.
LinearProblem parsed(const QString &text)
{
    LinearProblem p;
    model::TextError error;
    const QByteArray bytes = text.toUtf8();
    if (!model::readProblemText(std::string_view(bytes.constData(), std::size_t(bytes.size())), p, error))
        qFatal("%s", model::errorMessage(error).c_str());
    return p;
}

// "X5: 1 1 1 -1 1 0 0 | 4; ...; L: -3 -2 1 -1 0 0 0 | 0"
QString describe(const EqualityForm &f)
{
    std::string s;
    for (int i = 0; i < f.m; ++i) {
        // The basis holds one-based column numbers, one for each equation, so the prefix of a row
        // tells which column is taken as basic there.
        s += "X" + std::to_string(f.basis[std::size_t(i)]) + ":";
        for (const auto &a : f.rows[std::size_t(i)])
            s += " " + exact::fractionText(a);
        s += " | " + exact::fractionText(f.rhs[std::size_t(i)]) + "; ";
    }
    s += "L:";
    for (const auto &a : f.objective)
        s += " " + exact::fractionText(a);
    // The objective comes last, written like an equation: its coefficients stand with the opposite
    // sign, and its free term is the constant left over from the shifts.
    s += " | " + exact::fractionText(f.objectiveFree);
    return QString::fromStdString(s);
}

// Every finite binary value is a fraction, so nothing is rounded here and later comparisons can be
// exact. Infinity has no such fraction; the callers test for it first.
Rational exactOf(long double v) { return exact::fromBinary(v); }

} // namespace

// Qt runs each slot once for every row of the slot with the same name plus "_data". The names and
// types given to QFETCH must match those of addColumn, or the test stops.
class TestEqualityForm : public QObject {
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        // Whether some equation cannot start from a basic column of its own with a non-negative
        // value; the last lines of the legend then give the reason.
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<QString>("legend");
        // clang-format off
        QTest::newRow("slacks only: no artificial basis") << "max L = 3x1 + 2x2\nx1 + x2 <= 4\n2x1 + x2 <= 6" << "X3: 1 1 1 0 | 4; X4: 2 1 0 1 | 6; L: -3 -2 0 0 | 0" << false << "X1 = x1;X2 = x2;X3 — додаткова змінна обмеження 1;X4 — додаткова змінна обмеження 2";
        // The free x3 takes columns 3 and 4 with opposite signs, so x1 and x2 stay in columns 1
        // and 2. The >= row gets -1 in column 6, and x2 <= 3.5 becomes a third equation with slack
        // X7. The surplus cannot start the basis, so row 2 only names X1 and asks for the
        // artificial basis.
        QTest::newRow("surplus, free split, bound row") << "max L = 3x1 + 2x2 - x3\nx1 + x2 + x3 <= 4\nx1 - x2 >= 1\nx2 <= 3.5\nx3 free" << "X5: 1 1 1 -1 1 0 0 | 4; X1: 1 -1 0 0 0 -1 0 | 1; X7: 0 1 0 0 0 0 1 | 7/2; L: -3 -2 1 -1 0 0 0 | 0" << true << "X1 = x1;X2 = x2;X3 = x3′;X4 = x3″ (x3 = x3′ − x3″);X5 — додаткова змінна обмеження 1;X6 — додаткова змінна обмеження 2 (з мінусом);X7 — додаткова змінна межі x2 ≤ 3,5;Рівняння без власної базисної змінної: 2 — потрібен «Штучний базис»";
        // With x1 = X1 + 1 and x2 = X2 - 2 the right side becomes 3 - 1 + 2 = 4, and the
        // objective's constant 1 + 1 - 4 = -2. The lower bounds disappear into the shift and add
        // no equations.
        QTest::newRow("lower bounds shifted") << "min L = x1 + 2x2 + 1\nx1 + x2 >= 3\nx1 >= 1\nx2 >= -2" << "X1: 1 1 -1 | 4; L: -1 -2 0 | -2" << true << "X1 = x1 − 1;X2 = x2 + 2;X3 — додаткова змінна обмеження 1 (з мінусом);Рівняння без власної базисної змінної: 1 — потрібен «Штучний базис»";
        // The shift by 2 must reach the bound row as well: the free terms are 10 - 2 = 8 and 5 - 2
        // = 3, and the objective keeps the constant 2.
        QTest::newRow("shifted upper bound") << "max L = x1 + x2\nx1 + x2 <= 10\nx1 >= 2\nx1 <= 5" << "X3: 1 1 1 0 | 8; X4: 1 0 0 1 | 3; L: -1 -1 0 0 | 2" << false << "X1 = x1 − 2;X2 = x2;X3 — додаткова змінна обмеження 1;X4 — додаткова змінна межі x1 ≤ 5";
        // Two equations in two variables would give n = m, so a column of zeros is added to keep n
        // greater than m.
        QTest::newRow("equalities padded to n > m") << "min L = x1 + x2\nx1 + x2 = 2\nx1 - x2 = 0" << "X1: 1 1 0 | 2; X2: 1 -1 0 | 0; L: -1 -1 0 | 0" << true << "X1 = x1;X2 = x2;X3 — порожній стовпець (щоб змінних було більше, ніж рівнянь);Рівняння без власної базисної змінної: 1, 2 — потрібен «Штучний базис»";
        // Both rows have a slack with +1, yet X3 would start at -1. A negative free term alone is
        // therefore enough to ask for the artificial basis.
        QTest::newRow("negative free term of a slack row") << "max L = x1 + x2\nx1 - x2 <= -1\nx1 + x2 <= 4" << "X3: 1 -1 1 0 | -1; X4: 1 1 0 1 | 4; L: -1 -1 0 0 | 0" << true << "X1 = x1;X2 = x2;X3 — додаткова змінна обмеження 1;X4 — додаткова змінна обмеження 2;Рівняння з від'ємним вільним членом: 1 — потрібен «Штучний базис»";
        // Columns follow the order in which variables first appear, so the model's X2 lands in
        // column 1 and its name would be mistaken for the grid's column 2. The quotes keep them
        // apart. Its lower bound 1 gives 4 - 1 = 3 and 3 - 1 = 2.
        QTest::newRow("model names that read as columns are quoted") << "max L = X2 + x1\nX2 + x1 <= 4\nX2 >= 1\nX2 <= 3" << "X3: 1 1 1 0 | 3; X4: 1 0 0 1 | 2; L: -1 -1 0 0 | 1" << false << "X1 = «X2» − 1;X2 = x1;X3 — додаткова змінна обмеження 1;X4 — додаткова змінна межі «X2» ≤ 3";
        // Column x2 occurs in both equalities, but each row must name a different basic column:
        // the first takes X1, the second X2, and the third its own slack X4.
        QTest::newRow("basis names never repeat") << "min L = x1 + x2 + x3\nc1: x1 + x2 = 1\nc2: x2 + x3 = 1\nc3: x1 + x3 <= 1" << "X1: 1 1 0 0 | 1; X2: 0 1 1 0 | 1; X4: 1 0 1 1 | 1; L: -1 -1 -1 0 | 0" << true << "X1 = x1;X2 = x2;X3 = x3;X4 — додаткова змінна обмеження c3;Рівняння без власної базисної змінної: 1, 2 — потрібен «Штучний базис»";
        // clang-format on
    }
    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(QString, form);
        QFETCH(bool, artificial);
        QFETCH(QString, legend);
        std::string error;
        const auto f = model::toEqualityForm(parsed(text), error);
        QVERIFY2(f.has_value(), error.c_str());
        // The whole form is compared as one text, so a failure shows both tables at once and not
        // just the first differing cell.
        QCOMPARE(describe(*f), form);
        QCOMPARE(f->needsArtificial, artificial);
        QStringList lines;
        for (const auto &line : f->legend)
            lines << QString::fromStdString(line);
        QCOMPARE(lines.join(';'), legend);
    }

    // Beyond 100 equations or 101 variables after the conversion: a text
    // that names both sizes, no form.
    void sizeLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("variables");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("sizes");
        // clang-format off
        QTest::newRow("100 rows of 1 variable... and slacks: 101 columns") << 100 << 1 << true << "";
        // Each <= row brings a slack, so one variable and 101 rows make 102 columns; here both
        // limits are passed.
        QTest::newRow("101 rows") << 101 << 1 << false << "101 рівнянь і 102 змінних";
        // The single equation is well within its limit; the slack alone takes 101 variables to 102
        // columns.
        QTest::newRow("101 variables and a slack") << 1 << 101 << false << "1 рівнянь і 102 змінних";
        // clang-format on
    }
    void sizeLimit()
    {
        QFETCH(int, rows);
        QFETCH(int, variables);
        QFETCH(bool, fits);
        QFETCH(QString, sizes);
        QString text = "max L = x1\n";
        for (int i = 0; i < rows; ++i) {
            QStringList terms;
            for (int j = 1; j <= variables; ++j)
                terms << QString("x%1").arg(j);
            // Right sides start at 1 and grow with the row, so the rows differ and no free term is
            // negative. Only the size can decide the outcome.
            text += QString("r%1: %2 <= %3\n").arg(i).arg(terms.join(" + ")).arg(i + 1);
        }
        std::string error;
        const auto f = model::toEqualityForm(parsed(text), error);
        QCOMPARE(f.has_value(), fits);
        if (!fits) {
            QVERIFY2(QString::fromStdString(error).contains(sizes), error.c_str());
            QVERIFY(QString::fromStdString(error).contains("не більше 100 рівнянь і 101 змінних"));
        }
    }

    // The optimum of the grid mapped back: shifts added, split parts
    // subtracted, the objective under its own name.
    void valuesBack()
    {
        const LinearProblem p = parsed("max Z = x1 + x2 - x3\nx1 + x2 + x3 <= 10\nx1 >= 1,5\nx3 free\nx2 >= -2");
        std::string error;
        const auto f = model::toEqualityForm(p, error);
        QVERIFY(f.has_value());
        // X1 = x1 - 1,5; X2 = x2 + 2; X3 - X4 = x3
        const auto lines = model::modelValues(p, *f, {0.5L, 3, 1, 4, 0, 0}, 7.5L);
        // One line for each variable of the model and one for the objective: 0.5 + 1.5 = 2, 3 - 2
        // = 1 and 1 - 4 = -3. The split pair gives a single line.
        QCOMPARE(lines.size(), std::size_t(4));
        QCOMPARE(QString::fromStdString(lines[0]), "x1 = 2");
        QCOMPARE(QString::fromStdString(lines[1]), "x2 = 1");
        QCOMPARE(QString::fromStdString(lines[2]), "x3 = -3");
        // The objective's value is the one passed in, not worked out again: the point itself would
        // give 2 + 1 + 3 = 6.
        QCOMPARE(QString::fromStdString(lines[3]), "Z = 7,5");
    }

    // The grid gets the 80-bit value nearest to each exact one: 1/3 and 0,1
    // as if their decimals had been typed.
    void gridValues()
    {
        std::string error;
        const auto f = model::toEqualityForm(parsed("min L = 0,1x1 + 1/3x2\nx1 + x2 >= 1/3"), error);
        QVERIFY(f.has_value());
        const state::ProblemData d = model::gridProblem(*f);
        QCOMPARE(d.m, 1);
        QCOMPARE(d.n, 3);
        QCOMPARE(d.maximum, false);
        // The basis and the values are indexed from 1. With m = 1 and n = 3 the free term is in
        // column 4 and the objective in row 2.
        QCOMPARE(d.basis[1], 1);
        QCOMPARE(d.values(1, 4), 1.0L / 3.0L);
        QCOMPARE(d.values(2, 1), -0.1L);
        QCOMPARE(d.values(2, 2), -(1.0L / 3.0L));
        QCOMPARE(d.values(1, 3), -1.0L);
    }

    // Round to nearest, ties to even, at every scale: no 80-bit neighbour of
    // the result lies nearer to the exact value.
    void nearestExtended()
    {
        // The seed is fixed, so a failing trial comes up again on the next run.
        std::mt19937_64 rng(24);
        for (int trial = 0; trial < 3000; ++trial) {
            // Adding 1 keeps both parts above zero. They go through decimal text because GMP's C++
            // class has no constructor from unsigned long long.
            mpz_class num(std::to_string(rng() % 2000000000000ULL + 1)), den(std::to_string(rng() % 3000000000ULL + 1));
            Rational q(num, den);
            // GMP's rational arithmetic and comparisons expect lowest terms, which the two-part
            // constructor does not provide.
            q.canonicalize();
            // The scale runs from 2^-16000 to 2^15999. Each tenth trial goes 470 lower, down to
            // 2^-16470, so that subnormals and values rounding to zero are drawn too.
            const long shift = long(rng() % 32000) - 16000 - (trial % 10 == 0 ? 470 : 0);
            if (shift > 0)
                mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), mp_bitcnt_t(shift));
            else
                mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), mp_bitcnt_t(-shift));
            // The sign is set last, so both signs meet the whole range of scales.
            if (rng() % 2) q = -q;
            const auto v = model::nearestExtended(q);
            if (!v) {
                QVERIFY(abs(q) > exactOf(LDBL_MAX));
                continue;
            }
            // The distance is a fraction as well; a subtraction in 80 bits could round away the
            // very difference being judged.
            const Rational distance = abs(q - exactOf(*v));
            // Beating the two adjacent values is enough, as any other lies farther off. An exact
            // tie passes with either neighbour, so the rule of the even one is left to the edge
            // cases below.
            const long double up = std::nextafter(*v, HUGE_VALL), down = std::nextafter(*v, -HUGE_VALL);
            // Above LDBL_MAX the neighbour is infinity, which exactOf cannot take.
            if (std::isfinite(up)) QVERIFY(distance <= abs(q - exactOf(up)));
            if (std::isfinite(down)) QVERIFY(distance <= abs(q - exactOf(down)));
        }
    }

    void nearestExtendedEdges_data()
    {
        QTest::addColumn<QString>("value"); // numerator/denominator, or 2^k
        QTest::addColumn<bool>("fits");
        QTest::addColumn<long double>("expected");
        const Rational two64 = Rational(mpz_class(1) << 64);
        Q_UNUSED(two64);
        // clang-format off
        QTest::newRow("one") << "1" << true << 1.0L;
        QTest::newRow("a tenth") << "1/10" << true << 0.1L;
        // This is 1 + 2^-64, halfway between 1 and the next value 1 + 2^-63. The last bit of 1 is
        // even, so it wins.
        QTest::newRow("tie to even, down") << "18446744073709551617/18446744073709551616" << true << 1.0L;
        // This is 1 + 3·2^-64, halfway between one and two steps of 2^-63 above 1. Two steps is
        // the even choice, so here the tie goes up.
        QTest::newRow("tie to even, up") << "18446744073709551619/18446744073709551616" << true << std::nextafter(1.0L, 2.0L) + (std::nextafter(1.0L, 2.0L) - 1.0L);
        QTest::newRow("smallest subnormal") << "2^-16445" << true << LDBL_TRUE_MIN;
        // Falling below the range still yields a value, zero; only overflow yields none.
        QTest::newRow("half of it: ties to zero") << "2^-16446" << true << 0.0L;
        QTest::newRow("largest") << "max" << true << LDBL_MAX;
        QTest::newRow("2^16384 overflows") << "2^16384" << false << 0.0L;
        // clang-format on
    }
    void nearestExtendedEdges()
    {
        QFETCH(QString, value);
        QFETCH(bool, fits);
        QFETCH(long double, expected);
        Rational q;
        if (value == "max") {
            q = exactOf(LDBL_MAX);
        } else if (value.startsWith("2^")) {
            // For "2^-16446" the text after the caret reads as -16446, so the fraction is 1
            // divided by 2^16446. A floating literal could not hold such a value.
            const long k = value.mid(2).toLong();
            q = 1;
            if (k > 0)
                mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), mp_bitcnt_t(k));
            else
                mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), mp_bitcnt_t(-k));
        } else {
            q = Rational(value.toStdString());
            q.canonicalize();
        }
        const auto v = model::nearestExtended(q);
        QCOMPARE(v.has_value(), fits);
        // In rows that do not fit, the expected number is a filler and is not looked at.
        if (fits) QCOMPARE(*v, expected);
    }

    // What another program stored as a double is taken as its shortest
    // decimal: 0.1 is one tenth.
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("exact");
        // clang-format off
        QTest::newRow("0.1") << 0.1 << "1/10";
        QTest::newRow("-2.5") << -2.5 << "-5/2";
        // The shortest decimal that reads back as this double is 0.3333333333333333, with sixteen
        // digits, so the result is not the fraction 1/3.
        QTest::newRow("1/3") << 1.0 / 3.0 << "3333333333333333/10000000000000000";
        QTest::newRow("1e-30") << 1e-30 << "1/1000000000000000000000000000000";
        QTest::newRow("1e22") << 1e22 << "10000000000000000000000";
        QTest::newRow("zero") << 0.0 << "0";
        // clang-format on
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, exact);
        QCOMPARE(QString::fromStdString(exact::fractionText(model::fromDouble(value))), exact);
    }
};

QTEST_APPLESS_MAIN(TestEqualityForm)
#include "test_equalityform.moc"

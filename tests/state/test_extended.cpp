// The number type's environment and faults, the range-checked tables and
// basis arrays, and the overflow-checked count arithmetic.
#include <QTest>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "state/CheckedInt.h"
#include "state/Errors.h"
#include "state/Extended.h"
#include "state/ProblemState.h"
#include "state/Tables.h"
#include "support/Metatypes.h"

using state::Extended;
using Kind = state::ArithmeticFault::Kind;

// Tests extended-precision arithmetic on the x87 unit, the bounds checks of the tables and basis
// arrays, and 32-bit arithmetic that raises on overflow. Data rows name an operation by enum
// value, a small dispatch function turns it into the real call, and the test compares the result
// or the exception's kind and text. The control word and the Problem object are state shared
// between tests, so the word is set up again before each test function and data row, and Problem
// is reset before use.
Q_DECLARE_METATYPE(Kind)

namespace {

// Reads the x87 control word, which holds the precision, rounding and exception masks for long
// double arithmetic. fnstcw does not wait for pending exceptions, so reading the word cannot
// itself raise one.
std::uint16_t controlWord()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

// Replaces the whole word, so the caller must supply all fields. Both callers keep the six
// exception mask bits set; with one clear, an exception could trap and end the test program.
void setControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

// Precision control is bits 8 and 9: 3 there selects a 64-bit significand, 2 selects 53 bits as in
// a double.
constexpr std::uint16_t PrecisionMask = 0x0300, Precision64 = 0x0300, Precision53 = 0x0200;
// Rounding control is bits 10 and 11. To nearest is 0, so it cannot be set by an OR; the field has
// to be cleared.
constexpr std::uint16_t RoundingMask = 0x0C00, RoundNearest = 0x0000, RoundTowardZero = 0x0C00;
constexpr std::uint16_t ExceptionMasks = 0x003F;

enum class Op { Add, Sub, Mul, Div };

// Lets a data row choose the operation by value. A new Op needs a case here, or its rows would
// fall through to the 0 at the end.
Extended apply(Op op, Extended a, Extended b)
{
    switch (op) {
    case Op::Add: return state::add(a, b);
    case Op::Sub: return state::sub(a, b);
    case Op::Mul: return state::mul(a, b);
    case Op::Div: return state::div(a, b);
    }
    return 0;
}

enum class IntOp { Add, Sub, Mul };

std::int32_t applyInt(IntOp op, std::int32_t a, std::int32_t b)
{
    switch (op) {
    case IntOp::Add: return state::addChecked(a, b);
    case IntOp::Sub: return state::subChecked(a, b);
    case IntOp::Mul: return state::mulChecked(a, b);
    }
    return 0;
}

// 2^-16445, while LDBL_MIN is 2^-16382. Twice this value is still a denormal, and 1 divided by it
// is past the largest exponent.
constexpr Extended Tiny = std::numeric_limits<Extended>::denorm_min();

} // namespace

// These stand after the unnamed namespace because the macro specialises a Qt template and must be
// at global scope.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(IntOp)

class ExtendedTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row, so a control word loaded by
    // one test does not reach the next.
    void init() { state::establishFloatEnvironment(); }

    void environmentIsFullPrecisionToNearest()
    {
        // The result is 0x0E7F: 53 bits, truncation, six masks set. Precision and rounding now
        // both differ from what is expected, so the checks cannot pass on what init() left behind.
        setControlWord(0x027F | RoundTowardZero); // double precision, truncating
        state::establishFloatEnvironment();
        const std::uint16_t cw = controlWord();
        QCOMPARE(cw & PrecisionMask, Precision64);
        QCOMPARE(cw & RoundingMask, RoundNearest);
        QCOMPARE(cw & ExceptionMasks, ExceptionMasks); // the checks stand in for the traps
        QCOMPARE(std::fegetround(), FE_TONEAREST);

        // The arithmetic itself: a full 64-bit significand, ties to even.
        volatile Extended one = 1;
        // 2^-63 is the gap between 1 and the next extended value. The volatile operand keeps the
        // compiler from working the sums out in advance.
        const Extended ulp = std::ldexp(Extended(1), -63);
        QCOMPARE(state::sub(state::add(one, ulp), one), ulp);    // lost at 53 bits
        // 1 + 2^-64 lies midway between 1 and 1 + 2^-63; the significand of 1 ends in a 0 bit, so
        // the tie goes down to 1.
        QCOMPARE(state::add(one, ulp / 2), Extended(1));         // tie, stays even
        // The lower neighbour now ends in a 1 bit, so the same half step goes up to 1 + 2^-62. The
        // two lines together rule out a mode that sends ties one fixed way.
        QCOMPARE(state::add(one + ulp, ulp / 2), one + 2 * ulp); // tie, goes to even
        QCOMPARE(state::toExtended(std::numeric_limits<int>::min()), Extended(-2147483648.0L));
        QCOMPARE(state::toExtended(std::numeric_limits<int>::max()), Extended(2147483647.0L));
    }

    void faultRestoresEnvironment()
    {
        setControlWord(static_cast<std::uint16_t>(ExceptionMasks | 0x0040 | Precision53 | RoundTowardZero));
        try {
            state::div(Extended(1), Extended(0));
            QFAIL("no fault");
        } catch (const state::ArithmeticFault &) {
            // Read first thing in the handler: code that catches the fault may go on computing, so
            // it must find 64 bits and rounding to nearest even though the division began under
            // another setting.
            const std::uint16_t cw = controlWord();
            QCOMPARE(cw & PrecisionMask, Precision64);
            QCOMPARE(cw & RoundingMask, RoundNearest);
        }
    }

    void faults_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<Extended>("a");
        QTest::addColumn<Extended>("b");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");

        const QString overflow = "Floating point overflow";
        const QString zeroDivide = "Floating point division by zero";
        const QString invalid = "Invalid floating point operation";
        // clang-format off
        QTest::newRow("sum overflows") << Op::Add << Extended(LDBL_MAX) << Extended(LDBL_MAX) << Kind::Overflow << overflow;
        QTest::newRow("negative sum overflows") << Op::Add << -Extended(LDBL_MAX) << -Extended(LDBL_MAX) << Kind::Overflow << overflow;
        QTest::newRow("difference overflows") << Op::Sub << -Extended(LDBL_MAX) << Extended(LDBL_MAX) << Kind::Overflow << overflow;
        // Both operands are well within range, but the product is about -1E6000 and the limit is
        // near 1.19E4932.
        QTest::newRow("product overflows") << Op::Mul << Extended(1e3000L) << Extended(-1e3000L) << Kind::Overflow << overflow;
        QTest::newRow("quotient overflows") << Op::Div << Extended(LDBL_MAX) << Extended(0.5L) << Kind::Overflow << overflow;
        // The divisor is tiny but not zero, so the kind is overflow: 1 / 2^-16445 = 2^16445.
        QTest::newRow("division by a denormal overflows") << Op::Div << Extended(1) << Tiny << Kind::Overflow << overflow;
        QTest::newRow("division by zero") << Op::Div << Extended(1) << Extended(0) << Kind::DivisionByZero << zeroDivide;
        QTest::newRow("negative by negative zero") << Op::Div << Extended(-5) << Extended(-0.0L) << Kind::DivisionByZero << zeroDivide;
        QTest::newRow("denormal by zero") << Op::Div << Tiny << Extended(0) << Kind::DivisionByZero << zeroDivide;
        // Zero by zero is a kind of its own, so a test for a zero divisor has to look at the
        // dividend as well.
        QTest::newRow("zero by zero") << Op::Div << Extended(0) << Extended(0) << Kind::InvalidOperation << invalid;
        QTest::newRow("negative zero by zero") << Op::Div << Extended(-0.0L) << Extended(0) << Kind::InvalidOperation << invalid;
        // clang-format on
    }

    void faults()
    {
        QFETCH(Op, op);
        QFETCH(Extended, a);
        QFETCH(Extended, b);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        try {
            const Extended r = apply(op, a, b);
            // QString::arg has no long double form. A result beyond the double range prints as
            // inf, which is enough for a failure message.
            QFAIL(qPrintable(QStringLiteral("no fault, result %1").arg(static_cast<double>(r))));
        } catch (const state::ArithmeticFault &e) {
            QCOMPARE(e.kind(), kind);
            QCOMPARE(QString::fromLatin1(e.what()), text);
        }
    }

    // Underflow, denormal operands and inexact results go on silently.
    void silentConditions_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<Extended>("a");
        QTest::addColumn<Extended>("b");
        QTest::addColumn<Extended>("result");

        // clang-format off
        QTest::newRow("underflow to a denormal") << Op::Mul << Extended(LDBL_MIN) << Extended(0.5L) << Extended(LDBL_MIN) / 2;
        QTest::newRow("underflow to zero") << Op::Mul << Extended(LDBL_MIN) << Extended(LDBL_MIN) << Extended(0);
        // About 2^-16482, less than half the smallest denormal, so both sides come out as 0.
        QTest::newRow("quotient underflows") << Op::Div << Extended(LDBL_MIN) << Extended(1e30L) << Extended(LDBL_MIN) / Extended(1e30L);
        QTest::newRow("denormal operands") << Op::Add << Tiny << Tiny << 2 * Tiny;
        QTest::newRow("denormal difference") << Op::Sub << Extended(LDBL_MIN) << std::nextafter(Extended(LDBL_MIN), Extended(0)) << Tiny;
        // Neighbours near LDBL_MAX are 2^16320 apart, so adding 1 rounds back to the same value
        // and must not count as overflow.
        QTest::newRow("largest plus one stays finite") << Op::Add << Extended(LDBL_MAX) << Extended(1) << Extended(LDBL_MAX);
        QTest::newRow("inexact quotient") << Op::Div << Extended(2) << Extended(3) << Extended(2) / Extended(3);
        QTest::newRow("zero divided") << Op::Div << Extended(0) << Extended(7) << Extended(0);
        // clang-format on
    }

    void silentConditions()
    {
        QFETCH(Op, op);
        QFETCH(Extended, a);
        QFETCH(Extended, b);
        QFETCH(Extended, result);
        QCOMPARE(apply(op, a, b), result);
    }

    void rangeErrors_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("inRange");
        // clang-format off
        QTest::newRow("first") << 1 << 1 << true;
        QTest::newRow("last") << 101 << 102 << true;
        QTest::newRow("row 0") << 0 << 1 << false;
        QTest::newRow("column 0") << 1 << 0 << false;
        QTest::newRow("row past the end") << 102 << 1 << false;
        QTest::newRow("column past the end") << 1 << 103 << false;
        QTest::newRow("negative") << -1 << -1 << false;
        // A check that computed index - 1 in int before comparing would overflow on this value.
        QTest::newRow("smallest int") << std::numeric_limits<int>::min() << 1 << false;
        QTest::newRow("largest int") << 1 << std::numeric_limits<int>::max() << false;
        // clang-format on
    }

    // A table index outside rows 1..101, columns 1..102 raises a range error
    // and nothing of the table changes; a basis index outside 1..100 likewise.
    void rangeErrors()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, inRange);

        // Being static, both tables keep their contents between data rows, so the table is filled
        // anew each time.
        static state::SimplexTable table; // 160 KB: not on the stack
        static state::SimplexTable before;
        // The cells get different positive values, (2, 7) holding 2007, so a stray -1 shows
        // wherever it lands.
        for (int r = 1; r <= table.rows; ++r)
            for (int c = 1; c <= table.cols; ++c)
                table(r, c) = r * 1000 + c;
        before = table;

        bool raised = false;
        try {
            table(row, col) = -1;
        } catch (const state::RangeError &e) {
            raised = true;
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Range check error"));
        }
        QCOMPARE(raised, !inRange);
        // Skips the cell just written. An index out of range matches no cell, so then the whole
        // table is compared.
        for (int r = 1; r <= table.rows; ++r)
            for (int c = 1; c <= table.cols; ++c)
                if (!(r == row && c == col)) QCOMPARE(table(r, c), before(r, c));

        // The same index as a run of a row: checked before the run is handed out.
        bool runRaised = false;
        // A col of 0 must raise here too, rather than yield an empty run.
        try {
            (void)table.rowRun(row, 1, col);
        } catch (const state::RangeError &) {
            runRaised = true;
        }
        QCOMPARE(runRaised, !inRange);
    }

    void basisRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("inRange");
        // clang-format off
        QTest::newRow("first") << 1 << true;
        QTest::newRow("last") << 100 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("101") << 101 << false;
        QTest::newRow("negative") << -5 << false;
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << false;
        // clang-format on
    }

    void basisRange()
    {
        QFETCH(int, index);
        QFETCH(bool, inRange);
        state::BasisArray basis;
        basis.fill(7);
        bool raised = false;
        try {
            basis[index] = -1;
        } catch (const state::RangeError &e) {
            raised = true;
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Range check error"));
        }
        QCOMPARE(raised, !inRange);
        for (int i = 1; i <= 100; ++i)
            if (i != index) QCOMPARE(basis[i], 7);
        if (inRange) QCOMPARE(basis[index], -1);

        // Reading through a const reference uses the const operator, which must check its index as
        // the writing one does.
        const state::BasisArray &constBasis = basis;
        bool readRaised = false;
        try {
            (void)constBasis[index];
        } catch (const state::RangeError &) {
            readRaised = true;
        }
        QCOMPARE(readRaised, !inRange);
    }

    void integerOverflow_data()
    {
        QTest::addColumn<IntOp>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("result");

        const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
        // clang-format off
        QTest::newRow("sum at the top") << IntOp::Add << max << 0 << false << max;
        // In rows that overflow, the 0 under result is a filler that is not compared.
        QTest::newRow("sum past the top") << IntOp::Add << max << 1 << true << 0;
        QTest::newRow("sum past the bottom") << IntOp::Add << min << -1 << true << 0;
        QTest::newRow("ordinary sum") << IntOp::Add << 100 << 2 << false << 102;
        QTest::newRow("difference at the bottom") << IntOp::Sub << min + 1 << 1 << false << min;
        QTest::newRow("difference past the bottom") << IntOp::Sub << min << 1 << true << 0;
        QTest::newRow("difference past the top") << IntOp::Sub << 0 << min << true << 0;
        // The product is 2147441940, still below 2147483647; 46341 squared would be 2147488281 and
        // overflow.
        QTest::newRow("product at the top") << IntOp::Mul << 46341 << 46340 << false << 46341 * 46340;
        QTest::newRow("product past the top") << IntOp::Mul << 65536 << 32768 << true << 0;
        // The product is 2^31, one too many. Checking it by dividing back, min / -1, would
        // overflow as well.
        QTest::newRow("minus one times the smallest") << IntOp::Mul << -1 << min << true << 0;
        QTest::newRow("smallest times one") << IntOp::Mul << min << 1 << false << min;
        // clang-format on
    }

    void integerOverflow()
    {
        QFETCH(IntOp, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, overflows);
        QFETCH(int, result);
        try {
            const int r = applyInt(op, a, b);
            QVERIFY2(!overflows, "no overflow raised");
            QCOMPARE(r, result);
        } catch (const state::IntOverflowError &e) {
            QVERIFY2(overflows, "overflow raised");
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Integer overflow"));
        }
    }

    // The handlers catch every one of them as the program's error with its text.
    void errorsShareOneBase()
    {
        // The macro also passes for a type derived from the one named, which is how these three
        // different errors match state::Error.
        QVERIFY_THROWS_EXCEPTION(state::Error, state::raiseRangeError());
        QVERIFY_THROWS_EXCEPTION(state::Error, state::raiseIntOverflow());
        QVERIFY_THROWS_EXCEPTION(state::Error, state::div(Extended(0), Extended(0)));
    }

    void problemStateCapacity()
    {
        state::Problem.reset();
        QCOMPARE(state::Problem.EquationCount, 0);
        QCOMPARE(state::Problem.StepLimit, Extended(0));
        QVERIFY(!state::Problem.InputLocked && !state::Problem.Paused && !state::Problem.StopRequested);
        // m = 100, n = 101 uses the whole capacity.
        state::Problem.SrcTable(state::MaxEquations + 1, state::MaxVariables + 1) = 5;
        state::Problem.WorkTable(state::MaxEquations + 1, state::MaxVariables + 1) = 6;
        state::Problem.Basis[state::MaxEquations] = 101;
        state::Problem.SavedBasis[state::MaxEquations] = 101;
        // Row 101 was legal above because the table has one row more than MaxEquations; row 102 is
        // the first one outside.
        QVERIFY_THROWS_EXCEPTION(state::RangeError, state::Problem.SrcTable(state::MaxEquations + 2, 1));
        QVERIFY_THROWS_EXCEPTION(state::RangeError, state::Problem.SavedBasis[state::MaxEquations + 1]);
        // The cells written above are the last of their arrays, so finding 0 there shows that the
        // reset reaches the end.
        state::Problem.reset();
        QCOMPARE(state::Problem.SrcTable(state::MaxEquations + 1, state::MaxVariables + 1), Extended(0));
        QCOMPARE(state::Problem.Basis[state::MaxEquations], 0);
    }
};

QTEST_APPLESS_MAIN(ExtendedTest)
#include "test_extended.moc"

// The number format, reading numbers and integers from text, and the exact
// rounding of the format over the whole extended range.
#include <QTest>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "state/Extended.h"
#include "state/NumberText.h"
#include "support/ExactDecimal.h"
#include "support/Installed.h"
#include "support/Metatypes.h"

using state::Extended;

namespace {

// Checks the conversions between extended values and text in both directions: the 15-digit display
// format, reading numbers and integers, the shortest exact text, and variable names. Tables of
// cases pin down known results, while a seeded generator feeds many more values to
// exact::checkFormatted, after which the shown text is read back and formatted again. Where the
// sign of zero matters, values go through a stricter comparison than ==, and failure messages
// print them in hexadecimal because rounded decimals could hide the difference. The float
// environment is set once for the run, and the test that switches the C locale restores it before
// judging its results.
QByteArray hex(Extended v)
{
    // The longest extended value in this form takes under 30 characters, so nothing is cut off.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", v);
    return buf;
}

// Stricter than == for zeros, since 0 and -0 compare equal but differ in sign, and looser for NaN,
// which does not equal itself. Comparing the raw bytes would not do: a long double occupies more
// bytes than the ten that carry its value, and the padding may differ.
bool sameBits(Extended a, Extended b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// Builds a value from the x87 layout: eight bytes of significand, then two bytes with the sign in
// the top bit and the exponent below it. The leading 1 is stored explicitly, so the caller must
// set bit 63 for a normal value. A significand of 1 << 63 with exponent 16383 gives 1.
Extended fromBits(std::uint64_t significand, int biasedExponent, bool negative)
{
    Extended v = 0;
    const std::uint16_t signExp = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char *>(&v) + 8, &signExp, 2);
    return v;
}

// Value generators for the exactness test; each gives values of one kind.
enum class Kind {
    WholeRange,   // any normal value
    UsualRange,   // magnitudes of everyday tables, about 1E-45 .. 1E75
    NearTies,     // 16-digit decimals ending in 5, read to the nearest extended value
    ExactTies,    // 16-digit whole numbers ending in 5 and ties times powers of two
    Wholes,       // whole numbers around 10^15 and below
    DecimalEdges, // the neighbours of powers of ten and of x,5 steps
};

// Draws test values from a seeded engine, so in one build the same kind and seed repeat the same
// sequence and a failure can be reproduced. Adding or reordering calls to rng_ changes the values
// that follow.
class Generator {
public:
    Generator(Kind kind, std::uint64_t seed) : kind_(kind), rng_(seed) {}

    Extended next()
    {
        const bool negative = rng_() & 1;
        Extended v = 0;
        switch (kind_) {
        case Kind::WholeRange:
            // The exponent runs from 1 to 32766, which leaves out 0, used by zero and the
            // denormals, and 32767, used by infinities and NaN. The OR sets the explicit leading
            // bit that a normal value needs.
            v = fromBits(rng_() | (1ULL << 63), 1 + static_cast<int>(rng_() % 32766), negative);
            break;
        case Kind::UsualRange:
            // Exponents from 2^-150, about 7E-46, up to 2^249, so magnitudes stay below 2^250,
            // about 1.8E75.
            v = fromBits(rng_() | (1ULL << 63), 16383 - 150 + static_cast<int>(rng_() % 400), negative);
            break;
        case Kind::NearTies: {
            char text[64];
            // From -60 to 99. For much of this range the decimal tie has no exact binary form, so
            // the value lies slightly to one side: its 16th digit may really be a 4 followed by
            // nines, which has to round down.
            const long long exp10 = static_cast<long long>(rng_() % 160) - 60;
            // Fifteen random digits with a 5 written after them, such as 1000000000000005e-60. The
            // text has no decimal point, so strtold reads it alike in any locale.
            std::snprintf(text, sizeof text, "%s%llu5e%lld", negative ? "-" : "",
                          static_cast<unsigned long long>(100000000000000ULL + rng_() % 900000000000000ULL), exp10);
            v = std::strtold(text, nullptr);
            break;
        }
        case Kind::ExactTies: {
            // Stays below 10^16 and so fits the 64-bit significand: the conversion is exact and
            // the tie is a true one.
            const std::uint64_t tie = (100000000000000ULL + rng_() % 900000000000000ULL) * 10 + 5;
            // Scales by 2^-20 to 2^20. This changes the exponent alone, so no rounding enters the
            // value.
            v = std::ldexp(static_cast<Extended>(tie), static_cast<int>(rng_() % 41) - 20);
            // only ties times 2^k for k >= 0 stay ties; k < 0 gives more digits, still exact values
            if (negative) v = -v;
            break;
        }
        case Kind::Wholes: {
            // About a third of the draws stay within 1000 of 10^15, where the format changes from
            // plain digits to an exponent; the others spread from 5E14 to 1.5E15.
            const std::uint64_t range = rng_() % 3 == 0 ? 2000 : 1000000000000000ULL;
            v = static_cast<Extended>(static_cast<std::int64_t>(1000000000000000ULL - range / 2 + rng_() % range));
            if (negative) v = -v;
            break;
        }
        case Kind::DecimalEdges: {
            char text[64];
            // From -3 to 3: how many representable values to move away from the decimal, negative
            // towards zero.
            const int steps = static_cast<int>(rng_() % 7) - 3;
            // The second form has sixteen digits ending in 5, so rounding it to fifteen carries
            // through the nines into the next power of ten. Its point needs a C locale with a
            // decimal point, or strtold would stop after the 9.
            std::snprintf(text, sizeof text, "%s%se%d", negative ? "-" : "", rng_() & 1 ? "1" : "9.999999999999995",
                          static_cast<int>(rng_() % 200) - 100);
            v = std::strtold(text, nullptr);
            // For positive steps the target v * 2 has the sign of v and a larger magnitude, so
            // negative values move away from zero too.
            for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
                v = std::nextafter(v, steps < 0 ? Extended(0) : v * 2);
            break;
        }
        }
        return v;
    }

private:
    Kind kind_;
    std::mt19937_64 rng_;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    // Once is enough here, since no test in this class loads another control word.
    void initTestCase() { state::establishFloatEnvironment(); }

    void format_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("text");

        // clang-format off
        QTest::newRow("fixed negative fraction") << Extended(-2.5L) << "-2,5";
        QTest::newRow("fixed below one") << Extended(0.5L) << "0,5";
        QTest::newRow("scientific small") << Extended(1e-5L) << "1E-5";
        QTest::newRow("scientific 1E15") << Extended(1e15L) << "1E15";
        QTest::newRow("scientific with digits") << Extended(1.5e20L) << "1,5E20";
        QTest::newRow("scientific negative small") << Extended(-1.5e-7L) << "-1,5E-7";
        QTest::newRow("whole") << Extended(42) << "42";
        QTest::newRow("negative whole") << Extended(-7) << "-7";
        QTest::newRow("whole with zeros") << Extended(1000) << "1000";
        QTest::newRow("fixed mixed") << Extended(1234.5L) << "1234,5";
        QTest::newRow("fixed small") << Extended(-0.001234L) << "-0,001234";
        // Leading zeros do not use up the fifteen digits, so counting starts at the 1.
        QTest::newRow("fixed 15 digits after zeros") << Extended(0.00012345678901234567L) << "0,000123456789012346";
        QTest::newRow("fixed 15 digits mixed") << Extended(12345678901234.56L) << "12345678901234,6";
        QTest::newRow("scientific 15 digits") << Extended(123456789012345678.0L) << "1,23456789012346E17";
        // The digits are 184467440737095 and then 5, so the last one shown goes up to 6.
        QTest::newRow("2^64-1") << Extended(18446744073709551615.0L) << "1,84467440737096E19";

        // The 16th digit decides alone, and a 5 rounds up (away from zero).
        QTest::newRow("tie 1000000000000005") << Extended(1000000000000005.0L) << "1,00000000000001E15";
        // Fifteen digits end in an even 2 and a bare 5 follows. Rounding ties to even would keep
        // the 2; this format gives 3.
        QTest::newRow("tie rounds up from even") << Extended(1000000000000025.0L) << "1,00000000000003E15";
        QTest::newRow("negative tie") << Extended(-1000000000000025.0L) << "-1,00000000000003E15";
        QTest::newRow("below tie") << Extended(1000000000000004.0L) << "1E15";
        QTest::newRow("tie with a fraction") << Extended(123456789012345.5L) << "123456789012346";
        // 2^-22 is exactly 2.384185791015625E-7, sixteen digits ending in 5, so this is a true tie
        // in a binary fraction.
        QTest::newRow("tie of 2^-22") << std::ldexp(Extended(1), -22) << "2,38418579101563E-7";
        QTest::newRow("tie times 10^5") << Extended(100000000000000500000.0L) << "1,00000000000001E20";
        // The carry runs through all fifteen nines. The result is a power of ten higher, and that
        // moves it from plain digits to an exponent.
        QTest::newRow("round up to the next decade") << Extended(999999999999999.5L) << "1E15";
        QTest::newRow("stays below the decade") << Extended(999999999999999.25L) << "999999999999999";
        QTest::newRow("carry into 0,001") << Extended(0.00099999999999999995L) << "0,001";

        // Where fixed notation ends.
        QTest::newRow("0,0001") << Extended(0.0001L) << "0,0001";
        // Just under 0,0001 the exponent form takes over, even though the digits alone would fit.
        QTest::newRow("9,99999999999999E-5") << Extended(9.99999999999999e-5L) << "9,99999999999999E-5";
        QTest::newRow("999999999999999") << Extended(999999999999999.0L) << "999999999999999";
        QTest::newRow("100000000000000") << Extended(100000000000000.0L) << "100000000000000";
        // The notation is chosen after rounding: the value itself is below 1E15, but its fifteen
        // digits are not.
        QTest::newRow("999999999999999,9 rounds to 1E15") << Extended(999999999999999.9L) << "1E15";

        // Values that are not what their decimal says.
        QTest::newRow("0.1+0.2") << Extended(0.1L + 0.2L) << "0,3";
        // The double sum is 0.30000000000000004, whose error sits in the 17th digit and so does
        // not show.
        QTest::newRow("double 0.1+0.2") << Extended(0.1 + 0.2) << "0,3";
        QTest::newRow("0.1") << Extended(0.1L) << "0,1";
        QTest::newRow("1/3") << Extended(1.0L / 3) << "0,333333333333333";
        QTest::newRow("2/3") << Extended(2.0L / 3) << "0,666666666666667";
        QTest::newRow("-2/3") << Extended(-2.0L / 3) << "-0,666666666666667";
        // A residue this small is still shown with its digits; the format does not treat it as
        // zero.
        QTest::newRow("cancellation residue") << Extended(5.55111512312578270211815834045e-17L) << "5,55111512312578E-17";

        // Zero, denormals and the ends of the range.
        QTest::newRow("zero") << Extended(0) << "0";
        QTest::newRow("negative zero") << Extended(-0.0L) << "0";
        // Denormals are shown as 0, and negative ones lose their sign as well. LDBL_MIN is the
        // first magnitude shown with digits.
        QTest::newRow("smallest denormal") << std::numeric_limits<Extended>::denorm_min() << "0";
        QTest::newRow("largest denormal") << std::nextafter(LDBL_MIN, Extended(0)) << "0";
        QTest::newRow("negative denormal") << -std::nextafter(LDBL_MIN, Extended(0)) << "0";
        QTest::newRow("smallest normal") << Extended(LDBL_MIN) << "3,36210314311209E-4932";
        QTest::newRow("negative smallest normal") << Extended(-LDBL_MIN) << "-3,36210314311209E-4932";
        QTest::newRow("largest normal") << Extended(LDBL_MAX) << "1,18973149535723E4932";
        QTest::newRow("negative largest normal") << Extended(-LDBL_MAX) << "-1,18973149535723E4932";
        QTest::newRow("1E-300") << Extended(1e-300L) << "1E-300";
        QTest::newRow("1E4000") << Extended(1e4000L) << "1E4000";
        QTest::newRow("1,5E-4000") << Extended(1.5e-4000L) << "1,5E-4000";
        // clang-format on
    }

    void format()
    {
        QFETCH(Extended, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(state::numberToText(value)), text);
    }

    // Every shown text is the value's exact rounding to 15 digits in the
    // layout of the format, and reading it back gives a value that shows the
    // same text.
    void formatIsExact_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("count");
        // clang-format off
        QTest::newRow("whole range") << Kind::WholeRange << 3000;
        QTest::newRow("usual range") << Kind::UsualRange << 20000;
        QTest::newRow("near ties") << Kind::NearTies << 10000;
        QTest::newRow("exact ties") << Kind::ExactTies << 5000;
        QTest::newRow("whole numbers") << Kind::Wholes << 5000;
        QTest::newRow("decimal edges") << Kind::DecimalEdges << 5000;
        // clang-format on
    }

    void formatIsExact()
    {
        QFETCH(Kind, kind);
        QFETCH(int, count);
        // The seed is fixed so that a failing value comes up again on the next run, and the kind
        // is added so that the kinds do not share one sequence.
        Generator values(kind, 20240601 + static_cast<std::uint64_t>(kind));
        for (int i = 0; i < count; ++i) {
            const Extended v = values.next();
            const std::string text = state::numberToText(v);
            // Returns a description of what is wrong with the text; an empty one means that
            // nothing was found.
            const std::string fault = exact::checkFormatted(v, text);
            if (!fault.empty())
                QFAIL(qPrintable(QStringLiteral("%1 shown as %2: %3")
                                     .arg(QString::fromLatin1(hex(v)), QString::fromStdString(text),
                                          QString::fromStdString(fault))));
            const auto back = state::textToNumber(text);
            QVERIFY2(back.has_value(), text.c_str());
            // The text of a value near LDBL_MIN can read back as a denormal: LDBL_MIN shows as
            // 3,36210314311209E-4932, which is slightly less than LDBL_MIN itself. A denormal
            // shows as 0, so the texts would differ without any error in the conversion.
            if (std::fabs(*back) >= LDBL_MIN) QCOMPARE(state::numberToText(*back), text);
        }
    }

    // The digits do not follow the C library's locale (the application sets
    // the user's one): both conversions keep the comma.
    void conversionsIgnoreLocale()
    {
        const char *const candidates[] = {"uk_UA.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"};
        // Copied into a string because later setlocale calls may overwrite the buffer the pointer
        // refers to.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        const char *chosen = nullptr;
        // setlocale returns null for a locale that is not installed and leaves the current one in
        // place, so the loop stops at the first one available.
        for (const char *name : candidates)
            if (std::setlocale(LC_ALL, name)) {
                chosen = name;
                break;
            }
        REQUIRE_INSTALLED(chosen, "a locale with a decimal comma (uk_UA.UTF-8)");
        // The C library itself now writes the comma, so a conversion that
        // followed the locale would show it too.
        const std::string libraryDecimal = std::localeconv()->decimal_point;
        const std::string shown = state::numberToText(1.0L / 3e50L); // through the exact path
        const auto read = state::textToNumber("2,5");
        const auto pointRead = state::textToNumber("2.5");
        // The results are collected first and compared after the locale is back. A failed QCOMPARE
        // leaves the function at once and would otherwise leave the comma locale set for the tests
        // that follow.
        std::setlocale(LC_ALL, saved.c_str());
        // Confirms that the chosen locale really writes a comma. Without that, the checks below
        // would show nothing about independence from the locale.
        QCOMPARE(libraryDecimal, std::string(","));
        QCOMPARE(shown, std::string("3,33333333333333E-51"));
        QVERIFY(read.has_value());
        QCOMPARE(*read, Extended(2.5L));
        QVERIFY(!pointRead.has_value());
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Extended>("value");

        // clang-format off
        QTest::newRow("digit") << "1" << true << Extended(1);
        QTest::newRow("leading blanks") << "   1" << true << Extended(1);
        QTest::newRow("trailing blanks") << "1   " << true << Extended(1);
        QTest::newRow("blanks around a signed fraction") << "  -2,5  " << true << Extended(-2.5L);
        QTest::newRow("plus") << "+3" << true << Extended(3);
        QTest::newRow("zero") << "0" << true << Extended(0);
        QTest::newRow("negative zero") << "-0" << true << Extended(-0.0L);
        // A separator without digits counts as zero, with or without a sign, and so does one
        // before an exponent. An exponent with nothing in front of it is refused.
        QTest::newRow("lone separator") << "," << true << Extended(0);
        QTest::newRow("minus separator") << "-," << true << Extended(-0.0L);
        QTest::newRow("separator first") << ",5" << true << Extended(0.5L);
        QTest::newRow("separator last") << "5," << true << Extended(5);
        QTest::newRow("leading and trailing zeros") << "00012,3400" << true << Extended(12.34L);
        QTest::newRow("exponent") << "1E3" << true << Extended(1000);
        QTest::newRow("small e") << "1e3" << true << Extended(1000);
        QTest::newRow("exponent plus") << "1E+3" << true << Extended(1000);
        QTest::newRow("exponent minus") << "2,5E-3" << true << Extended(0.0025L);
        QTest::newRow("separator then exponent") << ",5E1" << true << Extended(5);
        QTest::newRow("only separator before exponent") << ",E5" << true << Extended(0);
        QTest::newRow("blanks around exponent form") << " -1,5E20 " << true << Extended(-1.5e20L);
        QTest::newRow("format output") << "1,00000000000001E15" << true << Extended(1.00000000000001e15L);

        // Correctly rounded to the extended type, not by a chain of operations.
        QTest::newRow("0,1") << "0,1" << true << Extended(0.1L);
        QTest::newRow("0,3") << "0,3" << true << Extended(0.3L);
        QTest::newRow("long digits") << "123456789012345678901234567890" << true << Extended(123456789012345678901234567890.0L);
        // This is exactly 1 + 2^-64, midway between 1 and the next value, and goes to the even
        // neighbour, 1.
        QTest::newRow("halfway to even stays") << "1,0000000000000000000542101086242752217003726400434970855712890625" << true << Extended(1);
        // One more digit at the very end tips the same number over the midpoint. A reader that
        // dropped digits beyond some length would return 1 here.
        QTest::newRow("just above halfway") << "1,00000000000000000005421010862427522170037264004349708557128906251" << true << Extended(1) + std::ldexp(Extended(1), -63);
        QTest::newRow("many leading zeros") << "0,000000000000000000000000000000000000000000000000001" << true << Extended(1e-51L);

        // The range: overflow fails, underflow does not.
        QTest::newRow("largest") << "1,18973149535723176502E4932" << true << Extended(LDBL_MAX);
        QTest::newRow("overflow") << "1,2E4932" << false << Extended(0);
        QTest::newRow("negative overflow") << "-1E5000" << false << Extended(0);
        // An exponent of this length does not fit an integer type, so it has to be capped or
        // caught, not allowed to wrap round into a valid one.
        QTest::newRow("huge exponent") << "1E999999999999999999999999" << false << Extended(0);
        QTest::newRow("denormal") << "1E-4940" << true << Extended(1e-4940L);
        QTest::newRow("underflow to zero") << "1E-5000" << true << Extended(0);
        // Underflow still succeeds and keeps the sign, giving negative zero.
        QTest::newRow("huge negative exponent") << "-1E-999999999999999999999" << true << Extended(-0.0L);
        // Zero digits outweigh the exponent, so a check on the exponent alone would wrongly report
        // overflow.
        QTest::newRow("zero with huge exponent") << "0E999999999999" << true << Extended(0);
        // The exponent alone is beyond the range, but the leading zeros take off 51, leaving
        // 1E4932. The limit must be applied to the two together.
        QTest::newRow("digits offset the exponent") << "0,000000000000000000000000000000000000000000000000001E4983" << true << Extended(1e4932L);

        QTest::newRow("empty") << "" << false << Extended(0);
        QTest::newRow("blanks") << "   " << false << Extended(0);
        QTest::newRow("sign only") << "-" << false << Extended(0);
        QTest::newRow("plus only") << "+" << false << Extended(0);
        QTest::newRow("exponent only") << "E5" << false << Extended(0);
        QTest::newRow("sign and exponent") << "-E5" << false << Extended(0);
        QTest::newRow("exponent without digits") << "1E" << false << Extended(0);
        QTest::newRow("exponent sign without digits") << "1E+" << false << Extended(0);
        QTest::newRow("two separators") << "1,2,3" << false << Extended(0);
        QTest::newRow("point") << "1.5" << false << Extended(0);
        QTest::newRow("inner blank") << "1 2" << false << Extended(0);
        QTest::newRow("blank before exponent") << "1 E5" << false << Extended(0);
        QTest::newRow("blank after sign") << "- 1" << false << Extended(0);
        QTest::newRow("two signs") << "+-1" << false << Extended(0);
        QTest::newRow("trailing minus") << "5-" << false << Extended(0);
        QTest::newRow("fraction in exponent") << "1E5,5" << false << Extended(0);
        QTest::newRow("two exponents") << "1E5E5" << false << Extended(0);
        // strtold would skip a tab and accept the hexadecimal, inf and nan texts below, so these
        // rows require the reader to check the text itself.
        QTest::newRow("tab") << "\t1" << false << Extended(0);
        QTest::newRow("hexadecimal") << "0x10" << false << Extended(0);
        QTest::newRow("infinity") << "inf" << false << Extended(0);
        QTest::newRow("nan") << "nan" << false << Extended(0);
        QTest::newRow("letter") << "1a" << false << Extended(0);
        // clang-format on
    }

    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(Extended, value);
        const auto result = state::textToNumber(text.toStdString());
        QCOMPARE(result.has_value(), ok);
        // QCOMPARE would accept 0 for -0, hence the bitwise check, with hexadecimal output that
        // shows which value came back.
        if (ok) QVERIFY2(sameBits(*result, value), (hex(*result) + " instead of " + hex(value)).constData());
    }

    // A refusal says whether the text is no number or a number out of range:
    // the file reader's messages tell the two apart.
    void refusalSaysWhy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("outOfRange");
        // clang-format off
        QTest::newRow("overflow") << "1,2E4932" << true;
        QTest::newRow("negative overflow") << "-1E5000" << true;
        QTest::newRow("huge exponent") << "1E999999999999999999999999" << true;
        // Here the exponent is within range and the digits push the number over it: about 1E20
        // times 1E4920 is 1E4940.
        QTest::newRow("many digits, too large") << "99999999999999999999E4920" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign only") << "-" << false;
        QTest::newRow("exponent only") << "E5000" << false;
        QTest::newRow("exponent without digits") << "1E" << false;
        QTest::newRow("two separators") << "1,2,3" << false;
        // Bad spelling takes precedence over size: the point makes this no number, however large
        // its exponent.
        QTest::newRow("point") << "1.5E5000" << false;
        QTest::newRow("infinity") << "inf" << false;
        QTest::newRow("letter after a huge number") << "1E5000x" << false;
        // clang-format on
    }
    void refusalSaysWhy()
    {
        QFETCH(QString, text);
        QFETCH(bool, outOfRange);
        // Starts with the opposite answer, so the test also fails if the function refuses the text
        // but does not set the reason.
        state::NumberRefusal why = outOfRange ? state::NumberRefusal::NotANumber : state::NumberRefusal::OutOfRange;
        QVERIFY(!state::textToNumber(text.toStdString(), why).has_value());
        QCOMPARE(why, outOfRange ? state::NumberRefusal::OutOfRange : state::NumberRefusal::NotANumber);
    }

    // The shortest exact text, in the program's notation, and it reads back
    // bit for bit.
    void shortestText_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("a tenth") << Extended(0.1L) << "0,1";
        QTest::newRow("negative") << Extended(-2.5L) << "-2,5";
        QTest::newRow("whole") << Extended(100) << "100";
        QTest::newRow("small") << Extended(1e-30L) << "1E-30";
        QTest::newRow("large") << Extended(1.5e20L) << "1,5E20";
        // It takes twenty digits to single out this value; the fifteen of the display format would
        // read back as a different one.
        QTest::newRow("a third") << Extended(1) / 3 << "0,33333333333333333334";
        // The sign is kept because the text must read back bit for bit, whereas numberToText shows
        // a plain 0.
        QTest::newRow("negative zero") << Extended(-0.0L) << "-0";
        QTest::newRow("largest") << Extended(LDBL_MAX) << "1,189731495357231765E4932";
        // clang-format on
    }
    void shortestText()
    {
        QFETCH(Extended, value);
        QFETCH(QString, text);
        const std::string shortest = state::shortestText(value);
        QCOMPARE(QString::fromStdString(shortest), text);
        const auto back = state::textToNumber(shortest);
        QVERIFY(back.has_value());
        QVERIFY2(sameBits(*back, value), (hex(*back) + " instead of " + hex(value)).constData());
    }

    void textToInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");

        // clang-format off
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("digit") << "3" << true << 3;
        QTest::newRow("leading zero") << "03" << true << 3;
        QTest::newRow("many leading zeros") << "000000000000000000003" << true << 3;
        QTest::newRow("plus") << "+3" << true << 3;
        QTest::newRow("minus") << "-3" << true << -3;
        QTest::newRow("leading blanks") << "  16" << true << 16;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so negating it would
        // not be an int constant.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("above range") << "2147483648" << false << 0;
        QTest::newRow("below range") << "-2147483649" << false << 0;
        // More than 2^64, so accumulating the digits even in 64 bits would overflow before a final
        // range check.
        QTest::newRow("far above range") << "99999999999999999999" << false << 0;

        QTest::newRow("dollar") << "$10" << true << 16;
        QTest::newRow("x") << "x10" << true << 16;
        QTest::newRow("X") << "X10" << true << 16;
        QTest::newRow("0x") << "0x10" << true << 16;
        QTest::newRow("0X") << "0X10" << true << 16;
        QTest::newRow("blanks before prefix") << " $1F" << true << 31;
        QTest::newRow("lower-case digits") << "$ff" << true << 255;
        QTest::newRow("hex one digit") << "X3" << true << 3;
        QTest::newRow("hex leading zero") << "X03" << true << 3;
        // Hexadecimal digits are taken as a 32-bit pattern, not a magnitude: with all bits set the
        // int is -1, though the decimal 4294967295 would be out of range.
        QTest::newRow("all ones is -1") << "$FFFFFFFF" << true << -1;
        QTest::newRow("sign bit") << "$80000000" << true << int(-2147483647 - 1);
        QTest::newRow("largest positive pattern") << "0x7FFFFFFF" << true << 2147483647;
        // Eighteen digits are written but eight count. The limit applies after leading zeros are
        // dropped, so nine significant digits in the next row fail.
        QTest::newRow("leading zeros do not count") << "$0000000000FFFFFFFF" << true << -1;
        QTest::newRow("nine digits") << "$100000000" << false << 0;

        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks") << "  " << false << 0;
        QTest::newRow("plus only") << "+" << false << 0;
        QTest::newRow("minus only") << "-" << false << 0;
        QTest::newRow("dollar only") << "$" << false << 0;
        QTest::newRow("x only") << "x" << false << 0;
        QTest::newRow("0x only") << "0x" << false << 0;
        // A sign and a hexadecimal prefix exclude each other; a negative value is written through
        // its bit pattern instead.
        QTest::newRow("sign before prefix") << "-$10" << false << 0;
        QTest::newRow("plus before prefix") << "+0x10" << false << 0;
        QTest::newRow("prefix twice") << "XX10" << false << 0;
        QTest::newRow("not a hex digit") << "$1G" << false << 0;
        // Trailing blanks are refused here, while textToNumber accepts them. Leading blanks are
        // fine for both.
        QTest::newRow("trailing blank") << "3 " << false << 0;
        QTest::newRow("trailing letter") << "3X" << false << 0;
        QTest::newRow("blank after sign") << "- 3" << false << 0;
        QTest::newRow("decimal comma") << "1,0" << false << 0;
        QTest::newRow("exponent") << "1E3" << false << 0;
        // clang-format on
    }

    void textToInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto result = state::textToInteger(text.toStdString());
        QCOMPARE(result.has_value(), ok);
        if (ok) QCOMPARE(*result, value);
    }

    void integerTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("zero") << 0 << "0" << "X0";
        QTest::newRow("first variable") << 1 << "1" << "X1";
        QTest::newRow("last variable") << 101 << "101" << "X101";
        QTest::newRow("negative") << -42 << "-42" << "X-42";
        QTest::newRow("smallest") << int(-2147483647 - 1) << "-2147483648" << "X-2147483648";
        QTest::newRow("largest") << 2147483647 << "2147483647" << "X2147483647";
        // clang-format on
    }

    void integerTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(state::integerToText(value)), text);
        QCOMPARE(QString::fromStdString(state::variableName(value)), name);
        // The int limits are among the rows, so this also shows that the text of the smallest int
        // reads back without overflow.
        QCOMPARE(state::textToInteger(state::integerToText(value)), std::optional<std::int32_t>(value));
    }

    // The basis label read back into its variable: every name variableName
    // writes, and the other spellings a user types, within X1..Xn only.
    void basisVariableOf_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("n");
        // 0 can stand for no variable because valid numbers start at 1.
        QTest::addColumn<int>("variable"); // 0: names none
        // clang-format off
        QTest::newRow("X3") << "X3" << 4 << 3;
        QTest::newRow("lower x") << "x3" << 4 << 3;
        QTest::newRow("leading zero") << "X03" << 4 << 3;
        // After the first X the rest is read as an integer that may carry its own prefix, so x10
        // is hexadecimal and gives 16.
        QTest::newRow("hexadecimal") << "XX10" << 101 << 16;
        QTest::newRow("hexadecimal, lower x") << "Xx3" << 4 << 3;
        QTest::newRow("last of n") << "X101" << 101 << 101;
        // The number is well formed but above n = 4, so it names no variable, just like 0 and
        // negative numbers.
        QTest::newRow("beyond n") << "X5" << 4 << 0;
        QTest::newRow("X0") << "X0" << 4 << 0;
        QTest::newRow("negative") << "X-1" << 4 << 0;
        QTest::newRow("x with an X later") << "x3X" << 4 << 0;
        QTest::newRow("X not first") << " X3" << 4 << 0;
        QTest::newRow("X alone") << "X" << 4 << 0;
        QTest::newRow("objective label") << "L(x)" << 4 << 0;
        QTest::newRow("trailing text") << "X3a" << 4 << 0;
        // A blank after the X is accepted, as textToInteger accepts leading blanks; a blank before
        // the X is not.
        QTest::newRow("blank after X") << "X 3" << 4 << 3;
        // clang-format on
    }

    void basisVariableOf()
    {
        QFETCH(QString, label);
        QFETCH(int, n);
        QFETCH(int, variable);
        const std::optional<std::int32_t> k = state::basisVariableOf(label.toStdString(), n);
        QCOMPARE(k.value_or(0), variable);
        // Other spellings settle on the standard name: X03 gives 3, whose name X3 must lead back
        // to 3.
        if (k) QCOMPARE(state::basisVariableOf(state::variableName(*k), n), k);
    }
};

// Runs the tests without an application object. On Unix, creating one would adopt the user's
// locale, and the generator's strtold calls depend on the point.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "test_numbertext.moc"

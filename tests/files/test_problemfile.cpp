// The problem file: every value back bit for bit, both decimal separators,
// the liberties a hand-edited file may take, and each way a file can be
// unusable, with the line it names.
#include <QtTest>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "files/ProblemFile.h"
#include "state/ExactText.h"
#include "state/NumberText.h"

using state::Extended;
using state::ProblemData;

namespace {

bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// A finite 80-bit value from raw bits: any sign, exponent and significand,
// a tenth of them denormal. Pseudo-denormals and the like, which no
// arithmetic produces, are avoided by setting the integer bit of normals.
Extended randomValue(std::mt19937_64 &rng)
{
    std::uint64_t significand = rng();
    std::uint16_t signExp = std::uint16_t(rng() % 0x7FFF); // never all ones: no inf, no NaN
    if (rng() % 10 == 0) {
        signExp = 0;
        significand &= ~(1ULL << 63);
    } else if (signExp == 0) {
        signExp = 1;
    }
    if (signExp != 0) significand |= 1ULL << 63;
    if (rng() % 2) signExp |= 0x8000;
    unsigned char raw[sizeof(Extended)] = {};
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &signExp, 2);
    Extended v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

} // namespace

class TestProblemFile : public QObject {
    Q_OBJECT

private slots:
    // A full-size table of arbitrary 80-bit values, denormals and both zeros
    // among them, written and read back: every bit the same.
    void everyValueBackBitForBit()
    {
        static ProblemData in, out;
        std::mt19937_64 rng(12);
        in.m = 100;
        in.n = 101;
        in.maximum = true;
        for (int r = 1; r <= in.m; ++r)
            in.basis[r] = 1 + int(rng() % 101);
        for (int r = 1; r <= in.m + 1; ++r)
            for (int c = 1; c <= in.n + 1; ++c)
                in.values(r, c) = randomValue(rng);
        in.values(1, 1) = -0.0L;
        in.values(1, 2) = std::numeric_limits<Extended>::denorm_min();
        in.values(1, 3) = std::numeric_limits<Extended>::max();
        in.values(1, 4) = -std::numeric_limits<Extended>::min();
        in.values(1, 5) = *state::textToNumber("0,1");
        in.values(1, 6) = 1.0L / 3;

        const std::string text = files::writeProblem(in);
        files::ReadError error;
        QVERIFY2(files::readProblem(text, out, error), error.what.c_str());
        QCOMPARE(out.m, 100);
        QCOMPARE(out.n, 101);
        QCOMPARE(out.maximum, true);
        for (int r = 1; r <= in.m; ++r)
            QCOMPARE(out.basis[r], in.basis[r]);
        for (int r = 1; r <= in.m + 1; ++r)
            for (int c = 1; c <= in.n + 1; ++c)
                if (!sameBits(out.values(r, c), in.values(r, c)))
                    QFAIL(qPrintable(QStringLiteral("[%1, %2]: %3")
                                         .arg(r)
                                         .arg(c)
                                         .arg(QString::fromStdString(state::exactNumberText(in.values(r, c))))));
    }

    // What the file shows of a value: the grid's own text when that one
    // reads back exactly, otherwise as many digits as it takes.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("integer") << "-3" << "-3";
        QTest::newRow("fraction") << "2,5" << "2,5";
        QTest::newRow("0,1 as typed") << "0,1" << "0,1";
        QTest::newRow("15 digits") << "123456,789012345" << "123456,789012345";
        QTest::newRow("scientific") << "1,5E20" << "1,5E20";
        QTest::newRow("more digits than shown") << "0,12345678901234567891" << "0,12345678901234567891";
        QTest::newRow("negative zero") << "-0" << "-0";
        QTest::newRow("denormal") << "1E-4940" << "1E-4940";
        // clang-format on
    }
    void valueTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const Extended v = *state::textToNumber(typed.toStdString());
        const std::string text = state::exactNumberText(v);
        QCOMPARE(QString::fromStdString(text), written);
        QVERIFY(sameBits(*state::textToNumber(text), v));
    }

    // The point and the comma both separate decimals; a hand-edited file may
    // carry comments, blank lines, tabs, CRLF line ends, a byte-order mark,
    // lower-case or zero-padded basis names and a duplicate basis (the solve
    // run refuses that one, as when it is typed).
    void handWrittenLiberties()
    {
        const std::string text = "\xEF\xBB\xBF# задача з лабораторної\r\n"
                                 "simplex-tableau 1\r\n\r\n"
                                 "m 2\r\n n\t4\r\n"
                                 "goal max\r\n"
                                 "# рівняння\r\n"
                                 "x3\t1.5 1,5 +1 1e2 -0.25\r\n"
                                 "X03 ,5 5. 0 0 3\r\n"
                                 "L(x) 1 2 0 0 0\r\n";
        static ProblemData p;
        files::ReadError error;
        QVERIFY2(files::readProblem(text, p, error), error.what.c_str());
        QCOMPARE(p.maximum, true);
        QCOMPARE(p.basis[1], 3);
        QCOMPARE(p.basis[2], 3);
        QCOMPARE(p.values(1, 1), 1.5L);
        QCOMPARE(p.values(1, 2), 1.5L);
        QCOMPARE(p.values(1, 3), 1.0L);
        QCOMPARE(p.values(1, 4), 100.0L);
        QCOMPARE(p.values(1, 5), -0.25L);
        QCOMPARE(p.values(2, 1), 0.5L);
        QCOMPARE(p.values(2, 2), 5.0L);
        QCOMPARE(p.values(3, 2), 2.0L);
    }

    // The problem editor's text goes with the table, line for line as
    // typed; a file without it is read as before, with no text.
    void editorText_data()
    {
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("none") << "";
        QTest::newRow("one line") << "max L = 3x1 + 2x2";
        QTest::newRow("Cyrillic, symbols, a comment") << "L(х) = 3х1 + 2х2 → max\nх1 + х2 ≤ 4 # ресурс\nх3 — довільного знаку";
        QTest::newRow("blank lines, indents, tabs") << "max L = x1\n\n   x1 + x2 <= 4\n\tc2: x1 >= 1\n";
        QTest::newRow("lines that look like the file's own") << "# not a comment here\nL(x) 1 2 0 0 0\n| a bar\nsimplex-tableau 1";
        // clang-format on
    }
    void editorText()
    {
        QFETCH(QString, text);
        static ProblemData in, out;
        files::ReadError error;
        const QByteArray plain = "simplex-tableau 1\nm 2\nn 4\ngoal min\nX3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 0\n";
        QVERIFY(files::readProblem(std::string_view(plain.constData(), std::size_t(plain.size())), in, error));
        QCOMPARE(in.text, std::string());
        in.text = text.toStdString();
        const std::string written = files::writeProblem(in);
        QCOMPARE(written.substr(0, std::size_t(plain.size())), plain.toStdString());
        QVERIFY2(files::readProblem(written, out, error), error.what.c_str());
        QCOMPARE(QString::fromStdString(out.text), text);
        QCOMPARE(out.values(1, 5), 5.0L);
        QCOMPARE(files::writeProblem(out), written);
    }

    // Each unusable file: the line named and what is wrong.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("what");
        const QByteArray head = "simplex-tableau 1\nm 2\nn 4\ngoal min\n";
        const QByteArray rows = "X3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 0\n";
        // clang-format off
        QTest::newRow("empty") << QByteArray() << 0 << "файл порожній";
        QTest::newRow("only blanks") << QByteArray("\n  \n") << 3 << "бракує рядка: заголовка";
        QTest::newRow("binary") << QByteArray("simplex-tableau 1\nm 2\0\1\2", 24) << 2 << "двійковий";
        QTest::newRow("not UTF-8") << head + "X3 1 1 1 0 5\n\xC0\xAF" << 6 << "UTF-8";
        QTest::newRow("another format") << QByteArray("Minimize\n obj: x\n") << 1 << "не файл задачі";
        QTest::newRow("later version") << QByteArray("simplex-tableau 2\n") << 1 << "версія формату";
        QTest::newRow("m = 0") << QByteArray("simplex-tableau 1\nm 0\n") << 2 << "від 1 до 100, а не «0»";
        QTest::newRow("m = 101") << QByteArray("simplex-tableau 1\nm 101\n") << 2 << "від 1 до 100, а не «101»";
        QTest::newRow("m not a number") << QByteArray("simplex-tableau 1\nm два\n") << 2 << "а не «два»";
        QTest::newRow("m missing") << QByteArray("simplex-tableau 1\nn 4\n") << 2 << "очікувався рядок «m …»";
        QTest::newRow("n = 1") << QByteArray("simplex-tableau 1\nm 1\nn 1\n") << 3 << "від 2 до 101, а не «1»";
        QTest::newRow("n = 102") << QByteArray("simplex-tableau 1\nm 1\nn 102\n") << 3 << "від 2 до 101";
        QTest::newRow("n <= m") << QByteArray("simplex-tableau 1\nm 3\nn 3\n") << 3 << "n = 3 має бути більшою за кількість рівнянь m = 3";
        QTest::newRow("goal") << QByteArray("simplex-tableau 1\nm 2\nn 4\ngoal мінімум\n") << 4 << "«min»";
        QTest::newRow("too few values") << head + "X3 1 1 1 5\n" << 5 << "рядок рівняння 1: має бути 5 чисел (X1…X4 і b), а їх лише 4";
        QTest::newRow("too many values") << head + "X3 1 1 1 0 5\nX4 0 1 0 1 3 7\n" << 6 << "рядок рівняння 2: має бути 5 чисел (X1…X4 і b), а їх 6";
        QTest::newRow("not a number") << head + "X3 1 1 1,2,3 0 5\n" << 5 << "число 3 «1,2,3» не є числом";
        QTest::newRow("letters") << head + "X3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 два 0 0 0\n" << 7 << "рядок L(x), число 2 «два» не є числом";
        QTest::newRow("beyond 80 bits") << head + "X3 1 1 1 0 1e5000\n" << 5 << "число 5 «1e5000» виходить за межі 80-бітного";
        QTest::newRow("basis beyond n") << head + "X5 1 1 1 0 5\n" << 5 << "«X5» не є іменем базисної змінної від X1 до X4";
        QTest::newRow("basis X0") << head + "X0 1 1 1 0 5\n" << 5 << "«X0»";
        QTest::newRow("basis not a name") << head + "Y1 1 1 1 0 5\n" << 5 << "«Y1»";
        QTest::newRow("equation missing") << head + "X3 1 1 1 0 5\nL(x) 1 2 0 0 0\n" << 6 << "стоїть на місці рівняння 2";
        QTest::newRow("objective missing") << head + "X3 1 1 1 0 5\nX4 0 1 0 1 3\n" << 7 << "бракує рядка: рядок L(x)";
        QTest::newRow("objective mislabelled") << head + "X3 1 1 1 0 5\nX4 0 1 0 1 3\nX1 1 2 0 0 0\n" << 7 << "очікувався рядок L(x)";
        QTest::newRow("line extra") << head + rows + "X1 0 0 0 0 0\n" << 8 << "зайвий рядок";
        QTest::newRow("editor text inside the table") << head + "X3 1 1 1 0 5\n| max L = x1\n" + rows.mid(13) << 6 << "рядок тексту задачі («|») стоїть перед кінцем таблиці";
        QTest::newRow("table line after the editor text") << head + rows + "| max L = x1\nX1 0 0 0 0 0\n" << 9 << "зайвий рядок";
        QTest::newRow("too large") << QByteArray(files::MaxFileBytes + 1, ' ') << 0 << "завеликий";
        // clang-format on
    }
    void badFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, what);
        static ProblemData p;
        files::ReadError error;
        QVERIFY(!files::readProblem(std::string_view(text.constData(), std::size_t(text.size())), p, error));
        QCOMPARE(error.line, line);
        const QString said = QString::fromStdString(error.what);
        QVERIFY2(said.contains(what), qPrintable(said));
    }
};

QTEST_APPLESS_MAIN(TestProblemFile)
#include "test_problemfile.moc"

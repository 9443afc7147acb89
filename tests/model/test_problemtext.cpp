// The problem editor's text: every form a textbook writes a problem in, read
// into the same exact problem, and every mistake named by its line and
// column.
#include <QtTest>

#include <string>

#include "Describe.h"
#include "model/NaturalText.h"
#include "model/ProblemText.h"

using model::LinearProblem;

namespace {

// One line for the whole problem, with the rows' names.
std::string describe(const LinearProblem &p) { return testing::describe(p, {true, false, true}); }

} // namespace

// Each pair of functions is a table of texts and the test that runs once per row. The tests share
// no state: each reads its text into a fresh problem, so rows can be added or reordered freely.
class TestProblemText : public QObject {
    Q_OBJECT

private slots:
    void forms_data()
    {
        QTest::addColumn<QString>("text");
        // The expected problem on one line: the goal, the rows, then the variables, split by "|".
        // x1[0,] has the lower bound 0 and no upper one, x3[,] has neither, and "int" after the
        // bracket marks an integer variable. Zero terms are left out, and a number without a name
        // at the end of the objective is its constant.
        QTest::addColumn<QString>("problem");
        // clang-format off
        QTest::newRow("the textbook form") << "max L = 3x1 + 2x2\nx1 + x2 <= 4\nx1 - x2 >= 1" << "max L = 3x1 2x2 | 1x1 1x2 <= 4 | 1x1 -1x2 >= 1 | x1[0,] x2[0,]";
        QTest::newRow("min, Unicode relations") << "min Z = x1 + x2\n2x1 + x2 ≥ 3\nx1 + 3x2 ≤ 9\nx1 + x2 = 2" << "min Z = 1x1 1x2 | 2x1 1x2 >= 3 | 1x1 3x2 <= 9 | 1x1 1x2 = 2 | x1[0,] x2[0,]";
        QTest::newRow("arrow form, L(x)") << "L(x) = 3x1 + 2x2 → max\nx1 + x2 <= 4" << "max L(x) = 3x1 2x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        QTest::newRow("ASCII arrow, min") << "F = x1 - 2x2 -> min\nx1 + x2 <= 4" << "min F = 1x1 -2x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        // An objective written without a name is called L.
        QTest::newRow("no objective name") << "max 3x1 + 2x2\nx1 + x2 <= 4" << "max L = 3x1 2x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        QTest::newRow("max with a colon") << "maximize: 3x1 + 2x2\nx1 + x2 <= 4" << "max L = 3x1 2x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        QTest::newRow("objective constant") << "max L = 3x1 + 5 - 2\nx1 + x2 <= 4" << "max L = 3x1 3 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        QTest::newRow("named rows") << "max L = x1\nc1: x1 + x2 <= 4\nc2: x1 - x2 = 0" << "max L = 1x1 | c1: 1x1 1x2 <= 4 | c2: 1x1 -1x2 = 0 | x1[0,] x2[0,]";
        QTest::newRow("comma, point, fractions") << "max L = 0,1x1 + 2.5x2 + 1/3x3\nx1 + x2 + x3 <= 1/3" << "max L = 1/10x1 5/2x2 1/3x3 | 1x1 1x2 1x3 <= 1/3 | x1[0,] x2[0,] x3[0,]";
        QTest::newRow("star and spaces") << "max L = 3 * x1 + 2 x2\n4 *x1+x2<=4" << "max L = 3x1 2x2 | 4x1 1x2 <= 4 | x1[0,] x2[0,]";
        // Variables go to the left and numbers to the right, and the sign of the relation stays as
        // typed: 4 - x2 >= x1 - 1 + x2 becomes -x1 - 2x2 >= -1 - 4 = -5. The objective's terms
        // come out in the order of names, not of typing.
        QTest::newRow("terms in any order, either side") << "max L = 2x2 + 3x1\n4 - x2 >= x1 - 1 + x2" << "max L = 3x1 2x2 | -1x1 -2x2 >= -5 | x1[0,] x2[0,]";
        QTest::newRow("repeated terms add up") << "max L = x1 + x1\nx1 + x2 + x1 <= 3" << "max L = 2x1 | 2x1 1x2 <= 3 | x1[0,] x2[0,]";
        // Cyrillic and Latin letters that look alike give one variable: Х2 in the objective and X2
        // in the row are the same. Case still counts, so X2 keeps its capital and is sorted before
        // x1.
        QTest::newRow("Cyrillic x") << "max L = 3х1 + 2Х2\nх1 + X2 <= 4" << "max L = 2X2 3x1 | 1X2 1x1 <= 4 | X2[0,] x1[0,]";
        QTest::newRow("comments and blank lines") << "# задача 1\n\nmax L = x1 + x2 # прибуток\n  \nx1 + x2 <= 4 # ресурс" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        // Conditions of the form "variable >= 0" add no row. There is no variable named plain x
        // here, so "x >= 0" speaks of all the x's and is not refused as an unknown name.
        QTest::newRow("headings and non-negativity") << "max L = x1 + x2\nsubject to:\nx1 + x2 <= 4\nx1, x2 >= 0\nx >= 0" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        QTest::newRow("Ukrainian heading, s.t.") << "max L = x1 + x2\nПри обмеженнях:\ns.t.\nx1 + x2 <= 4" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        // Numbers inside names are compared as numbers: x2 comes before x10, which plain text
        // order would turn round.
        QTest::newRow("natural order of names") << "max L = x10 + x2 + x1\nx10 + x2 + x1 <= 4" << "max L = 1x1 1x2 1x10 | 1x1 1x2 1x10 <= 4 | x1[0,] x2[0,] x10[0,]";
        QTest::newRow("an upper bound is not a row") << "max L = x1 + x2\nx1 + x2 <= 4\nx2 <= 3.5" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,7/2]";
        // Dividing by a negative coefficient turns the relation: -x1 <= 3 is x1 >= -3. The stated
        // bound replaces the default 0 although it is looser; the default holds only where the
        // text gives no lower bound.
        QTest::newRow("a scaled, reversed bound") << "max L = x1 + x2\nx1 + x2 <= 4\n6 >= 2x2\n-x1 <= 3" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[-3,] x2[0,3]";
        // Among stated bounds the order doesn't matter: of 3 and 2 the smaller upper one stays, of
        // 1 and 1/2 the larger lower one.
        QTest::newRow("tightest bound wins") << "max L = x1 + x2\nx1 + x2 <= 4\nx2 <= 3\nx2 <= 2\nx2 >= 1\nx2 >= 1/2" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[1,2]";
        QTest::newRow("a fixed variable") << "max L = x1 + x2\nx1 + x2 <= 4\nx2 = 1" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[1,1]";
        // The name makes the difference: without "b2:" this line would be an upper bound and not a
        // row.
        QTest::newRow("a named single-variable row stays a row") << "max L = x1 + x2\nx1 + x2 <= 4\nb2: x2 <= 3" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | b2: 1x2 <= 3 | x1[0,] x2[0,]";
        QTest::newRow("free") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 free" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[,]";
        QTest::newRow("довільного знаку") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 — довільного знаку" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[,]";
        QTest::newRow("a list of free ones") << "max L = x1 + x3\nx1 + x3 <= 4\nx1, x3 free" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[,] x3[,]";
        // The upper bound typed after "free" must not bring the default lower bound of 0 back.
        QTest::newRow("free with an upper bound") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 free\nx3 <= 2" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[,2]";
        QTest::newRow("int") << "max L = x1 + x2\nx1 + x2 <= 4\nint x1, x2" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,]int x2[0,]int";
        QTest::newRow("— цілі") << "max L = x1 + x2\nx1 + x2 <= 4\nx1, x2 — цілі" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,]int x2[0,]int";
        QTest::newRow("цілі:") << "max L = x1 + x2\nx1 + x2 <= 4\nЦілі: x2" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,] x2[0,]int";
        QTest::newRow("int x: every x") << "max L = x1 + x2\nx1 + x2 <= 4\nint x" << "max L = 1x1 1x2 | 1x1 1x2 <= 4 | x1[0,]int x2[0,]int";
        QTest::newRow("binary") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 binary" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[0,1]int";
        // Binary narrows whatever was said before to 0..1: no lower bound becomes 0, and 5 becomes
        // 1.
        QTest::newRow("binary over free and a wider bound") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 free\nx3 <= 5\nx3 binary" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[0,1]int";
        // The upper bound 0 is already inside 0..1, so it stays and x3 can only be 0.
        QTest::newRow("binary keeps a tighter bound") << "max L = x1 + x3\nx1 + x3 <= 4\nx3 <= 0\nx3 binary" << "max L = 1x1 1x3 | 1x1 1x3 <= 4 | x1[0,] x3[0,0]int";
        // Strict signs are read as their non-strict forms: < 5 gives <= 5 and > 0 gives >= 0.
        QTest::newRow("other relation spellings") << "min L = x1\nx1 + x2 =< 4\nx1 + x2 => 1\nx1 + x2 < 5\nx1 + x2 > 0\nx1 + x2 == 2" << "min L = 1x1 | 1x1 1x2 <= 4 | 1x1 1x2 >= 1 | 1x1 1x2 <= 5 | 1x1 1x2 >= 0 | 1x1 1x2 = 2 | x1[0,] x2[0,]";
        QTest::newRow("Unicode minus and dash") << "max L = x1 − x2\nx1 – x2 <= 4" << "max L = 1x1 -1x2 | 1x1 -1x2 <= 4 | x1[0,] x2[0,]";
        // 2,5E-3 is 0.0025, kept as the exact fraction 1/400. The comma, the capital E and a
        // signed exponent may be used together.
        QTest::newRow("exponents are numbers") << "max L = 1e2x1 + x2\nx1 + x2 <= 1e3\n2,5E-3x1 + 2e+1x2 <= 4" << "max L = 100x1 1x2 | 1x1 1x2 <= 1000 | 1/400x1 20x2 <= 4 | x1[0,] x2[0,]";
        // After a number, "e" with digits is taken as an exponent first, and the name begins after
        // it: 2e1x is 20 times x, not 2 times a variable e1x.
        QTest::newRow("an exponent never makes a name") << "max L = 2e1x + 3E-1x2\nx + x2 <= 4" << "max L = 20x 3/10x2 | 1x 1x2 <= 4 | x[0,] x2[0,]";
        // With no digits after it, "e" can't be an exponent: 3e is 3 times e, and 2ex is 2 times
        // ex. With no number in front, e1 is a name.
        QTest::newRow("a name may start with e") << "max L = e1 + 2ex + 3e\ne1 + ex + e <= 4" << "max L = 3e 1e1 2ex | 1e 1e1 1ex <= 4 | e[0,] e1[0,] ex[0,]";
        QTest::newRow("CR LF and a byte-order mark") << "\xEF\xBB\xBFmax L = x1\r\nx1 + x2 <= 4\r\n" << "max L = 1x1 | 1x1 1x2 <= 4 | x1[0,] x2[0,]";
        // clang-format on
    }
    void forms()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        LinearProblem p;
        model::TextError error;
        // The view passed below doesn't own its bytes, so they need a named variable that outlives
        // the call.
        const QByteArray bytes = text.toUtf8();
        QVERIFY2(model::readProblemText(std::string_view(bytes.constData(), std::size_t(bytes.size())), p, error),
                 model::errorMessage(error).c_str());
        QCOMPARE(QString::fromStdString(describe(p)), problem);
    }

    // 0,1 is one tenth exactly, not the binary fraction a double holds.
    void numbersAreExact()
    {
        LinearProblem p;
        model::TextError error;
        QVERIFY(
            model::readProblemText("max L = 0,1x1 + 0.30x2\nx1 + x2 <= 123456789012345678901234567890.5", p, error));
        QCOMPARE(p.objective[0], model::Rational(1, 10));
        QCOMPARE(p.objective[1], model::Rational(3, 10));
        // Twice the number is an odd integer of 30 digits, so the fraction over 2 is already in
        // lowest terms. The integer is given as text because no built-in type holds it, and a long
        // double would have rounded it.
        QCOMPARE(p.constraints[0].rhs, model::Rational(mpz_class("246913578024691357802469135781"), 2));
    }

    // A row as the boxes name it: the model's name or its number, the
    // textbook's signs, exact numbers, and past the constraints the upper
    // bound the row stands for.
    void rowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        // Shared by the first five cases: rows 0 and 1 are the constraints, and the two upper
        // bounds follow as rows 2 and 3.
        const QString p = "max L = x1 + y\nc1: x1 - y >= 1\n1/3x1 + 0,5y = -3\nx1 <= 4\ny <= 2,5\n";
        // clang-format off
        QTest::newRow("a named row") << p << 0 << "c1: x1 − y ≥ 1";
        // The index counts from 0 but the number shown counts from 1. A half has a finite decimal
        // form and is shown as 0,5; a third has none, so it stays a fraction, with a dot to part
        // it from the name.
        QTest::newRow("a row without a name, fractions, a negative side") << p << 1 << "обмеження 2: 1/3·x1 + 0,5y = −3";
        QTest::newRow("the first upper bound") << p << 2 << "межа x1 ≤ 4";
        QTest::newRow("the second upper bound") << p << 3 << "межа y ≤ 2,5";
        // Two constraints and two bounds end at index 3; an index past them gives an empty text,
        // not a failure.
        QTest::newRow("past the last row") << p << 4 << "";
        // Printed without the dot, 2 times e1 would read as the number 20. The x terms are added
        // up as well: 1 - 3 = -2.
        QTest::newRow("a name that reads like an exponent") << "min L = x\nr: x + 2*e1 - 3x <= 6" << 0 << "r: 2·e1 − 2x ≤ 6";
        // clang-format on
    }
    void rowText()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, shown);
        LinearProblem p;
        model::TextError error;
        QVERIFY2(model::readProblemText(text.toStdString(), p, error), model::errorMessage(error).c_str());
        QCOMPARE(QString::fromStdString(model::rowText(p, std::size_t(row))), shown);
    }

    // Lines and columns count from 1. The last column is a fragment of the message, so the wording
    // around it may change without breaking a row.
    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("what");
        // clang-format off
        QTest::newRow("no objective") << "x1 + x2 <= 4" << 1 << 1 << "немає цільової функції";
        QTest::newRow("two objectives") << "max L = x1\nx1 + x2 <= 4\nmin L = x2" << 3 << 1 << "друга цільова функція (перша — у рядку 1)";
        // There is no faulty row to point at, so the objective's line is named. It is 2 because
        // the comment line counts, and x1 >= 0 is a bound, which doesn't make up for a constraint.
        QTest::newRow("no constraint") << "# a\nmax L = x1 + x2\nx1 >= 0" << 2 << 1 << "немає жодного обмеження";
        QTest::newRow("unknown character") << "max L = x1\nx1 + x2 <= 4 $" << 2 << 14 << "незрозумілий символ «$»";
        // The Cyrillic letters take two bytes each and ≤ takes three, so @ is the 13th character
        // but the 17th byte. A position counted in bytes would point past the end of the line.
        QTest::newRow("column counts characters") << "max L = x1\nх1 + х2 ≤ 4 @" << 2 << 13 << "незрозумілий символ «@»";
        QTest::newRow("missing relation") << "max L = x1\nx1 + x2 4" << 2 << 9 << "бракує знака порівняння «<=», «>=» або «=»";
        // When the line ends too early, the column is one past its last character: 7 characters,
        // column 8. In the row above, a stray 4 is there to point at, in column 9.
        QTest::newRow("no relation at all") << "max L = x1\nx1 + x2" << 2 << 8 << "очікується знак «<=», «>=» або «=»";
        QTest::newRow("double inequality") << "max L = x1\n1 <= x1 + x2 <= 4" << 2 << 14 << "подвійна нерівність";
        QTest::newRow("empty side") << "max L = x1\nx1 + x2 <=" << 2 << 11 << "очікується число або змінна";
        QTest::newRow("dangling sign") << "max L = x1 +\nx1 + x2 <= 4" << 1 << 13 << "очікується число або змінна";
        QTest::newRow("two signs") << "max L = x1\nx1 + + x2 <= 4" << 2 << 6 << "очікується число або змінна";
        QTest::newRow("division by zero") << "max L = x1\nx1 + 1/0x2 <= 4" << 2 << 8 << "ділення на нуль";
        QTest::newRow("fraction without denominator") << "max L = x1\nx1 + 1/x2 <= 4" << 2 << 8 << "знаменник";
        QTest::newRow("variable divided") << "max L = x1\nx1/2 + x2 <= 4" << 2 << 3 << "ділити можна лише число на число";
        QTest::newRow("no variable in a row") << "max L = x1\nx1 + x2 <= 4\n3 <= 4" << 3 << 1 << "немає жодної змінної";
        // All terms vanish and 0 ≤ -1 is left, which makes the whole problem infeasible. The next
        // row leaves 0 ≥ -1/2, which always holds. Both are refused, each with its own
        // explanation.
        QTest::newRow("zero coefficients, never true") << "max L = x1\nx1 + x2 <= 4\n0x1 + 0x2 <= -1" << 3 << 1 << "немає жодної змінної з ненульовим коефіцієнтом: 0 ≤ -1 не виконується ніколи, тож задача несумісна";
        QTest::newRow("zero coefficients, always true") << "max L = x1\nx1 + x2 <= 4\n0x1 + 0x2 >= -1/2" << 3 << 1 << "0 ≥ -1/2 виконується завжди, тож рядок зайвий";
        QTest::newRow("terms that cancel") << "max L = x1\nx1 + x2 <= 4\nx1 - x1 <= 4" << 3 << 1 << "немає жодної змінної";
        QTest::newRow("relation in the objective") << "max L = x1 <= 3\nx1 + x2 <= 4" << 1 << 12 << "знака відношення";
        QTest::newRow("arrow without goal") << "L = x1 + x2 →\nx1 + x2 <= 4" << 1 << 14 << "після «→» очікується max або min";
        QTest::newRow("arrow in a row") << "max L = x1\nx1 + x2 → 4" << 2 << 11 << "після «→» очікується max або min";
        // Variables come from the objective and the constraints. A bound, "free" or "цілі" doesn't
        // bring in a new one, so a mistyped name is reported and not quietly added.
        QTest::newRow("bound on an unknown variable") << "max L = x1\nx1 + x2 <= 4\ny <= 3" << 3 << 1 << "змінної «y» немає";
        QTest::newRow("free of an unknown variable") << "max L = x1\nx1 + x2 <= 4\nz free" << 3 << 1 << "змінної «z» немає";
        QTest::newRow("free of nothing") << "max L = x1\nx1 + x2 <= 4\nfree" << 3 << 1 << "перед «free» очікується змінна";
        QTest::newRow("free of a number") << "max L = x1\nx1 + x2 <= 4\n3 free" << 3 << 1 << "перед «free» очікується змінна";
        QTest::newRow("int of nothing") << "max L = x1\nx1 + x2 <= 4\nint" << 3 << 4 << "після «int» очікується змінна";
        QTest::newRow("int of a number") << "max L = x1\nx1 + x2 <= 4\nint 3" << 3 << 5 << "після «int» очікується змінна";
        QTest::newRow("int without a comma") << "max L = x1\nx1 + x2 <= 4\nint x1 x2" << 3 << 8 << "очікується кома між змінними";
        QTest::newRow("цілі of an unknown variable") << "max L = x1\nx1 + x2 <= 4\nцілі: x1, z" << 3 << 11 << "змінної «z» немає";
        QTest::newRow("— цілі of nothing") << "max L = x1\nx1 + x2 <= 4\n— цілі" << 3 << 1 << "перед «цілі» очікується змінна";
        QTest::newRow("binary of a number") << "max L = x1\nx1 + x2 <= 4\n3 binary" << 3 << 1 << "перед «binary» очікується змінна";
        QTest::newRow("list bound with a variable") << "max L = x1\nx1 + x2 <= 4\nx1, x2 >= x1" << 3 << 11 << "праворуч має стояти число";
        // A one with 5000 zeros, written out in full. The largest 80-bit number is about
        // 1.19e4932, so the exact value exists but the table could not hold it.
        QTest::newRow("beyond the 80-bit range") << QString("max L = x1\nx1 + x2 <= 1") + QString(5000, '0') << 2 << 12 << "поза межами 80-бітного діапазону";
        QTest::newRow("an exponent beyond the 80-bit range") << "max L = x1\nx1 + x2 <= 1e5000" << 2 << 12 << "число «1e5000» поза межами 80-бітного діапазону";
        // The exponent itself has twenty digits and fits no 64-bit integer. It has to end in the
        // same range error, not wrap round to some small exponent or turn into 0.
        QTest::newRow("an exponent beyond any range") << "max L = 2,5e-99999999999999999999x1\nx1 + x2 <= 1" << 1 << 9 << "поза межами 80-бітного діапазону";
        QTest::newRow("broken UTF-8") << "max L = x1\nx1 + x2 <= \xC3" << 2 << 12 << "UTF-8";
        QTest::newRow("extra text after the objective") << "max L = x1 x2\nx1 + x2 <= 4" << 1 << 12 << "очікується знак «+» або «−»";
        // clang-format on
    }
    void errors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, what);
        LinearProblem p;
        model::TextError error;
        const QByteArray bytes = text.toUtf8();
        QVERIFY(!model::readProblemText(std::string_view(bytes.constData(), std::size_t(bytes.size())), p, error));
        QVERIFY2(QString::fromStdString(error.what).contains(what), error.what.c_str());
        QCOMPARE(error.line, line);
        QCOMPARE(error.column, column);
        // The message shown to the user repeats the position stored in the error, for example
        // "Рядок 2, позиція 14: " for the unknown character $.
        QVERIFY(QString::fromStdString(model::errorMessage(error))
                    .startsWith(QString("Рядок %1, позиція %2: ").arg(line).arg(column)));
    }
};

// No application object is created: reading a text into a problem needs neither an event loop nor
// a window.
QTEST_APPLESS_MAIN(TestProblemText)
#include "test_problemtext.moc"

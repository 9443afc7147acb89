// The analysis in a model's own terms, against glpsol on the model written as
// CPLEX LP: the values of the model's variables, each row's left-hand side,
// the dual value of every row (glpsol -w's row duals) and of every active
// bound (its column dual), for <=, >=, =, free, shifted and bounded variables,
// max and min, runs from an artificial basis by both methods and one that
// removes a redundant equation. The dual problem the section writes out is
// read back, solved by glpsol, and its optimum is the primal one.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "analysis/ModelSection.h"
#include "analysis/SectionText.h"
#include "analysis/Sensitivity.h"
#include "files/ProblemFile.h"
#include "model/EqualityForm.h"
#include "model/ProblemText.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"
#include "state/Extended.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "support/RecorderHost.h"
#include "support/Referees.h"

using analysis::Optimum;
using analysis::Refusal;

namespace {

// A run from any basis, by the method asked.
class ArtificialHost : public testing::RecorderHost {
public:
    // Only the artificial basis is switched on here; the direction and the method vary by test, so
    // solve() sets them on the host before the run.
    explicit ArtificialHost(std::int32_t n) : RecorderHost(n) { options.artificialBasis = true; }
};

// The table put into Problem as Open puts it.
void load(const state::ProblemData &d)
{
    using state::Problem;
    // Problem outlives a single test row, and the loops below write only m basis entries and an (m
    // + 1) by (n + 1) corner of the table, so the reset has to come before the copy.
    Problem.reset();
    Problem.EquationCount = d.m;
    Problem.VariableCount = d.n;
    for (int r = 1; r <= d.m; ++r)
        Problem.Basis[r] = d.basis[r];
    // Indices start at 1 and run one past m and n: the table has one row more than there are
    // equations and one column more than there are variables.
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            Problem.SrcTable(r, c) = d.values(r, c);
}

// 17 significant digits carry a double through text and back unchanged; a fraction such as 1/3 has
// already been rounded to a double by then.
QString decimal(const exact::Rational &q) { return QString::number(q.get_d(), 'g', 17); }

// The model in CPLEX LP, columns in the model's order (each is named in the
// objective first), rows in its order.
QByteArray toLp(const model::LinearProblem &p)
{
    // Writes the sign and the magnitude apart, so 2x1 + 3x2 - x3 becomes " + 2 x1 + 3 x2 - 1 x3".
    // Zero coefficients are written too: that is how the objective names every variable and fixes
    // glpsol's column order, on which the comparisons by index rest. The vector must run parallel
    // to p.variables.
    const auto sum = [&](const std::vector<exact::Rational> &a) {
        QString s;
        for (std::size_t j = 0; j < a.size(); ++j)
            s += QStringLiteral(" %1 %2 %3")
                     .arg(a[j] < 0 ? "-" : "+", decimal(abs(a[j])), QString::fromStdString(p.variables[j].name));
        return s;
    };
    // The objective's constant is left out here; the caller adds it to the optimum glpsol reports.
    QString s = p.maximize ? "Maximize\n obj:" : "Minimize\n obj:";
    s += sum(p.objective) + "\nSubject To\n";
    // Rows are named r1, r2, ... by position and not by the model's own labels, since the results
    // are matched by index.
    for (std::size_t i = 0; i < p.constraints.size(); ++i) {
        const model::Constraint &c = p.constraints[i];
        s += QStringLiteral(" r%1:").arg(i + 1) + sum(c.coefficients)
             + (c.sense == model::Sense::Less      ? " <= "
                : c.sense == model::Sense::Greater ? " >= "
                                                   : " = ")
             + decimal(c.rhs) + "\n";
    }
    s += "Bounds\n";
    // Every variable gets both ends written out, because the format takes 0 as the lower bound of
    // a variable it is told nothing about. A free variable therefore needs its explicit -inf, or
    // glpsol would solve a different model.
    for (const model::Variable &v : p.variables) {
        const QString name = QString::fromStdString(v.name);
        s += " " + (v.lower ? decimal(*v.lower) : QStringLiteral("-inf")) + " <= " + name
             + " <= " + (v.upper ? decimal(*v.upper) : QStringLiteral("+inf")) + "\n";
    }
    return (s + "End\n").toUtf8();
}

// The section's dual problem (its 80-bit lines, from "W = ..." to the
// signs) as CPLEX LP, which has no constant in the objective: that goes to
// constant.
QByteArray dualAsLp(const std::vector<std::string> &section, double &constant)
{
    // One pass over the lines sorts them into three texts, joined at the end in the order the
    // format wants, so the sign lines may stand anywhere within the dual problem.
    QString objective, rows, bounds;
    bool inDual = false;
    int row = 0;
    for (const std::string &line : section) {
        QString t = QString::fromStdString(line);
        if (t.startsWith(QStringLiteral("Двоїста задача до задачі"))) {
            inDual = true;
            continue;
        }
        // The dual problem ends at its optimum; the notes follow it.
        if (t.startsWith(QStringLiteral("W* ="))) inDual = false;
        // Drops all that comes before the heading, and the W* line with everything after it.
        if (!inDual) continue;
        // The rewriting comes before the tests below, which look for ASCII signs: "12·y1" becomes
        // "12 y1", a coefficient and a name.
        t.replace(QStringLiteral("\u00b7"), QStringLiteral(" "));
        // Only a comma between two digits is a decimal one: "0,5" becomes "0.5", while the list
        // "y1, y2" has a space after its comma and stays as it is.
        t.replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")), QStringLiteral("\\1.\\2"));
        t.replace(QStringLiteral("\u2265"), QStringLiteral(">="))
            .replace(QStringLiteral("\u2264"), QStringLiteral("<="));
        // "W = 12 y1 + 18 y2 + 4 y3 → min" loses its first four characters and everything from the
        // arrow on. The direction must be read first, for it stands in the part cut off.
        if (t.startsWith(QStringLiteral("W = "))) {
            const bool min = t.endsWith(QStringLiteral("min"));
            t = t.mid(4).section(QStringLiteral(" \u2192"), 0, 0);
            constant = 0;
            // Matches a sign and a bare number at the very end: "2 y1 + 5" gives the constant 5
            // and leaves "2 y1". A last term such as "+ 4 y3" does not match, because its name
            // follows the number.
            const QRegularExpressionMatch tail = QRegularExpression(QStringLiteral(" ([+-]) ([0-9.]+)$")).match(t);
            if (tail.hasMatch()) {
                constant = (tail.captured(1) == "-" ? -1 : 1) * tail.captured(2).toDouble();
                t.chop(tail.capturedLength());
            }
            objective = (min ? "Minimize\n W: " : "Maximize\n W: ") + t + "\n";
        } else if (t.contains(QStringLiteral("довільного знаку")) && !t.contains('(')) {
            // "y1, y3 — ..." is cut at the dash and split into names, one "free" line for each.
            // The test for a bracket keeps out the dual's rows, which carry the sign of their
            // primal variable in brackets and could contain the same words.
            for (const QString &y : t.section(QStringLiteral(" \u2014"), 0, 0).split(QStringLiteral(", ")))
                bounds += " " + y + " free\n";
        } else if (t.endsWith(QStringLiteral(">= 0")) && !t.contains('(')) {
            // The default.
        } else if (t.endsWith(QStringLiteral("<= 0")) && !t.contains('(')) {
            // The lower end has to be written as well: with the default lower bound of 0, an upper
            // bound of 0 alone would fix the variable at 0.
            for (const QString &y : t.section(QStringLiteral(" <="), 0, 0).split(QStringLiteral(", ")))
                bounds += " -inf <= " + y + " <= 0\n";
        } else {
            // What is left is a row of the dual: "3 y2 + y3 >= 3   (x1 >= 0)" is cut at the three
            // spaces before the bracket and numbered d1, d2, ...
            rows += QStringLiteral(" d%1: ").arg(++row) + t.section(QStringLiteral("   ("), 0, 0) + "\n";
        }
    }
    return (objective + "Subject To\n" + rows + "Bounds\n" + bounds + "End\n").toUtf8();
}

using referees::close;
// The two overloads let one generic check take the 80-bit outcome and the exact one; both are
// compared with glpsol as doubles.
double real(long double v) { return double(v); }
double real(const exact::Rational &q) { return q.get_d(); }

} // namespace

// Checks the model section by solving small models given as text and comparing the analysis with
// glpsol's answers or with lines worked by hand. Each test passes its text through solve(), which
// fills the model and its equality form and returns the optimum; the analysis functions need all
// three from the same call. The solver works on global state (Problem and Passes), so what is read
// from there belongs to the latest solve. The temporary directory holds the LP files handed to
// glpsol.
class TestModelSection : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Empty when glpsol was not found; the tests that need it check this first, and the ones
    // worked by hand run without it.
    QString glpsol_;

    // The model read, converted, solved as the window solves it; the
    // optimum, or a failure.
    std::optional<Optimum> solve(const QString &text, solver::ArtificialMethod method, model::LinearProblem &problem,
                                 std::optional<model::EqualityForm> &form)
    {
        // The view passed to the reader points into bytes, so the array is a named local that
        // outlives the call. The error text is dropped: a model that cannot be read shows up as a
        // failed QVERIFY(o) in the test.
        model::TextError error;
        const QByteArray bytes = text.toUtf8();
        if (!model::readProblemText(std::string_view(bytes.constData(), std::size_t(bytes.size())), problem, error))
            return std::nullopt;
        // The reason for a refused conversion is dropped too; the caller sees only an empty
        // optional.
        std::string whyNot;
        form = model::toEqualityForm(problem, whyNot);
        if (!form) return std::nullopt;
        // Static, so the table is not on the stack; each call overwrites it as a whole.
        static state::ProblemData grid;
        grid = model::gridProblem(*form);
        load(grid);
        ArtificialHost host(grid.n);
        // goal() is given the negation of maximum, so its argument is true for a minimum.
        // Direction and method must both be set before runSolve reads the options.
        host.options.direction = testing::goal(!grid.maximum);
        host.options.method = method;
        solver::runSolve(host, host.options);
        // The optimum is built from the passes recorded in the global Passes, not from a result of
        // runSolve, so it has to be taken before another run.
        return Optimum::ofRun(solver::Passes);
    }

private slots:
    // QtTest calls this once before the other tests, so the floating-point environment is set
    // before the first 80-bit run. A missing glpsol is no failure here.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        state::establishFloatEnvironment();
        glpsol_ = referees::toolPath("glpsol");
    }

    void againstGlpsol_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");         // the run it takes: the M-method when asked, else as it must
        QTest::addColumn<bool>("uniqueDuals"); // false: a redundant row shares its dual value
        QTest::addColumn<bool>("removesRow");
        // The run kinds travel through the data table as int, and the test casts the kind of the
        // actual run the same way to compare them.
        const int plain = int(solver::RunKind::Plain), twoPhase = int(solver::RunKind::TwoPhase),
                  m = int(solver::RunKind::MMethod);
        // The basis the conversion names for c1 (X1) is infeasible here.
        const QString artificial =
            "max L = 2x1 + 3x2 - x3\nc1: -x1 + x2 + x3 = 1\nc2: x1 + x2 + 2x3 <= 10\nx1 >= 0,5\nx2 <= 4\nx3 free";
        // c2 is c1 doubled, so one equation must go and the dual value can be split between the
        // two in many ways. The optimum itself is still unique: L reduces to 4 - x1, which gives
        // x1 = 0.75, x2 = 1.25, x3 = 0 and L = 3.25.
        const QString redundant =
            "max L = x1 + 2x2 - 2x3\nc1: x1 + x2 - x3 = 2\nc2: 2x1 + 2x2 - 2x3 = 4\nc3: x1 + x3 <= 1,5\nx2 <= 1,25";
        // clang-format off
        QTest::newRow("product mix, a bound and labelled rows") << "max L = 3x1 + 5x2\nx1 <= 4\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18" << plain << true << false;
        QTest::newRow("min, >= and =, free, shifted") << "min L = 2x1 + 3x2 - x3\nx1 + x2 + x3 >= 2\nx1 - x2 = 1\nx1 + 2x2 + 3x3 <= 10\nx3 free\nx2 <= 4\nx1 >= 0,5" << plain << true << false;
        // The optimum is x1 = 5, x2 = 4, x3 = -6 with L = 28: an upper and a negative lower bound
        // are both active, while c1 has 3 against 2 and stays slack.
        QTest::newRow("max, bounds active, a negative lower bound") << "max L = 2x1 + 3x2 - x3\nc1: x1 + x2 + x3 >= 2\nc2: x1 - x2 = 1\nc3: x1 + 2x2 + 3x3 <= 10\nx3 >= -6\nx2 <= 4\nx1 >= 0,5" << plain << true << false;
        // The optimum is x1 = 1.9, x2 = 0.3, x3 = 1.5. L is 10.2 with the constant 5, while the LP
        // file, which lacks it, gives 5.2. The bound on x3 is active and the one on x1 is not, so
        // its dual value must be 0.
        QTest::newRow("min, active lower bounds, a constant") << "min L = x1 + x2 + 2x3 + 5\nx1 + 2x2 + x3 >= 4\n3x1 + x2 >= 6\nx1 - x2 <= 2\nx1 >= 1\nx3 >= 1,5\nx2 <= 3" << plain << true << false;
        QTest::newRow("max, a >= row with a negative free term") << "max L = x1 + 2x2 - x3\nx1 + x2 + x3 <= 6\nx1 - 2x2 >= -4\nx2 - x3 <= 1\nx3 free" << twoPhase << true << false;
        QTest::newRow("shifted, free and bounded, two phases") << artificial << twoPhase << true << false;
        // The same model as in the row above by the other method; both must arrive at x1 = 4, x2 =
        // 4, x3 = 1 and L = 19.
        QTest::newRow("shifted, free and bounded, M-method") << artificial << m << true << false;
        // x1 = 2 and x2 = 4 give -6 in the LP file and L = -3 once the constant 3 is added.
        QTest::newRow("min by the M-method, a constant") << "min L = -x1 - x2 + 3\nc1: -x1 + x2 = 2\nc2: x1 + x2 <= 6\nx2 >= 1" << m << true << false;
        QTest::newRow("a redundant equation removed") << redundant << twoPhase << false << true;
        // clang-format on
    }
    void againstGlpsol()
    {
        REQUIRE_INSTALLED(!glpsol_.isEmpty(), "glpsol (Debian glpk-utils)");
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, uniqueDuals);
        QFETCH(bool, removesRow);
        model::LinearProblem p;
        std::optional<model::EqualityForm> form;
        // Rows of the plain kind ask for two phases as well; the comparison of kinds below then
        // shows that the run needed no artificial variables.
        const std::optional<Optimum> o =
            solve(text,
                  kind == int(solver::RunKind::MMethod) ? solver::ArtificialMethod::MMethod
                                                        : solver::ArtificialMethod::TwoPhase,
                  p, form);
        QVERIFY(o);
        // Fewer rows in the optimum than in the equality form means that the run removed an
        // equation.
        QCOMPARE(o->m < form->m, removesRow);
        QCOMPARE(int(solver::Passes.kind()), kind);

        const QString lp = dir.filePath(QStringLiteral("model.lp"));
        {
            // The block closes the file before glpsol starts; otherwise part of the text could
            // still be in the buffer.
            QFile f(lp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(toLp(p));
        }
        referees::Glpsol theirs = referees::glpsol(lp, dir.path());
        QVERIFY2(theirs.status == referees::Status::Optimal, qPrintable(theirs.output));
        theirs.objective += p.objectiveConstant.get_d(); // the LP file has no constant
        // The sizes are checked first, because the loops below index glpsol's vectors by the
        // model's own counts.
        QCOMPARE(theirs.rowValue.size(), p.constraints.size());
        QCOMPARE(theirs.columnValue.size(), p.variables.size());
        const std::vector<analysis::BoundRow> bounds = analysis::boundRows(p);

        // Generic, since the 80-bit and the exact outcome are different types. A QtTest macro that
        // fails inside returns from the lambda only, so the exact check and the rest of the test
        // still run after a failure in 80 bits.
        const auto check = [&](const auto &outcome, const char *arithmetic) {
            QCOMPARE(outcome.refusal, Refusal::None);
            const auto a = analysis::modelAnalysis(p, *form, *o, outcome);
            const auto why = [&](const char *what, std::size_t k, double ours, double referee) {
                return QStringLiteral("%1, %2 %3: %4, glpsol %5")
                    .arg(arithmetic, what)
                    .arg(k + 1)
                    .arg(ours, 0, 'g', 17)
                    .arg(referee, 0, 'g', 17)
                    .toUtf8();
            };
            for (std::size_t j = 0; j < p.variables.size(); ++j)
                QVERIFY2(close(real(a.x[j]), theirs.columnValue[j]),
                         why("x", j, real(a.x[j]), theirs.columnValue[j]).constData());
            for (std::size_t i = 0; i < p.constraints.size(); ++i) {
                QVERIFY2(close(real(a.activity[i]), theirs.rowValue[i]),
                         why("row", i, real(a.activity[i]), theirs.rowValue[i]).constData());
                const double b = p.constraints[i].rhs.get_d();
                // Slack is measured so that it is not negative on a feasible point: b minus the
                // row's value for <=, the value minus b for >=, and 0 for an equation.
                const double slack = p.constraints[i].sense == model::Sense::Less      ? b - theirs.rowValue[i]
                                     : p.constraints[i].sense == model::Sense::Greater ? theirs.rowValue[i] - b
                                                                                       : 0.0;
                QVERIFY2(close(real(a.slack[i]), slack), why("slack", i, real(a.slack[i]), slack).constData());
                // With a redundant row the solvers may split the dual value differently, so the
                // rows' dual values are not compared there; those of the bounds and W* still are.
                if (uniqueDuals)
                    QVERIFY2(close(real(a.dual[i]), theirs.rowDual[i]),
                             why("row dual", i, real(a.dual[i]), theirs.rowDual[i]).constData());
            }
            // A bound's dual value is glpsol's column dual while the column
            // stands at that bound, and 0 while it does not.
            for (std::size_t k = 0; k < bounds.size(); ++k) {
                const std::size_t j = bounds[k].variable;
                const QString status = theirs.columnStatus[int(j)];
                // "u" and "l" are a column standing at its upper or lower bound, "s" a fixed one,
                // which stands at both. A column at its upper bound thus gives the dual value to
                // that bound and 0 to its lower one.
                const bool active = status == (bounds[k].upper ? "u" : "l") || status == "s";
                const double expected = active ? theirs.columnDual[j] : 0.0;
                // The dual values of the bounds follow those of the constraints in one vector: in
                // the product mix c2 and c3 take indices 0 and 1, and the bound x1 <= 4 takes
                // index 2.
                const double ours = real(a.dual[p.constraints.size() + k]);
                QVERIFY2(close(ours, expected), why("bound", k, ours, expected).constData());
            }
            // The dual objective must equal the primal optimum, with the model's constant counted
            // on both sides.
            QVERIFY2(close(real(a.dualObjective), theirs.objective),
                     why("W*", 0, real(a.dualObjective), theirs.objective).constData());
        };
        check(analysis::analyseExtended(*o), "80 bits");
        check(analysis::analyseExact(*o), "exact");

        // The range of each active constraint's own right side is glpsol's,
        // whatever the shifts took from the table's free term.
        if (uniqueDuals) {
            // Left out for the redundant pair: there the right side of one equation cannot move by
            // itself without making the model infeasible.
            const std::vector<referees::GlpsolRange> ranges = referees::glpsolRanges(lp, dir.path()).rows;
            QCOMPARE(ranges.size(), p.constraints.size());
            // The same marked optimum goes to the exact analysis and to modelAnalysis, so that the
            // outcome and the optimum describe the same columns.
            const Optimum marked = analysis::withModelColumns(*o, *form);
            const auto a = analysis::modelAnalysis(p, *form, marked, analysis::analyseExact(marked));
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                // A basic row is not active, and its range is not compared; the skip comes before
                // the demand that a range be present.
                if (ranges[i].status == QLatin1String("BS")) continue;
                QVERIFY(a.rhsRange[i].has_value());
                // An absent end means no limit on that side and becomes an infinity, to be
                // compared with glpsol's.
                const double low = a.rhsRange[i]->low ? a.rhsRange[i]->low->get_d() : -HUGE_VAL;
                const double high = a.rhsRange[i]->high ? a.rhsRange[i]->high->get_d() : HUGE_VAL;
                const QByteArray why = QStringLiteral("row %1 (%2): [%3; %4], glpsol [%5; %6]")
                                           .arg(i + 1)
                                           .arg(ranges[i].status)
                                           .arg(low)
                                           .arg(high)
                                           .arg(ranges[i].activityLow)
                                           .arg(ranges[i].activityHigh)
                                           .toUtf8();
                // glpsol prints six digits.
                const auto same = [](double ours, double theirs) {
                    // Plain equality comes first for the infinite ends, whose difference is not a
                    // number.
                    return ours == theirs || close(ours, theirs, 1e-5);
                };
                QVERIFY2(same(low, ranges[i].activityLow) && same(high, ranges[i].activityHigh), why.constData());
            }
        }

        // The dual problem as written, solved: its optimum is the primal's.
        const auto outcome = analysis::analyseExtended(*o);
        // The 80-bit lines are used because dualAsLp understands decimals; the exact section
        // writes fractions such as 3/2.
        const std::vector<std::string> section = analysis::modelSectionLines(p, *form, *o, outcome);
        const QString dualLp = dir.filePath(QStringLiteral("dual.lp"));
        double constant = 0;
        {
            QFile f(dualLp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dualAsLp(section, constant));
        }
        const referees::Glpsol dual = referees::glpsol(dualLp, dir.path());
        QVERIFY2(dual.status == referees::Status::Optimal, dualAsLp(section, constant).constData());
        // W's own constant was taken out of the LP file, so it is added back before the
        // comparison.
        QVERIFY2(close(dual.objective + constant, theirs.objective),
                 qPrintable(QStringLiteral("dual %1, primal %2").arg(dual.objective + constant).arg(theirs.objective)));
        // Every constraint and every bound must have its y in the dual as written: 2 + 1 = 3 in
        // the product mix.
        QCOMPARE(dual.columnValue.size(), p.constraints.size() + bounds.size());
    }

    // A free variable is one variable: its objective coefficient's range is
    // glpsol's (--ranges), not that of one of its two columns, and the
    // optimum is said not to be unique only when it is not.
    void freeVariables_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unique");
        // clang-format off
        QTest::newRow("max, a free variable basic") << "max L = x1 + 0,5x2\nx1 + x2 <= 4\nx1 - x2 <= 1\nx1 free" << true;
        QTest::newRow("min, a free variable basic below zero") << "min L = x1 + 3x2\nx1 + x2 >= 2\nx1 - x2 >= -6\nx1 free" << true;
        QTest::newRow("two free variables, padding") << "max L = 2x1 + x2\nx1 + x2 <= 4\nx1 - x2 <= 2\n-x1 + 3x2 <= 9\nx1, x2 free" << true;
        QTest::newRow("a free variable with an upper bound") << "max L = 3x1 + x2\nx1 + x2 <= 5\nx1 <= 2\nx1 free\nx2 <= 4" << true;
        // The objective runs along the first row: x1 = 2.5, x2 = 1.5 and x1 = 0, x2 = 4 both give
        // L = 4.
        QTest::newRow("an objective along a row: not unique") << "max L = x1 + x2\nx1 + x2 <= 4\nx1 - x2 <= 1\nx1 free" << false;
        // clang-format on
    }
    void freeVariables()
    {
        REQUIRE_INSTALLED(!glpsol_.isEmpty(), "glpsol (Debian glpk-utils)");
        QFETCH(QString, text);
        QFETCH(bool, unique);
        model::LinearProblem p;
        std::optional<model::EqualityForm> form;
        const std::optional<Optimum> run = solve(text, solver::ArtificialMethod::TwoPhase, p, form);
        QVERIFY(run);
        const QString lp = dir.filePath(QStringLiteral("free.lp"));
        {
            QFile f(lp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(toLp(p));
        }
        const std::vector<referees::GlpsolRange> theirs = referees::glpsolRanges(lp, dir.path()).columns;
        QCOMPARE(theirs.size(), p.variables.size());
        // Kept apart from run: the ranges are taken from the optimum with the model's columns,
        // while analysisSection below is given the run's own optimum.
        const Optimum o = analysis::withModelColumns(*run, *form);
        // The infinite case must be refused explicitly: a finite end of ours against an infinite
        // one would give inf <= inf and pass. Otherwise the tolerance is relative above 1 and
        // absolute below it.
        const auto near = [](double ours, double referee) {
            return std::isinf(referee) ? false : std::fabs(ours - referee) <= 1e-5 * std::max(1.0, std::fabs(referee));
        };
        const auto check = [&](const auto &outcome, const char *arithmetic) {
            QCOMPARE(outcome.refusal, Refusal::None);
            const auto a = analysis::modelAnalysis(p, *form, o, outcome);
            for (std::size_t j = 0; j < p.variables.size(); ++j) {
                const auto &r = a.price[j];
                const QString why = QStringLiteral("%1, %2: [%3; %4], glpsol [%5; %6]")
                                        .arg(arithmetic, QString::fromStdString(p.variables[j].name))
                                        .arg(r.low ? real(*r.low) : -HUGE_VAL)
                                        .arg(r.high ? real(*r.high) : HUGE_VAL)
                                        .arg(theirs[j].costLow)
                                        .arg(theirs[j].costHigh);
                // An absent end agrees only with an infinite one of glpsol's, so a limit missing
                // on either side fails.
                QVERIFY2(r.low ? near(real(*r.low), theirs[j].costLow) : theirs[j].costLow == -HUGE_VAL,
                         qPrintable(why));
                QVERIFY2(r.high ? near(real(*r.high), theirs[j].costHigh) : theirs[j].costHigh == HUGE_VAL,
                         qPrintable(why));
            }
        };
        check(analysis::analyseExtended(o), "80 bits");
        check(analysis::analyseExact(o), "exact");
        for (const bool exactly : {false, true}) {
            // Looks for the note by the start of a line anywhere in the section, then requires it
            // exactly when the optimum is not unique; a false note fails as surely as a missing
            // one.
            bool notUnique = false;
            for (const std::string &line : analysis::analysisSection(*run, exactly, &p, &*form))
                notUnique = notUnique || QString::fromStdString(line).startsWith(QStringLiteral("Оптимум не єдиний"));
            QCOMPARE(notUnique, !unique);
        }
    }

    // The notes in the model's names: a second optimum through a variable
    // or a slack, a degenerate vertex through a slack or a bound, none on a
    // vertex that is neither; in 80 bits and in fractions alike.
    void modelNotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("notes");
        // clang-format off
        QTest::newRow("another optimum through x2") << "max L = x1 + x2\nc1: x1 + x2 <= 4" << QStringList{"У термінах задачі: оптимум не єдиний — нульову оцінку мають небазисні x2; введення кожної в базис дає інший оптимальний розв'язок з тим самим L*."};
        // At x1 = 4, x2 = 0 both rows hold as equalities, so one slack is basic at 0. The label
        // keeps x1 <= 4 a constraint, and the note names it c2.
        QTest::newRow("degenerate: two rows meet at x1 = 4") << "max L = x1 - x2\nc1: x1 + x2 <= 4\nc2: x1 <= 4" << QStringList{"У термінах задачі: оптимум вироджений — дорівнюють 0 базисні запас c2; двоїсті оцінки можуть бути не єдиними."};
        // The same vertex without the label: x1 <= 4 is now a bound, and the note has to name the
        // bound.
        QTest::newRow("degenerate at an upper bound") << "max L = x1 - x2\nc1: x1 + x2 <= 4\nx1 <= 4" << QStringList{"У термінах задачі: оптимум вироджений — дорівнюють 0 базисні запас межі x1 ≤ 4; двоїсті оцінки можуть бути не єдиними."};
        // x3 equals x2 and is 0 at the optimum x1 = 4, but a free variable has no bound to reach
        // there, so no note is due.
        QTest::newRow("a free variable at 0 is no degeneracy") << "max L = x1\nc1: x1 + x3 <= 4\nc2: x3 - x2 = 0\nx3 free" << QStringList{};
        QTest::newRow("the product mix: neither") << "max Z = 3x1 + 5x2\nx1 <= 4\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18" << QStringList{};
        // clang-format on
    }
    void modelNotes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, notes);
        model::LinearProblem p;
        std::optional<model::EqualityForm> form;
        const std::optional<Optimum> o = solve(text, solver::ArtificialMethod::TwoPhase, p, form);
        QVERIFY(o);
        for (const bool exactly : {false, true}) {
            QStringList got;
            // Comparing rfind with 0 tests whether the line starts with the prefix, so the
            // section's other notes are passed over.
            for (const std::string &line : analysis::analysisSection(*o, exactly, &p, &*form))
                if (line.rfind("У термінах задачі", 0) == 0) got << QString::fromStdString(line);
            // The whole lists are compared: an extra note fails too, and an empty list demands
            // that there be none.
            QCOMPARE(got, notes);
        }
    }

    // A lower bound's range, worked by hand: moving x1 >= l moves every row
    // by -l·A_1. Non-basic x1 = 1 leaves x2 = 4 - l, kept within [0; 10];
    // basic x1 = 4 stays feasible for any l up to its value.
    void lowerBoundRanges_data()
    {
        // The dual value in each line is the slope of L in the bound. In the first row x2 = 4 - l
        // gives L = l + 2(4 - l) = 8 - l, hence -1.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("non-basic at its bound") << "max L = x1 + 2x2\nc1: x1 + x2 <= 4\nx1 >= 1\nx2 <= 10" << "межа x1 ≥ 1: надлишок 0; y3 = -1; межа ∈ [-6; 4]";
        // x1 = 4 lies 3 above its bound, so moving the bound changes nothing until it reaches 4:
        // the dual value is 0 and there is no lower limit.
        QTest::newRow("basic above its bound") << "max L = x1\nc1: x1 + x2 <= 4\nx1 >= 1" << "межа x1 ≥ 1: надлишок 3; y2 = 0; межа ∈ (−∞; 4]";
        // x1 = l gives x2 = -2 - l and L = l - 2, hence the dual value 1; x2 stays non-negative up
        // to l = -2.
        QTest::newRow("a negative bound, non-basic") << "min L = 2x1 + x2\nc1: x1 + x2 >= -2\nx1 >= -5" << "межа x1 ≥ -5: надлишок 0; y2 = 1; межа ∈ (−∞; -2]";
        // clang-format on
    }
    void lowerBoundRanges()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        model::LinearProblem p;
        std::optional<model::EqualityForm> form;
        const std::optional<Optimum> o = solve(text, solver::ArtificialMethod::TwoPhase, p, form);
        QVERIFY(o);
        // The two outcomes differ in type, so the choice is made between the finished lines and
        // not between the outcomes.
        const auto lines = [&](bool exactly) {
            QStringList got;
            const std::vector<std::string> all =
                exactly ? analysis::modelSectionLines(p, *form, *o, analysis::analyseExact(*o))
                        : analysis::modelSectionLines(p, *form, *o, analysis::analyseExtended(*o));
            for (const std::string &l : all)
                got << QString::fromStdString(l);
            return got;
        };
        for (const bool exactly : {false, true}) {
            const QStringList got = lines(exactly);
            // A line must match in full, not in part, so every number in it is checked; on failure
            // the message shows the whole section.
            QVERIFY2(got.contains(line), qPrintable(got.join('\n')));
        }
    }

    // The lines themselves, on the textbook's product mix with one bound:
    // values, slacks, the dual values 0, 3/2, 1 and the dual problem with
    // its signs, in fractions.
    void productMixLines()
    {
        model::LinearProblem p;
        std::optional<model::EqualityForm> form;
        const std::optional<Optimum> o =
            solve(QStringLiteral("max Z = 3x1 + 5x2\nx1 <= 4\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18"),
                  solver::ArtificialMethod::TwoPhase, p, form);
        QVERIFY(o);
        // The ranges follow from x2 = b2 / 2 and x1 = (b3 - b2) / 3 kept within [0; 4]: with b3 =
        // 18, b2 may run over [6; 18], and with b2 = 12, b3 over [12; 24]. The bound x1 <= 4 comes
        // first in the text but takes y3, after the constraints.
        const std::vector<std::string> lines = analysis::modelSectionLines(p, *form, *o, analysis::analyseExact(*o));
        QStringList got;
        for (const std::string &line : lines)
            got << QString::fromStdString(line);
        // clang-format off
        const QStringList expected = {
            "x1 = 2; коефіцієнт 3 ∈ [0; 15/2]", "x2 = 6; коефіцієнт 5 ∈ [2; +∞)",
            "c2: 12 ≤ 12; запас 0; y1 = 3/2; права частина ∈ [6; 18]", "c3: 18 ≤ 18; запас 0; y2 = 1; права частина ∈ [12; 24]", "межа x1 ≤ 4: запас 2; y3 = 0; права частина ∈ [2; +∞)",
            "W = 12·y1 + 18·y2 + 4·y3 → min", "3·y2 + y3 ≥ 3   (x1 ≥ 0)", "2·y1 + 2·y2 ≥ 5   (x2 ≥ 0)",
            "y1, y2, y3 ≥ 0", "W* = 36"};
        // clang-format on
        for (const QString &line : expected)
            QVERIFY2(got.contains(line), qPrintable(line + "\n---\n" + got.join('\n')));
        // A minimum turns the signs: its <= rows have dual values <= 0.
        const std::optional<Optimum> min =
            solve(QStringLiteral("min Z = -3x1 - 5x2\nx1 <= 4\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18"),
                  solver::ArtificialMethod::TwoPhase, p, form);
        // This solve has overwritten p and form, so the lines of the maximum had to be taken
        // before it. The vertex and the ranges of the right sides stay the same; the dual values,
        // the dual's direction and W* turn over.
        QVERIFY(min);
        // Emptied so that a line left from the maximum cannot satisfy a check on the minimum.
        got.clear();
        for (const std::string &line : analysis::modelSectionLines(p, *form, *min, analysis::analyseExact(*min)))
            got << QString::fromStdString(line);
        // clang-format off
        const QStringList turned = {
            "c2: 12 ≤ 12; запас 0; y1 = -3/2; права частина ∈ [6; 18]", "W = 12·y1 + 18·y2 + 4·y3 → max", "3·y2 + y3 ≤ -3   (x1 ≥ 0)",
            "y1, y2, y3 ≤ 0", "W* = -36"};
        // clang-format on
        for (const QString &line : turned)
            QVERIFY2(got.contains(line), qPrintable(line + "\n---\n" + got.join('\n')));
    }
};

// Supplies main(). The class with Q_OBJECT is defined in this source file, so its generated moc
// code has to be included after it.
QTEST_MAIN(TestModelSection)
#include "test_modelsection.moc"

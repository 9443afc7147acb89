// The link between the table and the natural-form problem it came from: it
// holds only while the process's table is, bit for bit, the converted one
// with the converted goal; while it holds it says the model's integer
// conditions, its equations and its values after a run, and nothing after.
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "model/EqualityForm.h"
#include "model/ModelLink.h"
#include "state/ProblemState.h"

using model::LinearProblem;
using model::Rational;
using state::Problem;

namespace {

// max L = 3x1 + 2x2; c1: x1 + x2 <= 4; c2: x1 + 3x2 <= 6; x1 >= 1; both
// integer. x1 is shifted by its bound, x1 = X1 + 1; equation 1 is
// X1 + X2 + X3 = 3, so its X4 is 0.
LinearProblem integerProblem()
{
    LinearProblem p;
    p.maximize = true;
    p.objective = {Rational(3), Rational(2)};
    p.variables = {{"x1", Rational(1), std::nullopt, true}, {"x2", Rational(0), std::nullopt, true}};
    p.constraints = {{"c1", {Rational(1), Rational(1)}, model::Sense::Less, Rational(4)},
                     {"c2", {Rational(1), Rational(3)}, model::Sense::Less, Rational(6)}};
    return p;
}

// The converted table put into the process's state as Open leaves it.
void putGrid(const state::ProblemData &d)
{
    Problem.reset();
    Problem.EquationCount = d.m;
    Problem.VariableCount = d.n;
    for (int r = 1; r <= d.m + 1; ++r)
        for (int c = 1; c <= d.n + 1; ++c)
            Problem.SrcTable(r, c) = d.values(r, c);
}

using Change = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestModelLink : public QObject {
    Q_OBJECT

    model::ModelLink link_;
    state::ProblemData grid_;

    void linkAndPut(LinearProblem problem)
    {
        std::string whyNot;
        std::optional<model::EqualityForm> form = model::toEqualityForm(problem, whyNot);
        QVERIFY2(form, whyNot.c_str());
        grid_ = model::gridProblem(*form);
        putGrid(grid_);
        link_.set(std::move(problem), std::move(*form), grid_);
    }

private slots:
    void init() { linkAndPut(integerProblem()); }
    void cleanup()
    {
        link_.clear();
        Problem.reset();
    }

    void whileTheTableIsTheModels()
    {
        QVERIFY(link_.holds(false));
        QCOMPARE(link_.integerNote(false),
                 std::string("Умову цілочисельності змінних x1, x2 не враховано: розв'язано задачу без неї (її "
                             "лінійну релаксацію), тож значення можуть бути дробовими."));
        const std::vector<std::string> equations = link_.equationTexts(false);
        QCOMPARE(int(equations.size()), Problem.EquationCount);
        QCOMPARE(equations.front(), link_.equationText(1, false));
        QVERIFY(equations.front().find("c1") != std::string::npos);
        QVERIFY(link_.equationText(0, false).empty());
        // The shift of x1 by its bound is undone; L is the run's.
        std::vector<state::Extended> x(std::size_t(Problem.VariableCount), 0.0L);
        x[0] = 3;
        QCOMPARE(link_.valuesAfterRun(false, x, 11), (std::vector<std::string>{"x1 = 4", "x2 = 0", "L = 11"}));
    }

    void noIntegerNoteWithoutIntegerVariables()
    {
        LinearProblem p = integerProblem();
        for (model::Variable &v : p.variables)
            v.integer = false;
        linkAndPut(std::move(p));
        QVERIFY(link_.holds(false));
        QVERIFY(link_.integerNote(false).empty());
    }

    void brokenByAnyChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("minimumChosen");
        // clang-format off
        QTest::newRow("the goal") << Change([] {}) << true;
        QTest::newRow("a value edited") << Change([] { Problem.SrcTable(1, 1) += 1; }) << false;
        QTest::newRow("a zero typed as -0") << Change([] { Problem.SrcTable(1, 4) = -0.0L; }) << false;
        QTest::newRow("the free term of L") << Change([] { Problem.SrcTable(Problem.EquationCount + 1, Problem.VariableCount + 1) = 1; }) << false;
        QTest::newRow("one more equation") << Change([] { ++Problem.EquationCount; }) << false;
        QTest::newRow("one more variable") << Change([] { ++Problem.VariableCount; }) << false;
        // clang-format on
    }
    void brokenByAnyChange()
    {
        QFETCH(Change, change);
        QFETCH(bool, minimumChosen);
        change();
        QVERIFY(!link_.holds(minimumChosen));
        QVERIFY(link_.integerNote(minimumChosen).empty());
        QVERIFY(link_.equationTexts(minimumChosen).empty());
        QVERIFY(link_.equationText(1, minimumChosen).empty());
        QVERIFY(link_.valuesAfterRun(minimumChosen, {3, 0, 0, 0}, 11).empty());
        // What the model is stays known: the legend and the model itself.
        QVERIFY(!link_.legend().empty());
        QVERIFY(link_.problem() && link_.form());
    }

    void clearedLinkHoldsNothing()
    {
        link_.clear();
        QVERIFY(!link_.holds(false));
        QVERIFY(link_.legend().empty());
        QVERIFY(!link_.problem() && !link_.form());
    }
};

QTEST_APPLESS_MAIN(TestModelLink)
#include "test_modellink.moc"

// The spin edit driven by real keys and clicks: reading its text, setting
// its value, its keys and arrows, typing and pasting ignored, read-only.
#include <QClipboard>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>

#include "ControlsFixture.h"
#include "ui/controls/SpinEdit.h"

// Registers Qt::Key with the meta-type system, which is what lets a value of that type travel in a
// QVariant.
Q_DECLARE_METATYPE(Qt::Key)

class TestSpinEdit : public QObject, private ControlsFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // a data table, so start() and finish() bracket every case on its own.
    void init() { start(); }
    void cleanup() { finish(); }

    void spinValueReadsTextOrMinimum_data();
    void spinValueReadsTextOrMinimum();
    void spinSetValueClampsAndRaisesOnlyOnChange();
    void spinNestedCorrectionInsideSetValue();
    void spinKeysStepByOne();
    void spinArrowsStep();
    void spinIgnoresTypingAndPaste();
    void spinReadOnlyBeepsAndKeepsValue();
};

// --- spin edit --------------------------------------------------------------

void TestSpinEdit::spinValueReadsTextOrMinimum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // clang-format off
    QTest::newRow("number") << "42" << 42;
    // The range limits what setValue() writes, not what value() reads: 250 comes back whole
    // although the test sets the range to 1..100.
    QTest::newRow("above the maximum is not clamped on read") << "250" << 250;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("leading blanks") << "  7" << 7;
    // A leading $ marks a hexadecimal number: $10 is 1 * 16 + 0 = 16.
    QTest::newRow("hexadecimal") << "$10" << 16;
    // Text that is not a number reads as the minimum of the range, which is 1 in this test, not as
    // 0.
    QTest::newRow("letters") << "abc" << 1;
    QTest::newRow("empty") << "" << 1;
    // Blanks are accepted before the digits but not after them, so this text counts as no number
    // although "  7" above reads as 7.
    QTest::newRow("trailing blank") << "7 " << 1;
    // One more than 2147483647, the largest 32-bit int: it falls back to the minimum instead of
    // wrapping to a negative number.
    QTest::newRow("beyond 32 bits") << "2147483648" << 1;
    // clang-format on
}

void TestSpinEdit::spinValueReadsTextOrMinimum()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    ui::SpinEdit spin;
    spin.setRange(1, 100);
    int changes = 0;
    spin.onChange = [&] { ++changes; };
    spin.setText(text);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.value(), value);
    QCOMPARE(changes, 1);
    // Writing the text that is already there raises nothing, so the count stays at 1.
    spin.setText(text);
    QCOMPARE(changes, 1);
}

void TestSpinEdit::spinSetValueClampsAndRaisesOnlyOnChange()
{
    ui::SpinEdit spin;
    spin.setRange(2, 101);
    QStringList seen;
    spin.onChange = [&] { seen << spin.text(); };
    spin.setValue(4);
    spin.setValue(4);
    spin.setValue(500);
    spin.setValue(101);
    spin.setValue(-7);
    spin.setText(QStringLiteral("02"));
    spin.setValue(2); // "02" shows 2, but the text changes
    // Seven writes raise five events. The second 4 changes nothing, 500 is clamped to 101, so the
    // 101 after it is no change either, and -7 is clamped to 2.
    QCOMPARE(seen, (QStringList{"4", "101", "2", "02", "2"}));
}

// A handler that corrects the value writes it back: the write raises the
// handler again, nested, before it returns.
void TestSpinEdit::spinNestedCorrectionInsideSetValue()
{
    ui::SpinEdit spin;
    spin.setRange(1, 100);
    // Set before the handler is attached, so this write leaves no entry in the trace.
    spin.setValue(3);
    QStringList trace;
    int depth = 0;
    spin.onChange = [&] {
        ++depth;
        const int v = spin.value();
        trace << QStringLiteral("in %1 depth %2").arg(v).arg(depth);
        if (v > 5) spin.setValue(5);
        // Reads the value again instead of using v: the outer call entered with 9 but must see the
        // 5 that the nested call left behind.
        trace << QStringLiteral("out %1 depth %2").arg(spin.value()).arg(depth);
        --depth;
    };
    spin.setValue(9);
    QCOMPARE(trace, (QStringList{"in 9 depth 1", "in 5 depth 2", "out 5 depth 2", "out 5 depth 1"}));
    QCOMPARE(spin.text(), QStringLiteral("5"));
}

void TestSpinEdit::spinKeysStepByOne()
{
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 3);
    spin->setValue(2);
    spin->show();
    // GridWindow::key() names no target widget, so the spin edit needs the focus to receive the
    // keys.
    spin->setFocus();
    QStringList seen;
    spin->onChange = [&] { seen << spin->text(); };
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_Up); // held at the maximum: no change
    // Page Down must not jump: a longer step from 3 would land on 1 at once and leave 2 out of the
    // list.
    GridWindow::key(Qt::Key_PageDown);
    GridWindow::key(Qt::Key_Down);
    GridWindow::key(Qt::Key_Down);
    GridWindow::key(Qt::Key_Down);
    QCOMPARE(seen, (QStringList{"3", "2", "1"}));
    // The wheel turns one notch up (120) because the value is at its minimum, where a notch down
    // could change nothing and would prove nothing.
    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 1);
}

void TestSpinEdit::spinArrowsStep()
{
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(10);
    spin->resize(60, 24);
    spin->show();
    const QRect up = drive::spinArrowRect(spin, true);
    const QRect down = drive::spinArrowRect(spin, false);
    // An invalid rectangle has no meaningful centre to click, so the test stops here if the style
    // gives none.
    QVERIFY(up.isValid() && down.isValid());
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
    QCOMPARE(spin->value(), 11);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, down.center());
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, down.center());
    QCOMPARE(spin->value(), 9);
}

void TestSpinEdit::spinIgnoresTypingAndPaste()
{
    // 77 lies inside the range, so a paste that got through would show as a new value and could
    // not be hidden by clamping.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(12);
    spin->show();
    spin->setFocus();
    int changes = 0;
    spin->onChange = [&] { ++changes; };
    GridWindow::type(QStringLiteral("5a"));
    GridWindow::key(Qt::Key_Backspace);
    GridWindow::key(Qt::Key_Delete);
    GridWindow::key(Qt::Key_Home);
    // Delete is tried again after Home, where the caret has a character behind it to remove.
    GridWindow::key(Qt::Key_Delete);
    GridWindow::key(Qt::Key_V, Qt::ControlModifier);
    GridWindow::key(Qt::Key_Insert, Qt::ShiftModifier);
    GridWindow::key(Qt::Key_X, Qt::ControlModifier);
    w->other->setFocus(); // leaving the field does not reinterpret it either
    QCOMPARE(spin->text(), QStringLiteral("12"));
    QCOMPARE(changes, 0);
}

void TestSpinEdit::spinReadOnlyBeepsAndKeepsValue()
{
    int beeps = 0;
    ui::setBeepRecorder([&beeps] { ++beeps; });
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(50);
    spin->resize(60, 24);
    spin->show();
    spin->setFocus();
    int changes = 0;
    spin->onChange = [&] { ++changes; };
    spin->setReadOnlyMode(true);
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_Down);
    // A direct call goes past the key handling, so the read-only rule has to hold in the step
    // itself.
    spin->stepBy(1);
    // The arrows stay active: a click on one beeps too.
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, drive::spinArrowRect(spin, true).center());
    // One beep each for Up, Down, stepBy() and the click on the arrow.
    QCOMPARE(beeps, 4);
    QCOMPARE(spin->value(), 50);
    QCOMPARE(changes, 0);
    spin->setReadOnlyMode(false);
    GridWindow::key(Qt::Key_Up);
    QCOMPARE(spin->value(), 51);
    QCOMPARE(beeps, 4);
    // The program still writes a read-only field.
    spin->setReadOnlyMode(true);
    spin->setValue(7);
    QCOMPARE(spin->value(), 7);
    // The two changes are the step to 51 and the write of 7; the 50 was set before the handler was
    // attached.
    QCOMPARE(changes, 2);
}

// The Q_OBJECT class is defined in a source file, not a header, so its moc output has to be
// included after it; without that the class would lack its meta-object code.
QTEST_MAIN(TestSpinEdit)
#include "test_spinedit.moc"

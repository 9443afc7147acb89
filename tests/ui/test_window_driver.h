#pragma once
// Driving the main window as a user does: real key and mouse events sent to
// whatever has the focus, cells found by their rectangles, Cyrillic letters
// as the keyboard layout delivers them (the letter's upper-case code as the
// key, the letter itself as the text).
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AboutBox.h"
#include "Application.h"
#include "FormMain.h"
#include "Panel.h"
#include "controls/BitmapButton.h"
#include "controls/Dialogs.h"
#include "controls/SpinEdit.h"
#include "controls/StringGrid.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace drive {

using state::Problem;

// The key that types ch on a keyboard whose layout has it (a US layout for
// Latin letters and marks, the Ukrainian one for Cyrillic letters).
inline Qt::Key keyOf(QChar ch, Qt::KeyboardModifiers &mods)
{
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9') return Qt::Key(Qt::Key_0 + (u - '0'));
    if (u >= 'a' && u <= 'z') return Qt::Key(Qt::Key_A + (u - 'a'));
    if (u >= 'A' && u <= 'Z') {
        mods |= Qt::ShiftModifier;
        return Qt::Key(Qt::Key_A + (u - 'A'));
    }
    switch (u) {
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    case '+': mods |= Qt::ShiftModifier; return Qt::Key_Plus;
    case ' ': return Qt::Key_Space;
    case '\b': return Qt::Key_Backspace;
    default: break;
    }
    if (ch.isLetter()) {
        if (ch.isUpper()) mods |= Qt::ShiftModifier;
        return Qt::Key(ch.toUpper().unicode());
    }
    return Qt::Key(u);
}

// Makes w the active window, as a click on its title bar would. Under X11
// without a window manager nothing activates a window by itself (nor hands
// the activation back when a modal box closes): Qt then gives it the input
// focus directly, which needs the window on the screen first.
inline void activate(QWidget *w)
{
    if (!w->isVisible()) w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// One key press and release on the widget that has the focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    QWidget *target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    QVERIFY2(target, "no widget to type into");
    QTest::sendKeyEvent(QTest::Press, target, k, text, mods);
    // The press may have moved the focus (an editor opened): the release goes
    // where a keyboard would send it.
    QWidget *now = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Release, now ? now : target, k, text, mods);
}

// Types the text character by character, each as its key with its text.
inline void type(const QString &text)
{
    for (QChar ch : text) {
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        const Qt::Key k = keyOf(ch, mods);
        key(k, mods, ch == QLatin1Char('\b') ? QString() : QString(ch));
    }
}

// Alt with a letter as the layout delivers it: Cyrillic letters as their
// upper-case code, Latin ones as their key.
inline void alt(QChar letter)
{
    Qt::KeyboardModifiers mods = Qt::AltModifier;
    Qt::Key k = keyOf(letter.toLower(), mods);
    key(k, mods);
}

inline void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint())
{
    QTest::mouseClick(w, button, {}, at.isNull() ? w->rect().center() : at);
}

// A right-click at `at` in w, as the window system delivers it to w's window.
inline void rightClick(QWidget *w, QPoint at)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, w->mapTo(window, at));
}

inline void clickCell(ui::StringGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QRect r = grid->cellRect(col, row);
    QVERIFY2(!r.isEmpty(), "cell outside the grid");
    QTest::mouseClick(grid->viewport(), button, {}, r.center());
}

inline void doubleClickCell(ui::StringGrid *grid, int col, int row)
{
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
}

inline QString text(ui::StringGrid *grid, int col, int row) { return grid->cellText(col, row); }

// Selects the cell by a click and types the text over it. A click on the
// current cell opens its editor with the caret at the end: the text is then
// selected first (End, Shift+Home), so that the typing replaces it.
inline void typeCell(ui::StringGrid *grid, int col, int row, const QString &t)
{
    clickCell(grid, col, row);
    if (grid->isEditorOpen()) {
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ShiftModifier);
    }
    type(t);
}

// The main window, counting the search's calls of its message processing;
// onPump, when set, runs at each of them (after the count), where the user's
// events would come.
class CountingForm : public ui::TFormMain {
public:
    int pumps = 0;
    std::function<void()> onPump;
    void processMessages() override
    {
        ++pumps;
        if (onPump) onPump();
        TFormMain::processMessages();
    }
};

// Runs f inside the search: at the first message processing of its first pass.
inline void inSearch(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

// The two windows as start-up creates them, over a fresh problem state.
template <typename Form>
void openWindows(std::unique_ptr<Form> &form, std::unique_ptr<ui::TAboutBox> &about)
{
    Problem.reset();
    form = std::make_unique<Form>();
    about = std::make_unique<ui::TAboutBox>();
    ui::FormMain = form.get();
    ui::AboutBox = about.get();
}

template <typename Form>
void closeWindows(std::unique_ptr<Form> &form, std::unique_ptr<ui::TAboutBox> &about)
{
    ui::AboutBox = nullptr;
    ui::FormMain = nullptr;
    about.reset();
    form.reset();
}

// What the message box and the beep would have shown and sounded.
struct Recorder {
    QStringList messages;
    QList<ui::MsgKind> kinds;
    int beeps = 0;
    QStringList errors;
    // Called when a message arrives, inside the box's place (modal context).
    std::function<void(const QString &)> onMessage;

    void install()
    {
        ui::setMessageRecorder([this](const QString &t, ui::MsgKind k) {
            messages << t;
            kinds << k;
            if (onMessage) onMessage(t);
        });
        ui::setBeepRecorder([this] { ++beeps; });
        ui::setErrorRecorder([this](const QString &caption, const QString &t) {
            errors << caption + QLatin1Char('|') + t;
        });
    }
    void clear()
    {
        messages.clear();
        kinds.clear();
        beeps = 0;
        errors.clear();
        onMessage = nullptr;
    }
};

// The whole results grid, row by row, cells joined by '|'.
inline QStringList gridRows(ui::StringGrid *grid)
{
    QStringList rows;
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->colCount(); ++c) cells << grid->cellText(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The worked example of the minimum, as the user types it: m = 2, n = 4,
// basis X3, X4, rows 1 1 1 0 | 5, 0 1 0 1 | 3, objective 1 2 0 0 | 0.
inline void typeMinimumExample(ui::StringGrid *src)
{
    const char *rows[3][5] = {{"1", "1", "1", "0", "5"}, {"0", "1", "0", "1", "3"}, {"1", "2", "0", "0", "0"}};
    typeCell(src, 0, 1, QStringLiteral("X3"));
    typeCell(src, 0, 2, QStringLiteral("X4"));
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) typeCell(src, c, r, QString::fromLatin1(rows[r - 1][c - 1]));
    // Leaving the last cell commits it.
    clickCell(src, 1, 1);
}

// Types a whole problem: m and n by the spin arrows (m down first and up
// last, so that n > m all the way), then every cell.
inline void typeProblem(ui::TFormMain &form, int m, int n, const QStringList &basis, const QList<QStringList> &rows)
{
    click(form.SpinEdit_m, Qt::LeftButton, QPoint(10, 11));
    for (int i = Problem.EquationCount; i > m; --i) key(Qt::Key_Down);
    click(form.SpinEdit_n, Qt::LeftButton, QPoint(10, 11));
    for (int i = Problem.VariableCount; i < n; ++i) key(Qt::Key_Up);
    for (int i = Problem.VariableCount; i > n; --i) key(Qt::Key_Down);
    click(form.SpinEdit_m, Qt::LeftButton, QPoint(10, 11));
    for (int i = Problem.EquationCount; i < m; ++i) key(Qt::Key_Up);
    QCOMPARE(Problem.EquationCount, m);
    QCOMPARE(Problem.VariableCount, n);
    ui::StringGrid *src = form.StGrid_SrcData;
    for (int r = 1; r <= m; ++r) typeCell(src, 0, r, basis[r - 1]);
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 1; c <= n + 1; ++c) typeCell(src, c, r, rows[r - 1][c - 1]);
    clickCell(src, 1, 1);
}

// The step log of the minimum example, rows 1 to 9 of the results grid.
inline QStringList minimumExampleLog()
{
    return {QStringLiteral("Крок 0:|||||"), QStringLiteral("X3|1|1|1|0|5"), QStringLiteral("X4|0|1|0|1|3"),
            QStringLiteral("L(x)|1|2|0|0|0"), QStringLiteral("|||||"), QStringLiteral("Крок 2:|||||"),
            QStringLiteral("X1|1|0|1|-1|2"), QStringLiteral("X2|0|1|0|1|3"), QStringLiteral("L(x)|0|0|-1|-1|-8")};
}

inline QString boxA()
{
    return QStringLiteral("Успіх: на кроці 2 (з 6 кроків) знайдено мінімум цільової функції L(x),\rрівний -8");
}

} // namespace drive

#pragma once
// Driving the main window as a user does: real key and mouse events sent to
// whatever has the focus, cells found by their rectangles, Cyrillic letters
// as the keyboard layout delivers them (the letter's upper-case code as the
// key, the letter itself as the text); activation that works on a bare X
// server; watching for modal boxes; what the message box and the beep would
// have shown and sounded.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Problems.h"
#include "StateTable.h"
#include "Step.h"
#include "Texts.h"
#include "Window.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "ui/AboutBox.h"
#include "ui/Application.h"
#include "ui/FormMain.h"
#include "ui/Panel.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

namespace drive {

using state::Problem;

inline QString q(const std::string &s) { return QString::fromStdString(s); }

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

// Makes w the active window, as a click on its title bar would: false if it
// was not shown or did not become active. Under X11 without a window manager
// nothing activates a window by itself (nor hands the activation back when a
// modal box closes): Qt then gives it the input focus directly, which needs
// the window on the screen first.
inline bool activate(QWidget *w)
{
    if (!w->isVisible()) w->show();
    if (!QTest::qWaitForWindowExposed(w)) return false;
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Activates the window or ends the test.
#define ACTIVATE(w) QVERIFY2(drive::activate(w), "the window was not shown or did not become active")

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

// A click into the text of a spin edit, which takes the focus and changes nothing.
inline void clickSpinText(ui::SpinEdit *spin) { click(spin, Qt::LeftButton, QPoint(10, 11)); }

// Where a spin edit draws its up or down arrow.
inline QRect spinArrowRect(QAbstractSpinBox *spin, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls =
        QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin->hasFrame();
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                         up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
}

// A click on a spin edit's arrow.
inline void clickSpinArrow(QAbstractSpinBox *spin, bool up)
{
    QTest::mouseClick(spin, Qt::LeftButton, {}, spinArrowRect(spin, up).center());
}

// The user scrolls the cell into view and clicks it.
// A right-click at `at` in w, as the window system delivers it to w's window,
// so that Qt turns it into a context-menu event.
inline void rightClick(QWidget *w, QPoint at)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, w->mapTo(window, at));
}

inline void clickCell(ui::StringGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    if (row > 0) grid->scrollTo(grid->model()->index(row - 1, col));
    const QRect r = grid->cellRect(col, row);
    QVERIFY2(!r.isEmpty(), "cell outside the grid");
    QTest::mouseClick(grid->viewport(), button, {}, r.center());
}

// The context menu that a right-click on the cell opens: null when none did.
inline QMenu *contextMenu(ui::StringGrid *grid, int col, int row)
{
    rightClick(grid->viewport(), grid->cellRect(col, row).center());
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The menu's item of this object name, or null.
inline QAction *menuItem(QMenu *menu, const char *name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

// A click on the open menu's item, enabled: "" when the menu closed after
// it, else what went wrong (the menu then closed by the caller's cleanup).
inline QString chooseMenuItem(QMenu *menu, const char *name)
{
    if (!menu) return QStringLiteral("no menu is open to choose «%1» from").arg(QLatin1String(name));
    QAction *item = menuItem(menu, name);
    if (!item || !item->isEnabled())
        return QStringLiteral("the menu has no enabled item «%1»").arg(QLatin1String(name));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
        return QStringLiteral("the menu stayed open after «%1»").arg(QLatin1String(name));
    return {};
}

// Chooses the item of the menu open now, or of the one a right-click on the
// cell opens, or ends the test.
#define CHOOSE(menu, name)                                                                                             \
    do {                                                                                                               \
        const QString d_ = drive::chooseMenuItem((menu), (name));                                                      \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                                                        \
    } while (false)
#define CHOOSE_ON_CELL(grid, col, row, name) CHOOSE(drive::contextMenu((grid), (col), (row)), (name))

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

// Steps a spin edit to `to` with the Up and Down keys.
inline void arrowTo(ui::SpinEdit *spin, int to)
{
    clickSpinText(spin);
    for (int v = spin->value(); v < to; ++v)
        key(Qt::Key_Up);
    for (int v = spin->value(); v > to; --v)
        key(Qt::Key_Down);
}

// m and n with the arrow keys, m < n at every step (m goes down first and up
// last). "" when they are set, else what they are.
inline QString setDimensions(ui::TFormMain &w, int m, int n)
{
    if (m < Problem.EquationCount) arrowTo(w.SpinEdit_m, m);
    arrowTo(w.SpinEdit_n, n);
    arrowTo(w.SpinEdit_m, m);
    if (Problem.EquationCount == m && Problem.VariableCount == n) return {};
    return QStringLiteral("m = %1, n = %2 after the arrows, %3 and %4 wanted")
        .arg(Problem.EquationCount)
        .arg(Problem.VariableCount)
        .arg(m)
        .arg(n);
}

// A change of m rewrites every value cell from the table: m up with its
// arrow key, and down again if it went up (with m = n - 1 the handler turns
// it back itself).
inline void refreshByM(ui::TFormMain &w)
{
    const int m = Problem.EquationCount;
    clickSpinText(w.SpinEdit_m);
    key(Qt::Key_Up);
    if (Problem.EquationCount != m) key(Qt::Key_Down);
    QCOMPARE(Problem.EquationCount, m);
}

// A named problem as a user types it: the m basis names, and the m + 1 rows
// of n + 1 values.
inline QStringList typedBasis(const problems::Problem &p)
{
    QStringList names;
    for (std::int32_t v : p.basis)
        names << q(state::variableName(v));
    return names;
}

inline QList<QStringList> typedRows(const problems::Problem &p)
{
    QList<QStringList> rows;
    for (const problems::Row &row : p.rows) {
        QStringList cells;
        for (const std::string &t : problems::texts(row))
            cells << q(t);
        rows << cells;
    }
    return rows;
}

// Types a whole problem into the window: n and m with the arrows, then the
// basis and every cell, and leaves the last cell so that it is committed.
// The problem as the texts typed: the m basis names and the m + 1 rows of
// n + 1 values. "" when the window took it, else what went wrong.
inline QString typeProblem(ui::TFormMain &w, int m, int n, const QStringList &basis, const QList<QStringList> &rows)
{
    const QString size = setDimensions(w, m, n);
    if (!size.isEmpty()) return size;
    ui::StringGrid *src = w.StGrid_SrcData;
    for (int r = 1; r <= m; ++r)
        typeCell(src, 0, r, basis[r - 1]);
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 1; c <= n + 1; ++c)
            typeCell(src, c, r, rows[r - 1][c - 1]);
    clickCell(src, 1, 1);
    return QTest::currentTestFailed() ? QStringLiteral("a cell could not be typed into") : QString();
}

// The same with a named problem, its basis typed as `basisTexts` when given.
inline QString typeProblem(ui::TFormMain &w, const problems::Problem &p, const QStringList &basisTexts = {})
{
    return typeProblem(w, p.m(), p.n, basisTexts.isEmpty() ? typedBasis(p) : basisTexts, typedRows(p));
}

#define TYPE_PROBLEM(window, ...)                                                                                      \
    do {                                                                                                               \
        const QString d_ = drive::typeProblem((window), __VA_ARGS__);                                                  \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                                                        \
    } while (false)

// Runs f inside the search: at the first message processing of its first pass.
inline void inSearch(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

// Waits (5 s at most) until every event posted so far, with the queued calls
// and zero timers that their handlers posted, has been handled: a call
// queued behind them has run. Before a check that something did not happen.
inline bool settle()
{
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, 5000);
}

// Rescues a test from a search that should have ended: once started, if
// the search still runs after `ms`, it is resumed (were it paused) and
// stopped, so that the test can fail with its message instead of waiting
// for ever. Check `fired` after the run.
class SearchWatchdog : public QObject {
public:
    explicit SearchWatchdog(ui::TFormMain &w) : w_(w)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            fired = w_.searchRunning();
            if (!fired) return;
            if (Problem.Paused) click(w_.BitBtn_Pause);
            click(w_.BitBtn_Stop);
        });
    }
    // Only the first start counts: a later one leaves the time running.
    void start(int ms = 5000)
    {
        if (!timer_.isActive() && !fired) timer_.start(ms);
    }
    bool fired = false;

private:
    ui::TFormMain &w_;
    QTimer timer_;
};

// Watches for a modal window while it lives: each time one that `matches`
// is shown, `handle` gets it inside its modal loop and must close it.
class ModalWatcher : public QObject {
public:
    ModalWatcher(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> handle, int intervalMs = 2,
                 QObject *parent = nullptr)
        : QObject(parent), matches_(std::move(matches)), handle_(std::move(handle))
    {
        timer_.setInterval(intervalMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (busy_ || !modal || !modal->isVisible() || !matches_(modal)) return;
            busy_ = true;
            ++shown;
            handle_(modal);
            busy_ = false;
        });
        timer_.start();
    }
    int shown = 0;

private:
    std::function<bool(QWidget *)> matches_;
    std::function<void(QWidget *)> handle_;
    QTimer timer_;
    bool busy_ = false;
};

// Counts each showing of the About box and closes it with its OK button
// after `check` has run inside its modal loop.
class AboutWatcher : public ModalWatcher {
public:
    std::function<void()> check;
    AboutWatcher()
        : ModalWatcher([](QWidget *w) { return w == ui::AboutBox; },
                       [this](QWidget *) {
                           if (check) check();
                           ui::AboutBox->BitBtnOK->click();
                       })
    {}
};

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
        ui::setErrorRecorder(
            [this](const QString &caption, const QString &t) { errors << caption + QLatin1Char('|') + t; });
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
        for (int c = 0; c < grid->colCount(); ++c)
            cells << grid->cellText(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The worked example of the minimum typed in the window as it starts (m = 2,
// n = 4): basis X3, X4, rows 1 1 1 0 | 5, 0 1 0 1 | 3, objective 1 2 0 0 | 0.
inline void typeMinimumExample(ui::StringGrid *src)
{
    const problems::Problem &p = problems::MinimumExample;
    typeCell(src, 0, 1, QStringLiteral("X3"));
    typeCell(src, 0, 2, QStringLiteral("X4"));
    for (int r = 1; r <= 3; ++r) {
        const std::vector<std::string> cells = problems::texts(p.rows[std::size_t(r - 1)]);
        for (int c = 1; c <= 5; ++c)
            typeCell(src, c, r, q(cells[std::size_t(c - 1)]));
    }
    // Leaving the last cell commits it.
    clickCell(src, 1, 1);
}

// The step log of the minimum example, rows 1 to 9 of the results grid.
inline QStringList minimumExampleLog()
{
    return {QStringLiteral("Крок 0:|||||"),   QStringLiteral("X3|1|1|1|0|5"), QStringLiteral("X4|0|1|0|1|3"),
            QStringLiteral("L(x)|1|2|0|0|0"), QStringLiteral("|||||"),        QStringLiteral("Крок 2:|||||"),
            QStringLiteral("X1|1|0|1|-1|2"),  QStringLiteral("X2|0|1|0|1|3"), QStringLiteral("L(x)|0|0|-1|-1|-8")};
}

// The minimum example's message (box A).
inline QString boxA() { return q(texts::success(true, "2", "6", "-8")); }

} // namespace drive

#pragma once
// The whole program run through its real start-up (ui::runApplication, the
// path main() takes) by a test that has no application of its own
// (QTEST_APPLESS_MAIN), driven by a script from inside its message loop;
// every message box it shows read and closed with Enter.
#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>
#include <functional>

#include "Driver.h"

namespace drive {

// The main window among the program's top-level windows, or null.
inline ui::TFormMain *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormMain")) return qobject_cast<ui::TFormMain *>(w);
    return nullptr;
}

// A message box as the program showed it.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QString button; // its one button's text, "?" when it had more
};

// One run of the program.
struct ProgramRun {
    QStringList arguments;         // after the program's name
    std::function<void()> atStart; // once the main loop has started
    // The script waits for this in the main loop itself (no box open);
    // without it, the script runs right after atStart.
    std::function<bool()> ready;
    std::function<void()> script;
};

namespace detail {
inline ProgramRun currentRun;
inline QList<Box> boxes;

inline void startRun()
{
    // Timers owned by the application, so that none outlives it.
    new ModalWatcher([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                     [](QWidget *w) {
                         auto *box = static_cast<QMessageBox *>(w);
                         const QList<QAbstractButton *> buttons = box->buttons();
                         boxes << Box{box->windowTitle(), box->text(), box->icon(),
                                      buttons.size() == 1 ? buttons.first()->text() : QStringLiteral("?")};
                         QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                     },
                     5, qApp);
    if (currentRun.atStart) currentRun.atStart();
    if (!currentRun.ready) {
        if (currentRun.script) currentRun.script();
        return;
    }
    auto *waiter = new QTimer(qApp);
    waiter->setInterval(10);
    QObject::connect(waiter, &QTimer::timeout, [waiter] {
        if (QThread::currentThread()->loopLevel() != 1 || !currentRun.ready()) return;
        waiter->stop();
        if (currentRun.script) currentRun.script();
    });
    waiter->start();
}
} // namespace detail

// The boxes the program has shown in the current or the latest run.
inline const QList<Box> &programBoxes() { return detail::boxes; }

// Runs the program over a fresh problem state, as a fresh process finds it;
// its exit code. Should it not end within 30 s it is ended with code 3, so
// that the test fails instead of hanging.
inline int runProgram(ProgramRun run)
{
    static const bool routineAdded = [] {
        // Called from the QApplication's constructor inside runApplication.
        qAddPreRoutine([] {
            QTimer::singleShot(0, qApp, &detail::startRun);
            auto *rescue = new QTimer(qApp);
            rescue->setSingleShot(true);
            QObject::connect(rescue, &QTimer::timeout, [] { QCoreApplication::exit(3); });
            rescue->start(30000);
        });
        return true;
    }();
    Q_UNUSED(routineAdded);
    detail::currentRun = std::move(run);
    detail::boxes.clear();
    state::Problem.reset();
    QByteArrayList args{"simplex-tableau"};
    for (const QString &a : detail::currentRun.arguments)
        args << a.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return ui::runApplication(int(args.size()), argv.data());
}

// Closes the main window as the user does, by Alt+F4; should it not become
// active, the test fails and the window is closed all the same, so that the
// program ends.
inline void closeByAltF4(ui::TFormMain *w)
{
    const auto close = qScopeGuard([w] { w->close(); });
    ACTIVATE(w);
    key(Qt::Key_F4, Qt::AltModifier);
}

} // namespace drive

#pragma once
// What the control tests share: a window with a string grid and another
// control to take the focus away, and the fixture that opens it before each
// test and records the errors that escape a handler meanwhile.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "support/Driver.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"

// A window with a grid and another control to take the focus away; every
// grid event is written to `log` in the order it was raised.
class GridWindow : public QWidget {
public:
    GridWindow()
    {
        auto *layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        other->setObjectName(QStringLiteral("other"));
        grid = new ui::StringGrid(this);
        layout->addWidget(other);
        layout->addWidget(grid);
        resize(600, 400);
        grid->setColCount(6);
        grid->setRowCount(5);
        grid->onSelectCell = [this](int c, int r, bool &canSelect) {
            log << QStringLiteral("select %1,%2").arg(c).arg(r);
            if (refuseSelect) canSelect = false;
        };
        grid->onKeyDown = [this](int &key, Qt::KeyboardModifiers) {
            log << QStringLiteral("down %1").arg(key);
            if (keyDownFilter) keyDownFilter(key);
        };
        grid->onKeyPress = [this](char32_t &key) {
            log << QStringLiteral("press %1").arg(uint(key));
            if (keyPressFilter) keyPressFilter(key);
        };
        grid->onEnter = [this] { log << QStringLiteral("enter"); };
        grid->onExit = [this] { log << QStringLiteral("exit"); };
    }

    bool show() { return drive::activate(this); }

    // Keys go where a user's keys go: to the focus widget.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, grid->cellRect(col, row).center());
    }

    // The grid focused and the log emptied.
    void focusGrid()
    {
        grid->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        log.clear();
    }

    QStringList events(const QString &prefix) const
    {
        QStringList out;
        for (const QString &e : log)
            if (e.startsWith(prefix)) out << e;
        return out;
    }

    ui::StringGrid *grid;
    QLineEdit *other;
    QStringList log;
    bool refuseSelect = false;
    std::function<void(int &)> keyDownFilter;
    std::function<void(char32_t &)> keyPressFilter;
};

// Each test starts from a shown GridWindow with the error box recorded, and
// leaves no recorder set and no modal box open.
struct ControlsFixture {
    std::unique_ptr<GridWindow> w;
    QStringList errors;

    void start()
    {
        errors.clear();
        ui::setErrorRecorder(
            [this](const QString &caption, const QString &text) { errors << caption + QStringLiteral(": ") + text; });
        w = std::make_unique<GridWindow>();
        QVERIFY(w->show());
    }

    void finish()
    {
        w.reset();
        ui::setErrorRecorder(nullptr);
        ui::setMessageRecorder(nullptr);
        ui::setBeepRecorder(nullptr);
        QVERIFY2(QApplication::activeModalWidget() == nullptr, "a modal box was left open");
    }
};

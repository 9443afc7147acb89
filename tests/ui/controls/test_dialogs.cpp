// The message boxes, the beep and the report of an escaped error, real
// and replaced by their recorders.
#include <QLabel>
#include <QMessageBox>
#include <stdexcept>

#include "ControlsFixture.h"

namespace {

// The one message box shown while it lives: `inspect` gets it inside its
// modal loop, then its first button closes it.
struct BoxWatcher : drive::ModalWatcher {
    explicit BoxWatcher(std::function<void(QMessageBox *)> inspect)
        : drive::ModalWatcher([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                              [inspect](QWidget *w) {
                                  auto *box = static_cast<QMessageBox *>(w);
                                  inspect(box);
                                  if (box->isVisible() && !box->buttons().isEmpty())
                                      QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
                                  if (box->isVisible()) box->reject();
                              },
                              10)
    {}
};

} // namespace

Q_DECLARE_METATYPE(ui::MsgKind)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestDialogs : public QObject, private ControlsFixture {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    void messageBoxShowsTextTitleIcon_data();
    void messageBoxShowsTextTitleIcon();
    void recordersReplaceBoxAndBeep();
    void reportErrorUsesApplicationTitle();
    void windowActiveAgainAfterTheBox();
};

// --- message boxes ----------------------------------------------------------

void TestDialogs::messageBoxShowsTextTitleIcon_data()
{
    QTest::addColumn<ui::MsgKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // clang-format off
    QTest::newRow("error") << ui::MsgKind::Error << "Error" << QMessageBox::Critical;
    QTest::newRow("warning") << ui::MsgKind::Warning << "Warning" << QMessageBox::Warning;
    QTest::newRow("information") << ui::MsgKind::Information << "Information" << QMessageBox::Information;
    // clang-format on
}

void TestDialogs::messageBoxShowsTextTitleIcon()
{
    QFETCH(ui::MsgKind, kind);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);

    QString seenTitle, seenText, seenButton, labelText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttons = 0;
    bool found = false, modal = false;
    BoxWatcher watcher([&](QMessageBox *box) {
        found = true;
        modal = QApplication::activeModalWidget() == box;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = int(box->buttons().size());
        seenButton = box->buttons().value(0)->text();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) labelText = label->text();
    });
    ui::MessageDlg(QStringLiteral("First line\r   indented\rlast"), kind);
    QVERIFY(found);
    QVERIFY(modal);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(buttons, 1);
    QCOMPARE(seenButton, QStringLiteral("OK"));
    // Each carriage return is a line break, the leading blanks stay.
    QCOMPARE(seenText, QStringLiteral("First line\n   indented\nlast"));
    QCOMPARE(labelText, seenText);
}

void TestDialogs::recordersReplaceBoxAndBeep()
{
    QStringList seen;
    ui::setMessageRecorder(
        [&](const QString &text, ui::MsgKind kind) { seen << QStringLiteral("%1 %2").arg(int(kind)).arg(text); });
    int beeps = 0;
    ui::setBeepRecorder([&] { ++beeps; });
    ui::MessageDlg(QStringLiteral("a\rb"), ui::MsgKind::Warning);
    ui::Beep();
    QCOMPARE(seen, QStringList{QStringLiteral("1 a\rb")});
    QCOMPARE(beeps, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestDialogs::reportErrorUsesApplicationTitle()
{
    ui::setApplicationTitle(QStringLiteral("Розв'язок виробничої задачі"));
    ui::reportError(std::runtime_error("Overflow"));
    QCOMPARE(errors, QStringList{QStringLiteral("Розв'язок виробничої задачі: Overflow")});

    // The real box: critical icon, one OK, captioned with the title.
    ui::setErrorRecorder(nullptr);
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttons = 0;
    BoxWatcher watcher([&](QMessageBox *box) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = int(box->buttons().size());
    });
    ui::guarded([] { throw std::range_error("Range check error"); });
    QCOMPARE(seenTitle, QStringLiteral("Розв'язок виробничої задачі"));
    QCOMPARE(seenText, QStringLiteral("Range check error"));
    QCOMPARE(seenIcon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

// The box closes and the window that was active is active again, its
// keyboard where it was: the next key lands in the edit that had it (under X
// with no window manager nothing else gives the window back its activation).
void TestDialogs::windowActiveAgainAfterTheBox()
{
    QTest::mouseClick(w->other, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), w->other);
    bool boxActive = false;
    BoxWatcher watcher([&](QMessageBox *box) {
        boxActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 2000);
    });
    ui::MessageDlg(QStringLiteral("Повідомлення"), ui::MsgKind::Information);
    QVERIFY(boxActive);
    QTRY_VERIFY(w->isActiveWindow());
    GridWindow::type(QStringLiteral("7"));
    QCOMPARE(w->other->text(), QStringLiteral("7"));
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"

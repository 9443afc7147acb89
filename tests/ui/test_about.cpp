// The About box: its fixed texts and layout, the four ways to close it with
// their modal results, and that it is hidden, not destroyed, and shows the
// same texts again.
#include <QtTest>

#include <QApplication>
#include <QLabel>

#include "support/Step.h"
#include "ui/AboutBox.h"
#include "ui/Panel.h"
#include "ui/controls/BitmapButton.h"

using ui::TAboutBox;

namespace {

// One row of expectations for a label inside Panel1. The name is the object name verifyTexts
// searches by, and it also labels the failure message, so it has to match the object name exactly.
struct LabelLayout {
    const char *name;
    QRect geometry; // width 0: fitted to the text
    QString text;
    bool centred;
};

// Version1 is expected to be empty. Its text advance is then 0, so the check that the text fits
// holds for it at whatever width the label has.
QList<LabelLayout> fixedLabels()
{
    return {
        {"Label2", {88, 16, 225, 13}, QStringLiteral("Розв'язок виробничої задачі"), true},
        {"Label4", {88, 32, 225, 13}, QStringLiteral("за допомогою лінійного програмування"), true},
        {"ProductName", {120, 48, 165, 13}, QStringLiteral("Лабораторна робота з предмету"), false},
        {"Label1", {152, 64, 107, 13}, QStringLiteral("\"ЛОРТ\""), false},
        {"Version", {8, 90, 0, 13}, QStringLiteral("Version 1.0.0.2"), false},
        {"Version1", {8, 106, 0, 13}, QString(), false},
    };
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

    void verifyTexts(const TAboutBox &box)
    {
        // A failed check here returns only from verifyTexts, not from the slot that called it.
        // That is why the slots call it through STEP.
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        for (const LabelLayout &l : fixedLabels()) {
            // findChild gives null when no QLabel in the panel has that name, so the pointer is
            // checked before the first use of label.
            auto *label = box.Panel1->findChild<QLabel *>(QLatin1String(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), l.text);
            QCOMPARE(label->pos(), l.geometry.topLeft());
            QCOMPARE(label->height(), 13);
            if (l.geometry.width() > 0) QCOMPARE(label->width(), l.geometry.width());
            QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), l.centred);
            // Every text fits its label.
            QVERIFY2(label->fontMetrics().horizontalAdvance(l.text) <= label->width(), l.name);
        }
        // The credit and the bracketed line are pinned by their start or end, their rectangle and
        // their fit, so the words between may change as long as they stay within 144 and 286
        // pixels.
        QVERIFY(box.CreditLabel->text().startsWith(QStringLiteral("Розробник - ")));
        QCOMPARE(box.CreditLabel->geometry(), QRect(8, 120, 144, 13));
        QVERIFY(box.CreditLabel->fontMetrics().horizontalAdvance(box.CreditLabel->text()) <= 144);
        QVERIFY(box.Label3->text().startsWith(QLatin1Char('(')));
        QVERIFY(box.Label3->text().endsWith(QLatin1Char(')')));
        QCOMPARE(box.Label3->geometry(), QRect(8, 136, 286, 13));
        QVERIFY(box.Label3->fontMetrics().horizontalAdvance(box.Label3->text()) <= 286);
    }

private slots:
    void layout()
    {
        TAboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QVERIFY(!box.isVisible());
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(box.minimumSize(), QSize(375, 213));
        QCOMPARE(box.maximumSize(), QSize(375, 213));
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 361, 161));
        QCOMPARE(box.Panel1->outerBevel(), ui::Panel::Bevel::Lowered);
        QCOMPARE(box.Panel1->innerBevel(), ui::Panel::Bevel::Raised);
        QCOMPARE(box.ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        QVERIFY(box.ProgramIcon->hasScaledContents());
        QCOMPARE(box.ProgramIcon->pixmap().size(), QSize(32, 32));
        QCOMPARE(box.BitBtnOK->geometry(), QRect(136, 180, 75, 25));
        QCOMPARE(box.BitBtnOK->text(), QStringLiteral("OK"));
        QVERIFY(box.BitBtnOK->isDefault());
        STEP(verifyTexts(box));
    }

    // Enter, Esc and the button all give mrOk; the window's close box alone gives mrCancel.
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // clang-format off
        QTest::newRow("Enter") << "enter" << TAboutBox::mrOk;
        QTest::newRow("Esc") << "esc" << TAboutBox::mrOk;
        QTest::newRow("OK button") << "ok" << TAboutBox::mrOk;
        QTest::newRow("close box") << "close" << TAboutBox::mrCancel;
        // clang-format on
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TAboutBox box;
        // The same object is shown twice, so a result or a text left over from the first showing
        // would fail in the second round.
        for (int showing = 1; showing <= 2; ++showing) {
            bool wasShownModal = false;
            // ShowModal blocks, so the closing action is queued first and runs inside its modal
            // loop. With the box as context object, the timer is dropped if the box dies before it
            // fires.
            QTimer::singleShot(0, &box, [&] {
                // The state is stored and checked after ShowModal returns. A QVERIFY failing in
                // the lambda would leave only the lambda, before the box was closed, and the modal
                // loop would go on.
                wasShownModal = box.isVisible() && QApplication::activeModalWidget() == &box;
                if (how == QLatin1String("enter"))
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
                else if (how == QLatin1String("esc"))
                    QTest::keyClick(&box, Qt::Key_Escape);
                else if (how == QLatin1String("ok"))
                    QTest::mouseClick(box.BitBtnOK, Qt::LeftButton);
                else
                    box.close(); // what the window's close box does
            });
            QCOMPARE(box.ShowModal(), result);
            QVERIFY(wasShownModal);
            QVERIFY(!box.isVisible());
            STEP(verifyTexts(box));
        }
    }

    void centredOnTheScreen()
    {
        TAboutBox box;
        QPoint centre;
        QTimer::singleShot(0, &box, [&] {
            // The position is read while the box is still on the screen, frame included; the
            // comparison waits until ShowModal has returned.
            centre = box.frameGeometry().center();
            box.BitBtnOK->click();
        });
        box.ShowModal();
        const QRect screen = box.screen()->availableGeometry();
        // One pixel of difference is allowed because QRect::center works in whole pixels: a width
        // of 375 starting at 0 has its centre at (0 + 374) / 2 = 187, and a frame of odd or even
        // width rounds differently from the screen.
        QVERIFY(qAbs(centre.x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(centre.y() - screen.center().y()) <= 1);
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"

/*
 * Keeps the window responsive while a model is being read, and asks for consent before a read
 * without protection. The wait first blocks briefly, then hands control to a modal dialog whose
 * timer polls the reading; whichever comes first, the end of the reading or the user's rejection,
 * closes the dialog. Both functions return a plain yes or no, and any way out of the question
 * other than its accept button means no.
 */
#include "ui/files/ReaderWait.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/controls/Dialogs.h"

namespace ui {

namespace {

constexpr int QuietMs = 300; // an answer within this shows no box
// Also the longest the box normally lingers after the reader has ended.
constexpr int PollMs = 20;

// Whole seconds, cut rather than rounded: 2.9 shows as 2.
QString secondsText(double seconds) { return QStringLiteral("Минуло %1 с").arg(int(seconds)); }

} // namespace

bool waitForReader(QWidget &window, model::ForeignReading &reading)
{
    // Blocks this thread, so no events are handled until it returns.
    if (reading.wait(QuietMs)) return true;

    QDialog box(&window);
    box.setObjectName(QStringLiteral("ReaderWaitBox"));
    box.setWindowTitle(applicationTitle());
    auto *text = new QLabel(QStringLiteral("Читання моделі…"), &box);
    text->setObjectName(QStringLiteral("Label_Reading"));
    auto *seconds = new QLabel(secondsText(reading.secondsPassed()), &box);
    seconds->setObjectName(QStringLiteral("Label_Seconds"));
    auto *cancel = new QPushButton(QStringLiteral("Скасувати"), &box);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(seconds);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);

    // Set only by the poll, so it tells the two ways of closing apart without the dialog's result
    // code.
    bool ended = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        // A zero wait only asks, leaving the event loop free to repaint and take clicks.
        if (reading.wait(0)) {
            ended = true;
            box.accept();
            return;
        }
        seconds->setText(secondsText(reading.secondsPassed()));
    });
    // Must start before execModal, which returns only once the box is closed.
    poll.start(PollMs);
    // Escape rejects the dialog, as the close button does: both cancel.
    execModal(box);
    poll.stop();
    if (ended) return true;
    reading.cancel();
    return false;
}

bool askToTrustModel(QWidget &window, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Модель «%1» не вдається відгородити від ваших файлів: система не дає ні "
                                   "Landlock, ні seccomp, а модель MathProg може записувати файли.\r\rПрочитати її "
                                   "без захисту? Робіть це лише з моделлю, якій довіряєте.")
                        .arg(QDir::toNativeSeparators(path))
                        .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                    QMessageBox::NoButton, &window);
    box.setObjectName(QStringLiteral("TrustModelBox"));
    QPushButton *read = box.addButton(QStringLiteral("&Прочитати без захисту"), QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(QStringLiteral("&Не читати"), QMessageBox::RejectRole);
    // Enter and Escape both land on the refusal, so reading takes a deliberate choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    execModal(box);
    return box.clickedButton() == read;
}

} // namespace ui

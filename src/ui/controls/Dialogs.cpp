#include "ui/controls/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

MessageRecorder &messageRecorder()
{
    static MessageRecorder recorder;
    return recorder;
}

BeepRecorder &beepRecorder()
{
    static BeepRecorder recorder;
    return recorder;
}

ErrorRecorder &errorRecorder()
{
    static ErrorRecorder recorder;
    return recorder;
}

QString &titleStore()
{
    static QString title;
    return title;
}

// The program's texts break lines with a lone carriage return, which a Qt
// label would draw as a blank: it becomes a line feed. Plain text keeps the
// leading blanks of each line.
QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, QString(), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    // The texts break their lines where they mean to; Qt would also wrap any
    // line wider than 500 pixels, splitting a sentence in two.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString &line : box.text().split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(widest + 2 * label->margin() + 1);
    }
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void MessageDlg(const QString &text, MsgKind kind)
{
    if (auto recorder = messageRecorder()) {
        recorder(text, kind);
        return;
    }
    switch (kind) {
    case MsgKind::Error: showBox(QMessageBox::Critical, QStringLiteral("Error"), text); break;
    case MsgKind::Warning: showBox(QMessageBox::Warning, QStringLiteral("Warning"), text); break;
    case MsgKind::Information: showBox(QMessageBox::Information, QStringLiteral("Information"), text); break;
    }
}

void Beep()
{
    if (auto recorder = beepRecorder()) {
        recorder();
        return;
    }
    QApplication::beep();
}

void setApplicationTitle(const QString &title) { titleStore() = title; }

QString applicationTitle() { return titleStore().isEmpty() ? QGuiApplication::applicationDisplayName() : titleStore(); }

void reportError(const std::exception &error)
{
    // This runs inside the guard's catch clauses: nothing may escape from it.
    try {
        const QString text = QString::fromUtf8(error.what());
        if (auto recorder = errorRecorder()) {
            recorder(applicationTitle(), text);
            return;
        }
        showBox(QMessageBox::Critical, applicationTitle(), text);
    } catch (...) {}
}

void setMessageRecorder(MessageRecorder recorder) { messageRecorder() = std::move(recorder); }

void setBeepRecorder(BeepRecorder recorder) { beepRecorder() = std::move(recorder); }

void setErrorRecorder(ErrorRecorder recorder) { errorRecorder() = std::move(recorder); }

} // namespace ui

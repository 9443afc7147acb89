#pragma once
// Files on disk and the dialogs that name them, as the window tests meet
// them: a modal window waited for as a user waits for it to appear, Qt's
// file dialog answered by typing into it, a file's bytes written and read.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "Driver.h"

namespace drive {

// Runs f once a modal window of type T is up, polled from the event loop.
template <typename T>
void whenModal(std::function<void(T *)> f)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

// What the answered file dialog was.
struct FileDialogSeen {
    bool shown = false;
    QString folder; // where it opened
};

// Answers the next file dialog: its file type chosen with `typeDowns` Down
// presses on its type box, `path` typed over its file name, Enter. Should
// the dialog not take the name, it is cancelled and the test fails instead
// of waiting for ever.
inline std::shared_ptr<FileDialogSeen> answerFileDialog(const QString &path, int typeDowns = 0)
{
    auto seen = std::make_shared<FileDialogSeen>();
    whenModal<QFileDialog>([seen, path, typeDowns](QFileDialog *dialog) {
        seen->shown = true;
        seen->folder = dialog->directory().absolutePath();
        // No window manager activates the dialog by itself.
        activate(dialog);
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < typeDowns && types; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            QFAIL("the file dialog has no file name field");
        }
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, path);
        // The name's completer list, if it opened, goes first.
        if (QWidget *popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL("the file dialog did not take the name");
        }
    });
    return seen;
}

// The file's bytes; none when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as the whole file: false when it could not.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file dragged from a file manager and dropped on the window, as Qt
// delivers it (the drag entering, then the drop): true when the window took
// it.
inline bool drop(QWidget *window, const QString &path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    // The file opens once the drop has finished.
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

} // namespace drive

#include "ui/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ui {

bool isSpecialFile(const QString &path)
{
    const QFileInfo info(path); // a link's target
    return info.exists() && !info.isFile() && !info.isDir();
}

namespace {

// Whether path, or a link on the way to what it names, lies under /dev or
// /proc: /dev/stdout, /dev/fd/1, /proc/self/fd/1 name an open descriptor
// even when it is a regular file (standard output redirected to one), and
// a save renamed over such a path would replace the system's own link.
bool throughDescriptor(const QString &path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links < 40; ++links) {
        if (at.startsWith(QLatin1String("/dev/")) || at.startsWith(QLatin1String("/proc/"))) return true;
        const QFileInfo info(at);
        if (!info.isSymLink()) return false;
        at = info.symLinkTarget();
    }
    return false;
}

} // namespace

WholeFileResult writeWholeFile(const QString &path, const char *data, qint64 size)
{
    WholeFileResult result;
    const auto fill = [&](const QFileDevice &file) {
        result.error = file.error();
        result.errorText = file.errorString();
    };
    if (isSpecialFile(path) || throughDescriptor(path)) {
        QFile file(path);
        // No truncation asked of a device, only of a regular file (standard
        // output redirected into one); unbuffered, so a short write shows.
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
                                         | (QFileInfo(path).isFile() ? QIODevice::Truncate : QIODevice::NotOpen);
        result.written = file.open(mode) && file.write(data, size) == size;
        if (!result.written) fill(file);
        return result;
    }
    QSaveFile file(path);
    // Unbuffered: a write cut short (a full disk) shows in write()'s count;
    // through the buffer, commit() was seen to miss it and keep a truncated file.
    result.written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data, size) == size;
    if (!result.written) {
        fill(file);
        file.cancelWriting();
        return result;
    }
    result.written = file.commit();
    if (!result.written) fill(file);
    return result;
}

} // namespace ui

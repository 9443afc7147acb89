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

WholeFileResult writeWholeFile(const QString &path, const char *data, qint64 size)
{
    WholeFileResult result;
    const auto fill = [&](const QFileDevice &file) {
        result.error = file.error();
        result.errorText = file.errorString();
    };
    if (isSpecialFile(path)) {
        QFile file(path);
        // No truncation asked of a device; unbuffered, so a short write shows.
        result.written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data, size) == size;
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

#pragma once
// A whole file written at once, the way every save and export writes it.
//
// A regular file (or a new one) is written aside and renamed over the old
// one only when complete, so a failure leaves the old file as it was;
// symbolic links are followed to the file they name. A path that names
// something other than a regular file or a folder (a device such as
// /dev/null, a FIFO, a terminal, /dev/stdout) is written directly: renaming
// over it would put a regular file in the place of the device. So is a
// path under /dev or /proc, or a link through one, whatever it names:
// /dev/stdout with standard output redirected into a regular file is that
// file, truncated, and never a rename over /dev/stdout itself.
#include <QFileDevice>
#include <QString>

namespace ui {

struct WholeFileResult {
    bool written = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString errorText; // Qt's words for the failure
};

WholeFileResult writeWholeFile(const QString &path, const char *data, qint64 size);

// Whether path exists and is neither a regular file nor a folder.
bool isSpecialFile(const QString &path);

} // namespace ui

#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a directory");
    // The rename would replace a read-only file too, so refuse it here. The owner's write bit
    // is checked as well, because access() grants everything to the superuser.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return QStringLiteral("the file is read-only");

    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile takes a short write (a full disk, a file size limit)
    // for success and commits a torn file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 written = file.write(data);
    if (written != data.size()) {
        const QString reason = written < 0 ? file.errorString()
                                           : QStringLiteral("the disk is full or the file is too large (%1 of %2 bytes "
                                                            "written)")
                                                 .arg(written)
                                                 .arg(data.size());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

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
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

#include "platform/AtomicFile.h"

#include "platform/WriteLeftovers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {
struct AtomicFile {
    Q_DECLARE_TR_FUNCTIONS(AtomicFile)
};
} // namespace

std::optional<QString> ReplaceRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return AtomicFile::tr("это папка");
    // The rename would replace a read-only file too, so refuse it here. The owner's write bit
    // is checked as well, because access() grants everything to the superuser.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return AtomicFile::tr("файл только для чтения");
    return std::nullopt;
}

std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data)
{
    if (auto refusal = ReplaceRefusal(path))
        return refusal;

    RemoveWriteLeftovers(path);

    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile takes a short write (a full disk, a file size limit)
    // for success and commits a torn file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 written = file.write(data);
    if (written != data.size()) {
        const QString reason = written < 0 ? file.errorString()
                                           : AtomicFile::tr("диск заполнен или файл слишком велик (записано %1 из "
                                                          "%2 байт)")
                                                 .arg(written)
                                                 .arg(data.size());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

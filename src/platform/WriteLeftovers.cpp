#include "platform/WriteLeftovers.h"

#include "platform/TemporaryName.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr qint64 kMinimumAgeSeconds = 60;

#ifdef Q_OS_WIN
// Opening without sharing fails while any process has the file open; opened so, it goes
// when it is closed.
void RemoveUnlessOpen(const QString &path)
{
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), DELETE, 0,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}
#else
// Whether any process this user may look at has the file open, by the links in /proc; true
// when that cannot be known.
bool IsOpen(const QString &path)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        return true;
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QDirIterator descriptors(processes.next() + QStringLiteral("/fd"), QDir::AllEntries | QDir::System);
        while (descriptors.hasNext()) {
            char link[4096];
            const QByteArray descriptor = QFile::encodeName(descriptors.next());
            const ssize_t size = readlink(descriptor.constData(), link, sizeof link);
            if (size == target.size() && target == QByteArrayView(link, size))
                return true;
        }
    }
    return false;
}

void RemoveUnlessOpen(const QString &path)
{
    if (!IsOpen(path))
        QFile::remove(path);
}
#endif

} // namespace

void RemoveWriteLeftovers(const QString &path)
{
    const QFileInfo target(path);
    const QString targetName = target.fileName();
    if (targetName.isEmpty())
        return;
    const QDir directory = target.absoluteDir();
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kMinimumAgeSeconds);
    // Names are matched here rather than by a name filter, which would compile a regular
    // expression on every write.
    QDirIterator entries(directory.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString candidate = entries.next();
        if (!IsTemporaryNameOf(entries.fileName(), targetName))
            continue;
        const QFileInfo info(candidate);
        if (info.isSymLink() || info.lastModified().toUTC() > oldest)
            continue;
        RemoveUnlessOpen(candidate);
    }
}

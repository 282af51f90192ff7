#include "platform/WriteLeftovers.h"

#include "platform/TemporaryName.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dirent.h>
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

// The names in folder that begin with a dot, as every temporary name does. This runs before
// every write, and the backup folder holds many files: only those names are decoded.
QStringList DotNamesIn(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_WIN
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().startsWith(u'.'))
            names.append(entries.fileName());
    }
#else
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return names;
    while (const dirent *entry = readdir(entries)) {
        if (entry->d_name[0] == '.' && entry->d_type != DT_DIR)
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(entries);
#endif
    return names;
}

// The name of the file that name is a temporary name of, or nothing when name is of no
// temporary form. The form's part after the file's name is as long as a fresh temporary
// name of no name, less its leading dot.
std::optional<QString> TargetOfTemporaryName(const QString &name)
{
    static const qsizetype kFormLength = NewTemporaryName(QString()).size();
    if (name.size() <= kFormLength)
        return std::nullopt;
    QString target = name.sliced(1, name.size() - kFormLength);
    if (!IsTemporaryNameOf(name, target))
        return std::nullopt;
    return target;
}

// Removes the files of folder that isLeftover accepts by name, if they are old enough, open
// nowhere, and regular files, not symbolic links.
void RemoveLeftovers(const QString &folder, const std::function<bool(const QString &name)> &isLeftover)
{
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kMinimumAgeSeconds);
    for (const QString &name : DotNamesIn(folder)) {
        if (!isLeftover(name))
            continue;
        const QFileInfo info(folder + u'/' + name);
        if (info.isSymLink() || !info.isFile() || info.lastModified().toUTC() > oldest)
            continue;
        RemoveUnlessOpen(info.filePath());
    }
}

}  // namespace

void RemoveWriteLeftovers(const QString &path)
{
    const QFileInfo target(path);
    const QString targetName = target.fileName();
    if (targetName.isEmpty())
        return;
    // Names are matched here rather than by a name filter, which would compile a regular
    // expression on every write.
    RemoveLeftovers(target.absoluteDir().absolutePath(),
                    [&](const QString &name) { return IsTemporaryNameOf(name, targetName); });
}

void RemoveWriteLeftoversIn(const QString &folder, const std::function<bool(const QString &targetName)> &isTarget)
{
    const QString absolute = QDir(folder).absolutePath();
    RemoveLeftovers(absolute, [&](const QString &name) {
        const std::optional<QString> target = TargetOfTemporaryName(name);
        return target && isTarget(*target);
    });
}

#include "platform/AtomicFile.h"

#include "platform/PathRules.h"
#include "platform/SystemReason.h"
#include "platform/TemporaryName.h"
#include "platform/WriteLeftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct AtomicFile {
    Q_DECLARE_TR_FUNCTIONS(AtomicFile)
};

QString DiskFull(qint64 written, qint64 size)
{
    return AtomicFile::tr("диск заполнен или файл слишком велик (записано %1 из %2 байт)").arg(written).arg(size);
}

// The file that a write of path replaces: the end of a chain of symbolic links, so that the
// link stays and its file gets the new contents; path itself when the chain is too long.
QString FinalTarget(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymbolicLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymbolicLink() ? path : file.filePath();
}

// A fresh temporary path beside target.
QString TemporaryPathBeside(const QString &target)
{
    const QFileInfo file(target);
    return QDir::toNativeSeparators(file.dir().filePath(NewTemporaryName(file.fileName())));
}

// Tries fresh temporary names until create makes one; a clash with an existing name is the
// only reason to try again. Returns the path, or an empty one when create failed otherwise.
template <typename Create>
QString CreateTemporary(const QString &target, Create create)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = TemporaryPathBeside(target);
        if (create(temporary))
            return temporary;
#ifdef Q_OS_WIN
        if (GetLastError() != ERROR_FILE_EXISTS)
#else
        if (errno != EEXIST)
#endif
            break;
    }
    return QString();
}

#ifdef Q_OS_WIN

LPCWSTR Wide(const QString &path) { return reinterpret_cast<LPCWSTR>(path.utf16()); }

bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

std::optional<QString> WriteAll(HANDLE file, const QByteArray &data, const QString &target)
{
    qint64 written = 0;
    while (written < data.size()) {
        const DWORD chunk = DWORD(std::min<qint64>(data.size() - written, 1 << 30));
        DWORD done = 0;
        if (!WriteFile(file, data.constData() + written, chunk, &done, nullptr)) {
            const DWORD error = GetLastError();
            return IsDiskFull(error) ? DiskFull(written, data.size()) : SystemErrorReason(int(error), target);
        }
        if (done == 0)
            return DiskFull(written, data.size());
        written += done;
    }
    return std::nullopt;
}

// A new hidden temporary file beside target, open for writing; an invalid handle and an
// empty path when none can be made.
HANDLE CreateHiddenBeside(const QString &target, QString &temporary)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    temporary = CreateTemporary(target, [&](const QString &path) {
        file = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    return file;
}

// Flushes the written temporary file to the disk and closes it (whether or not the flush
// succeeds), then shows it, as the file it replaces is shown once it is in place.
std::optional<QString> FlushAndShow(HANDLE file, const QString &temporary, const QString &target)
{
    const bool flushed = FlushFileBuffers(file);
    const DWORD flushError = GetLastError();
    CloseHandle(file);
    if (!flushed)
        return SystemErrorReason(int(flushError), target);
    const DWORD attributes = GetFileAttributesW(Wide(temporary));
    const DWORD shown = attributes & ~FILE_ATTRIBUTE_HIDDEN;
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !SetFileAttributesW(Wide(temporary), shown ? shown : FILE_ATTRIBUTE_NORMAL))
        return SystemErrorReason(int(GetLastError()), target);
    return std::nullopt;
}

// The rename itself reaches the disk before it returns: no folder to flush after it.
std::optional<QString> MoveInPlace(const QString &temporary, const QString &target)
{
    if (!MoveFileExW(Wide(temporary), Wide(QDir::toNativeSeparators(target)),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return SystemErrorReason(int(GetLastError()), target);
    return std::nullopt;
}

// Writes data into a new hidden temporary file, flushed to the disk, and moves it over
// target; a failure removes the temporary file.
std::optional<QString> ReplaceFile(const QString &target, const QByteArray &data)
{
    QString temporary;
    HANDLE file = CreateHiddenBeside(target, temporary);
    if (temporary.isEmpty())
        return SystemErrorReason(int(GetLastError()), target);
    const auto fail = [&](const QString &reason) {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        DeleteFileW(Wide(temporary));
        return reason;
    };

    if (auto error = WriteAll(file, data, target))
        return fail(*error);
    // Closed by the flush, whatever it gives.
    if (auto error = FlushAndShow(std::exchange(file, INVALID_HANDLE_VALUE), temporary, target))
        return fail(*error);
    if (auto error = MoveInPlace(temporary, target))
        return fail(*error);
    return std::nullopt;
}

#else

bool IsDiskFull(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

QByteArray Native(const QString &path) { return QFile::encodeName(path); }

// Closes the descriptor when it goes.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

std::optional<QString> WriteAll(int fd, const QByteArray &data, const QString &target)
{
    qint64 written = 0;
    while (written < data.size()) {
        const size_t chunk = size_t(std::min<qint64>(data.size() - written, 1 << 30));
        const ssize_t done = write(fd, data.constData() + written, chunk);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return IsDiskFull(errno) ? DiskFull(written, data.size()) : SystemErrorReason(errno, target);
        if (done == 0)
            return DiskFull(written, data.size());
        written += done;
    }
    return std::nullopt;
}

// The permissions of the new file: the old file's, or for a new one what the user's
// umask leaves of read and write for everyone. Until they are set the file is the owner's
// alone.
std::optional<mode_t> KeptMode(const QString &target)
{
    struct stat old;
    if (stat(Native(target).constData(), &old) != 0)
        return std::nullopt;
    return old.st_mode & 07777;
}

// Where the system offers it, an anonymous file in the folder of target: nobody sees it
// until it is whole, and a kill leaves nothing. -1 where it is refused.
int OpenAnonymous(const QString &target, mode_t mode)
{
#ifdef O_TMPFILE
    // Linking the anonymous file later goes through /proc.
    if (access("/proc/self/fd", X_OK) == 0) {
        const QByteArray folder = Native(QFileInfo(target).dir().path());
        return open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    }
#else
    Q_UNUSED(target);
    Q_UNUSED(mode);
#endif
    return -1;
}

void SyncFolder(const QString &target)
{
    // The rename has replaced the file already: a folder that cannot be synchronised leaves
    // it replaced, so nothing is reported.
    const int folder = open(Native(QFileInfo(target).dir().path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

// A new temporary file beside target, made with mode and open for writing in file; its
// path, or an empty one when none can be made (errno says why).
QString CreateNamedBeside(const QString &target, mode_t mode, Descriptor &file)
{
    return CreateTemporary(target, [&](const QString &path) {
        file.fd = open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return file.fd >= 0;
    });
}

// Fills a new file with data, giving it the permissions of the file it replaces (keptMode)
// where there is one.
std::optional<QString> FillNewFile(int fd, std::optional<mode_t> keptMode, const QByteArray &data,
                                   const QString &target)
{
    if (keptMode && fchmod(fd, *keptMode) != 0)
        return SystemErrorReason(errno, target);
    return WriteAll(fd, data, target);
}

// Writes data into an anonymous or a new temporary file, synchronised to the disk, gives
// it a temporary name where it has none and renames it over target; a failure removes the
// temporary file.
std::optional<QString> ReplaceFile(const QString &target, const QByteArray &data)
{
    const std::optional<mode_t> keptMode = KeptMode(target);
    const mode_t createMode = keptMode ? 0600 : 0666;
    Descriptor file;
    file.fd = OpenAnonymous(target, createMode);
    const bool anonymous = file.fd >= 0;
    QString temporary;
    if (!anonymous) {
        temporary = CreateNamedBeside(target, createMode, file);
        if (temporary.isEmpty())
            return SystemErrorReason(errno, target);
    }
    const auto fail = [&](const QString &reason) {
        if (!temporary.isEmpty())
            unlink(Native(temporary).constData());
        return reason;
    };

    if (auto error = FillNewFile(file.fd, keptMode, data, target))
        return fail(*error);
    if (fsync(file.fd) != 0)
        return fail(SystemErrorReason(errno, target));
    if (anonymous) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
        temporary = CreateTemporary(target, [&](const QString &path) {
            return linkat(AT_FDCWD, self.constData(), AT_FDCWD, Native(path).constData(), AT_SYMLINK_FOLLOW) == 0;
        });
        if (temporary.isEmpty())
            return SystemErrorReason(errno, target);
    }
    if (rename(Native(temporary).constData(), Native(target).constData()) != 0)
        return fail(SystemErrorReason(errno, target));
    SyncFolder(target);
    return std::nullopt;
}

// Writes data into a new temporary file beside target, with target's permissions, not yet
// flushed; returns its path and fills reason when it cannot (then no file is left).
QString StageBeside(const QString &target, const QByteArray &data, QString &reason)
{
    const std::optional<mode_t> keptMode = KeptMode(target);
    Descriptor file;
    const QString temporary = CreateNamedBeside(target, keptMode ? 0600 : 0666, file);
    if (temporary.isEmpty()) {
        reason = SystemErrorReason(errno, target);
        return {};
    }
    const auto error = FillNewFile(file.fd, keptMode, data, target);
    if (!error)
        return temporary;
    unlink(Native(temporary).constData());
    reason = *error;
    return {};
}

#endif

}  // namespace

std::optional<QString> ReplaceRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return AtomicFile::tr("это папка");
    // The rename would replace a read-only file too, so refuse it here. The owner's write bit
    // is checked as well, because access() grants everything to the superuser; it comes from
    // the file's mode alone, where all of permissions() would ask access() three times more.
    if (info.exists() && (!info.isWritable() || !info.permission(QFileDevice::WriteOwner)))
        return AtomicFile::tr("файл только для чтения");
    return std::nullopt;
}

std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data, Leftovers leftovers)
{
    if (auto refusal = ReplaceRefusal(path))
        return refusal;
    const QString target = FinalTarget(path);
    if (leftovers == Leftovers::Remove)
        RemoveWriteLeftovers(target);
    return ReplaceFile(target, data);
}

void RemoveWriteLeftoversOf(const QStringList &paths)
{
    QHash<QString, QSet<QString>> namesByFolder;
    for (const QString &path : paths) {
        const QFileInfo target(FinalTarget(path));
        namesByFolder[target.absolutePath()].insert(FullPathKey(target.fileName()));
    }
    for (auto folder = namesByFolder.cbegin(); folder != namesByFolder.cend(); ++folder) {
        RemoveWriteLeftoversIn(folder.key(),
                               [&](const QString &name) { return folder.value().contains(FullPathKey(name)); });
    }
}

FileGroup::~FileGroup()
{
    for (const Staged &file : std::as_const(staged_)) {
        if (file.placed)
            continue;
#ifdef Q_OS_WIN
        if (file.handle)
            CloseHandle(file.handle);
        DeleteFileW(Wide(file.temporary));
#else
        unlink(Native(file.temporary).constData());
#endif
    }
}

std::optional<QString> FileGroup::Stage(const QString &path, const QByteArray &data)
{
    if (auto refusal = ReplaceRefusal(path))
        return refusal;
    Staged file;
    file.target = FinalTarget(path);
#ifdef Q_OS_WIN
    HANDLE handle = CreateHiddenBeside(file.target, file.temporary);
    if (file.temporary.isEmpty())
        return SystemErrorReason(int(GetLastError()), file.target);
    if (auto error = WriteAll(handle, data, file.target)) {
        CloseHandle(handle);
        DeleteFileW(Wide(file.temporary));
        return error;
    }
    file.handle = handle;
#else
    QString reason;
    file.temporary = StageBeside(file.target, data, reason);
    if (file.temporary.isEmpty())
        return reason;
#endif
    staged_.append(file);
    return std::nullopt;
}

std::optional<FileGroup::Failure> FileGroup::Flush()
{
    std::optional<Failure> failure;
#ifdef Q_OS_WIN
    // All written first, so that the system may have written most of them already.
    for (qsizetype i = 0; i < staged_.size(); ++i) {
        Staged &file = staged_[i];
        if (!file.handle)
            continue;
        auto error = FlushAndShow(std::exchange(file.handle, nullptr), file.temporary, file.target);
        if (error && !failure)
            failure = Failure{i, *error};
    }
#else
    // One flush of each file system: it writes the data of every file on it at once, where
    // a flush of each file waits for the disk once per file.
    QSet<dev_t> flushed;
    for (qsizetype i = 0; i < staged_.size() && !failure; ++i) {
        const Staged &file = staged_[i];
        struct stat info;
        if (stat(Native(file.temporary).constData(), &info) != 0) {
            failure = Failure{i, SystemErrorReason(errno, file.target)};
            break;
        }
        if (flushed.contains(info.st_dev))
            continue;
        Descriptor descriptor;
        descriptor.fd = open(Native(file.temporary).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor.fd < 0 || syncfs(descriptor.fd) != 0)
            failure = Failure{i, SystemErrorReason(errno, file.target)};
        flushed.insert(info.st_dev);
    }
#endif
    return failure;
}

std::optional<QString> FileGroup::Place(qsizetype index)
{
    Staged &file = staged_[index];
#ifdef Q_OS_WIN
    if (auto error = MoveInPlace(file.temporary, file.target))
        return error;
#else
    if (rename(Native(file.temporary).constData(), Native(file.target).constData()) != 0)
        return SystemErrorReason(errno, file.target);
#endif
    file.placed = true;
    return std::nullopt;
}

void FileGroup::FlushFolders()
{
#ifndef Q_OS_WIN
    QSet<QString> folders;
    for (const Staged &file : std::as_const(staged_)) {
        const QString folder = QFileInfo(file.target).absolutePath();
        if (file.placed && !folders.contains(folder)) {
            folders.insert(folder);
            SyncFolder(file.target);
        }
    }
#endif
}

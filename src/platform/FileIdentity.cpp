#include "platform/FileIdentity.h"

#include "platform/PathRules.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Opened only to ask about the file: no access to its bytes, every other use shared, a
// folder too.
HANDLE OpenToAsk(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    return CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<FileIdentity> IdentityOfOpen(HANDLE file, quint64 *links)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return std::nullopt;
    if (links)
        *links = information.nNumberOfLinks;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// The name of the file that an open path leads to, links followed; empty when the system
// does not say.
QString FinalFileName(HANDLE file)
{
    wchar_t path[32768];
    const DWORD size = GetFinalPathNameByHandleW(file, path, DWORD(sizeof path / sizeof *path), FILE_NAME_NORMALIZED);
    if (size == 0 || size >= sizeof path / sizeof *path)
        return QString();
    return WindowsPaths::FileNamePart(QString::fromWCharArray(path, int(size)));
}

#else
std::optional<FileIdentity> IdentityOfStatus(const struct stat &status)
{
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}
#endif

// A name that a listing of the folder can give as it is: no folder part, no step to a
// folder, and on Windows nothing the system would drop from the end of the name.
bool BareName(const QString &fileName)
{
    if (fileName == u"." || fileName == u"..")
        return false;
#ifdef Q_OS_WIN
    if (fileName.endsWith(u'.') || fileName.endsWith(u' ') || fileName.contains(u':') || fileName.contains(u'\\'))
        return false;
#endif
    return !fileName.contains(u'/');
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const QString &path, quint64 *links)
{
    if (path.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    const HANDLE file = OpenToAsk(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto identity = IdentityOfOpen(file, links);
    CloseHandle(file);
    return identity;
#else
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (links)
        *links = status.st_nlink;
    return IdentityOfStatus(status);
#endif
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const auto identityA = IdentityOf(a);
    const auto identityB = identityA ? IdentityOf(b) : std::nullopt;
    if (identityA && identityB)
        return *identityA == *identityB;
    return SameFilePath(a, b);
}

FilesOfOneIdentity::FilesOfOneIdentity(const QString &target, const QString &folder) : folder_(folder)
{
#ifdef Q_OS_WIN
    quint64 links = 1;
    QString finalName;
    if (const HANDLE file = target.isEmpty() ? INVALID_HANDLE_VALUE : OpenToAsk(target); file != INVALID_HANDLE_VALUE) {
        target_ = IdentityOfOpen(file, &links);
        finalName = FinalFileName(file);
        CloseHandle(file);
    }
    if (!target_ || folder.isEmpty())
        return;
    const QString pattern = WindowsPaths::Join(QDir::toNativeSeparators(folder), QStringLiteral("*"));
    WIN32_FIND_DATAW entry{};
    const HANDLE entries = FindFirstFileExW(reinterpret_cast<LPCWSTR>(pattern.utf16()), FindExInfoBasic, &entry,
                                            FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (entries == INVALID_HANDLE_VALUE) {
        listed_ = GetLastError() == ERROR_FILE_NOT_FOUND;  // a folder with no entry at all
        return;
    }
    do {
        const bool link = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        if (!link && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const QString name = QString::fromWCharArray(entry.cFileName);
        // The listing gives no file's index: a plain file is asked only when it may be
        // target's file under another name.
        if (!link && links < 2 && !SameFileName(name, finalName))
            continue;
        if (IdentityOf(WindowsPaths::Join(folder, name)) == target_)
            leading_.append(name);
    } while (FindNextFileW(entries, &entry));
    FindClose(entries);
    listed_ = true;
#else
    target_ = IdentityOf(target);
    if (!target_ || folder.isEmpty())
        return;
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries)) {
        // A symbolic link may lead anywhere; any other entry is target's file only when it
        // has its inode (some file systems do not say what an entry is).
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN && entry->d_ino != target_->file)
            continue;
        struct stat status {};
        if (fstatat(dirfd(entries), entry->d_name, &status, 0) == 0 && IdentityOfStatus(status) == target_)
            leading_.append(QFile::decodeName(entry->d_name));
    }
    closedir(entries);
    listed_ = true;
#endif
}

bool FilesOfOneIdentity::Leads(const QString &fileName) const
{
    if (!target_ || fileName.isEmpty())
        return false;
    if (listed_ && BareName(fileName))
        return std::any_of(leading_.cbegin(), leading_.cend(),
                           [&](const QString &entry) { return SameFileName(entry, fileName); });
    return IdentityOf(NativePaths::Join(folder_, fileName)) == target_;
}

#include "platform/FileIdentity.h"

#include "platform/PathRules.h"

#include <windows.h>

#include <QDir>

namespace {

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

}  // namespace

std::optional<FileIdentity> IdentityOf(const QString &path, quint64 *links)
{
    if (path.isEmpty())
        return std::nullopt;
    const HANDLE file = OpenToAsk(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto identity = IdentityOfOpen(file, links);
    CloseHandle(file);
    return identity;
}

FilesOfOneIdentity::FilesOfOneIdentity(const QString &target, const QString &folder) : folder_(folder)
{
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
}

bool FilesOfOneIdentity::ListedAsItIs(const QString &fileName)
{
    // The system drops trailing dots and blanks from a name; ":" and "\" are no part of one.
    return fileName != u"." && fileName != u".." && !fileName.endsWith(u'.') && !fileName.endsWith(u' ') &&
           !fileName.contains(u':') && !fileName.contains(u'\\') && !fileName.contains(u'/');
}

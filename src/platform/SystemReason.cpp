#include "platform/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SystemReason)
};

enum class Fault { Missing, AccessDenied, ReadOnlyDisk, DiskFull, Folder, InUse, NameTooLong };

struct KnownError {
    int code;
    Fault fault;
};

const KnownError kKnownErrors[] = {
#ifdef Q_OS_WIN
    {ERROR_FILE_NOT_FOUND, Fault::Missing},
    {ERROR_PATH_NOT_FOUND, Fault::Missing},
    {ERROR_ACCESS_DENIED, Fault::AccessDenied},
    {ERROR_WRITE_PROTECT, Fault::ReadOnlyDisk},
    {ERROR_DISK_FULL, Fault::DiskFull},
    {ERROR_HANDLE_DISK_FULL, Fault::DiskFull},
    {ERROR_SHARING_VIOLATION, Fault::InUse},
    {ERROR_LOCK_VIOLATION, Fault::InUse},
    {ERROR_FILENAME_EXCED_RANGE, Fault::NameTooLong},
#else
    {ENOENT, Fault::Missing},     {EACCES, Fault::AccessDenied},
    {EPERM, Fault::AccessDenied}, {EROFS, Fault::ReadOnlyDisk},
    {ENOSPC, Fault::DiskFull},    {EDQUOT, Fault::DiskFull},
    {EISDIR, Fault::Folder},      {ETXTBSY, Fault::InUse},
    {EBUSY, Fault::InUse},        {ENAMETOOLONG, Fault::NameTooLong},
#endif
};

// The system reports one code for a missing file and for a missing folder on its path; the
// path tells which is missing, as far as it can.
QString MissingReason(const QString &path)
{
    const QFileInfo file(path);
    if (!path.isEmpty() && !file.dir().exists())
        return Texts::tr("такой папки нет");
    if (!path.isEmpty() && !file.exists())
        return Texts::tr("такого файла нет");
    return Texts::tr("такого файла или папки нет");  // another path of the operation
}

QString Words(Fault fault, const QString &path)
{
    const QFileInfo file(path);
    switch (fault) {
    case Fault::Missing:
        return MissingReason(path);
    case Fault::AccessDenied:
        // Windows denies access to a folder opened as a file, and to a file marked read-only.
        if (file.isDir())
            return Words(Fault::Folder, path);
#ifdef Q_OS_WIN
        if (file.isFile() && !file.isWritable())
            return Texts::tr("файл только для чтения");
#endif
        return Texts::tr("доступ запрещён");
    case Fault::ReadOnlyDisk:
        return Texts::tr("диск только для чтения");
    case Fault::DiskFull:
        return Texts::tr("диск заполнен");
    case Fault::Folder:
        return Texts::tr("это папка");
    case Fault::InUse:
        return Texts::tr("файл занят другой программой");
    case Fault::NameTooLong:
        return Texts::tr("слишком длинное имя файла или путь");
    }
    return QString();
}

}  // namespace

QString SystemErrorReason(int code, const QString &path)
{
    for (const KnownError &known : kKnownErrors) {
        if (known.code == code)
            return Words(known.fault, path);
    }
    return qt_error_string(code);
}

QString FileErrorReason(const QFileDevice &file)
{
    const QString path = file.fileName();
    if (QFileInfo(path).isDir())
        return Words(Fault::Folder, path);
    // Qt puts some system texts after words of its own ("Cannot open destination file: ...").
    const QString text = file.errorString();
    for (const KnownError &known : kKnownErrors) {
        const QString systemText = qt_error_string(known.code);
        if (text == systemText)
            return Words(known.fault, path);
        if (text.endsWith(QStringLiteral(": ") + systemText))
            return text.chopped(systemText.size()) + Words(known.fault, path);
    }
    return text;
}

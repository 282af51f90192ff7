/*
 * Carries out the Platform's operations through Qt and, for starting and opening on Windows,
 * through the shell, reporting failures as an Exception with a translated message. The Fail
 * helpers throw and never return, so the code after a check relies on it having passed.
 * CopyFileAtomically reads the source and hands its bytes to CopyReadFileAtomically, which does
 * the writing. Outside Windows, LaunchProgram starts executable files itself, notes the process
 * for ProgramRuns and passes other files to OpenDocument.
 */
#include "platform/QtPlatform.h"

#include "platform/AtomicFile.h"
#include "platform/DesktopShortcut.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/PathRules.h"
#include "platform/RunningPrograms.h"
#include "platform/SystemReason.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// Each message and each reason is written once, for every system.
[[noreturn]] void FailCopy(const QString &source, const QString &destination, const QString &reason)
{
    throw Exception(QtPlatform::tr("Не удалось скопировать \"%1\" в \"%2\": %3").arg(source, destination, reason));
}

[[noreturn]] void FailStart(const QString &program, const QString &reason)
{
    throw Exception(QtPlatform::tr("Не удалось запустить \"%1\": %2").arg(program, reason));
}

// Has the same signature as FailStart, so that ShellOpen can take either one and word the failure
// as its caller needs.
[[noreturn]] void FailOpen(const QString &file, const QString &reason)
{
    throw Exception(QtPlatform::tr("Не удалось открыть \"%1\": %2").arg(file, reason));
}

QString NoSuchFile() { return QtPlatform::tr("такого файла нет"); }

QString NoAssociatedProgram() { return QtPlatform::tr("с ним не связана ни одна программа"); }

#ifdef Q_OS_WIN
// What the shell's error codes mean to the user.
QString ShellErrorText(INT_PTR code)
{
    switch (code) {
    case 0:
    case SE_ERR_OOM:
        return QtPlatform::tr("не хватает памяти");
    case ERROR_FILE_NOT_FOUND:
        return NoSuchFile();
    case ERROR_PATH_NOT_FOUND:
        return QtPlatform::tr("такой папки нет");
    case SE_ERR_ACCESSDENIED:
        return QtPlatform::tr("доступ запрещён");
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        return NoAssociatedProgram();
    case ERROR_BAD_FORMAT:
        return QtPlatform::tr("это не программа Windows");
    // A code without a case keeps its number in the message: 32 ends up here and is shown as error
    // 32.
    default:
        return QtPlatform::tr("оболочка вернула ошибку %1").arg(code);
    }
}

// Asks the shell to "open" file; the shell's own result says whether it could, and fail
// reports why it could not.
void ShellOpen(const QString &file, const QString &directory, int showCommand,
               void (*fail)(const QString &file, const QString &reason))
{
    // A null directory reaches the shell as no directory at all, while an empty but non-null
    // string is passed on as an empty text.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(file.utf16()), nullptr,
                      directory.isNull() ? nullptr : reinterpret_cast<LPCWSTR>(directory.utf16()), showCommand));
    // ShellExecuteW returns a value above 32 on success and an error code otherwise: 42 passes, 2
    // is reported as a missing file.
    if (result <= 32)
        fail(file, ShellErrorText(result));
}
#endif

}  // namespace

QString QtPlatform::ExecutablePath() { return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()); }

void QtPlatform::CopyFileAtomically(const QString &source, const QString &destination)
{
    if (source.isEmpty())
        FailCopy(source, destination, tr("не указан исходный файл"));
    if (destination.isEmpty())
        FailCopy(source, destination, tr("не указан файл назначения"));
    // Asked before reading, so that the message says the source is a folder instead of giving the
    // system's reason for a failed read.
    if (QFileInfo(source).isDir())
        FailCopy(source, destination, tr("исходный файл — это папка"));
    QString reason;
    const auto data = ReadFileBytes(source, reason);
    if (!data)
        FailCopy(source, destination, reason);
    // The source is wholly in memory by now, so a failed read leaves the destination untouched.
    CopyReadFileAtomically(source, *data, destination);
}

void QtPlatform::CopyReadFileAtomically(const QString &source, const QByteArray &sourceBytes,
                                        const QString &destination)
{
    if (destination.isEmpty())
        FailCopy(source, destination, tr("не указан файл назначения"));
    // The result holds the reason when writing failed and is empty on success.
    if (const auto error = WriteFileAtomically(destination, sourceBytes))
        FailCopy(source, destination, *error);
}

void QtPlatform::LaunchProgram(const QString &executable, const QString &workingDirectory)
{
#ifdef Q_OS_WIN
    ShellOpen(executable, workingDirectory.isEmpty() ? QString() : workingDirectory, SW_SHOWNORMAL, FailStart);
#else
    const QFileInfo info(executable);
    if (!info.exists())
        FailStart(executable, NoSuchFile());
    if (info.isDir())
        FailStart(executable, tr("это папка"));
    // Only a regular file with the execute permission is started directly; anything else that
    // exists, such as a text file, goes on to OpenDocument below.
    if (info.isFile() && info.isExecutable()) {
        QProcess process;
        // The absolute path keeps a bare name from being looked up in PATH, and the launch is
        // noted under this same path.
        process.setProgram(info.absoluteFilePath());
        process.setWorkingDirectory(workingDirectory);
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            FailStart(executable, process.errorString());
        // Reached only after a successful start, when pid holds the number of the new process.
        NoteLaunch(info.absoluteFilePath(), pid);
        return;
    }
    OpenDocument(executable, workingDirectory);
#endif
}

void QtPlatform::OpenDocument(const QString &file, const QString &workingDirectory)
{
#ifdef Q_OS_WIN
    ShellOpen(file, workingDirectory, SW_SHOW, FailOpen);
#else
    Q_UNUSED(workingDirectory);  // the associated program decides its own working directory
    // openUrl tells only success or failure, so a missing file is ruled out first and any refusal
    // after that is reported as a missing association.
    if (!QFileInfo::exists(file))
        FailOpen(file, NoSuchFile());
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())))
        FailOpen(file, NoAssociatedProgram());
#endif
}

void QtPlatform::RenameFile(const QString &file, const QString &newPath)
{
    // Throws, so the checks below need no return after calling it.
    auto fail = [&](const QString &reason) {
        throw Exception(tr("Не удалось переименовать \"%1\" в \"%2\": %3").arg(file, newPath, reason));
    };
    if (!QFileInfo(file).isFile())
        fail(NoSuchFile());
    QFile original(file);
    // QFile::rename does not overwrite: when newPath already exists it fails, and the reason is
    // taken from the same QFile object.
    if (!original.rename(newPath))
        fail(FileErrorReason(original));
}

void QtPlatform::RemoveFile(const QString &file)
{
    QFile existing(file);
    if (!existing.remove())
        throw Exception(tr("Не удалось удалить \"%1\": %2").arg(file, FileErrorReason(existing)));
}

QString QtPlatform::CreateDesktopShortcut(const Shortcut &shortcut)
{
    return WriteDesktopShortcut(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), shortcut);
}

bool QtPlatform::ProgramRuns(const QString &program) { return ProgramRunsNow(program); }

void QtPlatform::OpenFolder(const QString &folder)
{
    // A path that leads to a plain file is refused here too, otherwise it would be opened as a
    // document.
    if (!QFileInfo(folder).isDir())
        FailOpen(folder, tr("такой папки нет"));
#ifdef Q_OS_WIN
    ShellOpen(folder, QString(), SW_SHOWNORMAL, FailOpen);
#else
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath())))
        FailOpen(folder, tr("не удалось запустить менеджер файлов"));
#endif
}

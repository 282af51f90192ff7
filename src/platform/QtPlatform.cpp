#include "platform/QtPlatform.h"

#include "platform/AtomicFile.h"
#include "settings/Exception.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

[[noreturn]] void FailCopy(const QString &source, const QString &destination, const QString &reason)
{
    throw Exception(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3").arg(source, destination, reason));
}

#ifdef Q_OS_WIN
// Asks the shell to "open" file; the shell's own result says whether it could.
void ShellOpen(const QString &file, const QString &directory, int showCommand, const QString &what)
{
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(file.utf16()), nullptr,
                      directory.isNull() ? nullptr : reinterpret_cast<LPCWSTR>(directory.utf16()), showCommand));
    if (result <= 32)
        throw Exception(QStringLiteral("Cannot %1 \"%2\": the shell reported error %3").arg(what, file).arg(result));
}
#endif

} // namespace

void QtPlatform::CopyFile(const QString &source, const QString &destination)
{
    if (source.isEmpty())
        FailCopy(source, destination, QStringLiteral("no source file is given"));
    if (destination.isEmpty())
        FailCopy(source, destination, QStringLiteral("no destination file is given"));
    if (QFileInfo(source).isDir())
        FailCopy(source, destination, QStringLiteral("the source is a directory"));
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        FailCopy(source, destination, input.errorString());
    const QByteArray data = input.readAll();
    if (input.error() != QFileDevice::NoError)
        FailCopy(source, destination, input.errorString());
    if (const auto error = WriteFileAtomically(destination, data))
        FailCopy(source, destination, *error);
}

void QtPlatform::LaunchProgram(const QString &executable, const QString &workingDirectory)
{
#ifdef Q_OS_WIN
    ShellOpen(executable, workingDirectory.isEmpty() ? QString() : workingDirectory, SW_SHOWNORMAL,
              QStringLiteral("start"));
#else
    const QFileInfo info(executable);
    if (!info.exists())
        throw Exception(QStringLiteral("Cannot start \"%1\": there is no such file").arg(executable));
    if (info.isDir())
        throw Exception(QStringLiteral("Cannot start \"%1\": it is a directory").arg(executable));
    if (info.isFile() && info.isExecutable()) {
        QProcess process;
        process.setProgram(info.absoluteFilePath());
        process.setWorkingDirectory(workingDirectory);
        if (!process.startDetached())
            throw Exception(QStringLiteral("Cannot start \"%1\": %2").arg(executable, process.errorString()));
        return;
    }
    OpenDocument(executable, workingDirectory);
#endif
}

void QtPlatform::OpenDocument(const QString &file, const QString &workingDirectory)
{
#ifdef Q_OS_WIN
    ShellOpen(file, workingDirectory, SW_SHOW, QStringLiteral("open"));
#else
    Q_UNUSED(workingDirectory);  // the associated program decides its own working directory
    if (!QFileInfo::exists(file))
        throw Exception(QStringLiteral("Cannot open \"%1\": there is no such file").arg(file));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())))
        throw Exception(QStringLiteral("Cannot open \"%1\": no program is associated with it").arg(file));
#endif
}

std::optional<QString> QtPlatform::ChooseFile(QWidget *parent, const QString &preset)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!preset.isEmpty())
        dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

#pragma once

#include "platform/Platform.h"

#include <QCoreApplication>

// Paths that Qt hands over (the program's own path) use "/" on every system; they are made
// native here, so the program stores and shows Windows paths on Windows.
class QtPlatform : public Platform {
    Q_DECLARE_TR_FUNCTIONS(QtPlatform)

public:
    // The full path of the running executable.
    static QString ExecutablePath();

    void CopyFileAtomically(const QString &source, const QString &destination) override;
    void CopyReadFileAtomically(const QString &source, const QByteArray &sourceBytes,
                                const QString &destination) override;
    void LaunchProgram(const QString &executable, const QString &workingDirectory) override;
    void OpenDocument(const QString &file, const QString &workingDirectory) override;
    void RenameFile(const QString &file, const QString &newPath) override;
    void RemoveFile(const QString &file) override;
    // In the user's desktop folder.
    QString CreateDesktopShortcut(const Shortcut &shortcut) override;
    // On Linux from /proc, on Windows from the Toolhelp snapshot (RunningPrograms.h).
    bool ProgramRuns(const QString &program) override;
    void OpenFolder(const QString &folder) override;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Everything the program asks of the operating system: copying, renaming and removing files,
// starting programs and listing those that run, opening documents and folders, desktop
// shortcuts. The program uses the Qt implementation (QtPlatform); tests use a recording double,
// so they never launch anything.
// Each operation throws an Exception whose message names the file and the reason when it
// cannot be carried out.
class Platform {
public:
    virtual ~Platform() = default;

    // Makes destination a byte-for-byte copy of source, replacing it atomically: a reader
    // sees the old file or the new one, never a part.
    virtual void CopyFileAtomically(const QString &source, const QString &destination) = 0;

    // The same copy when the caller has just read source's bytes: they are written as they
    // are, without reading source again (source only names the copy in messages).
    virtual void CopyReadFileAtomically(const QString &source, const QByteArray &sourceBytes,
                                        const QString &destination) = 0;

    // Starts the program at executable as a separate process in workingDirectory (empty: the
    // current directory) and does not wait for it.
    virtual void LaunchProgram(const QString &executable, const QString &workingDirectory) = 0;

    // Opens file with the program the desktop associates with it; workingDirectory may be
    // empty, and null for none at all.
    virtual void OpenDocument(const QString &file, const QString &workingDirectory) = 0;

    // Gives file the name newPath; refused when a file of that name exists.
    virtual void RenameFile(const QString &file, const QString &newPath) = 0;

    // Removes file (whose copy was kept first).
    virtual void RemoveFile(const QString &file) = 0;

    // A shortcut on the user's desktop that starts executable with arguments.
    struct Shortcut {
        QString title;  // what the desktop shows; also the shortcut's file name
        QString executable;
        QStringList arguments;
        QString description;
    };
    // Creates or replaces the shortcut; returns the path of its file.
    virtual QString CreateDesktopShortcut(const Shortcut &shortcut) = 0;

    // Whether a process runs the program file program (a full path) now: a process whose
    // program is that very file by any of its names (a hard or symbolic link, another
    // spelling of its path; see FileIdentity.h), or that ran from that path before its file
    // was replaced. On Linux also, when program is a script ("#!"), its interpreter or a
    // shell given it as the script to run, and a process that a launch of program through
    // this platform started, while it runs, whatever program it has become (a script that
    // replaced itself by the program it starts). A process of another user may not say what
    // it runs.
    virtual bool ProgramRuns(const QString &program) = 0;

    // Opens folder in the system's file manager.
    virtual void OpenFolder(const QString &folder) = 0;
};

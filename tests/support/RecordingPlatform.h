#pragma once

#include "platform/Exception.h"
#include "platform/FileIdentity.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <functional>

// The platform of handler tests: file copies are real (they are what the tests check),
// launches and openings are only recorded. The file dialogs (RecordingFileDialogs) note their
// openings among these calls.
class RecordingPlatform : public Platform {
public:
    struct Call {
        // "copy", "launch", "open", "open folder", "rename", "remove", "shortcut", or the file
        // dialogs' "choose" and "choose to save"
        QString what;
        QString path;   // source, executable, document, renamed or removed file, shortcut title or preset
        QString other;  // destination, working directory or new path
        bool operator==(const Call &) const = default;
    };

    QList<Call> calls;
    QString launchFailure;             // when set, launches and openings fail with this message
    QString removeFailure;             // when set, removals fail with this message and the file stays
    std::function<void()> onLaunch;    // runs at each launch, to look at the files then
    std::function<void()> beforeCopy;  // runs before each copy, to change the files then
    QList<Shortcut> shortcuts;
    QStringList runningPrograms;  // the programs of the processes that run

    void CopyFileAtomically(const QString &source, const QString &destination) override
    {
        calls.append({QStringLiteral("copy"), source, destination});
        if (beforeCopy)
            beforeCopy();
        QtPlatform().CopyFileAtomically(source, destination);
    }

    void CopyReadFileAtomically(const QString &source, const QByteArray &sourceBytes,
                                const QString &destination) override
    {
        calls.append({QStringLiteral("copy"), source, destination});
        if (beforeCopy)
            beforeCopy();
        QtPlatform().CopyReadFileAtomically(source, sourceBytes, destination);
    }

    void LaunchProgram(const QString &executable, const QString &workingDirectory) override
    {
        calls.append({QStringLiteral("launch"), executable, workingDirectory});
        if (onLaunch)
            onLaunch();
        if (!launchFailure.isEmpty())
            throw Exception(launchFailure);
    }

    void OpenDocument(const QString &file, const QString &workingDirectory) override
    {
        calls.append({QStringLiteral("open"), file, workingDirectory});
        if (!launchFailure.isEmpty())
            throw Exception(launchFailure);
    }

    void RenameFile(const QString &file, const QString &newPath) override
    {
        calls.append({QStringLiteral("rename"), file, newPath});
        QtPlatform().RenameFile(file, newPath);
    }

    void RemoveFile(const QString &file) override
    {
        calls.append({QStringLiteral("remove"), file, QString()});
        if (!removeFailure.isEmpty())
            throw Exception(removeFailure);
        QtPlatform().RemoveFile(file);
    }

    QString CreateDesktopShortcut(const Shortcut &shortcut) override
    {
        calls.append({QStringLiteral("shortcut"), shortcut.title, QString()});
        shortcuts.append(shortcut);
        return shortcut.title;
    }

    void OpenFolder(const QString &folder) override
    {
        calls.append({QStringLiteral("open folder"), folder, QString()});
        if (!launchFailure.isEmpty())
            throw Exception(launchFailure);
    }
    // Whether one of runningPrograms is that file: by identity where both files exist, else
    // by their full paths.
    bool ProgramRuns(const QString &program) override
    {
        return std::any_of(runningPrograms.cbegin(), runningPrograms.cend(),
                           [&](const QString &running) { return SameFile(running, program); });
    }
};

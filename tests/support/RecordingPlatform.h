#pragma once

#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "settings/Exception.h"

#include <QList>
#include <QStringList>
#include <deque>

// The platform of handler tests: file copies are real (they are what the tests check),
// launches and openings are only recorded, and the file dialog answers from a script.
class RecordingPlatform : public Platform {
public:
    struct Call {
        QString what;  // "copy", "launch", "open", "rename", "remove", "shortcut" or "choose"
        QString path;  // source, executable, document, renamed or removed file, shortcut title or preset
        QString other;  // destination, working directory or new path
        bool operator==(const Call &) const = default;
    };

    QList<Call> calls;
    std::deque<std::optional<QString>> nextChosenFiles;  // empty: the user cancels
    QString launchFailure;  // when set, launches and openings fail with this message
    QList<Shortcut> shortcuts;
    QStringList runningPrograms;  // what the process list gives

    void CopyFileAtomically(const QString &source, const QString &destination) override
    {
        calls.append({QStringLiteral("copy"), source, destination});
        QtPlatform().CopyFileAtomically(source, destination);
    }

    void CopyReadFileAtomically(const QString &source, const QByteArray &sourceBytes,
                                const QString &destination) override
    {
        calls.append({QStringLiteral("copy"), source, destination});
        QtPlatform().CopyReadFileAtomically(source, sourceBytes, destination);
    }

    void LaunchProgram(const QString &executable, const QString &workingDirectory) override
    {
        calls.append({QStringLiteral("launch"), executable, workingDirectory});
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
        QtPlatform().RemoveFile(file);
    }

    QString CreateDesktopShortcut(const Shortcut &shortcut) override
    {
        calls.append({QStringLiteral("shortcut"), shortcut.title, QString()});
        shortcuts.append(shortcut);
        return shortcut.title;
    }

    QStringList RunningPrograms() override { return runningPrograms; }

    std::optional<QString> ChooseFile(QWidget *, const QString &preset) override
    {
        calls.append({QStringLiteral("choose"), preset, QString()});
        if (nextChosenFiles.empty())
            return std::nullopt;
        auto answer = nextChosenFiles.front();
        nextChosenFiles.pop_front();
        return answer;
    }
};

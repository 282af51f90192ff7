#pragma once

#include <QString>
#include <functional>
#include <vector>

class Platform;

// What a command has done so far, to be undone when a later step fails, so that the files
// are as they were before the command. Each step is added once it is done.
class UndoSteps {
public:
    explicit UndoSteps(Platform &platform) : platform_(platform) {}

    // The command made madeFile: undoing removes it.
    void RemoveWhenUndone(const QString &madeFile);
    // The command replaced file, whose bytes keptCopy holds: undoing puts them back.
    void RestoreWhenUndone(const QString &file, const QString &keptCopy);
    // The command renamed oldPath to renamed: undoing renames it back.
    void RenameBackWhenUndone(const QString &renamed, const QString &oldPath);
    // The command is about to change file: its bytes are read now, and undoing writes them
    // back if they have changed by then.
    void RewriteWhenUndone(const QString &file);
    // A step that changes no file and has nothing to report.
    void WhenUndone(std::function<void()> step);

    // Runs command. When it throws, undoes the steps added so far, newest first, and throws
    // the failure again with what was undone, and what could not be, added to its message.
    void Run(const std::function<void()> &command);

private:
    // Each step undoes itself and says what it did; empty when it had nothing to do.
    std::vector<std::function<QString()>> steps_;
    Platform &platform_;

    // What undoing every step did, a line each.
    QString UndoAll();
};

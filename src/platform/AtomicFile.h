#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Whether a write first removes what killed writes of the same file left beside it, which
// lists the whole folder: one write does, a command that writes many files of a folder has
// RemoveWriteLeftoversOf look once.
enum class Leftovers { Remove, RemovedAlready };

// Replaces the file at path with data through a temporary file in the same directory (an
// anonymous one where the system offers it, else one named as TemporaryName.h says),
// synchronised to the disk, and a rename, keeping the file's permissions: a crash leaves the
// old file or the new one, never a torn one. A symbolic link stays and its file gets the
// data. Temporary files that earlier writes of the same file left when they were killed are
// removed first (see WriteLeftovers.h). Returns the reason when the file was not written;
// then it is unchanged and no temporary file is left.
std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data,
                                           Leftovers leftovers = Leftovers::Remove);

// Removes the leftovers of killed writes of every file of paths, as WriteFileAtomically
// would before writing each, with one look at each folder.
void RemoveWriteLeftoversOf(const QStringList &paths);

// Why WriteFileAtomically would refuse to replace the file before it writes anything (a
// folder in its place, a read-only file), or nothing.
std::optional<QString> ReplaceRefusal(const QString &path);

// Files replaced as one group at the cost of one flush, where WriteFileAtomically pays one
// for each: Stage writes each new file beside the file it replaces (links followed, its
// permissions kept, as WriteFileAtomically does), Flush makes every staged file durable at
// once, Place renames one into place, and FlushFolders makes the renames durable, once for
// each folder. Until a file is placed its old file is untouched. Staged files not placed are
// removed when the group goes; a killed group leaves them to the leftover removal of the
// next write (see WriteLeftovers.h), which the caller runs first for all of them with
// RemoveWriteLeftoversOf.
class FileGroup {
public:
    FileGroup() = default;
    FileGroup(const FileGroup &) = delete;
    FileGroup &operator=(const FileGroup &) = delete;
    ~FileGroup();

    // Writes data beside path, not yet flushed; the reason when it cannot (then nothing of it
    // is left). Files are numbered in the order staged.
    std::optional<QString> Stage(const QString &path, const QByteArray &data);
    qsizetype Size() const { return staged_.size(); }

    // Makes every staged file durable: one flush of each file system they lie on (on Windows,
    // each file's buffers flushed after all are written). When one cannot be, the first
    // such file's number and the reason.
    struct Failure {
        qsizetype index;
        QString reason;
    };
    std::optional<Failure> Flush();

    // Renames staged file index over its target, after Flush; the reason when it cannot be
    // (then the target is untouched).
    std::optional<QString> Place(qsizetype index);

    // Makes the renames of the files placed durable: each folder flushed once (on Windows
    // the renames were written through already).
    void FlushFolders();

private:
    struct Staged {
        QString target;          // the file replaced: links followed
        QString temporary;       // the new bytes, beside it
        void *handle = nullptr;  // Windows: the temporary file, open until the flush
        bool placed = false;
    };
    QList<Staged> staged_;
};

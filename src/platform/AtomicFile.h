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

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Replaces the file at path with data through a temporary file in the same directory (an
// anonymous one where the system offers it, else one named as TemporaryName.h says),
// synchronised to the disk, and a rename, keeping the file's permissions: a crash leaves the
// old file or the new one, never a torn one. A symbolic link stays and its file gets the
// data. Temporary files that earlier writes of the same file left when they were killed are
// removed first (see WriteLeftovers.h). Returns the reason when the file was not written;
// then it is unchanged and no temporary file is left.
std::optional<QString> WriteFileAtomically(const QString &path, const QByteArray &data);

// Why WriteFileAtomically would refuse to replace the file before it writes anything (a
// folder in its place, a read-only file), or nothing.
std::optional<QString> ReplaceRefusal(const QString &path);

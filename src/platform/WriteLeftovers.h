#pragma once

#include <QString>
#include <functional>

// A write through a temporary file that is killed before its rename leaves the temporary
// file beside the target, under a name only this program makes (see TemporaryName.h).
// Removes the leftovers of path that are older than a minute, that no process has open and
// that are no symbolic links; never touches any other file, whatever its name.
void RemoveWriteLeftovers(const QString &path);

// In folder alone, the leftovers (older than a minute, open nowhere, no symbolic links, as
// above) of every file whose name isTarget accepts, whether or not that file is there. For
// files that are each written once under a name of their own (the backup copies): no later
// write of the same name comes to remove a killed write's leftover. Only names of exactly the
// temporary form are given to isTarget, each as the name of the file it was for.
void RemoveWriteLeftoversIn(const QString &folder, const std::function<bool(const QString &targetName)> &isTarget);

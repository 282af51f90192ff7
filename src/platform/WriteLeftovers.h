#pragma once

#include <QString>

// A write through a temporary file that is killed before its rename leaves the temporary
// file beside the target, under a name only this program makes (see TemporaryName.h).
// Removes the leftovers of path that are older than a minute, that no process has open and
// that are no symbolic links; never touches any other file, whatever its name.
void RemoveWriteLeftovers(const QString &path);

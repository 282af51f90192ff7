#pragma once

#include <QString>

// A write through a temporary file that is killed before its rename leaves the temporary
// file beside the target: "<name>.XXXXXX", six Latin letters (where the file system has no
// anonymous temporary files, and always on Windows). Removes the leftovers of path that are
// older than a minute and that no process has open; never touches any other file.
void RemoveWriteLeftovers(const QString &path);
